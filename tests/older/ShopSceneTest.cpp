/*
 * Drives the skin shop as a player would meet it: which controls and popups appear, what a
 * purchase costs and gives, and where leaving leads. Most tests prepare the application's state
 * first, open the shop over the title menu, call its handlers directly and then read back both the
 * shop and the application. That order matters, because the shop takes sale, deal and offer state
 * into account as it opens. The clock is frozen at one moment, so time moves only through stepped
 * frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/app/CommonScoreManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/menus/LoopingMenu.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/MenuScene.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/shop/BuyScene.h"
#include "Classes/shop/ShopScene.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/TimeOfDay.h"
#include "tests/older/OlderFixture.h"

namespace {

// The second at which the clock stands still. Sale starts are given relative to it.
constexpr long kNow = 2000000;

using Rules = SkinShopRules;
using Names = std::vector<std::string>;

// Adds the frozen clock to the common fixture. Tests that restart the game inside a loop go
// through these overrides, so the clock is put back for each case.
class ShopSceneTest : public OlderFixture {
protected:
    void SetUp() override {
        OlderFixture::SetUp();
        engine::setTimeOfDaySource([](struct timeval* out) {
            out->tv_sec = kNow;
            out->tv_usec = 0;
            return true;
        });
    }

    void TearDown() override {
        // The time source is global, so it is reset here to keep the fixed time out of later
        // tests.
        engine::setTimeOfDaySource(nullptr);
        OlderFixture::TearDown();
    }

    // The shop pushed over the title menu, as the game opens it.
    ShopScene* openShop() {
        // The menu has to be on the stack below, because the back button returns to it and some
        // tests check for that.
        show(MenuScene::scene());
        engine::Director::shared()->pushScene(ShopScene::scene(nullptr));
        return running<ShopScene>();
    }

    // Hands the button to the shop's handler instead of tapping it. The row opens far to the
    // right, so a tap could miss buttons that are off the screen.
    void openItem(ShopScene* shop, int item) {
        ASSERT_NE(shop->getItemButton(item), nullptr);
        shop->ShopItem(shop->getItemButton(item));
    }

    // Every label text under the node.
    static std::vector<std::string> texts(engine::Node* node) {
        std::vector<std::string> found;
        for (engine::LabelBMFont* label : testing_support::EngineTestRig::findAll<engine::LabelBMFont>(node)) {
            found.push_back(label->getString());
        }
        return found;
    }

    // Matches a whole label, not a part of one: looking for "20" does not find "120".
    static bool hasText(engine::Node* node, const std::string& text) {
        const std::vector<std::string> all = texts(node);
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};

// A deal needs both a shop opened from a race and a fitting number of plays. With the race flag
// set, 4 plays bring a deal and 5 do not, while 4 plays without the flag bring none. The race deal
// button belongs to both race rows, but is visible only when there is a deal.
TEST_F(ShopSceneTest, ControlsDependOnTheRaceShopFlag) {
    const Names kRaceShopControls = {"btn-back-normal.png", "getmorecoins39.png", "balance.png", "nextlevel-big.png",
                                     "racedeal.png"};
    const struct {
        bool raceShop;
        int plays;
        Names controls;
        bool dealShown;
    } cases[] = {
        {false, 4, {"btn-back-normal.png", "getmorecoins39.png", "balance.png"}, false},
        {true, 4, kRaceShopControls, true},
        {true, 5, kRaceShopControls, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raceShop << " plays " << c.plays);
        // Opening the shop clears the flag, so it has to be set again for each row.
        app().setRaceShop(c.raceShop);
        app().setPlays(c.plays);
        ShopScene* shop = openShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getControlNames(), c.controls);
        EXPECT_FALSE(app().getRaceShop()) << "the flag is used once";
        EXPECT_EQ(shop->isDealShown(), c.dealShown);
        // Without the flag there is no such control to look up.
        if (c.raceShop) {
            EXPECT_EQ(shop->getControl("racedeal.png")->isVisible(), c.dealShown);
        }
    }
}

TEST_F(ShopSceneTest, TheItemRowOpensShiftedRight) {
    ShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    const auto& items = shop->getCarousel()->getChildren();
    ASSERT_EQ(items.size(), 23u);
    // Laid out in a row centred on the carousel, then moved 800 x TabletScale to the right.
    float width = 0;
    for (const engine::Node* item : items) width += item->getContentSize().width;
    // The first centre lies half the row's width left of the middle, plus half of its own width.
    // With 23 buttons of 60 that is -690 + 30 = -660, and at a tablet scale of 1 the shift of 800
    // brings it to 140.
    const float aligned = -width / 2 + items.front()->getContentSize().width / 2;
    EXPECT_FLOAT_EQ(items.front()->getPositionX(), aligned + ShopScene::kOpeningShift * app().getTabletScale());
}

TEST_F(ShopSceneTest, FreshPlayerSeesEveryItemButDashLocked) {
    ShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    for (int item = 0; item < Rules::kItemCount; ++item) {
        // Dash is the one item a new player can open; owning it is what unlocks others.
        EXPECT_EQ(shop->getItemButton(item)->isEnabled(), item == Rules::kDash) << item;
    }
    EXPECT_EQ(shop->getPriceShown(Rules::kDash), 1);
    EXPECT_TRUE(hasText(shop->getItemButton(Rules::kDash), "1"));
    EXPECT_TRUE(hasText(shop->getItemButton(Rules::kDash), "Dash"));
}

TEST_F(ShopSceneTest, SaleHalvesShownAndChargedPricesAndCountsDown) {
    app().setShowedSale(true);
    // The sale lasts 1800 seconds, so starting it 100 seconds ago leaves 1700 when the shop opens.
    app().setSaleStart(static_cast<int32_t>(kNow - 100));
    app().setItemBurn(true);
    app().setCoins(100);
    ShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isSaleActive());
    // Half of 75 is rounded down to 37. The button carries both numbers, the old price next to the
    // new one.
    EXPECT_EQ(shop->getPriceShown(Rules::kRollSpeed), 37);
    EXPECT_TRUE(hasText(shop->getItemButton(Rules::kRollSpeed), "37"));
    EXPECT_TRUE(hasText(shop->getItemButton(Rules::kRollSpeed), "75"));

    // Just over two seconds gives the countdown two ticks: 1700 - 2 = 1698 seconds, or 28 minutes
    // and 18 seconds. The clock source has not moved, so the countdown must follow the stepped
    // time.
    rig->stepSeconds(2.05f);
    EXPECT_TRUE(hasText(shop, "*SALE*  Time Left 28m:18s"));

    openItem(shop, Rules::kRollSpeed);
    shop->buyCurrentItem(nullptr);
    // The charge is the sale price as shown: 100 - 37 = 63.
    EXPECT_EQ(app().getCoins(), 63);
    EXPECT_EQ(app().getRollGravity(), 1);
}

TEST_F(ShopSceneTest, TooFewCoinsShowsTheShortageThenTheCoinStore) {
    app().setItemBurn(true);
    app().setCoins(5);
    ShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    openItem(shop, Rules::kFlyDash);
    EXPECT_EQ(shop->getPopupButtonNames(), (Names{"buyButton.png", "cancelButton.png", "helpButton.png"}));
    shop->buyCurrentItem(nullptr);
    EXPECT_EQ(shop->getMessageText(), "You Don't Have\n Enough Crystals");
    // The refused purchase takes nothing from the balance.
    EXPECT_EQ(app().getCoins(), 5);
    // The shop's controls stay off while the message is up. Closing the message is what opens the
    // coin store.
    EXPECT_TRUE(shop->getControls()->getDisabled());
    shop->hideSmallMessage(nullptr);
    EXPECT_NE(running<BuyScene>(), nullptr);
}

// At 0 plays the shop opens with deal slot 0, a small pack of boosts. Closing it must also forget
// the slot: the item then costs its own 25 coins, 100 - 25 = 75, and gives the full 25 boosts,
// where slot 0 would give 5.
TEST_F(ShopSceneTest, CancelledDealLeavesTheItemAtItsOwnPrice) {
    app().setRaceShop(true);
    app().setPlays(0);
    app().setItemBurn(true);
    app().setCoins(100);
    ShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->isDealShown());
    EXPECT_EQ(shop->getDealSlot(), 0);
    EXPECT_EQ(shop->getCurrentItem(), Rules::kBoosts25);
    shop->hideLargeMessage(nullptr);

    openItem(shop, Rules::kBoosts25);
    EXPECT_FALSE(shop->isDealShown());
    shop->buyCurrentItem(nullptr);
    EXPECT_EQ(app().getCoins(), 75);
    EXPECT_EQ(app().getInstantBoosts(), 25);
}

// At 12 plays the deal is slot 3, two lifesavers for 5 coins, so 10 becomes 5. Dash is not owned
// here: a deal can be bought although the items in the row are still locked.
TEST_F(ShopSceneTest, BoughtDealGivesItsAmountAtItsPrice) {
    app().setRaceShop(true);
    app().setPlays(12);
    app().setCoins(10);
    ShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->isDealShown());
    EXPECT_EQ(shop->getDealSlot(), 3);
    shop->buyCurrentItem(nullptr);
    EXPECT_EQ(app().getCoins(), 5);
    EXPECT_EQ(app().getLifesavers(), 2);
}

TEST_F(ShopSceneTest, RaceDealButtonShowsTheSameDealAgain) {
    app().setRaceShop(true);
    app().setPlays(8);
    ShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->getDealSlot(), 2);
    shop->hideLargeMessage(nullptr);
    // A real tap on the control, which works again once the deal's message is closed. The number
    // of plays has not changed, so the same slot 2 comes back.
    press(shop->getControl("racedeal.png"));
    EXPECT_TRUE(shop->isDealShown());
    EXPECT_EQ(shop->getDealSlot(), 2);
    EXPECT_EQ(shop->getCurrentItem(), Rules::kBoosts25);
}

// The popup offers what the item's state allows: buying, turning on or off, saving an owned
// wallpaper, or only closing when there is nothing left to buy. Moves add a help button. Skin
// numbers start at 1, so the first skin counts as worn when the current skin is 1.
TEST_F(ShopSceneTest, PopupButtonsFollowTheItemsStatus) {
    const struct {
        const char* name;
        std::function<void(GameApplication&)> setUp;
        int item;
        Names buttons;
    } cases[] = {
        {"buyable", [](GameApplication&) {}, Rules::kFirstSkin, {"buyButton.png", "cancelButton.png"}},
        {"worn", [](GameApplication& a) { a.setSkinChocolate(true); a.setCurrentSkin(1); }, Rules::kFirstSkin,
         {"turnOff.png", "cancelButton.png"}},
        {"owned", [](GameApplication& a) { a.setSkinChocolate(true); }, Rules::kFirstSkin,
         {"turnOn.png", "cancelButton.png"}},
        {"owned move", [](GameApplication& a) { a.setItemVerticalBurn(true); }, Rules::kFloat,
         {"okButton.png", "helpButton.png"}},
        {"full", [](GameApplication& a) { a.setRollGravity(4); }, Rules::kRollSpeed, {"okButton.png"}},
        {"wallpaper", [](GameApplication& a) { a.setWallpaper1(true); }, Rules::kWallpaper,
         {"saveItem.png", "cancelButton.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a new game, so skins or upgrades given to one row do not change the
        // buttons of the next.
        TearDown();
        SetUp();
        app().setItemBurn(true);
        // Runs after Dash is granted and before the shop is opened, so the shop is built from the
        // finished state.
        c.setUp(app());
        ShopScene* shop = openShop();
        ASSERT_NE(shop, nullptr);
        openItem(shop, c.item);
        EXPECT_EQ(shop->getPopupButtonNames(), c.buttons);
        // The row must not react while a popup lies over it.
        EXPECT_TRUE(shop->getCarousel()->getDisabled());
    }
}

TEST_F(ShopSceneTest, BoughtSkinIsWornAndOffersTurningOff) {
    app().setItemBurn(true);
    app().setCoins(120);
    ShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    // The third skin, worn as number 3, at a price of 100: 120 coins leave 20. Buying also puts it
    // on, which is why the same item offers turning off when it is opened again.
    openItem(shop, Rules::kFirstSkin + 2);
    shop->buyCurrentItem(nullptr);
    EXPECT_EQ(shop->getMessageText(), "Success!");
    EXPECT_EQ(app().getCurrentSkin(), 3);
    EXPECT_EQ(app().getCoins(), 20);
    EXPECT_TRUE(hasText(shop, "20")) << "the balance";
    shop->hideSmallMessage(nullptr);
    openItem(shop, Rules::kFirstSkin + 2);
    EXPECT_EQ(shop->getPopupButtonNames(), (Names{"turnOff.png", "cancelButton.png"}));
    shop->turnOff(nullptr);
    EXPECT_EQ(shop->getMessageText(), "Quelby made Plain!");
    // Skin 0 means that none is worn.
    EXPECT_EQ(app().getCurrentSkin(), 0);
}

TEST_F(ShopSceneTest, BuyingDashShowsItsTutorialAfterTheMessage) {
    app().setCoins(3);
    ShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    // Forgets the sounds made while opening the shop, so the last effect found below belongs to
    // the purchase.
    rig->sounds()->clear();
    openItem(shop, Rules::kDash);
    shop->buyCurrentItem(nullptr);
    EXPECT_EQ(rig->sounds()->eventsOf(engine::RecordingAudioBackend::Kind::PlayEffect).back().name,
              "pickup_coin.wav");
    EXPECT_TRUE(host.called("logEvent(BUY Dash)"));
    shop->hideSmallMessage(nullptr);
    EXPECT_EQ(shop->getPopupButtonNames(), Names{"okButton.png"}) << "the tutorial";
    // Buying Dash rebuilds the row to show the new unlocks, so button pointers taken before the
    // purchase must not be used; the test looks the button up again.
    EXPECT_TRUE(shop->getItemButton(Rules::kFlyDash)->isEnabled()) << "the carousel was rebuilt";
}

// Two attempts to go back are answered with a different message each, and only the third leaves.
// With 2 coins the player could pay for Dash, which costs 1. Each message has to be closed before
// the next attempt.
TEST_F(ShopSceneTest, LeavingWithoutDashWarnsTwiceFirst) {
    app().setCoins(2);
    ShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    shop->backCallback(nullptr);
    EXPECT_EQ(shop->getMessageText(), "Are you sure? You \nshould get Dash now.");
    shop->hideSmallMessage(nullptr);
    shop->backCallback(nullptr);
    EXPECT_EQ(shop->getMessageText(), "Press Dash then \n'Buy' to continue.");
    shop->hideSmallMessage(nullptr);
    EXPECT_EQ(running<ShopScene>(), shop);
    shop->backCallback(nullptr);
    EXPECT_NE(running<MenuScene>(), nullptr);
}

TEST_F(ShopSceneTest, FacebookOfferAfterLevelFourPaysThreeCoinsOnce) {
    CommonScoreManager::sharedManager()->submitLocalScore(100, 1, 4, 1);
    app().setItemBurn(true);
    app().setCoins(10);
    app().setPlays(1);  // no first run when the state is loaded back
    // Writes the 10 coins and the single play to disk, so that the later load does not replace
    // them with other values.
    app().saveItemsToFile();
    ShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isPopupOpen());
    EXPECT_EQ(shop->getPopupButtonNames(), (Names{"okButton.png", "cancelButtonSmall.png"}));
    EXPECT_TRUE(app().getLikedFacebook());
    // Clearing the flag in memory and loading the file shows that it was written when the offer
    // appeared, before the player answered it.
    app().setLikedFacebook(false);
    app().loadItemsFromFile();
    EXPECT_TRUE(app().getLikedFacebook()) << "saved when the offer is shown";
    shop->goFacebook(nullptr);
    // The reward is paid as soon as the page is opened: 10 + 3 = 13.
    EXPECT_EQ(app().getCoins(), 13);
    EXPECT_TRUE(host.called(std::string("openURL(") + ShopScene::kSocialPage + ")"));
    ASSERT_FALSE(rig->messageBoxes().empty());
    EXPECT_EQ(rig->messageBoxes().back().text, "You Earned 3 Crystals!");
    EXPECT_EQ(rig->messageBoxes().back().title, "Crystals Delivered");

    shop->backCallback(nullptr);
    ASSERT_NE(running<MenuScene>(), nullptr);
    // The liked flag is still set from the first visit, so a second shop opens without the popup.
    engine::Director::shared()->pushScene(ShopScene::scene(nullptr));
    shop = running<ShopScene>();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->isPopupOpen()) << "the offer comes once";
}

// A score on level 8 brings the rating offer, and its flag is saved on showing just like the one
// of the page offer. Taking up the offer closes the popup and gives the shop's controls back.
TEST_F(ShopSceneTest, RatingOfferAfterLevelEight) {
    CommonScoreManager::sharedManager()->submitLocalScore(100, 1, 8, 1);
    ShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isPopupOpen());
    EXPECT_TRUE(app().getRatedGame());
    app().setRatedGame(false);
    app().loadItemsFromFile();
    EXPECT_TRUE(app().getRatedGame()) << "saved when the offer is shown";
    shop->goRateGame(nullptr);
    EXPECT_FALSE(shop->isPopupOpen());
    EXPECT_FALSE(shop->getControls()->getDisabled());
}

}  // namespace
