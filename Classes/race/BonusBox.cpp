/*
 * Turns a track body into a large fixed-rotation sensor and reacts to two kinds of touch. The
 * hero's touch is taken once and never calls collect(), so body and box remain; a ghost's touch
 * goes on to the hero's car.
 */
#include "Classes/race/BonusBox.h"

#include <box2d/box2d.h>

#include "Classes/hud/VornHUD.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/HeroVorn.h"
#include "engine/AudioEngine.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"

bool BonusBox::initWithBody(b2Body* body, GameNode* game)
{
    if (!BonusNode::initWithBody(body, game) || !body) {
        return false;
    }
    setDisplayFrameWithName("mysterybox2.png");
    // The base class has just made a 0.25 m sensor; this replaces it with one of 3 m.
    makeSensor(body, kSensorRadius);
    body->SetFixedRotation(true);
    taken_ = false;
    return true;
}

void BonusBox::setRotation(float degrees)
{
    engine::Sprite::setRotation(degrees);
}

void BonusBox::touchedByHero()
{
    if (taken_) {
        return;
    }
    taken_ = true;
    engine::AudioEngine::shared()->playEffect("pickup_coin.wav");
    if (GameNode* game = getGame()) {
        if (VornHUD* hud = game->getHud()) {
            hud->randomWeapon();
        }
    }
    runAction(engine::Sequence::create(engine::ScaleTo::create(0.07f, 1.875f), engine::ScaleTo::create(0.07f, 1.0f),
                                       engine::ScaleTo::create(0.07f, 1.5625f), engine::ScaleTo::create(0.07f, 1.0f)));
}

void BonusBox::touchedByGhost(LivePlayer* player)
{
    // The load request goes to the local hero's car, with the ghost's racer as its argument.
    GameNode* game = getGame();
    HeroVorn* car = game ? dynamic_cast<HeroVorn*>(game->getHero()) : nullptr;
    if (car && player) {
        car->botLoadWeapon(player);
    }
}
