#pragma once

#include <functional>

namespace engine {
class Node;
}

// The pop of a shield bubble around a car and the timer that ends it.
class ShieldBubble {
public:
    static constexpr float kPopStep = 0.07f;
    static constexpr float kPopOutFirstStep = 0.1f;

    // Stops the bubble's actions and pops it in: 0 → 4.5 → 3 → 3.75 → 3.
    static void popIn(engine::Node* bubble);
    // Pops it out: 4.5 in 0.1 s, 3, 4.5, then 0 at once.
    static void popOut(engine::Node* bubble);
    // (Re)starts the shield's timer on its owner under the tag: a shield
    // raised again runs its full time from now.
    static void startTimer(engine::Node* owner, int tag, float seconds, std::function<void()> expired);
};
