/*
 * Decides what the single-player skin shop sells and what buying, turning on and turning off do to
 * the application's state. The item number is the shared key: it indexes the item and price
 * tables, selects the case in status, isLocked and applyItem, and maps to a skin through
 * skinNumber. A purchase runs through buy, which checks the number and the coins, lets applyItem
 * take effect and then takes the price. Nothing is kept here besides the reference to the
 * application, so answers are worked out afresh at each call. Whether an item is locked or already
 * owned is for the caller to ask, as buy does not check it.
 */
#include "Classes/shop/SkinShopRules.h"

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/CommonScoreManager.h"
#include "Classes/app/GameApplication.h"

namespace {

// A capacity counts as complete above this value, not at it. With steps of 20, a capacity of 80 is
// still buyable; the next purchase makes it 100, which status reports as owned.
constexpr int kFullCapacity = 99;
// At 3 one more step can still be bought; the purchase makes it 4 and status then answers kFull.
constexpr int kMaxRollGravity = 3;
constexpr int kFuelStep = 20;
constexpr int kLastSkippableLevel = 74;

// Rows stand in the order of ItemIndex, because item() and buy index this table directly. A row
// moved here must move in the enum and in kCosts too.
const SkinShopRules::Item kItems[SkinShopRules::kItemCount] = {
    {"Dash", nullptr, "shopburn.png", "BUY Dash", SkinShopRules::kDashTutorial,
     "             * Dash *\n\nMake long jumps by dashing\nhorizontally through the air."},
    {"Dash Fuel", "+20", "shopBurnCap1.png", "BUY Dash Fuel +20", SkinShopRules::kNoTutorial,
     "           * Dash Fuel +20 *\n\nIncrease your dash time available \nfor each level by +20."},
    {"Fly Dash", nullptr, "shopaburn.png", "BUY Fly", SkinShopRules::kFlyTutorial,
     "            * Fly Dash *\n\nFly in a dash upwards for precise \ncontrol and amazing moves."},
    {"Fly Fuel", "+20", "shopBurnCap2.png", "BUY Fly Fuel +20", SkinShopRules::kNoTutorial,
     "           * Fly Fuel +20 *\n\n Increase your fly time available \nfor each level by +20."},
    {"5 Lifesavers", nullptr, "lifesaver.png", "BUY Lifesavers", SkinShopRules::kNoTutorial,
     "              * 5 Lifesavers  *\n\nFall into the water and it will save you.\nYou cannot use more than one in "
     "a level."},
    {"Roll Speed", "+1", "shop_roll.png", "BUY Roll Grav", SkinShopRules::kNoTutorial,
     "           * Roll Speed +1 *\n\nIncrease your downward gravity\n when rolling for huge speed."},
    {"25", "Boosts", "shop_boost.png", "BUY Instant Boost", SkinShopRules::kBoostTutorial,
     "                  * 25 Boosts *\n\nUse these mega boosts of speed at any\n time. Each boost can only be used "
     "once."},
    {"400", "Boosts", "shop_boost.png", "BUY Instant Boost 400", SkinShopRules::kBoostTutorial,
     "                  * 400 Boosts *\n\nUse these mega boosts of speed at any\n time. Each boost can only be used "
     "once."},
    {"Float", nullptr, "shopvburn.png", "BUY Float", SkinShopRules::kFloatTutorial,
     "               * Float *\n\nFloat in a dash straight up \n to save you from certain death"},
    {"Float Fuel", "+20", "shopBurnCap3.png", "BUY Float Fuel +20", SkinShopRules::kNoTutorial,
     "           * Float Fuel +20 *\n\nIncrease your float time available \nfor each level by +20."},
    {"Level", "Skip", "key.png", "BUY LevelSkip", SkinShopRules::kNoTutorial,
     "         * Level Skip *\n\nStuck on a level? Skip it\n and unlock the next level!"},
    {"FireFly", "Radar", "radar.png", "BUY Radar", SkinShopRules::kNoTutorial,
     "                * FireFly Radar *\n\nCatch more fireflies using this radar,\nsee them coming from offscreen!"},
    {"Magic", "Orb", "crystalball.png", "BUY CrystalBall", SkinShopRules::kNoTutorial,
     "                  * Magic Orb *\n\nSlow time down...See into the future..\nsee your landing.  It's MAGIC!"},
    {"Magic", "+20", "shopMagicCap.png", "BUY Magic Fuel +20", SkinShopRules::kNoTutorial,
     "                   * Magic +20 *\n\nIncrease your Magic Orb power. Use it\nlonger on each level for complete "
     "mastery."},
    {"Chocolate", nullptr, "shop_choc.png", "BUY Skin Chocolate", SkinShopRules::kNoTutorial,
     "               * Chocolate *\n\nDecorate your quelby with delicious\n chocolate frosting"},
    {"Sprinkles", nullptr, "shop_chocsprinkles.png", "BUY Skin Sprinkles", SkinShopRules::kNoTutorial,
     "                * Sprinkles *\n\nDecorate your quelby with delicious\nchocolate frosting and rainbow "
     "sprinkles."},
    {"Blue", nullptr, "shop_blue.png", "BUY Skin Special", SkinShopRules::kNoTutorial,
     "                   * Blue *\n\nDecorate your quelby with blue\nfrosting and ribbons of white icing."},
    {"Powdered", nullptr, "shop_powder.png", "BUY Skin Powder", SkinShopRules::kNoTutorial,
     "                * Powder *\n\nDecorate your quelby with sugar dusted\n goodness. The powdered quelby lives!"},
    {"Classic", nullptr, "shop_pink.png", "BUY Skin Classic", SkinShopRules::kNoTutorial,
     "                  * Classic *\n\nDecorate your quelby with a classic style\nof pink frosting and rainbow "
     "sprinkles."},
    {"Ultimate", nullptr, "shop_chocpowder.png", "BUY Skin Ultimate", SkinShopRules::kNoTutorial,
     "               * Ultimate *\n\nDecorate your quelby with the ULTIMATE..\nchocolate frosting and powdered "
     "sugar."},
    {"Bacon", nullptr, "shop_bacon.png", "BUY Skin Bacon", SkinShopRules::kNoTutorial,
     "               * Bacon *\n\nDecorate your quelby with white icing\ntopped with real pieces of bacon!"},
    {"Chrome", nullptr, "shop_chrome.png", "BUY Skin Chrome", SkinShopRules::kNoTutorial,
     "               * Chrome *\n\nCoat your quelby with polished\nchrome metal. For the elite player."},
    {"Wallpaper", nullptr, "wall1shop.png", "BUY Wallpaper 1", SkinShopRules::kNoTutorial,
     "               * Wallpaper *\n\nGet this beautiful Hot Quelby wallpaper\ncustom made to fit your device."},
};

}  // namespace

const int SkinShopRules::kCosts[kItemCount] = {1,  10, 10, 15,  15,  75,  25, 200, 50,  75,  25, 200,
                                               400, 200, 50, 75, 100, 125, 150, 200, 400, 800, 20};
// Indexed by deal slot together with kDealTexts. The amounts named in those texts are handed out
// by applyItem, so the two change together: slot 2 costs 7, promises 10 boosts, and applyItem adds
// 10.
const int SkinShopRules::kDealCosts[kDealCount] = {5, 3, 7, 5};
const char* const SkinShopRules::kDealTexts[kDealCount] = {
    "      * RACE DEAL! *\nGet 5 Boosts for only...",
    "      * RACE DEAL! *\nGet 1 Lifesaver for only...",
    "      * RACE DEAL! *\nGet 10 Boosts for only...",
    "      * RACE DEAL! *\nGet 2 Lifesavers for only...",
};
const char* const SkinShopRules::kTutorialImages[4] = {"burnTutorial.png", "aBurnTutorial.png", "vBurnTutorial.png",
                                                       "boostTutorial.png"};

const SkinShopRules::Item& SkinShopRules::item(int index) { return kItems[index]; }

// The 0 for other items is also what turnOff stores for a plain quelby, so callers rule it out
// before comparing with the current skin. Otherwise a plain quelby would make a boost pack look
// worn.
int SkinShopRules::skinNumber(int index) {
    return index >= kFirstSkin && index <= kLastSkin ? index - kFirstSkin + 1 : 0;
}

bool SkinShopRules::ownsSkin(int skin) const {
    switch (skin) {
        case 1: return app_.getSkinChocolate();
        case 2: return app_.getSkinSprinkles();
        case 3: return app_.getSkinSpecial();
        case 4: return app_.getSkinPowder();
        case 5: return app_.getSkinClassic();
        case 6: return app_.getSkinUltimate();
        case 7: return app_.getSkinBacon();
        case 8: return app_.getSkinChrome();
        default: return false;
    }
}

// Buying a skin also puts it on. An unknown number returns early, so it cannot become the current
// skin.
void SkinShopRules::setSkinOwned(int skin) {
    switch (skin) {
        case 1: app_.setSkinChocolate(true); break;
        case 2: app_.setSkinSprinkles(true); break;
        case 3: app_.setSkinSpecial(true); break;
        case 4: app_.setSkinPowder(true); break;
        case 5: app_.setSkinClassic(true); break;
        case 6: app_.setSkinUltimate(true); break;
        case 7: app_.setSkinBacon(true); break;
        case 8: app_.setSkinChrome(true); break;
        default: return;
    }
    app_.setCurrentSkin(skin);
}

// Items with flags or capacities are answered in the switch; what falls through is a skin or a
// consumable. Lifesavers and both boost packs have skin number 0 and so stay kBuyable however many
// are held.
int SkinShopRules::status(int index) const {
    const auto ownedIf = [](bool owned) { return owned ? kOwned : kBuyable; };
    switch (index) {
        case kDash: return ownedIf(app_.getItemBurn());
        case kFlyDash: return ownedIf(app_.getItemAngledBurn());
        case kFloat: return ownedIf(app_.getItemVerticalBurn());
        case kMagicOrb: return ownedIf(app_.getCrystalBall());
        case kDashFuel: return ownedIf(app_.getBurnCapacity() > kFullCapacity);
        case kFlyFuel: return ownedIf(app_.getABurnCapacity() > kFullCapacity);
        case kFloatFuel: return ownedIf(app_.getVBurnCapacity() > kFullCapacity);
        case kMagicFuel: return ownedIf(app_.getMagicCapacity() > kFullCapacity);
        case kRollSpeed: return app_.getRollGravity() > kMaxRollGravity ? kFull : kBuyable;
        case kLevelSkip:
            return ownedIf(CommonScoreManager::sharedManager()->getHighScoreForLevel(kLastSkippableLevel) > 0);
        // Ownership is tested first, so an on flag without ownership still reads as kBuyable.
        case kRadar: return !app_.getRadar() ? kBuyable : (app_.getRadarOn() ? kActive : kInactive);
        case kWallpaper: return app_.getWallpaper1() ? kOwnedWallpaper : kBuyable;
        default: break;
    }
    const int skin = skinNumber(index);
    if (skin == 0 || !ownsSkin(skin)) {
        return kBuyable;
    }
    return app_.getCurrentSkin() == skin ? kActive : kInactive;
}

bool SkinShopRules::isLocked(int index) const {
    // Dash comes first because owning it lifts the general lock. That also frees Dash Fuel, which
    // needs no case of its own below.
    if (index == kDash) {
        return false;
    }
    if (!app_.getItemBurn()) {
        return true;
    }
    switch (index) {
        case kFlyFuel: return !app_.getItemAngledBurn();
        case kFloatFuel: return !app_.getItemVerticalBurn();
        case kMagicFuel: return !app_.getCrystalBall();
        default: return false;
    }
}

int SkinShopRules::saleSecondsLeft(long nowSeconds) {
    if (!app_.getShowedSale() || app_.getSaleOver()) {
        return 0;
    }
    const long elapsed = nowSeconds - app_.getSaleStart();
    // An elapsed time of 1 leaves 1799 seconds and 1799 leaves 1. At 0, at 1800, or below 0 after
    // the clock was set back, the sale is stored as over, so this query can change state.
    if (elapsed >= 1 && elapsed < kSaleSeconds) {
        return static_cast<int>(kSaleSeconds - elapsed);
    }
    app_.setSaleOver(true);
    return 0;
}

int SkinShopRules::price(int index, bool sale) {
    if (!isItem(index)) {
        return 0;
    }
    // Integer division rounds down: 75 becomes 37, 25 becomes 12, and the 1 of Dash becomes 0, a
    // price buy accepts without looking at the coins.
    return sale ? kCosts[index] / 2 : kCosts[index];
}

int SkinShopRules::firstUnfinishedLevel() const {
    const CommonScoreManager* scores = CommonScoreManager::sharedManager();
    for (int level = 1; level <= kLevelCount; ++level) {
        // A score of 0 or less counts as unfinished. Levels count from 1, which leaves 0 free to
        // mean that none is left.
        if (scores->getHighScoreForLevel(level) <= 0) {
            return level;
        }
    }
    return 0;
}

SkinShopRules::Outcome SkinShopRules::buy(int index, int itemPrice, int dealSlot) {
    if (!isItem(index)) {
        return Outcome::NoItem;
    }
    if (itemPrice > 0 && app_.getCoins() < itemPrice) {
        return Outcome::NeedCoins;
    }
    // The item is applied before the price is taken, and the coins are read again afterwards, so a
    // coin change made by applyItem is kept. A level skip for 25 with 100 coins goes to 101 and
    // then to 76.
    applyItem(index, dealSlot);
    app_.setCoins(app_.getCoins() - itemPrice);
    CommonGameManager::sharedManager()->logEvent(kItems[index].event);
    return Outcome::Bought;
}

void SkinShopRules::applyItem(int index, int dealSlot) {
    switch (index) {
        case kDash: app_.setItemBurn(true); return;
        case kDashFuel: app_.setBurnCapacity(app_.getBurnCapacity() + kFuelStep); return;
        case kFlyDash: app_.setItemAngledBurn(true); return;
        case kFlyFuel: app_.setABurnCapacity(app_.getABurnCapacity() + kFuelStep); return;
        case kLifesavers:
            // A negative slot is the normal purchase of 5; deal slot 1 gives 1 and slot 3 gives 2.
            // dealItem sends odd slots here and even ones to the boosts, where slot 0 gives 5 and
            // slot 2 gives 10.
            app_.setLifesavers(app_.getLifesavers() + (dealSlot < 0 ? 5 : (dealSlot == 1 ? 1 : 2)));
            return;
        case kRollSpeed: app_.setRollGravity(app_.getRollGravity() + 1); return;
        case kBoosts25:
            app_.setInstantBoosts(app_.getInstantBoosts() + (dealSlot < 0 ? 25 : (dealSlot == 0 ? 5 : 10)));
            return;
        case kBoosts400: app_.setInstantBoosts(app_.getInstantBoosts() + 400); return;
        case kFloat: app_.setItemVerticalBurn(true); return;
        case kFloatFuel: app_.setVBurnCapacity(app_.getVBurnCapacity() + kFuelStep); return;
        case kLevelSkip: {
            const int level = firstUnfinishedLevel();
            if (level > 0) {
                // The second argument groups the levels by fifteen: level 15 gives (15 - 1) / 15 +
                // 1 = 1, level 16 gives 2 and level 75 gives 5.
                CommonScoreManager::sharedManager()->submitLocalScore(1, (level - 1) / 15 + 1, level, 1);
            }
            app_.setCoins(app_.getCoins() + 1);
            return;
        }
        case kRadar:
            app_.setRadar(true);
            app_.setRadarOn(true);
            return;
        case kMagicOrb: app_.setCrystalBall(true); return;
        case kMagicFuel: app_.setMagicCapacity(app_.getMagicCapacity() + kFuelStep); return;
        case kWallpaper:
            app_.setWallpaper1(true);
            CommonGameManager::sharedManager()->saveWallpaper(1);
            return;
        // What is left here are items 14 to 21, so skinNumber gives 1 to 8.
        default: setSkinOwned(skinNumber(index)); return;
    }
}

std::string SkinShopRules::turnOn(int index) {
    if (index == kRadar && app_.getRadar()) {
        app_.setRadarOn(true);
        return "";
    }
    const int skin = skinNumber(index);
    if (skin == 0 || !ownsSkin(skin)) {
        return "";
    }
    app_.setCurrentSkin(skin);
    return "Quelby Decorated!";
}

std::string SkinShopRules::turnOff(int index) {
    if (index == kRadar) {
        app_.setRadarOn(false);
        return "";
    }
    if (skinNumber(index) == 0) {
        return "";
    }
    // Takes off whichever skin is worn, even when the index names another one.
    app_.setCurrentSkin(0);
    return "Quelby made Plain!";
}
