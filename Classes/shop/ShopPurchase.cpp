/*
 * Sells and equips garage items by turning a kind and a carousel index into table lookups and
 * calls on the application. The sign of a price picks the currency: a negative price is paid in
 * Bucks, a positive one in coins, and 0 moves no money. The buying methods share one path:
 * validate, check ownership or level, run checkFunds, hand over the goods, pay, save. Stat
 * upgrades raise numbers held in VornShopTables, while the other purchases change the
 * application's own state.
 */
#include "Classes/shop/ShopPurchase.h"

#include <cstdlib>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/NumberText.h"
#include "Classes/app/VornShopTables.h"
#include "Classes/race/GameNode.h"
#include "Classes/shop/ShopItemSlot.h"
#include "engine/Log.h"

// An unknown kind counts 0 items, so isValid turns down each index for it and the methods that
// call isValid need no separate check of the kind.
int ShopPurchase::itemCount(int kind) {
    switch (kind) {
        case kCar: return VornShopTables::kCarCount;
        case kWheel: return VornShopTables::kWheelCount;
        case kDriver: return VornShopTables::kDriverCount;
        case kFire: return VornShopTables::kFireCount;
        default: return 0;
    }
}

bool ShopPurchase::isValid(int kind, int index) { return index >= 0 && index < itemCount(kind); }

// Cars and drivers go through an order table because the carousel order differs from the id order;
// wheels and fires use the index as the id. An invalid pair gives -1, which statSlot relies on.
int ShopPurchase::itemId(int kind, int index) {
    if (!isValid(kind, index)) {
        return -1;
    }
    if (kind == kCar) {
        return VornShopTables::carOrder[index];
    }
    return kind == kDriver ? VornShopTables::driverOrder[index] : index;
}

int ShopPurchase::itemPrice(int kind, int index) {
    if (!isValid(kind, index)) {
        return 0;
    }
    // Costs are read by carousel index, not by the id used for ownership. The default branch can
    // only mean fire here, since isValid has already refused unknown kinds.
    switch (kind) {
        case kCar: return VornShopTables::vornCarCosts[index];
        case kWheel: return VornShopTables::vornWheelCosts[index];
        case kDriver: return VornShopTables::vornDriverCosts[index];
        default: return VornShopTables::vornFireCosts[index];
    }
}

std::string ShopPurchase::eventName(int kind, int index) {
    if (!isValid(kind, index)) {
        return "";
    }
    // Cars are named by position; the driver names are listed in id order
    // but read by position, as the events always were.
    return kind == kCar ? NumberText::formatted("car%d.png", index + 1) : ShopItemSlot::itemFrame(kind, index);
}

std::string ShopPurchase::priceText(int price) {
    // The sign is dropped from the number and shown by the suffix instead: -25 becomes "25¼" and
    // 1000 becomes "1,000½". Widening to long long before taking the absolute value keeps the
    // smallest int from overflowing.
    const std::string amount = GameNode::format_commas(std::llabs(static_cast<long long>(price)));
    return amount + (price < 0 ? "\xC2\xBC" : "\xC2\xBD");
}

bool ShopPurchase::isOwned(int kind, int index) const {
    const int id = itemId(kind, index);
    switch (kind) {
        case kCar: return app_.isCarOwned(id);
        case kWheel: return app_.isWheelOwned(id);
        case kDriver: return app_.isDriverOwned(id);
        case kFire: return app_.isFireOwned(id);
        default: return false;
    }
}

bool ShopPurchase::isCurrent(int kind, int index) const {
    const int id = itemId(kind, index);
    switch (kind) {
        case kCar: return id == app_.getCurrentCar();
        case kWheel: return id == app_.getCurrentWheel();
        case kDriver: return id == app_.getCurrentSkin();
        case kFire: return id == app_.getCurrentFire();
        default: return false;
    }
}

// Integer division gives one level per 100 ranking points, so a ranking of 299 is level 2 and 300
// is level 3.
int ShopPurchase::playerLevel() const { return app_.getRanking() / 100; }

bool ShopPurchase::isCarLocked(int position) const {
    // The level table is read by carousel position, not by car id. A car that needs level 3 stays
    // locked at a ranking of 299 and opens at 300.
    return isValid(kCar, position) && playerLevel() < VornShopTables::carLevelsUnlocked[position];
}

ShopPurchase::Outcome ShopPurchase::checkFunds(int price) const {
    // In long long: the Bucks price of the smallest int has no int negation.
    if (price < 0 && static_cast<long long>(app_.getCash()) < -static_cast<long long>(price)) {
        return Outcome::NeedBucks;
    }
    // A balance equal to the price is enough: 500 coins cover a price of 500, and 499 answer
    // NeedCoins. A price of 0 passes both tests and ends as Done.
    if (price > 0 && app_.getCoins() < price) {
        return Outcome::NeedCoins;
    }
    return Outcome::Done;
}

ShopPurchase::Outcome ShopPurchase::buyItem(int kind, int index) {
    if (!isValid(kind, index)) {
        engine::log("shop: no item %d of kind %d to buy", index, kind);
        return Outcome::Invalid;
    }
    // Ownership is tested before the level, so a car already owned answers AlreadyOwned even while
    // its position is still locked.
    if (isOwned(kind, index)) {
        return Outcome::AlreadyOwned;
    }
    if (kind == kCar && isCarLocked(index)) {
        return Outcome::NeedsLevel;
    }
    const int price = itemPrice(kind, index);
    const Outcome funds = checkFunds(price);
    if (funds != Outcome::Done) {
        return funds;
    }
    CommonGameManager::sharedManager()->logEvent(eventName(kind, index));
    // Granting also makes the item current. It comes before pay, and the save comes last so that
    // the item and the new balance are stored together.
    grant(kind, index);
    pay(price);
    app_.saveItemsToFile();
    return Outcome::Done;
}

ShopPurchase::Outcome ShopPurchase::equipItem(int kind, int index) {
    if (!isValid(kind, index)) {
        return Outcome::Invalid;
    }
    if (!isOwned(kind, index)) {
        return Outcome::NotOwned;
    }
    // grant sets the owned mark again on an item that already has it; what changes is the current
    // choice. No price is looked up here.
    grant(kind, index);
    app_.saveItemsToFile();
    return Outcome::Done;
}

int* ShopPurchase::statSlot(int stat, int index) const {
    const bool carStat = stat == kTopSpeed || stat == kAcceleration;
    // A stat that is not a car stat is looked up as a wheel here, and the switch below then
    // returns null if it is unknown too. The pointer leads into the shared table, so a write
    // through it changes the level for later readers.
    const int id = itemId(carStat ? kCar : kWheel, index);
    if (id < 0) {
        return nullptr;
    }
    switch (stat) {
        case kTopSpeed: return &VornShopTables::carTopSpeedStats[id];
        case kAcceleration: return &VornShopTables::carAccelStats[id];
        case kTraction: return &VornShopTables::tractionStats[id];
        case kGravity: return &VornShopTables::gravityStats[id];
        default: return nullptr;
    }
}

int ShopPurchase::statLevel(int stat, int index) const {
    const int* slot = statSlot(stat, index);
    return slot ? *slot : 0;
}

ShopPurchase::Outcome ShopPurchase::checkUpgrade(int stat, int index) const {
    const int* slot = statSlot(stat, index);
    if (!slot) {
        return Outcome::Invalid;
    }
    // This test keeps the level within 0 to kMaxStatLevel - 1, which buyUpgrade then uses as an
    // index into statCosts.
    if (*slot < 0 || *slot >= VornShopTables::kMaxStatLevel) {
        return Outcome::MaxLevel;
    }
    const int kind = stat == kTopSpeed || stat == kAcceleration ? kCar : kWheel;
    if (!isOwned(kind, index)) {
        return Outcome::NotOwned;
    }
    return isCurrent(kind, index) ? Outcome::Done : Outcome::NotEquipped;
}

ShopPurchase::Outcome ShopPurchase::buyUpgrade(int stat, int index) {
    const Outcome allowed = checkUpgrade(stat, index);
    if (allowed != Outcome::Done) {
        return allowed;
    }
    int* slot = statSlot(stat, index);
    // The cost is taken at the level before the raise: going from level 2 to 3 costs statCosts[2].
    // Reading it after the increment would charge for the following step.
    const int price = VornShopTables::statCosts[*slot];
    const Outcome funds = checkFunds(price);
    if (funds != Outcome::Done) {
        return funds;
    }
    ++*slot;
    pay(price);
    app_.saveItemsToFile();
    return Outcome::Done;
}

ShopPurchase::Outcome ShopPurchase::buyPack(int pack, int price) {
    if (pack != kStingerPack && pack != kSuperPack) {
        return Outcome::Invalid;
    }
    // The price comes from the caller, and its sign picks the currency as for items. The stock
    // grows by kPackSize, so 5 stingers become 25.
    const Outcome funds = checkFunds(price);
    if (funds != Outcome::Done) {
        return funds;
    }
    if (pack == kStingerPack) {
        app_.setStingers(app_.getStingers() + kPackSize);
    } else {
        app_.setSupers(app_.getSupers() + kPackSize);
    }
    pay(price);
    app_.saveItemsToFile();
    return Outcome::Done;
}

ShopPurchase::Outcome ShopPurchase::buyCarEarly(int position, int price) {
    if (!isValid(kCar, position)) {
        return Outcome::Invalid;
    }
    if (isOwned(kCar, position)) {
        return Outcome::AlreadyOwned;
    }
    // A price of 0 must be refused here, because checkFunds would let it through and the car would
    // be handed over for nothing.
    if (!isCarLocked(position) || price == 0) {
        engine::log("shop: car %d is not sold early at %d", position, price);
        return Outcome::Invalid;
    }
    const Outcome funds = checkFunds(price);
    if (funds != Outcome::Done) {
        return funds;
    }
    grant(kCar, position);
    CommonGameManager::sharedManager()->logEvent("Unlock and Buy Early");
    pay(price);
    app_.saveItemsToFile();
    return Outcome::Done;
}

// Expects an index the caller has validated, since the id is used without a check. Each kind gets
// both the owned mark and the current choice.
void ShopPurchase::grant(int kind, int index) {
    const int id = itemId(kind, index);
    switch (kind) {
        case kCar:
            app_.setCarOwned(id);
            app_.setCurrentCar(id);
            break;
        case kWheel:
            app_.setWheelOwned(id);
            app_.setCurrentWheel(id);
            break;
        case kDriver:
            app_.setDriverOwned(id);
            app_.setCurrentSkin(id);
            break;
        case kFire:
            app_.setFireOwned(id);
            app_.setCurrentFire(id);
            break;
        default: break;
    }
}

void ShopPurchase::pay(int price) {
    // Bucks prices are negative, so adding one lowers the balance: 40 Bucks and a price of -25
    // leave 15. No balance is tested here, so checkFunds has to have answered Done first.
    if (price < 0) {
        app_.setCash(app_.getCash() + price);
    } else if (price > 0) {
        app_.setCoins(app_.getCoins() - price);
    }
}
