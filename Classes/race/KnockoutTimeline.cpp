/*
 * Starts two independent sets of actions for a car that was hit: a blink on each listed part, and
 * one delayed sequence on the owner that fires the two callbacks in turn.
 */
#include "Classes/race/KnockoutTimeline.h"

#include <utility>

#include "Classes/race/WeaponRules.h"
#include "engine/Blink.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Node.h"
#include "engine/Sequence.h"

void KnockoutTimeline::run(engine::Node* owner, const std::vector<engine::Node*>& blinking,
                           std::function<void()> resumeSpeed, std::function<void()> resumeNormal)
{
    // The blink spans both waits, 2 s + 2 s = 4 s, so it is timed to end when resumeNormal fires.
    const float blinkSeconds = WeaponRules::kStoppedSeconds + WeaponRules::kImmuneSeconds;
    for (engine::Node* part : blinking) {
        if (part) {
            part->runAction(engine::Blink::create(blinkSeconds, WeaponRules::kBlinks));
        }
    }
    // Without an owner nothing can run the timers, so the parts blink but neither callback is
    // called.
    if (!owner) {
        return;
    }
    owner->runAction(engine::Sequence::create(engine::DelayTime::create(WeaponRules::kStoppedSeconds),
                                              engine::CallFunc::create(std::move(resumeSpeed)),
                                              engine::DelayTime::create(WeaponRules::kImmuneSeconds),
                                              engine::CallFunc::create(std::move(resumeNormal))));
}
