#pragma once

#include <string>

#include "engine/MenuItem.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class GameApplication;

// The deal popup of the results screen: a pack of 20 stinger missiles or
// super shields for Bucks, or Bucks without ads from the store, with yes
// and no buttons. The yes button carries the deal in its user data.
class WinnersHardSell {
public:
    static constexpr int kTag = 44;
    static constexpr int kMenuTag = 1;
    static constexpr int kDepth = 1000;
    static constexpr int kPictureDepth = 900;
    static constexpr int kTextDepth = 10;
    static constexpr int kBigPackView = 6;
    static constexpr size_t kPriceTextSize = 128;

    // Whether the deal is one the popup knows.
    static bool isDeal(int deal);
    // "22¼" for a negative price (Bucks), "1,000½" for a positive one (coins).
    static std::string priceText(int price);
    // The popup's text; the remove-ads deal shows the store's price ("?"
    // while the store has none). "" for an unknown deal.
    static std::string offerText(int deal, int price, const GameApplication& app);
    // Adds the popup to the screen under kTag, growing in; null (and
    // nothing added) for an unknown deal or missing art.
    static engine::Sprite* show(engine::Node* screen, int deal, int price, const GameApplication& app,
                                engine::MenuItem::Callback yes, engine::MenuItem::Callback no);
    static void hide(engine::Node* screen);
    // The popup's yes or no button on the screen, null while none is shown.
    static engine::MenuItem* button(engine::Node* screen, bool yes);

private:
    static void addPicture(engine::Sprite* backdrop, int deal);
    static void addCaptions(engine::Sprite* backdrop, int deal);
    static bool addButtons(engine::Sprite* backdrop, int deal, engine::MenuItem::Callback yes,
                           engine::MenuItem::Callback no);
};
