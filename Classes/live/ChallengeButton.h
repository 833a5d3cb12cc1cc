#pragma once

namespace engine {
class Node;
}

// A pressed rematch button of a chat line or a podium row: it blinks once
// and goes away, so the same player is not challenged twice from it.
class ChallengeButton {
public:
    static constexpr float kBlinkSeconds = 5;

    // Stops the button's actions, puts it back to scale 1, blinks it once
    // over kBlinkSeconds and hides it.
    static void blinkAway(engine::Node* button);
};
