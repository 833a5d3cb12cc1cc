#pragma once

namespace engine {
class Node;
}

// Slides a screen's friends button down from above the top right corner, holds it, then slides it away again.
class FriendButtonSlide {
public:
    static constexpr float kMoveSeconds = 0.25f;
    static constexpr float kStaySeconds = 7;

    // Runs the slide on button under tag, replacing one still running; ratioX and scale are the tablet metrics.
    static void run(engine::Node& button, int tag, float ratioX, float scale);
};
