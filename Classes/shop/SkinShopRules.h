#pragma once

#include <string>

class GameApplication;

// The rules of the single-player skin shop over the application's state:
// what each of the 23 items is, its ownership status, locks, prices (the
// timed half-price sale, the race deals) and what buying, turning on and
// turning off do. The screen only shows them.
class SkinShopRules {
public:
    static constexpr int kItemCount = 23;
    static constexpr int kDealCount = 4;
    static constexpr int kSaleSeconds = 1800;
    static constexpr int kLevelCount = 75;

    enum ItemIndex {
        kDash = 0,
        kDashFuel = 1,
        kFlyDash = 2,
        kFlyFuel = 3,
        kLifesavers = 4,
        kRollSpeed = 5,
        kBoosts25 = 6,
        kBoosts400 = 7,
        kFloat = 8,
        kFloatFuel = 9,
        kLevelSkip = 10,
        kRadar = 11,
        kMagicOrb = 12,
        kMagicFuel = 13,
        kFirstSkin = 14,
        kLastSkin = 21,
        kWallpaper = 22,
    };

    // Ownership status, which drives marks, locks and popup buttons.
    enum Status {
        kBuyable = 0,
        kOwned = 1,
        kActive = 2,
        kInactive = 3,
        kFull = 4,
        kOwnedWallpaper = 5,
    };

    // Tutorials shown after buying (and from the help button).
    enum Tutorial { kNoTutorial = -1, kDashTutorial = 0, kFlyTutorial = 1, kFloatTutorial = 2, kBoostTutorial = 3 };

    struct Item {
        const char* title;
        const char* subtitle;  // second title line, or null
        const char* picture;
        const char* event;
        int tutorial;
        const char* description;
    };

    static const int kCosts[kItemCount];
    static const int kDealCosts[kDealCount];
    static const char* const kDealTexts[kDealCount];
    static const char* const kTutorialImages[4];

    static bool isItem(int item) { return item >= 0 && item < kItemCount; }
    static bool isDeal(int slot) { return slot >= 0 && slot < kDealCount; }
    // The item's description; item must be valid.
    static const Item& item(int item);
    // The item a deal sells: boosts for slots 0 and 2, lifesavers for 1 and 3.
    static int dealItem(int slot) { return slot % 2 == 0 ? kBoosts25 : kLifesavers; }
    // 1-8 for the skins (items 14-21), else 0.
    static int skinNumber(int item);

    explicit SkinShopRules(GameApplication& app) : app_(app) {}

    int status(int item) const;
    // Until Dash is owned every other item is locked; then each fuel waits
    // for its move.
    bool isLocked(int item) const;

    // The sale runs between 1 and 1799 s after it started; a check outside
    // that window ends it for good. Returns the seconds left, 0 when no sale runs.
    int saleSecondsLeft(long nowSeconds);
    // The item's own price, halved (rounded down) during the sale.
    static int price(int item, bool sale);

    enum class Outcome { NoItem, NeedCoins, Bought };
    // Pays the price and applies the item (with the deal slot's amounts when
    // a deal is bought; -1 none). Nothing changes without enough coins.
    Outcome buy(int item, int price, int dealSlot);
    // The first level without a high score, or 0 when all have one.
    int firstUnfinishedLevel() const;

    // Turn on the radar or put on a skin; turn them off. They return the
    // message to show (empty for the radar), nothing for other items.
    std::string turnOn(int item);
    std::string turnOff(int item);

private:
    bool ownsSkin(int skin) const;
    void setSkinOwned(int skin);
    void applyItem(int item, int dealSlot);

    GameApplication& app_;
};
