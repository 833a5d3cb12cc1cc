/*
 * Tracks what a car's wheel touches and passes those touches on to the world objects involved.
 * Contact callbacks only update the contact table; update() later walks it, tells the touched
 * nodes and works out whether the wheel is on the ground. The same class serves the hero and
 * ghosts, and the ghost flag picks which notification a node receives.
 */
#include "Classes/race/Wheel.h"

#include <box2d/box2d.h>

#include "Classes/race/BodyUserData.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/HeroPart.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"

Wheel* Wheel::wheelWithBody(b2Body* body, GameNode* game)
{
    Wheel* wheel = new Wheel();
    return engine::autoreleased(wheel, wheel->initWithBody(body, game));
}

bool Wheel::initWithBody(b2Body* body, GameNode* game)
{
    // A failed base set-up returns before the update is scheduled.
    if (!BodyNode::initWithBody(body, game)) {
        return false;
    }
    setDisplayFrameWithName("wheel1.png");
    setReportContacts(kReportBegin | kReportEnd);
    setPreferredParent(kParentBatch);
    setIsTouchable(false);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    contacts_.clear();
    gameTime_ = 0;
    allTime_ = 0;
    scheduleUpdateWithPriority(kUpdatePriority);
    return true;
}

void Wheel::beginContact(b2Contact* contact)
{
    contacts_.begin(contact, getBody(), true);
}

void Wheel::endContact(b2Contact* contact)
{
    contacts_.end(contact, getBody());
}

void Wheel::update(float dt)
{
    allTime_ += dt;
    if (HeroPart::partsReport(getGame())) {
        // Runs before the clock advances, so a ground touch is stamped with the time at the start
        // of the frame: at gameTime_ 1.0 and dt 0.1 it records 1.0.
        updateCollisions();
        gameTime_ += dt;
    }
}

engine::Point Wheel::currentContactPoint() const
{
    const b2Vec2 point = contacts_.currentContactPoint();
    return engine::Point(point.x, point.y);
}

void Wheel::updateCollisions()
{
    // Rebuilt on every walk, so one ground fixture among the contacts is enough to set it.
    onGround_ = false;
    contacts_.forEach([this](const ContactTable::Entry& entry) {
        BodyNode* node = BodyUserData::node(entry.fixture->GetBody());
        if (!node) {
            // Any body without a node is ground, sensors included.
            onGround_ = true;
        } else if (isGhost_) {
            node->touchedByGhost(ghostPlayer_);
        } else {
            node->touchedByHero();
        }
    });
    if (contacts_.count() > 0 && onGround_) {
        lastGroundTime_ = gameTime_;
    }
}

void Wheel::spin(bool on)
{
    if (!wheelSprite_) {
        return;
    }
    if (on && !spinning_) {
        engine::Action* turning = engine::RepeatForever::create(engine::RotateBy::create(0.5f, 360));
        turning->setTag(kSpinTag);
        wheelSprite_->runAction(turning);
        spinning_ = true;
    } else if (!on && spinning_) {
        spinning_ = false;
        // Stopping by tag leaves other actions on the sprite running.
        wheelSprite_->stopActionByTag(kSpinTag);
    }
}
