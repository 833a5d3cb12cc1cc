#pragma once

#include <functional>
#include <string>

#include "engine/MenuItem.h"
#include "engine/Types.h"

namespace engine {
class Node;
}  // namespace engine

// What a new level brings on the results screen: the medal popup at the
// medal levels, the new-items badge of the shop at others, and the level
// number flying from the middle of the screen up to the top bar.
class WinnersLevelUp {
public:
    static constexpr int kMenuTag = 301;
    static constexpr int kMedalTag = 302;
    static constexpr int kTitleTag = 303;
    static constexpr int kBackdropTag = 304;
    static constexpr int kTextTag = 305;
    static constexpr int kBackdropDepth = 1000;
    static constexpr int kPopupDepth = 3000;
    static constexpr int kPopupMenuDepth = 4000;
    static constexpr const char* kTitle = "You Earned a Medal!";

    // Levels that bring new items to the shop.
    static bool isShopBadgeLevel(int level);
    // The medal text of a level ("" when the level has no medal).
    static std::string medalText(int level);
    static bool hasMedal(int level) { return !medalText(level).empty(); }
    // Adds the popup (tags kMenuTag to kTextTag) to the screen; false when
    // the level has no medal.
    static bool showMedal(engine::Node* screen, int level, engine::MenuItem::Callback close,
                          engine::MenuItem::Callback share);
    static void hideMedal(engine::Node* screen);
    // The level number and its star grow in the middle of the screen, wait,
    // fly to target and fade; arrived runs when the number gets there.
    static void flyLevel(engine::Node* screen, int level, engine::Point target, std::function<void()> arrived);

private:
    static engine::Node* medalSprite(int level);
};
