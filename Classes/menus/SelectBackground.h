#pragma once

#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The full-screen picture behind the world and level choosers, centred and stretched to the window.
class SelectBackground {
public:
    static constexpr int kDepth = -10;

    // Adds the picture in file to parent; null (and nothing added) when the file is missing.
    static engine::Sprite* add(engine::Node& parent, const std::string& file);
};
