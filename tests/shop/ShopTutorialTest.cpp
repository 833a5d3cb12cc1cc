/*
 * Walks through the garage's tutorial: a car upgrade, the wheels tab, then a wheel upgrade, with
 * the shop dimmed and locked in between. The tests press the tutorial's own buttons, answer the
 * dialogs they open, and follow the step, text, arrow, lock and dimming from one stage to the
 * next. Others end it early, put a dialog or popup over it, or upgrade without it. The request and
 * more than 199 coins must be in place before the garage is shown, because that is when the
 * tutorial starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/app/VornShopTables.h"
#include "Classes/menus/LoopingMenu.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/shop/ShopDialog.h"
#include "Classes/shop/ShopPurchase.h"
#include "Classes/shop/ShopTutorial.h"
#include "Classes/shop/VornShop.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/LayoutAtDesignSize.h"

namespace {

using Tables = VornShopTables;

class ShopTutorialTest : public ShopFixture {
protected:
    // The garage as the results screen's shop hint opens it.
    VornShop* showTutorialShop(int coins, int bucks = 0) {
        // Balances and request are set before showShop(), which reads them once and uses the
        // request up.
        setBalances(coins, bucks);
        app().setShowShopTutorial(true);
        return showShop();
    }
    SoundMenuItem* tutorialButton(VornShop* shop, int which) const { return shop->tutorial().button(which); }
    bool visible(VornShop* shop, int which) const { return tutorialButton(shop, which)->isVisible(); }
    // Needs a garage whose tutorial has started: without one the label is null.
    std::string text(VornShop* shop) const { return shop->tutorial().label()->getString(); }
    bool locked(VornShop* shop) const {
        // True only when both the main menu and the carousel of the current tab are disabled, so
        // after a tab switch it looks at the new tab's carousel.
        return shop->mainMenu()->getDisabled() && shop->carousel(shop->getCurrentTab())->getDisabled();
    }
    int dim(VornShop* shop) const { return shop->dimLayer()->getOpacity(); }
    // The id of the car at shop position 0, since the stat tables are indexed by id and not by
    // position.
    static int firstCar() { return Tables::carOrder[0]; }
};

// The tutorial's places at each layout design size.
using ShopTutorialLayout = testing_support::LayoutAtDesignSize<ShopTutorialTest>;

TEST_F(ShopTutorialTest, RunsOnlyWhenAskedAndWithMoreThan199Coins) {
    struct Case {
        const char* name;
        bool asked;
        int coins;
        bool runs;
    } const cases[] = {
        {"asked with 199 coins", true, 199, false},
        {"asked with 200 coins", true, 200, true},
        {"not asked, rich", false, 50000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBalances(c.coins, 0);
        app().setShowShopTutorial(c.asked);
        VornShop* shop = showShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_FALSE(app().getShowShopTutorial()) << "the request is used up either way";
        EXPECT_EQ(shop->getTutorialStep(), c.runs ? ShopTutorial::kCarUpgrade : ShopTutorial::kOff);
        // The label exists only in a garage where the tutorial ran, so its null pointer also shows
        // that nothing was built for the others.
        EXPECT_EQ(shop->tutorial().label() != nullptr, c.runs);
        EXPECT_EQ(locked(shop), c.runs);
        EXPECT_EQ(dim(shop), c.runs ? 150 : 0);
    }
}

TEST_P(ShopTutorialLayout, FirstStepPointsAtTheCarUpgradesAndLocksTheShop) {
    VornShop* shop = showTutorialShop(5000);
    rig->stepSeconds(0.3f);
    EXPECT_EQ(text(shop), ShopTutorial::kCarText);
    EXPECT_FLOAT_EQ(shop->tutorial().label()->getScale(), 1.5f);
    EXPECT_TRUE(visible(shop, ShopTutorial::kSpeedButton));
    EXPECT_TRUE(visible(shop, ShopTutorial::kAccelButton));
    EXPECT_FALSE(visible(shop, ShopTutorial::kWheelsButton));
    EXPECT_TRUE(visible(shop, ShopTutorial::kCloseButton));
    // The tutorial has buttons of its own, placed exactly over the shop's. They answer while the
    // shop's menu beneath them is disabled.
    EXPECT_EQ(tutorialButton(shop, ShopTutorial::kSpeedButton)->getPosition(),
              shop->upgradeButton(ShopPurchase::kTopSpeed)->getPosition());
    EXPECT_EQ(tutorialButton(shop, ShopTutorial::kCloseButton)->getPosition(), shop->closeButton()->getPosition());
    const float barWidth = shop->statBar(0)->getContentSize().width;
    const engine::Point arrow = shop->tutorial().arrow()->getPosition();
    EXPECT_NEAR(arrow.x, 137 * rx() + barWidth, 0.01f);
    // The arrow moves all the time, so its height is checked as a range: at most 20 * TS() below
    // 200 * ry(), with a little slack for rounding.
    EXPECT_GT(arrow.y, 200 * ry() - 20 * TS() - 0.1f) << "bobbing below its place, never above";
    EXPECT_LE(arrow.y, 200 * ry() + 0.01f);
    expectNear(shop->tutorial().label()->getPosition(), engine::Point(W() / 2, 0.8f * H()), "label");

    // The ordinary controls under the dim layer do not answer.
    press(shop->tabButton(VornShop::kDriversTab));
    EXPECT_EQ(shop->getCurrentTab(), VornShop::kCarsTab);
    // Called directly, which gets past the disabled menu and does switch the tab. The new tab's
    // carousel must then be locked as well.
    shop->clickDrivers(nullptr);
    EXPECT_TRUE(locked(shop)) << "a tab switch keeps the shop locked";
    shop->clickCars(nullptr);
}

TEST_P(ShopTutorialLayout, CarUpgradeThenWheelsTabThenWheelUpgradeEndsIt) {
    VornShop* shop = showTutorialShop(5000);
    // Counted before the press, so the later check measures this press alone and not sounds made
    // while the garage opened.
    const int pops = soundCount("pop.wav");
    press(tutorialButton(shop, ShopTutorial::kSpeedButton));
    EXPECT_EQ(dialogText(shop), "Upgrade Top Speed to\nLevel 1?\n\n100\xC2\xBD");
    // While the dialog is open the tutorial's text is empty, and its arrow moves to the dialog, 50
    // * TS() left of the middle.
    EXPECT_EQ(text(shop), "");
    EXPECT_EQ(soundCount("pop.wav"), pops + 1);
    EXPECT_NEAR(shop->tutorial().arrow()->getPosition().x, W() / 2 - 50 * TS(), 0.01f);

    pressDialog(shop, 0);
    EXPECT_EQ(Tables::carTopSpeedStats[firstCar()], 1);
    // The first level costs 100 coins, so 5000 becomes 4900. The wheel upgrade costs another 100,
    // which makes the 4800 checked after the reload.
    EXPECT_EQ(app().getCoins(), 4900);
    EXPECT_EQ(shop->getTutorialStep(), ShopTutorial::kWheelsTab);
    EXPECT_EQ(text(shop), ShopTutorial::kWheelsText);
    EXPECT_FALSE(visible(shop, ShopTutorial::kSpeedButton));
    EXPECT_FALSE(visible(shop, ShopTutorial::kAccelButton));
    EXPECT_TRUE(visible(shop, ShopTutorial::kWheelsButton));
    EXPECT_FLOAT_EQ(shop->tutorial().arrow()->getRotation(), 90);
    EXPECT_TRUE(locked(shop));
    EXPECT_EQ(dim(shop), 150);

    // Its upgrade buttons are hidden now: only the wheels tab goes on.
    press(tutorialButton(shop, ShopTutorial::kWheelsButton));
    EXPECT_EQ(shop->getCurrentTab(), VornShop::kWheelsTab);
    EXPECT_EQ(shop->getTutorialStep(), ShopTutorial::kWheelUpgrade);
    EXPECT_EQ(text(shop), ShopTutorial::kWheelText);
    EXPECT_TRUE(visible(shop, ShopTutorial::kAccelButton));
    EXPECT_FALSE(visible(shop, ShopTutorial::kWheelsButton));
    EXPECT_FLOAT_EQ(shop->tutorial().arrow()->getRotation(), 0);
    EXPECT_TRUE(locked(shop));

    // The same button that stands for acceleration on the cars tab buys gravity on the wheels tab.
    press(tutorialButton(shop, ShopTutorial::kAccelButton));
    EXPECT_EQ(dialogText(shop), "Upgrade Gravity Force to\nLevel 1?\n\n100\xC2\xBD");
    pressDialog(shop, 0);
    EXPECT_EQ(Tables::gravityStats[0], 1);
    EXPECT_EQ(shop->getTutorialStep(), ShopTutorial::kOff);
    EXPECT_EQ(text(shop), ShopTutorial::kDoneText);
    EXPECT_FALSE(shop->tutorial().arrow()->isVisible());
    for (int which = 0; which < ShopTutorial::kButtonCount; ++which) {
        EXPECT_FALSE(visible(shop, which)) << which;
    }
    EXPECT_FALSE(locked(shop));
    // The lock goes at once, but the dimming is given 1.1 seconds to fade and the closing text 3
    // more to shrink away.
    rig->stepSeconds(1.1f);
    EXPECT_EQ(dim(shop), 0);
    rig->stepSeconds(3);
    EXPECT_FLOAT_EQ(shop->tutorial().label()->getScale(), 0);

    // Both upgrades were saved; the next visit has no tutorial.
    reloadApplication();
    EXPECT_EQ(Tables::carTopSpeedStats[firstCar()], 1);
    EXPECT_EQ(Tables::gravityStats[0], 1);
    EXPECT_EQ(app().getCoins(), 4800);
    EXPECT_EQ(showShop()->getTutorialStep(), ShopTutorial::kOff);
}

TEST_F(ShopTutorialTest, ClosingDecliningOrAShortageEndsItAndUnlocks) {
    struct Case {
        // The last case starts at level 4 with 24 Bucks. The next level costs 25, so answering yes
        // opens the cash popup in place of a sale.
        const char* name;
        int speedLevel;
        int dialogButton;  // -1: the tutorial's close button instead of a dialog
        bool popupOpen;
    } const cases[] = {
        {"close button", 0, -1, false},
        {"first dialog declined", 0, 1, false},
        {"level 5 costs 25 Bucks, 24 held", 4, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written straight into the static table, and before the garage is shown. Each case sets
        // its own level, so none depends on the one before.
        Tables::carTopSpeedStats[firstCar()] = c.speedLevel;
        VornShop* shop = showTutorialShop(5000, 24);
        if (c.dialogButton < 0) {
            press(tutorialButton(shop, ShopTutorial::kCloseButton));
        } else {
            press(tutorialButton(shop, ShopTutorial::kSpeedButton));
            pressDialog(shop, c.dialogButton);
        }
        EXPECT_EQ(shop->getTutorialStep(), ShopTutorial::kOff);
        // Ending early hides the text at once, unlike the finished tutorial, which still shows its
        // closing words.
        EXPECT_FALSE(shop->tutorial().label()->isVisible());
        EXPECT_FALSE(shop->tutorial().arrow()->isVisible());
        EXPECT_EQ(shop->popups().isOpen(), c.popupOpen);
        EXPECT_EQ(Tables::carTopSpeedStats[firstCar()], c.speedLevel);
        EXPECT_EQ(app().getCash(), 24);
        if (c.popupOpen) {
            EXPECT_EQ(shop->popups().title()->getString(), "You Need More Cash");
            rig->stepSeconds(0.3f);
            EXPECT_EQ(dim(shop), 150) << "the popup keeps its own dimming";
            shop->hideIAP(nullptr);
        }
        EXPECT_EQ(dim(shop), 0);
        EXPECT_FALSE(locked(shop));
        // The garage's parent is still the running scene, so the tutorial's close button ended the
        // tutorial without leaving the shop.
        EXPECT_EQ(static_cast<engine::Node*>(engine::Director::shared()->getRunningScene()), shop->getParent()) << "the shop stays open";
    }
}

TEST_F(ShopTutorialTest, ItsButtonsWaitWhileADialogIsOpen) {
    VornShop* shop = showTutorialShop(5000);
    press(tutorialButton(shop, ShopTutorial::kSpeedButton));
    // activate() calls the buttons directly, past the touch path, so the buttons themselves must
    // hold back: the first dialog keeps its text and the step does not change.
    tutorialButton(shop, ShopTutorial::kAccelButton)->activate();
    tutorialButton(shop, ShopTutorial::kCloseButton)->activate();
    EXPECT_EQ(dialogText(shop), "Upgrade Top Speed to\nLevel 1?\n\n100\xC2\xBD");
    EXPECT_EQ(shop->getTutorialStep(), ShopTutorial::kCarUpgrade);
}

TEST_F(ShopTutorialTest, APopupClosedOverItKeepsTheShopDimmedAndLocked) {
    // Both the coin popup and the tutorial are asked for in one visit. Closing a popup normally
    // clears the dimming and the lock, but here the running tutorial still needs both.
    app().setShowCoinMenu(true);
    VornShop* shop = showTutorialShop(5000);
    ASSERT_TRUE(shop->popups().isOpen());
    shop->hideIAP(nullptr);
    EXPECT_EQ(shop->getTutorialStep(), ShopTutorial::kCarUpgrade);
    EXPECT_EQ(dim(shop), 150);
    EXPECT_TRUE(locked(shop));
}

TEST_F(ShopTutorialTest, AnUpgradeThatCannotBeBoughtEndsItInsteadOfStallingIt) {
    VornShop* shop = showTutorialShop(5000);
    press(tutorialButton(shop, ShopTutorial::kSpeedButton));
    // The car under the dialog is no longer the one being driven.
    select(shop, 1);
    // Yes is judged by the car selected at that moment, so the sale is refused and the 5000 coins
    // stay. The tutorial has to end here, or the shop would stay locked with no upgrade to move it
    // on.
    pressDialog(shop, 0);
    EXPECT_EQ(app().getCoins(), 5000);
    EXPECT_EQ(shop->getTutorialStep(), ShopTutorial::kOff);
    EXPECT_FALSE(locked(shop));
}

TEST_F(ShopTutorialTest, AnUpgradeOutsideTheTutorialLeavesTheStepsAlone) {
    setBalances(5000, 0);
    VornShop* shop = showShop();
    press(shop->upgradeButton(ShopPurchase::kAcceleration));
    EXPECT_EQ(dialogText(shop), "Upgrade Acceleration to\nLevel 1?\n\n100\xC2\xBD");
    pressDialog(shop, 0);
    EXPECT_EQ(Tables::carAccelStats[firstCar()], 1);
    EXPECT_EQ(shop->getTutorialStep(), ShopTutorial::kOff);
    // The pop sound goes with the tutorial's buttons, so an ordinary upgrade through the shop's
    // own button plays none.
    EXPECT_EQ(soundCount("pop.wav"), 0);
    EXPECT_FALSE(locked(shop));
}

// Repeats the two TEST_P walks at each layout design size. The TEST_F cases run once, at the
// fixture's own 480x320.
INSTANTIATE_TEST_SUITE_P(DesignSizes, ShopTutorialLayout, ::testing::ValuesIn(testing_support::layoutDesignSizes()),
                         testing_support::DesignSizeName());

}  // namespace
