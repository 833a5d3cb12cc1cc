// Hands arbitrary text to the host's A/B callbacks as their value lists, one
// a line: race cost and win, shop pricing, level locking; then reads every
// shop item's price as the garage shows and checks it, and buys the item a
// fourth line names. Fails on a crash or undefined behaviour, when a balance
// goes below zero, or when a purchase takes other than the price shown.
#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/GameHostCallbacks.h"
#include "Classes/shop/ShopPurchase.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "fuzz/support/ScratchFolder.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCoins = 5000;
constexpr int kBucks = 300;

std::vector<std::string> lines(const uint8_t* data, size_t size) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            out.emplace_back();
        } else {
            out.back().push_back(static_cast<char>(data[i]));
        }
    }
    return out;
}

std::string lineOr(const std::vector<std::string>& all, size_t index) {
    return index < all.size() ? all[index] : std::string("0");
}

void fail(const char* what, int kind, int index, int price) {
    std::fprintf(stderr, "%s: item %d of kind %d at price %d\n", what, index, kind, price);
    std::abort();
}

// Buys the item at kind/index of the line "kind index"; the balances must
// drop by exactly the price shown, or not at all.
void buyNamed(GameApplication& app, const std::string& line) {
    int kind = 0, index = 0;
    if (std::sscanf(line.c_str(), "%d %d", &kind, &index) != 2 || !ShopPurchase::isValid(kind, index)) {
        return;
    }
    const int price = ShopPurchase::itemPrice(kind, index);
    const long long coins = app.getCoins(), bucks = app.getCash();
    ShopPurchase shop(app);
    const bool bought = shop.buyItem(kind, index) == ShopPurchase::Outcome::Done;
    const long long paidCoins = coins - app.getCoins(), paidBucks = bucks - app.getCash();
    const bool asShown = bought ? (price < 0 ? paidBucks == -static_cast<long long>(price) && paidCoins == 0
                                             : paidCoins == price && paidBucks == 0)
                                : paidCoins == 0 && paidBucks == 0;
    if (!asShown || app.getCoins() < 0 || app.getCash() < 0) {
        fail("paid other than the price shown", kind, index, price);
    }
}

struct Client {
    Client() {
        engine::FileUtils::shared()->setWritablePath(saves.path());
        app = std::make_unique<GameApplication>();
    }
    ScratchFolder saves;
    std::unique_ptr<GameApplication> app;
};

Client& client() {
    static Client* made = new Client();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    client();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameApplication& app = *client().app;
    app.setCoins(kCoins);
    app.setCash(kBucks);
    const std::vector<std::string> values = lines(data, size);
    GameHostCallbacks* callbacks = GameHostCallbacks::shared();
    callbacks->abRaceCostWin(lineOr(values, 0));
    callbacks->abShopPricing(lineOr(values, 1));
    callbacks->abLevelLocking(lineOr(values, 2));
    ShopPurchase shop(app);
    for (int kind = ShopPurchase::kCar; kind <= ShopPurchase::kFire; ++kind) {
        for (int index = 0; index < ShopPurchase::itemCount(kind); ++index) {
            const int price = ShopPurchase::itemPrice(kind, index);
            if (ShopPurchase::priceText(price).empty()) {
                fail("no price text", kind, index, price);
            }
            shop.checkFunds(price);
            if (kind == ShopPurchase::kCar) {
                shop.isCarLocked(index);
            }
        }
    }
    buyNamed(app, lineOr(values, 3));
    if (app.getRaceCost() < 0 || app.getRaceCost() > 10 || app.getCashForWin() < 0 || app.getCashForWin() > 10) {
        std::fprintf(stderr, "race cost %d or win %d outside 0-10\n", app.getRaceCost(), app.getCashForWin());
        std::abort();
    }
    return 0;
}
