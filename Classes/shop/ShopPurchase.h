#pragma once

#include <string>

class GameApplication;

// The garage's buying rules on the application's state: item prices, the
// balance checks, ownership and choice, stat upgrades, weapon packs and the
// early car unlock. Indices are carousel indices (car and driver positions,
// wheel and fire ids) and are range-checked. Nothing is paid unless what it
// pays for was granted, no balance goes below zero, an owned item is never
// paid for again, and every change ends with a save of the whole state.
class ShopPurchase {
public:
    enum Kind { kCar = 0, kWheel = 1, kDriver = 2, kFire = 3 };
    enum Stat { kTopSpeed = 0, kAcceleration = 1, kTraction = 2, kGravity = 3 };
    enum Pack { kStingerPack = 0, kSuperPack = 1 };
    enum class Outcome { Done, NeedBucks, NeedCoins, AlreadyOwned, NeedsLevel, NotOwned, NotEquipped, MaxLevel, Invalid };

    static constexpr int kPackSize = 20;

    explicit ShopPurchase(GameApplication& app) : app_(app) {}

    // Tables.
    static int itemCount(int kind);
    static bool isValid(int kind, int index);
    // The item's id: the car or driver at a position, else the index itself.
    static int itemId(int kind, int index);
    // The price as the tables hold it now (0 for an invalid index).
    static int itemPrice(int kind, int index);
    // The analytics event sent when the item is bought.
    static std::string eventName(int kind, int index);
    // "1,000½" for coins, "25¼" for Bucks.
    static std::string priceText(int price);

    bool isOwned(int kind, int index) const;
    bool isCurrent(int kind, int index) const;
    int playerLevel() const;
    // Whether the car at that position needs a higher player level to be bought normally.
    bool isCarLocked(int position) const;
    // Done when the balance covers the price, else which currency falls short.
    Outcome checkFunds(int price) const;

    // Buys, makes current and pays; a locked car answers NeedsLevel (it is
    // only sold early, for Bucks).
    Outcome buyItem(int kind, int index);
    // Makes an owned item the current choice.
    Outcome equipItem(int kind, int index);

    // Upgrade level 0-6 of the stat of the car at that position (top speed,
    // acceleration) or of that wheel set (traction, gravity).
    int statLevel(int stat, int index) const;
    // Done when the next level may be bought: below the maximum, owned and in use.
    Outcome checkUpgrade(int stat, int index) const;
    Outcome buyUpgrade(int stat, int index);

    // Twenty stingers or super shields at the given price (no analytics
    // event: the callers name their own).
    Outcome buyPack(int pack, int price);
    // A car still unowned and still locked, at the early-unlock price the
    // player was shown; a car no longer locked, or a price of 0, is not
    // sold early.
    Outcome buyCarEarly(int position, int price);

private:
    void grant(int kind, int index);
    void pay(int price);
    int* statSlot(int stat, int index) const;

    GameApplication& app_;
};
