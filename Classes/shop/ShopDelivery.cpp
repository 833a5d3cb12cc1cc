/*
 * Plays a timed sequence on two sprites that are added to the caller's layer and remove themselves
 * at the end. play() starts the picture and then addGlow() starts the light behind it. The two run
 * independently and are matched only through the shared fade-in time. No state is kept between
 * calls, and the caller learns of the end through the callback.
 */
#include "Classes/shop/ShopDelivery.h"

#include "Classes/app/GameApplication.h"
#include "Classes/menus/ScreenMetrics.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseInOut.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"

namespace {

// Seconds, except for the scales and the ease rate. The picture takes 0.75 + 2.5 + 1 + 0.75, so
// the callback comes after 5 seconds. The glow waits 0.75 and then rises and falls for 1 second
// each, so it is gone after 2.75, before the picture takes off at 3.25.
constexpr float kFadeIn = 0.75f;
constexpr float kStartScale = 10;
constexpr float kShownScale = 2;
constexpr float kWait = 2.5f;
constexpr float kFlight = 1;
constexpr float kFlightEase = 3;
constexpr float kLandedScale = 0.9f;
constexpr float kFadeOut = 0.75f;
constexpr float kGlowTurn = 10;
constexpr float kGlowPulse = 0.5f;
constexpr float kGlowFade = 1;

// The action passes in the node it runs on, so one helper serves both sprites without holding a
// pointer to either.
engine::CallFuncN* removeSelf() {
    return engine::CallFuncN::create([](engine::Node* node) { node->removeFromParent(); });
}

float retinaScale() {
    const GameApplication* app = GameApplication::sharedApplication();
    // Falls back to 1 without an application or with a scale of zero or less, which would
    // otherwise shrink the glow to nothing or mirror it.
    return app && app->getRetinaScale() > 0 ? app->getRetinaScale() : 1;
}

}  // namespace

void ShopDelivery::play(engine::Node* layer, const std::string& frame, float rotation, const engine::Point& target,
                        std::function<void()> done) {
    const engine::Size win = engine::Director::shared()->getWinSize();
    const engine::Point centre(win.width / 2, win.height / 2 + 10 * ScreenMetrics::tabletScale());
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
    if (!picture) {
        // Without a picture the callback runs at once, before play() returns, so a caller waiting
        // for the end is not left hanging.
        if (done) {
            done();
        }
        return;
    }
    picture->setPosition(centre);
    picture->setRotation(rotation);
    picture->setOpacity(0);
    picture->setScale(kStartScale);
    layer->addChild(picture, kPictureZ);
    // The steps run one after another, and the parts of a spawn run together. The callback is
    // copied into the action because it is needed long after play() has returned. It runs before
    // removeSelf(), so the picture, though faded out, is still on the layer at that moment.
    picture->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(kFadeIn), engine::ScaleTo::create(kFadeIn, kShownScale)),
        engine::DelayTime::create(kWait),
        engine::Spawn::create(engine::EaseInOut::create(engine::MoveTo::create(kFlight, target), kFlightEase),
                              engine::ScaleTo::create(kFlight, kLandedScale)),
        engine::FadeOut::create(kFadeOut), engine::CallFunc::create([done] {
            if (done) {
                done();
            }
        }),
        removeSelf()));
    addGlow(layer, engine::Point(win.width / 2, win.height / 2));
}

void ShopDelivery::addGlow(engine::Node* layer, const engine::Point& at) {
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("firefly_b.png");
    if (!glow) {
        return;
    }
    const float retina = retinaScale();
    glow->setPosition(at);
    glow->setOpacity(0);
    layer->addChild(glow, kGlowZ);
    // These two actions have no end of their own; they last until the timed sequence below removes
    // the sprite.
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(kGlowTurn, 360)));
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kGlowPulse, 2 * retina), engine::ScaleTo::create(kGlowPulse, 0.7f * retina))));
    // Lights up once the picture has arrived in the middle, then dies away.
    glow->runAction(engine::Sequence::create(engine::DelayTime::create(kFadeIn), engine::FadeIn::create(kGlowFade),
                                             engine::FadeOut::create(kGlowFade), removeSelf()));
}
