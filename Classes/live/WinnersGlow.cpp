/*
 * Puts a decorative sprite on a parent and drives it with three independent actions that run side
 * by side: turning, pulsing and one timed appearance. The parent owns the sprite, and the returned
 * pointer is only for reaching it.
 */
#include "Classes/live/WinnersGlow.h"

#include "Classes/app/GameApplication.h"
#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

engine::Sprite* WinnersGlow::addTo(engine::Node* parent, int z, engine::Point at, float from, float to, float delay,
                                   float fade) {
    engine::Sprite* glow = parent ? engine::Sprite::createWithSpriteFrameName(kFrame) : nullptr;
    if (!glow) {
        return nullptr;
    }
    const float retina = GameApplication::sharedApplication()->getRetinaScale();
    glow->setPosition(at);
    glow->setOpacity(0);
    parent->addChild(glow, z);
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(10, 360)));
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, retina * from), engine::ScaleTo::create(0.5f, retina * to))));
    // With a delay of 1 and a fade of 0.5, the glow starts to appear at 1 s, is full at 1.5 s and
    // gone at 2 s.
    glow->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(fade),
                                             engine::FadeOut::create(fade)));
    return glow;
}
