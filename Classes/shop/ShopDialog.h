#pragma once

#include <string>

#include "engine/MenuItem.h"

namespace engine {
class Node;
}

// A confirmation dialog of the garage: a background with a picture, a text
// and yes/no buttons, growing in over the shop. The yes button carries a
// value the handler reads back from the sender.
class ShopDialog {
public:
    static constexpr int kTag = 44;
    static constexpr int kZ = 1000;
    static constexpr int kPictureZ = 900;

    // textY: the text's height inside the background (unscaled design points).
    // Returns the background (for the picture), or null.
    static engine::Node* show(engine::Node* shop, const std::string& text, float textY, int yesValue,
                              engine::MenuItem::Callback yes, engine::MenuItem::Callback no);
    static void close(engine::Node* shop);
    static bool isShown(const engine::Node* shop);
};
