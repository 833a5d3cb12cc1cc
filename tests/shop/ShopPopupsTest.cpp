/*
 * Exercises the garage's pack popups, the poll that notices deliveries, and the hard sell that
 * starts as the garage opens. The tests put balances and requests into the application, show the
 * garage, and then read its popups, dialog, labels and sounds. ShopTestHost records what the store
 * is asked for, and a delivery is played by changing the application's balances and letting time
 * pass. Requests such as the hard sell have to be set before showShop(), which acts on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/menus/LoopingMenu.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/shop/ShopDelivery.h"
#include "Classes/shop/ShopDialog.h"
#include "Classes/shop/ShopPackPopups.h"
#include "Classes/shop/VornShop.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "tests/shop/ShopFixture.h"

namespace {

using testing_support::EngineTestRig;

class ShopPopups : public ShopFixture {
protected:
    // Pack numbers of the shown pack buttons of one popup.
    static std::vector<int> offeredPacks(const VornShop* shop, bool coins) {
        // A pack button carries its pack number as user data, so children with a value below 1 are
        // passed over, as are hidden buttons. The numbers come back in child order, which the
        // expected lists have to match.
        std::vector<int> packs;
        for (engine::Node* child : shop->popups().menu(coins)->getChildren()) {
            if (child->getUserData() >= 1 && child->isVisible()) {
                packs.push_back(child->getUserData());
            }
        }
        return packs;
    }
    static engine::MenuItem* packButton(const VornShop* shop, int pack) {
        // Packs 1 to 6 are looked up in the Bucks menu and 7 to 12 in the coin menu. The result is
        // null when no child has the number or when that child is no MenuItem.
        for (engine::Node* child : shop->popups().menu(pack > 6)->getChildren()) {
            if (child->getUserData() == pack) {
                return dynamic_cast<engine::MenuItem*>(child);
            }
        }
        return nullptr;
    }
    static int deliveryPictures(VornShop* shop) {
        int count = 0;
        for (engine::Node* child : shop->getChildren()) {
            // Delivery pictures are told apart by their z order alone, so another direct child of
            // the garage at kPictureZ would be counted too.
            count += child->getZOrder() == ShopDelivery::kPictureZ ? 1 : 0;
        }
        return count;
    }
};

// View 0 offers all twelve packs, view 4 drops the last of each popup, view 5 the last two, and
// view 6 the first. A new garage is shown for each view, after the view has been set.
TEST_F(ShopPopups, IAPViewTrimsTheOffer) {
    const struct {
        int view;
        std::vector<int> bucks;
        std::vector<int> coins;
    } cases[] = {{0, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
                 {4, {1, 2, 3, 4, 5}, {7, 8, 9, 10, 11}},
                 {5, {1, 2, 3, 4}, {7, 8, 9, 10}},
                 {6, {2, 3, 4, 5, 6}, {8, 9, 10, 11, 12}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        app().setIAPView(c.view);
        VornShop* shop = showShop();
        shop->clickCash(nullptr);
        rig->stepSeconds(0.3f);
        EXPECT_EQ(offeredPacks(shop, false), c.bucks);
        shop->clickCoins(nullptr);
        rig->stepSeconds(0.3f);
        EXPECT_EQ(offeredPacks(shop, true), c.coins);
    }
}

TEST_F(ShopPopups, OpeningDimsAndLocksClosingUndoes) {
    VornShop* shop = showShop();
    press(shop->addCoinsButton());
    // The opening is given 0.3 seconds before the dim layer is read at 150. Closing needs no such
    // wait: the opacity and the lock are checked straight after hideIAP().
    rig->stepSeconds(0.3f);
    EXPECT_TRUE(shop->popups().isOpen());
    EXPECT_EQ(shop->popups().title()->getString(), "Get More Coins!");
    EXPECT_TRUE(EngineTestRig::isShown(shop->popups().menu(true)));
    EXPECT_FALSE(EngineTestRig::isShown(shop->popups().menu(false)));
    EXPECT_EQ(shop->dimLayer()->getOpacity(), 150);
    EXPECT_TRUE(shop->mainMenu()->getDisabled());
    shop->hideIAP(nullptr);
    EXPECT_FALSE(shop->popups().isOpen());
    EXPECT_EQ(shop->dimLayer()->getOpacity(), 0);
    EXPECT_FALSE(shop->mainMenu()->getDisabled());
}

TEST_F(ShopPopups, EmptyStorePricesShowNoPriceLabel) {
    VornShop* shop = showShop();
    // Pack 1 carries only its amount; pack 2 adds its badge and "Free!".
    EXPECT_EQ(EngineTestRig::findAll<engine::LabelBMFont>(packButton(shop, 1)).size(), 1u);
    // Pack 8 is the second pack of the coin menu. A price label would raise its count to 4, and
    // that of pack 1 to 2.
    EXPECT_EQ(EngineTestRig::findAll<engine::LabelBMFont>(packButton(shop, 8)).size(), 3u);
}

// Pressing a pack only sends its number to the host and changes no balance. The garage learns of
// the delivery by itself, when its poll finds the balances changed.
TEST_F(ShopPopups, APackAsksTheStoreAndTheDeliveryIsCelebrated) {
    setBalances(100, 10);
    VornShop* shop = showShop();
    shop->clickCash(nullptr);
    rig->stepSeconds(0.3f);
    press(packButton(shop, 2));
    EXPECT_EQ(host.purchases, std::vector<int>{2});
    rig->stepSeconds(4.5f);
    EXPECT_TRUE(shop->popups().isOpen()) << "no delivery yet: the poll keeps quiet";
    EXPECT_EQ(soundCount("fanfare.wav"), 0);

    // Both balances change before time moves on, so one poll sees them together and celebrates
    // them once, with a single fanfare and a single picture stack.
    app().setCash(68);
    app().setCoins(1300);
    rig->stepSeconds(2.1f);
    EXPECT_EQ(soundCount("fanfare.wav"), 1);
    EXPECT_FALSE(shop->popups().isOpen());
    EXPECT_EQ(deliveryPictures(shop), 1) << "Bucks and coins at once: one stack";
    rig->stepSeconds(5.5f);
    EXPECT_EQ(shop->cashLabel()->getString(), "68");
    EXPECT_EQ(shop->coinsLabel()->getString(), "1,300");
    EXPECT_EQ(soundCount("fanfare.wav"), 1) << "the poll counts the delivery once";
}

// The player holds 3 Bucks against a stake of 5. The first visit uses up the show-cash request, so
// the popup of the second visit opens without it.
TEST_F(ShopPopups, AShortRaceStakeOpensTheBucksPopupEachVisit) {
    setBalances(0, 3);
    app().setRaceCost(5);
    app().setShowCashMenu(true);
    VornShop* shop = showShop();
    EXPECT_TRUE(shop->popups().isOpen());
    EXPECT_FALSE(app().getShowCashMenu());
    VornShop* again = showShop();
    EXPECT_TRUE(again->popups().isOpen());
}

TEST_F(ShopPopups, HardSellBuysThePackAtOnceWhenBucksSuffice) {
    // Exactly the discounted price of 22, so the sale goes through while the garage opens: 20
    // stingers, no Bucks left, no dialog and no store request.
    setBalances(0, 22);
    app().setShopHardSell(VornShop::kHardSellStingers);
    VornShop* shop = showShop();
    EXPECT_FALSE(ShopDialog::isShown(shop));
    EXPECT_EQ(app().getStingers(), 20);
    EXPECT_EQ(app().getCash(), 0);
    EXPECT_EQ(app().getShopHardSell(), 0);
    EXPECT_TRUE(host.purchases.empty());
    EXPECT_TRUE(host.events.empty()) << "the hard sell sends no pack event";
    rig->stepSeconds(6);
    EXPECT_EQ(shop->stockLabel(0)->getString(), "20");
}

TEST_F(ShopPopups, HardSellShortOfBucksOffersTheDiscountAndAsksTheStore) {
    // One Buck short of the discounted 22. The garage then opens the dialog and also asks the
    // store for pack 1.
    setBalances(0, 21);
    app().setShopHardSell(VornShop::kHardSellSupers);
    VornShop* shop = showShop();
    EXPECT_EQ(dialogText(shop), "Buy a pack of\n20 Super Shields?\n\n\n22\xC2\xBC");
    EXPECT_EQ(host.purchases, std::vector<int>{1});
    EXPECT_TRUE(shop->getDiscountOffer());
    pressDialog(shop, 1);

    // Declining the first dialog does not end the offer: the other weapon is still priced at 22.
    // Once the player holds 22 Bucks, yes buys the pack and leaves 0.
    shop->addStinger(nullptr);
    EXPECT_EQ(dialogText(shop), "Buy a pack of\n20 Stinger Missiles?\n\n\n22\xC2\xBC") << "the whole visit";
    app().setCash(22);
    pressDialog(shop, 0);
    EXPECT_EQ(app().getStingers(), 20);
    EXPECT_EQ(app().getCash(), 0);

    // With the ranking at 0 the car at position 4 is locked, so buying it leads to the
    // early-unlock dialog. After that the pack costs its full 25 again.
    app().setRanking(0);
    select(shop, 4);
    shop->buySpecial(2);
    EXPECT_FALSE(shop->getDiscountOffer()) << "an early-unlock dialog ends the offer";
    pressDialog(shop, 1);
    shop->addSuper(nullptr);
    EXPECT_EQ(dialogText(shop), "Buy a pack of\n20 Super Shields?\n\n\n25\xC2\xBC");
}

TEST_F(ShopPopups, ADeliveryUnderAnOpenDialogKeepsTheScreenLocked) {
    setBalances(0, 21);
    app().setShopHardSell(VornShop::kHardSellStingers);
    VornShop* shop = showShop();
    ASSERT_TRUE(ShopDialog::isShown(shop));
    // The balance grows from 21 to 43 while the dialog is open. The fanfare plays, but the lock
    // belongs to the dialog and lasts until it is answered; yes then takes 22 and leaves 21.
    app().setCash(43);
    rig->stepSeconds(2.1f);
    EXPECT_EQ(soundCount("fanfare.wav"), 1);
    EXPECT_TRUE(ShopDialog::isShown(shop));
    EXPECT_TRUE(shop->carousel(VornShop::kCarsTab)->getDisabled());
    EXPECT_TRUE(shop->mainMenu()->getDisabled());
    pressDialog(shop, 0);
    EXPECT_EQ(app().getStingers(), 20);
    EXPECT_EQ(app().getCash(), 21);
    EXPECT_FALSE(shop->mainMenu()->getDisabled());
}

TEST_F(ShopPopups, HardSellOfAPackAsksForTheFirstOrSecondPack) {
    for (int view : {0, 6}) {
        // The host outlives both rounds, so the first round's request has to be cleared for the
        // second comparison to hold one entry.
        host.purchases.clear();
        app().setIAPView(view);
        app().setShopHardSell(VornShop::kHardSellPack);
        showShop();
        // View 6 does not offer pack 1, so the hard sell asks for pack 2 there. The request is
        // used up in both cases.
        EXPECT_EQ(host.purchases, std::vector<int>{view == 6 ? 2 : 1});
        EXPECT_EQ(app().getShopHardSell(), 0);
    }
}

}  // namespace
