#pragma once

#include <string>

#include "engine/MenuItem.h"

class GameApplication;
class MenuPlus;

namespace engine {
class Node;
class LabelBMFont;
}  // namespace engine

// The garage's two currency-pack popups (six Bucks packs, six coin packs)
// over one shared background and title. Each pack button carries its pack
// number for the store: 1-6 Bucks, 7-12 coins. They live as long as the
// shop and are only shown and hidden.
class ShopPackPopups {
public:
    static constexpr int kPacksPerPopup = 6;
    static constexpr int kBackgroundZ = 1000;
    static constexpr int kMenuZ = 2000;
    static constexpr int kTitleZ = 3000;
    static constexpr int kIconTag = 11;

    // Builds one popup on the shop; the first call also makes the shared
    // background and title. iapView (4, 5 or 6) trims the offer.
    void build(engine::Node* shop, bool coins, const GameApplication& app, engine::MenuItem::Callback buy,
               engine::MenuItem::Callback close);
    // Shows the chosen popup (grows the background in); hide() closes both.
    void open(bool coins);
    void hide();
    void setTitle(const std::string& title);

    bool isOpen() const;
    MenuPlus* menu(bool coins) const { return coins ? coinMenu_ : cashMenu_; }
    engine::LabelBMFont* title() const { return title_; }
    engine::Node* background() const { return background_; }

    // The amount text and picture of pack number 1-12.
    static std::string amountText(int pack);
    static std::string pictureFile(int pack);

private:
    void buildShared(engine::Node* shop);
    static void decoratePack(engine::MenuItem* button, bool coins, int place, const std::string& storePrice);
    static void addBonusBadge(engine::MenuItem* button, bool coins, int place);
    static void addCashStacks(engine::Node* picture, int place);
    static void applyView(MenuPlus* menu, int iapView);
    static std::string storePrice(const GameApplication& app, bool coins, int place);

    engine::Node* background_ = nullptr;
    engine::LabelBMFont* title_ = nullptr;
    MenuPlus* cashMenu_ = nullptr;
    MenuPlus* coinMenu_ = nullptr;
};
