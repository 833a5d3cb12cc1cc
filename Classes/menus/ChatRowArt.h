#pragma once

#include <string>

namespace engine {
class Node;
}

// The parts every chat row draws on its panel: the divider, the sender's head and level, and the wrapped text.
// top is the row's upper edge in panel coordinates; scale is the tablet scale.
class ChatRowArt {
public:
    static constexpr int kLevelNumberDepth = 110;

    // The divider line and the head of the given skin (0 based).
    static void addDividerAndHead(engine::Node& panel, int skin, float top, float scale);
    // The sender's level badge (star) and display level number at scale 0.7.
    static void addLevelBadge(engine::Node& panel, int level, float top, float scale);
    // The row's text, wrapped to half the window; moves offset down past it.
    static void addText(engine::Node& panel, const std::string& text, float top, float scale, float& offset);
};
