#pragma once

#include "engine/MenuItem.h"
#include "engine/RefPtr.h"

namespace engine {
class LabelBMFont;
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

class MenuPlus;

// The results screen's one-time hint: after the first race an arrow and a
// second shop button point at the shop; later a winner who never shared is
// offered 10 Bucks for sharing. Built hidden with the screen, shown by the
// promotions and disarmed by its buttons.
class WinnersHints {
public:
    enum class Hint { None, Shop, Share };

    static constexpr int kMenuDepth = 2000;
    static constexpr int kArrowDepth = 3000;
    static constexpr int kLabelDepth = 3000;
    static constexpr int kDimOpacity = 150;
    static constexpr int kShareBonusOffered = 1;
    static constexpr const char* kShopText = "Nice Race!\nNow go to the Shop to upgrade your vehicle...";
    static constexpr const char* kShareText = "Earn 10 Vorn Bucks!\nJust share this race or any other...";

    struct Buttons {
        engine::MenuItem::Callback shop;
        engine::MenuItem::Callback share;
        engine::MenuItem::Callback dismiss;
    };

    // The hint a screen arms: the shop after the first race, else sharing
    // for a winner of more than nine races whose share bonus was never armed.
    static Hint hintFor(int plays, int shareBonuses, int place);

    // Adds the hint's menu, arrow and label to the screen, hidden; false
    // (and nothing armed) when the hint is None or its art is missing.
    bool build(engine::Node* screen, Hint hint, Buttons buttons);
    // Shows the armed hint over the dim layer; false when none is armed.
    bool show(engine::LayerColor* dim);
    // Disarms and hides the hint and clears the dim layer.
    void dismiss(engine::LayerColor* dim);

    Hint armed() const { return armed_; }
    MenuPlus* menu() const { return menu_.get(); }
    engine::Sprite* arrow() const { return arrow_.get(); }
    engine::LabelBMFont* label() const { return label_.get(); }

private:
    bool addMenu(engine::Node* screen, Hint hint, Buttons& buttons);
    void bobArrow();

    Hint armed_ = Hint::None;
    engine::RefPtr<MenuPlus> menu_;
    engine::RefPtr<engine::Sprite> arrow_;
    engine::RefPtr<engine::LabelBMFont> label_;
};
