#pragma once

class GameApplication;

// Coins and Bucks that reach the player from outside a race: store
// purchases, the offer wall's running total and the share reward. Each
// delivery changes the balance on the application object and saves the
// whole state at once.
class CurrencyDeliveries {
public:
    // A positive amount is coins, a negative one Bucks; a purchase of more
    // than 5 either way also removes the ads. Saves whatever the amount.
    static void addCrystals(GameApplication& app, int amount, bool isPurchase);
    // Analytics of a purchase, read after addCrystals ran.
    static void logIAP(const GameApplication& app, int amount);
    // Pays what the offer wall's total grew by since the last payment.
    static void updateTapPoints(GameApplication& app, int total);
    // Reloads the state, then pays n coins (n above 0) with the same message.
    static void updateTapPointsEarned(GameApplication& app, int n);
    // Pays the waiting share reward once.
    static void didShareRace(GameApplication& app);

    // The player-level bucket named in the first-purchase event.
    static const char* levelBucket(int level);

private:
    // Adds the coins, saves and tells the player.
    static void payOfferWallCoins(GameApplication& app, int coins);
};
