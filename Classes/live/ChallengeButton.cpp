/*
 * Retires a pressed button: its actions stop before the scale is reset, so no repeating one
 * changes it again, and hiding follows the blink in sequence. A null button is ignored.
 */
#include "Classes/live/ChallengeButton.h"

#include "engine/Blink.h"
#include "engine/Hide.h"
#include "engine/Node.h"
#include "engine/Sequence.h"

void ChallengeButton::blinkAway(engine::Node* button) {
    if (!button) {
        return;
    }
    button->stopAllActions();
    button->setScale(1);
    button->runAction(engine::Sequence::create(engine::Blink::create(kBlinkSeconds, 1), engine::Hide::create()));
}
