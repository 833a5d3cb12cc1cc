/*
 * Checks where the garage's controls stand at each layout design size. Each test opens the garage
 * through showShop(), works out the expected places from the window size and the ratios rx(), ry()
 * and TS(), and compares them with the positions of the live nodes. The first two tests read the
 * garage as it opens, while the third lets time run to see the friend button slide in and out.
 */
#include <gtest/gtest.h>

#include "Classes/game/GameFacadeRoutes.h"
#include "Classes/menus/LoopingMenu.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/shop/ShopPurchase.h"
#include "Classes/shop/VornShop.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/LayoutAtDesignSize.h"

namespace {

using engine::Point;

// The garage laid out at each design size: positions in the 480x320 design
// space times TabletRatio, small offsets times TabletScale.
using ShopLayout = testing_support::LayoutAtDesignSize<ShopFixture>;

TEST_P(ShopLayout, ButtonsPanelAndBalancesSitAtTheirPlaces) {
    VornShop* shop = showShop();
    ASSERT_NE(shop, nullptr);
    // Only the close button's height uses this extra factor. With TS() at 1 or below it is the
    // window height over 320, so a 320 high window gives 1 and leaves 280 * ry() as it is.
    const float v = TS() > 1 ? 1 : H() / 320;
    const float coinBack = 70 * rx();
    const Point stinger(W() - 25 * TS(), 90 * ry());
    const Point super(W() - 25 * TS(), 145 * ry());
    // The bar's width is read from the node and added unscaled, so the upgrade buttons follow the
    // bar's real size: 137 * rx() plus that width.
    const float barWidth = shop->statBar(0)->getContentSize().width;
    // Some controls share a place: use lies on buy, traction on top speed and gravity on
    // acceleration. Moving one of a pair means changing both rows.
    const struct {
        const char* what;
        const engine::Node* node;
        Point at;
    } places[] = {
        {"close", shop->closeButton(), {440 * rx(), 280 * ry() * v}},
        {"buy", shop->buyButton(), {400 * rx(), 30 * ry()}},
        {"use", shop->useButton(), {400 * rx(), 30 * ry()}},
        {"caption 1", shop->caption(0), {120 * rx(), 140 * ry()}},
        {"caption 2", shop->caption(1), {120 * rx(), 90 * ry()}},
        {"bar 1", shop->statBar(0), {125 * rx(), 130 * ry()}},
        {"bar 2", shop->statBar(1), {125 * rx(), 80 * ry()}},
        {"top speed", shop->upgradeButton(ShopPurchase::kTopSpeed), {137 * rx() + barWidth, 140 * ry()}},
        {"acceleration", shop->upgradeButton(ShopPurchase::kAcceleration), {137 * rx() + barWidth, 90 * ry()}},
        {"traction", shop->upgradeButton(ShopPurchase::kTraction), {137 * rx() + barWidth, 140 * ry()}},
        {"gravity", shop->upgradeButton(ShopPurchase::kGravity), {137 * rx() + barWidth, 90 * ry()}},
        {"panel", shop->panel(), {110 * rx(), 60 * ry()}},
        {"coins", shop->coinsLabel(), {coinBack + 50 * TS(), H() - 20.5f * ry()}},
        {"Bucks", shop->cashLabel(), {W() / 2 + 50 * TS(), H() - 20.5f * ry()}},
        {"add coins", shop->addCoinsButton(), {coinBack + 65 * TS(), H() - 17 * ry()}},
        {"add Bucks", shop->addCashButton(), {W() / 2 + 65 * TS(), H() - 17 * ry()}},
        {"add stingers", shop->packButton(0), stinger + Point(-17 * TS(), 23 * TS())},
        {"add supers", shop->packButton(1), super + Point(-17 * TS(), 23 * TS())},
        {"stingers in stock", shop->stockLabel(0), stinger + Point(18 * TS(), -18 * TS())},
        {"supers in stock", shop->stockLabel(1), super + Point(18 * TS(), -18 * TS())},
        {"friends, parked above the top", shop->friendButton(), {W() - 30 * rx(), H() + 30 * TS()}},
        {"preview car", shop->previewCar(), {W() / 2 + 50 * TS(), 115 * ry()}},
    };
    for (const auto& place : places) {
        // Stops at the first missing node, because the next line reads its position.
        ASSERT_NE(place.node, nullptr) << place.what;
        expectNear(place.node->getPosition(), place.at, place.what);
    }
    for (int tab = 0; tab < VornShop::kTabCount; ++tab) {
        ASSERT_NE(shop->carousel(tab), nullptr);
        expectNear(shop->carousel(tab)->getPosition(), Point(290 * rx(), 200 * ry()), "carousel");
    }
}

TEST_P(ShopLayout, TabsStandInAColumnByTheWindowsProportions) {
    VornShop* shop = showShop();
    ASSERT_NE(shop, nullptr);
    float top = 228 * ry();
    int step = static_cast<int>(55 * ry());
    // Below a ratio of 2 the column starts higher and spreads wider. At ry() 1 the top is 248 and
    // the step 65, so the tabs stand at 248, 183, 118 and so on; at ry() 2 the top is 456 and the
    // step 110. The casts cut fractions off, and the same must happen here for the places to
    // agree.
    if (ry() < 2) {
        top = static_cast<int>(228 + 20 * ry()) * ry();
        step = static_cast<int>(step + 10 * ry());
    }
    // Decided by the horizontal ratio, apart from the vertical rule above, and it sets both the
    // column's x and the buttons' scale.
    const bool narrow = rx() < 2;
    for (int tab = 0; tab < VornShop::kTabCount; ++tab) {
        SCOPED_TRACE(tab);
        ASSERT_NE(shop->tabButton(tab), nullptr);
        expectNear(shop->tabButton(tab)->getPosition(), Point((narrow ? 60 : 50) * rx(), top - tab * step), "tab");
        EXPECT_FLOAT_EQ(shop->tabButton(tab)->getScale(), narrow ? 0.75f : 1);
    }
}

TEST_P(ShopLayout, FriendButtonSlidesInWhenTheFacadeSaysAFriendIsOnline) {
    VornShop* shop = showShop();
    ASSERT_NE(shop, nullptr);
    GameFacadeRoutes routes;
    routes.showFriendButton(FacadeRoutes::Screen::Shop);
    rig->stepSeconds(0.5f);
    expectNear(shop->friendButton()->getPosition(), Point(W() - 30 * rx(), H() - 20 * TS()), "in");
    // Together with the first half second this makes 8 seconds after the call, by which time the
    // button is parked above the top edge again.
    rig->stepSeconds(7.5f);
    expectNear(shop->friendButton()->getPosition(), Point(W() - 30 * rx(), H() + 30 * TS()), "back");
}

// Runs each TEST_P above once for every size that layoutDesignSizes() returns; a new TEST_P on
// ShopLayout is picked up without further entries.
INSTANTIATE_TEST_SUITE_P(DesignSizes, ShopLayout, ::testing::ValuesIn(testing_support::layoutDesignSizes()),
                         testing_support::DesignSizeName());

}  // namespace
