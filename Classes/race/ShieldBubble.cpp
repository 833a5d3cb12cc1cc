/*
 * Builds the bubble's scale animations and a tagged delay that calls back when the shield ends.
 * Each animation first stops all actions on the bubble, so a timer placed on that same node would
 * be lost.
 */
#include "Classes/race/ShieldBubble.h"

#include <utility>

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Node.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"

void ShieldBubble::popIn(engine::Node* bubble)
{
    if (!bubble) {
        return;
    }
    bubble->stopAllActions();
    bubble->setVisible(true);
    // Starting from 0 makes a repeated pop-in look the same; the four steps take 0.28 s.
    bubble->setScale(0);
    bubble->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopStep, 4.5f), engine::ScaleTo::create(kPopStep, 3),
                                               engine::ScaleTo::create(kPopStep, 3.75f),
                                               engine::ScaleTo::create(kPopStep, 3)));
}

void ShieldBubble::popOut(engine::Node* bubble)
{
    if (!bubble) {
        return;
    }
    bubble->stopAllActions();
    // After 0.24 s a step of no length sets the scale to 0; the visible flag stays untouched.
    bubble->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopOutFirstStep, 4.5f),
                                               engine::ScaleTo::create(kPopStep, 3),
                                               engine::ScaleTo::create(kPopStep, 4.5f), engine::ScaleTo::create(0, 0)));
}

void ShieldBubble::startTimer(engine::Node* owner, int tag, float seconds, std::function<void()> expired)
{
    if (!owner) {
        return;
    }
    // Without this, the earlier timer would still expire and end the renewed shield too soon.
    owner->stopActionByTag(tag);
    engine::Action* timer =
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(expired)));
    timer->setTag(tag);
    owner->runAction(timer);
}
