#pragma once

#include <functional>
#include <vector>

namespace engine {
class Node;
}

// The timeline of a car that was hit: its parts blink 16 times over 4 s;
// after 2 s it may move again (resumeSpeed), after 2 s more it can be hit
// again (resumeNormal). The timers run on the owner node.
class KnockoutTimeline {
public:
    static void run(engine::Node* owner, const std::vector<engine::Node*>& blinking, std::function<void()> resumeSpeed,
                    std::function<void()> resumeNormal);
};
