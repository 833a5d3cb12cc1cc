/*
 * Opens the coin store screen and checks that its buttons reach the host and that money changes
 * only when a store delivers. Buttons are found by design position and labels by their exact text.
 * Most of the work is seen through the fixture's recording host; the delivery test installs a
 * desktop store in its place for a while and then puts the recorder back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/app/GameHostCallbacks.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/shop/BuyScene.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "host/DesktopStore.h"
#include "host/LocalLiveBus.h"
#include "tests/older/OlderFixture.h"

namespace {

using CoinStoreTest = OlderFixture;

// The store's button nearest the design point (the buttons do not overlap).
SoundMenuItem* buttonAt(BuyScene* store, const engine::Point& at) {
    // Returns the first item whose bounding box contains the point, or null when none does, so
    // callers assert on the result before using it where a miss is possible.
    for (SoundMenuItem* item : testing_support::EngineTestRig::findAll<SoundMenuItem>(store)) {
        if (item->boundingBox().containsPoint(at)) {
            return item;
        }
    }
    return nullptr;
}

// A label counts only if its whole string matches and it is shown; a hidden label with the right
// text does not.
bool showsText(engine::Node* root, const std::string& text) {
    for (engine::LabelBMFont* label : testing_support::EngineTestRig::findAll<engine::LabelBMFont>(root)) {
        if (label->getString() == text && testing_support::EngineTestRig::isShown(label)) {
            return true;
        }
    }
    return false;
}

TEST_F(CoinStoreTest, EachPackButtonStartsItsStorePurchase) {
    const struct {
        engine::Point at;
        const char* amount;
        int pack;
    } cases[] = {{{130, 232}, "20", 1},
                 {{130, 120}, "50", 2},
                 {{355, 232}, "200", 3},
                 {{360, 120}, "500", 4},
                 {{250, 170}, "2000", 5}};
    show(BuyScene::scene(nullptr));
    BuyScene* store = running<BuyScene>();
    ASSERT_NE(store, nullptr);
    // Taken before the first press and compared after the last, so a credit from any of the five
    // buttons would be noticed.
    const int coins = app().getCoins();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        // Leaves only this button's purchase in the list, which must then hold exactly one pack
        // number.
        host.purchases.clear();
        SoundMenuItem* button = buttonAt(store, c.at);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(showsText(button, c.amount));
        EXPECT_TRUE(button->getScaleWhenSelected());
        press(button);
        EXPECT_EQ(host.purchases, std::vector<int>{c.pack});
    }
    EXPECT_EQ(app().getCoins(), coins) << "the credit comes from the store, not the screen";
}

TEST_F(CoinStoreTest, PurchaseIsCreditedWhenTheStoreDelivers) {
    host::DesktopHostPlatform store(std::make_unique<host::LocalLiveBus>(), "store-test");
    // The callbacks are set before the store is installed, so the delivery has somewhere to go.
    store.setCallbacks(GameHostCallbacks::shared());
    host::HostPlatform::install(&store);
    show(BuyScene::scene(nullptr));
    BuyScene* screen = running<BuyScene>();
    ASSERT_NE(screen, nullptr);
    const int coins = app().getCoins();
    const int cash = app().getCash();
    screen->buychest(nullptr);
    EXPECT_EQ(app().getCoins(), coins);
    // The purchase above leaves the balance alone; the credit arrives when the store runs its next
    // frame.
    store.beginFrame(0);
    const int amount = host::DesktopStore::amountForPack(5);
    ASSERT_NE(amount, 0);
    // The sign of the amount picks the currency: a positive one adds coins, a negative one adds
    // its size in cash. An amount of -300 would give cash - (-300), which is 300 more.
    if (amount > 0) {
        EXPECT_EQ(app().getCoins(), coins + amount);
    } else {
        EXPECT_EQ(app().getCash(), cash - amount);
    }
    // The desktop store is a local object, so the recording host must be installed again before it
    // goes out of scope.
    host::HostPlatform::install(&host);
}

TEST_F(CoinStoreTest, OfferWallButtonOpensTheOfferWall) {
    show(BuyScene::scene(nullptr));
    BuyScene* store = running<BuyScene>();
    ASSERT_NE(store, nullptr);
    press(buttonAt(store, engine::Point(175, 65)));
    EXPECT_TRUE(host.called("showTapjoy()"));
}

TEST_F(CoinStoreTest, VideoButtonStaysHiddenAndCannotBePressed) {
    show(BuyScene::scene(nullptr));
    BuyScene* store = running<BuyScene>();
    ASSERT_NE(store, nullptr);
    ASSERT_NE(store->getVideoButton(), nullptr);
    EXPECT_FALSE(store->getVideoButton()->isVisible());
    rig->tap(engine::Point(330, 65));
    rig->step();
    EXPECT_FALSE(app().getUsedV4VC());
    // Calling the handler directly shows that the hidden button would still work; the tap above
    // changed nothing because it never got this far.
    store->showVideo(nullptr);
    EXPECT_TRUE(app().getUsedV4VC());
    EXPECT_EQ(store->getVideoButton()->getOpacity(), 125);
    EXPECT_TRUE(host.called("openURL(V4VC)"));
}

TEST_F(CoinStoreTest, BannerShowsOnlyDuringTheTwoForOneOffer) {
    const char* banner = "2-for-1 DEAL IS ON!  Recieve 2x what is shown.";
    for (int multiplier : {1, 2}) {
        SCOPED_TRACE(multiplier);
        app().setMultiplier(multiplier);
        show(BuyScene::scene(nullptr));
        BuyScene* store = running<BuyScene>();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(showsText(store, banner), multiplier > 1);
    }
}

}  // namespace
