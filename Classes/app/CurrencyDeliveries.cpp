/*
 * Pays coins and Bucks into the balances on the GameApplication passed in, and reports purchases
 * and shares as events. The methods are static and keep no state between calls: balances, credited
 * totals and the share flag live on the application object, which forwards its own currency calls
 * here. A payment goes through addClamped and ends with saveItemsToFile, so the balance and the
 * flags that guard it are saved together.
 */
#include "Classes/app/CurrencyDeliveries.h"

#include <climits>
#include <cstdio>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/FacadeRoutes.h"
#include "Classes/app/GameApplication.h"
#include "engine/AudioEngine.h"
#include "engine/MessageBox.h"

namespace {

constexpr int kAdFreePurchase = 5;
constexpr int kShareBonusWaiting = 1;
constexpr int kShareBonusPaid = 2;
constexpr int kShareBonusBucks = 10;

// a + b, held at the ends of int instead of overflowing.
int addClamped(int a, int b) {
    // The sum is formed in 64 bits, where two ints cannot overflow: INT_MAX plus 1 comes out as
    // INT_MAX.
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace

// Bounds run from high to low and share positions with the names, so the first bound reached wins:
// 260 gives "250", and 0 or a negative level gives "0".
const char* CurrencyDeliveries::levelBucket(int level) {
    static const int kBounds[] = {1000, 750, 500, 250, 100, 50, 30, 20, 10, 5, 3, 1};
    static const char* const kNames[] = {"1000", "750", "500", "250", "100", "50", "30", "20", "10", "5", "3", "1"};
    for (size_t i = 0; i < sizeof kBounds / sizeof kBounds[0]; ++i) {
        if (level >= kBounds[i]) {
            return kNames[i];
        }
    }
    return "0";
}

void CurrencyDeliveries::addCrystals(GameApplication& app, int amount, bool isPurchase) {
    if (amount > 0) {
        app.setCoins(addClamped(app.getCoins(), amount));
    } else if (amount < 0) {
        // -20 adds 20 Bucks. INT_MIN has no positive int counterpart, so INT_MAX stands in for it.
        app.setCash(addClamped(app.getCash(), amount == INT_MIN ? INT_MAX : -amount));
    }
    if (isPurchase && (amount > kAdFreePurchase || amount < -kAdFreePurchase)) {
        app.setRemoveAds(true);
    }
    app.saveItemsToFile();
}

void CurrencyDeliveries::logIAP(const GameApplication& app, int amount) {
    CommonGameManager* facade = CommonGameManager::sharedManager();
    if (!app.getRemoveAds()) {
        // Both values are coarse groups: 60 plays log "2", and a ranking of 5230 becomes level 52,
        // logged as "50".
        facade->logEvent("First IAP", "gamesPlayed", std::to_string(app.getPlays() / 25));
        facade->logEvent("First IAP Lev", "Level", levelBucket(app.getRanking() / 100));
    }
    char name[32];
    std::snprintf(name, sizeof name, "ver IAP %d", amount);
    facade->logEvent(name);
}

void CurrencyDeliveries::updateTapPoints(GameApplication& app, int total) {
    app.loadItemsFromFile();
    if (total == 0) {
        app.setTapjoyReported(true);
    }
    // Widened first, since a total of INT_MAX less a credited -1 would overflow an int.
    const long long earned = static_cast<long long>(total) - app.getTapPointsCredited();
    if (earned <= 0) {
        return;
    }
    if (!app.getTapjoyReported()) {
        app.setTapPointsCredited(total);
        app.setTapjoyReported(true);
        return;
    }
    // Set before paying, because the payment's save must store the new mark along with the coins.
    app.setTapPointsCredited(total);
    payOfferWallCoins(app, earned > INT_MAX ? INT_MAX : static_cast<int>(earned));
}

void CurrencyDeliveries::updateTapPointsEarned(GameApplication& app, int n) {
    app.loadItemsFromFile();
    if (n > 0) {
        payOfferWallCoins(app, n);
    }
}

void CurrencyDeliveries::payOfferWallCoins(GameApplication& app, int coins) {
    app.setCoins(addClamped(app.getCoins(), coins));
    app.saveItemsToFile();
    engine::messageBox("You Earned Coins!", "Coins Delivered");
}

void CurrencyDeliveries::didShareRace(GameApplication& app) {
    CommonGameManager* facade = CommonGameManager::sharedManager();
    facade->logEvent("Shared Race");
    if (app.getShareBonuses() != kShareBonusWaiting) {
        return;
    }
    // Marking the reward as paid before the save makes the check above turn away a second share.
    app.setShareBonuses(kShareBonusPaid);
    app.setCash(addClamped(app.getCash(), kShareBonusBucks));
    engine::AudioEngine::shared()->playEffect("cash.wav");
    if (app.getPVornWinners()) {
        facade->routes()->refreshCounters(FacadeRoutes::Screen::Winners);
    }
    app.saveItemsToFile();
}
