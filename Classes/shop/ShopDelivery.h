#pragma once

#include <functional>
#include <string>

#include "engine/Types.h"

namespace engine {
class Node;
}

// The delivery celebration of the garage: a big picture fades in at the
// window's middle over a turning, pulsing glow, waits, then flies to where
// its balance or stock is shown, fades out and calls back.
class ShopDelivery {
public:
    static constexpr int kPictureZ = 9000;
    static constexpr int kGlowZ = 8000;

    // frame: the picture's atlas frame; target: in the layer's coordinates.
    static void play(engine::Node* layer, const std::string& frame, float rotation, const engine::Point& target,
                     std::function<void()> done);

private:
    static void addGlow(engine::Node* layer, const engine::Point& at);
};
