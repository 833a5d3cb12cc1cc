#pragma once

#include "Classes/menus/SoundMenuItem.h"

namespace engine {
class Node;
}

// The back button standing in the top left corner of a screen, in a menu of its own.
class CornerBackButton {
public:
    // Adds the button to parent, topMargin design points (times the tablet scale) below the top edge.
    // Returns the button, or null when its frames are missing.
    static SoundMenuItem* add(engine::Node& parent, float topMargin, SoundMenuItem::Callback callback);
};
