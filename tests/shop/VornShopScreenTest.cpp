/*
 * Exercises the shop screen inside a running engine: opening and closing it, buying, equipping,
 * upgrading, switching tabs and the animations that follow. A typical test sets balances and
 * ownership first, because the shop reads them as it opens, then calls showShop, picks a carousel
 * position, presses a button and checks both the saved game state and what the nodes show.
 * Animations move on when the rig steps frames, so an assertion right after a press sees the
 * immediate effect and one after stepSeconds sees the settled result. Carousel positions are not
 * item ids: cars and drivers are translated through carOrder and driverOrder, while wheels use the
 * position itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/game/GameFacadeRoutes.h"
#include "Classes/menus/LoopingMenu.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/shop/ShopDelivery.h"
#include "Classes/shop/ShopDialog.h"
#include "Classes/shop/ShopItemSlot.h"
#include "Classes/shop/ShopPurchase.h"
#include "Classes/shop/VornShop.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/LabelBMFont.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "tests/shop/ShopFixture.h"

namespace {

using testing_support::EngineTestRig;

class VornShopScreen : public ShopFixture {
protected:
    // Gives null for a missing carousel or an index past its last child. A negative index is not
    // checked, so callers pass zero or more.
    engine::Node* slot(VornShop* shop, int tab, int index) const {
        LoopingMenu* menu = shop->carousel(tab);
        return menu && index < static_cast<int>(menu->getChildren().size()) ? menu->getChildren()[index] : nullptr;
    }
    // The slot itself must exist, since it is dereferenced directly. A slot without a price child
    // reads as an empty string, because dynamic_cast of null yields null.
    std::string slotLabel(VornShop* shop, int tab, int index) const {
        const auto* label = dynamic_cast<engine::LabelBMFont*>(slot(shop, tab, index)->getChildByTag(ShopItemSlot::kPriceTag));
        return label ? label->getString() : "";
    }
};

// The shop is pushed rather than shown with rig->show, which would replace the scene beneath it.
// That leaves a scene to return to, so closing must both clear the registered shop pointer and
// bring back the same scene object.
TEST_F(VornShopScreen, RegistersWhileOpenAndPopsWhenClosed) {
    rig->show(engine::Scene::create());
    engine::Scene* under = rig->runningScene();
    engine::Scene* scene = VornShop::scene(nullptr);
    ASSERT_NE(scene, nullptr);
    engine::Director::shared()->pushScene(scene);
    rig->step(2);
    auto* shop = dynamic_cast<VornShop*>(scene->getChildren().front());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(app().getPVornShop(), shop);
    press(shop->closeButton());
    rig->stepSeconds(0.5f);
    EXPECT_EQ(app().getPVornShop(), nullptr);
    EXPECT_EQ(rig->runningScene(), under);
}

// The third balance, 399, leaves the player at level 3. Position 4 needs level 4 and so shows that
// level instead of a price, whereas the 100 at position 1 is a price.
TEST_F(VornShopScreen, SlotsShowPricesAndTheLevelsLockedCarsNeed) {
    setBalances(0, 0, 399);
    VornShop* shop = showShop();
    ASSERT_NE(shop, nullptr);
    // Asks for the child directly, because slotLabel returns the same empty string for a missing
    // label and a blank one.
    EXPECT_EQ(slot(shop, VornShop::kCarsTab, 0)->getChildByTag(ShopItemSlot::kPriceTag), nullptr) << "owned";
    EXPECT_EQ(slotLabel(shop, VornShop::kCarsTab, 1), "100");
    EXPECT_EQ(slotLabel(shop, VornShop::kCarsTab, 4), "4") << "level 3 is below the car's level 4";
    EXPECT_EQ(slotLabel(shop, VornShop::kCarsTab, 5), "6");
    // This 27 is a price in bucks, not a level: the shortage test below tries the same position
    // with 26 bucks and is turned away.
    EXPECT_EQ(slotLabel(shop, VornShop::kCarsTab, 18), "27");
    EXPECT_EQ(slotLabel(shop, VornShop::kWheelsTab, 16), "25,000");
    EXPECT_EQ(slotLabel(shop, VornShop::kDriversTab, 3), "100");
    EXPECT_EQ(slotLabel(shop, VornShop::kFiresTab, 11), "50,000");
    EXPECT_EQ(shop->carousel(VornShop::kFiresTab)->getChildren().size(), 12u);
}

// Follows one purchase through state, labels, sounds and animation: 150 coins less the price of
// 100 leaves 50. The car also becomes the current one, so buying equips it without a press on the
// use button.
TEST_F(VornShopScreen, BuyButtonBuysTheSelectedItemAndDropsIt) {
    setBalances(150, 0);
    VornShop* shop = showShop();
    ASSERT_NE(shop, nullptr);
    select(shop, 1);
    EXPECT_TRUE(shop->buyButton()->isVisible());
    EXPECT_FALSE(shop->useButton()->isVisible());
    press(shop->buyButton());
    EXPECT_TRUE(app().isCarOwned(VornShopTables::carOrder[1]));
    EXPECT_EQ(app().getCurrentCar(), VornShopTables::carOrder[1]);
    EXPECT_EQ(app().getCoins(), 50);
    EXPECT_EQ(shop->coinsLabel()->getString(), "50");
    EXPECT_EQ(soundCount("cash.wav"), 1);
    EXPECT_EQ(soundCount("teleport2.wav"), 1);
    EXPECT_FALSE(shop->buyButton()->isVisible());
    EXPECT_TRUE(shop->useButton()->isVisible());
    EXPECT_EQ(slot(shop, VornShop::kCarsTab, 1)->getChildByTag(ShopItemSlot::kPriceTag), nullptr);
    // The hanging position is noted before the 3.2 seconds of the drop are stepped, as the final
    // check needs it to tell that the car returned to its place.
    engine::Node* car = slot(shop, VornShop::kCarsTab, 1)->getChildByTag(ShopItemSlot::kItemTag);
    const engine::Point start = car->getPosition();
    rig->stepSeconds(3.2f);
    EXPECT_EQ(soundCount("splat.wav"), 1);
    EXPECT_NEAR(car->getPositionY(), start.y, 0.5f) << "the car comes back down where it hung";
    EXPECT_EQ(car->getOpacity(), 255);
}

// Covers both currencies: 26 bucks do not reach the 27 that position 18 costs, and 299 coins do
// not pay for position 2. A refused purchase must leave both balances untouched.
TEST_F(VornShopScreen, ShortagesOpenThePopupWithTheirTitle) {
    setBalances(299, 26);
    VornShop* shop = showShop();
    select(shop, 18);
    press(shop->buyButton());
    EXPECT_TRUE(shop->popups().isOpen());
    EXPECT_EQ(shop->popups().title()->getString(), "You Need More Bucks");
    EXPECT_FALSE(app().isCarOwned(VornShopTables::carOrder[18]));
    // Closes the first popup so that the next title belongs to the second attempt.
    shop->hideIAP(nullptr);
    select(shop, 2);
    press(shop->buyButton());
    EXPECT_EQ(shop->popups().title()->getString(), "You Need More Coins");
    EXPECT_EQ(app().getCoins(), 299);
    EXPECT_EQ(app().getCash(), 26);
}

// Level 3 is one short of the level 4 this car needs, so the buy button offers an early unlock
// paid in bucks: 45 less 40 leaves 5. The 5,000 coins stay as they are, which shows that the
// ordinary coin price is not charged on top.
TEST_F(VornShopScreen, LockedCarOpensTheEarlyUnlockDialog) {
    setBalances(5000, 45, 399);
    VornShop* shop = showShop();
    select(shop, 4);
    press(shop->buyButton());
    // The bytes C2 BC end a price in bucks; coin prices, as in the acceleration upgrade below, end
    // in C2 BD.
    EXPECT_EQ(dialogText(shop), "Unlock Early\n and Buy Car?\n\n\n40\xC2\xBC");
    EXPECT_TRUE(shop->carousel(VornShop::kCarsTab)->getDisabled()) << "controls are locked under the dialog";
    // Dialog button 0 is the one that accepts.
    pressDialog(shop, 0);
    EXPECT_FALSE(ShopDialog::isShown(shop));
    EXPECT_TRUE(app().isCarOwned(VornShopTables::carOrder[4]));
    EXPECT_EQ(app().getCurrentCar(), VornShopTables::carOrder[4]);
    EXPECT_EQ(app().getCash(), 5);
    EXPECT_EQ(app().getCoins(), 5000);
    EXPECT_FALSE(shop->carousel(VornShop::kCarsTab)->getDisabled());
}

// The dialog has to hold on to the car and price it was opened with instead of reading the
// selection again on confirmation. Position 5 at 60 bucks takes 200 down to 140, although position
// 7 is selected by then.
TEST_F(VornShopScreen, EarlyUnlockBuysTheCarAndPriceItsDialogShowed) {
    setBalances(0, 200, 0);
    VornShop* shop = showShop();
    select(shop, 5);
    press(shop->buyButton());
    ASSERT_EQ(dialogText(shop), "Unlock Early\n and Buy Car?\n\n\n60\xC2\xBC");
    select(shop, 7);  // the carousel moves on under the dialog
    pressDialog(shop, 0);
    EXPECT_TRUE(app().isCarOwned(VornShopTables::carOrder[5]));
    EXPECT_FALSE(app().isCarOwned(VornShopTables::carOrder[7]));
    EXPECT_EQ(app().getCurrentCar(), VornShopTables::carOrder[5]);
    EXPECT_EQ(app().getCash(), 140);
}

// Ownership is checked again when the dialog is confirmed. The car becomes owned while the dialog
// is open, so accepting closes it and the balance stays at 200 instead of falling to 140.
TEST_F(VornShopScreen, EarlyUnlockIsRefusedWhenTheCarWasBoughtMeanwhile) {
    setBalances(0, 200, 0);
    VornShop* shop = showShop();
    select(shop, 5);
    press(shop->buyButton());
    ASSERT_TRUE(ShopDialog::isShown(shop));
    app().setCarOwned(VornShopTables::carOrder[5]);
    pressDialog(shop, 0);
    EXPECT_FALSE(ShopDialog::isShown(shop));
    EXPECT_EQ(app().getCash(), 200);
}

TEST_F(VornShopScreen, ACarWithoutAnEarlyPriceIsNotOfferedEarly) {
    // Set before showShop so the shop opens with the car already locked. With a third balance of 0
    // the player is below level 5, and the buy button then does nothing, even though 200 bucks
    // would cover the normal price of 27.
    VornShopTables::carLevelsUnlocked[18] = 5;  // as a level-locking list may set it
    setBalances(0, 200, 0);
    VornShop* shop = showShop();
    select(shop, 18);
    press(shop->buyButton());
    EXPECT_FALSE(ShopDialog::isShown(shop));
    EXPECT_FALSE(app().isCarOwned(VornShopTables::carOrder[18]));
    EXPECT_EQ(app().getCash(), 200);
}

TEST_F(VornShopScreen, PackDialogsNameTheirPurchase) {
    setBalances(0, 50, 0);
    VornShop* shop = showShop();
    shop->addStinger(nullptr);
    pressDialog(shop, 0);
    shop->addSuper(nullptr);
    pressDialog(shop, 0);
    // Comparing the whole vector also pins the order of the two events and rules out extra ones.
    EXPECT_EQ(host.events, (std::vector<std::string>{"Buy Stingers", "Buy Supers"}));
    EXPECT_EQ(app().getStingers(), 20);
    EXPECT_EQ(app().getSupers(), 20);
}

// Walks through the checks in the order they apply: the car must be owned, then be the one in use,
// then have a level left to buy. The first two failures raise a message box, while a full stat is
// passed over silently.
TEST_F(VornShopScreen, UpgradeButtonsCheckOwnershipAndUse) {
    setBalances(5000, 0);
    VornShop* shop = showShop();
    select(shop, 1);
    press(shop->upgradeButton(ShopPurchase::kTopSpeed));
    ASSERT_FALSE(rig->messageBoxes().empty());
    EXPECT_EQ(rig->messageBoxes().back().title, "Must Own Item");
    app().setCarOwned(VornShopTables::carOrder[1]);
    press(shop->upgradeButton(ShopPurchase::kTopSpeed));
    EXPECT_EQ(rig->messageBoxes().back().text, "Please equip this item before upgrading");
    EXPECT_EQ(rig->messageBoxes().back().title, "Not Driving Car");
    EXPECT_FALSE(ShopDialog::isShown(shop));

    select(shop, 0);
    // The stat tables are indexed by car id, hence the lookup through carOrder; the bare position
    // could address another car.
    VornShopTables::carTopSpeedStats[VornShopTables::carOrder[0]] = 6;
    // Shown boxes pile up in the recorder, so silence is proved by an unchanged count, not by an
    // empty list.
    const size_t boxes = rig->messageBoxes().size();
    press(shop->upgradeButton(ShopPurchase::kTopSpeed));
    EXPECT_FALSE(ShopDialog::isShown(shop)) << "level 6 offers nothing";
    EXPECT_EQ(rig->messageBoxes().size(), boxes);

    // Level 3 leads to an offer of level 4 for 1,000 coins, taking 5,000 down to 4,000.
    VornShopTables::carAccelStats[VornShopTables::carOrder[0]] = 3;
    press(shop->upgradeButton(ShopPurchase::kAcceleration));
    EXPECT_EQ(dialogText(shop), "Upgrade Acceleration to\nLevel 4?\n\n1,000\xC2\xBD");
    pressDialog(shop, 0);
    EXPECT_EQ(VornShopTables::carAccelStats[VornShopTables::carOrder[0]], 4);
    EXPECT_EQ(app().getCoins(), 4000);
    // Leaves and re-enters the tab straight after the upgrade, while the bar is still bouncing, to
    // check that it does not stay stuck at an enlarged or shrunken scale.
    shop->clickDrivers(nullptr);
    shop->clickCars(nullptr);
    rig->stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(shop->statBar(1)->getScale(), 1) << "a tab switch lets the bar's bounce finish";
}

// The dialog opens even though 24 bucks are one short of the 25 needed for level 5; the shortage
// comes up on confirmation. The level must then remain 4. This path titles the popup with Cash,
// where a refused purchase of an item says Bucks.
TEST_F(VornShopScreen, UpgradeShortOfBucksOpensTheCashPopup) {
    setBalances(5000, 24);
    VornShop* shop = showShop();
    shop->clickWheels(nullptr);
    select(shop, 0);
    VornShopTables::tractionStats[0] = 4;
    press(shop->upgradeButton(ShopPurchase::kTraction));
    EXPECT_EQ(dialogText(shop), "Upgrade Traction to\nLevel 5?\n\n25\xC2\xBC");
    pressDialog(shop, 0);
    EXPECT_EQ(shop->popups().title()->getString(), "You Need More Cash");
    EXPECT_EQ(VornShopTables::tractionStats[0], 4);
    EXPECT_EQ(app().getCash(), 24);
}

TEST_F(VornShopScreen, UseButtonEquipsAnOwnedItemAndSavesIt) {
    app().setWheelOwned(3);
    VornShop* shop = showShop();
    shop->clickWheels(nullptr);
    select(shop, 3);
    EXPECT_TRUE(shop->useButton()->isVisible());
    press(shop->useButton());
    EXPECT_EQ(app().getCurrentWheel(), 3);
    EXPECT_TRUE(shop->alreadyUsing());
    EXPECT_EQ(shop->useButton()->getColor().r, 100) << "the item in use greys the use button";
    // Reloading reads the choice back from storage, so the last check fails if the wheel was
    // changed in memory alone.
    reloadApplication();
    EXPECT_EQ(app().getCurrentWheel(), 3);
}

// The half second after a switch lets the fades and the panel's scaling finish. The fire tab folds
// the panel away, and the drivers tab brings back the panel and caption but not the stat bars.
TEST_F(VornShopScreen, TabsSwapThePanel) {
    VornShop* shop = showShop();
    shop->clickFire(nullptr);
    rig->stepSeconds(0.5f);
    EXPECT_EQ(shop->caption(0)->getOpacity(), 0);
    EXPECT_FLOAT_EQ(shop->panel()->getScaleX(), 0);
    EXPECT_FALSE(shop->upgradeButton(ShopPurchase::kTopSpeed)->isVisible());

    shop->clickDrivers(nullptr);
    rig->stepSeconds(0.5f);
    EXPECT_EQ(shop->caption(1)->getOpacity(), 255);
    EXPECT_EQ(shop->coinIcon()->getOpacity(), 255);
    EXPECT_EQ(shop->statBar(0)->getOpacity(), 0) << "the bars stay transparent on the drivers";
    EXPECT_FLOAT_EQ(shop->panel()->getScaleX(), VornShop::kPanelXScale);
    EXPECT_EQ(shop->caption(1)->getString(), "   Win\n  Bonus\n  +0%") << "Slick earns no bonus";

    // No frame is stepped after this click, so the checks below cover what the switch does at
    // once. The carousel left behind must be disabled as well as hidden.
    shop->clickCars(nullptr);
    EXPECT_EQ(shop->statBar(0)->getOpacity(), 255) << "opaque at once coming from the drivers";
    EXPECT_TRUE(shop->carousel(VornShop::kCarsTab)->isVisible());
    EXPECT_FALSE(shop->carousel(VornShop::kDriversTab)->isVisible());
    EXPECT_TRUE(shop->carousel(VornShop::kDriversTab)->getDisabled());
}

// getSelectedItem reports a position, so the driver set through driverOrder[5] is expected back as
// 5. Car id 25 matches no position and falls back to 18, the last one, which still has to produce
// a preview car.
TEST_F(VornShopScreen, CarouselsOpenOnTheCurrentChoice) {
    app().setCurrentWheel(7);
    app().setCurrentSkin(VornShopTables::driverOrder[5]);
    VornShop* shop = showShop();
    EXPECT_EQ(shop->carousel(VornShop::kWheelsTab)->getSelectedItem(), 7);
    EXPECT_EQ(shop->carousel(VornShop::kDriversTab)->getSelectedItem(), 5);
    EXPECT_EQ(shop->carousel(VornShop::kCarsTab)->getSelectedItem(), 0);

    app().setCurrentCar(25);
    VornShop* another = showShop();
    EXPECT_EQ(another->carousel(VornShop::kCarsTab)->getSelectedItem(), 18) << "no such car: the last position";
    EXPECT_NE(another->previewCar(), nullptr);
}


TEST_F(VornShopScreen, AFriendComingOnlineIsAnnouncedOverTheShop) {
    VornShop* shop = showShop();
    CommonGameManager* facade = CommonGameManager::sharedManager();
    facade->setRoutes(GameFacadeRoutes::shared());
    facade->notifyFriendOnlineNative("Bob", 4100, 3);
    // Searches the whole subtree, so the check does not depend on which node the announcement
    // hangs from.
    const auto labels = EngineTestRig::findAll<engine::LabelBMFont>(shop);
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](engine::LabelBMFont* label) { return label->getString() == "Bob is ONLINE"; }));
    EXPECT_EQ(soundCount("whip.wav"), 1);
    rig->stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(shop->friendButton()->getPositionY(), 300) << "and the friend button comes down";
}

TEST_F(VornShopScreen, JoystickLeansWithTheDrag) {
    VornShop* shop = showShop();
    engine::Node* knob = nullptr;
    for (engine::Sprite* sprite : EngineTestRig::findAll<engine::Sprite>(shop)) {
        // Recognises the knob by its bottom-centre anchor and by sitting directly on the shop.
        // Should several sprites match, the last one found is used.
        if (sprite->getAnchorPoint().y == 0 && sprite->getAnchorPoint().x == 0.5f && sprite->getParent() == shop) {
            knob = sprite;
        }
    }
    ASSERT_NE(knob, nullptr);
    shop->moveJoystick(1);
    rig->stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(knob->getRotation(), 35);
    // Goes straight from one side to the other, so the knob must cover the full 70 degrees from 35
    // to -35 within the 0.2 seconds.
    shop->moveJoystick(-1);
    rig->stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(knob->getRotation(), -35);
}

// During the drop the driver's sprite shows a falling picture in place of its own. By 2.4 seconds
// the shop picture must be back, and one second later the scale must have settled at 1.
TEST_F(VornShopScreen, ABoughtDriverDropsInAndTheDriversGetTheirPicturesBack) {
    setBalances(0, 20);
    VornShop* shop = showShop();
    shop->clickDrivers(nullptr);
    select(shop, 1);
    press(shop->buyButton());
    EXPECT_EQ(app().getCurrentSkin(), VornShopTables::driverOrder[1]);
    auto* driver = dynamic_cast<engine::Sprite*>(slot(shop, VornShop::kDriversTab, 1)->getChildByTag(ShopItemSlot::kItemTag));
    ASSERT_NE(driver, nullptr);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::shared();
    EXPECT_TRUE(driver->isFrameDisplayed(frames->spriteFrameByName("chardrop5.png")));
    rig->stepSeconds(2.4f);
    EXPECT_TRUE(driver->isFrameDisplayed(frames->spriteFrameByName("cop-shop-blue.png")));
    rig->stepSeconds(1);
    EXPECT_FLOAT_EQ(driver->getScale(), 1) << "a dropped driver comes back at scale 1";
}

// The set starts at 1.35 and ends at 1.5, so a drop does not restore the scale the wheels had
// before it.
TEST_F(VornShopScreen, ADroppedWheelSetComesBackAtScaleOneAndAHalf) {
    setBalances(300, 0);
    VornShop* shop = showShop();
    shop->clickWheels(nullptr);
    select(shop, 1);
    engine::Node* wheels = slot(shop, VornShop::kWheelsTab, 1)->getChildByTag(ShopItemSlot::kItemTag);
    ASSERT_NE(wheels, nullptr);
    EXPECT_FLOAT_EQ(wheels->getScale(), 1.35f) << "the first seven sets hang smaller";
    press(shop->buyButton());
    ASSERT_TRUE(app().isWheelOwned(1));
    rig->stepSeconds(3.5f);
    EXPECT_FLOAT_EQ(wheels->getScale(), 1.5f);
}

// The tap sound marks a change from the last item shown, which starts at the
// first one: the shop opening on the first car is silent, on another it taps.
TEST_F(VornShopScreen, TapSoundMarksAChangeFromTheFirstItem) {
    VornShop* shop = showShop();
    EXPECT_EQ(shop->carousel(VornShop::kCarsTab)->getSelectedItem(), 0);
    EXPECT_EQ(soundCount("snd-tap-button.wav"), 0);
    select(shop, 6);
    EXPECT_EQ(soundCount("snd-tap-button.wav"), 1);
    // Selecting the item already shown is no change, so the count stays at 1.
    select(shop, 6);
    EXPECT_EQ(soundCount("snd-tap-button.wav"), 1);
}

TEST_F(VornShopScreen, OpeningOnAnotherCarTapsOnce) {
    // Owned first, then made current, so that the shop opens on position 5. No select call
    // follows, which means the single tap comes from the opening itself.
    app().setCarOwned(VornShopTables::carOrder[5]);
    app().setCurrentCar(VornShopTables::carOrder[5]);
    VornShop* shop = showShop();
    EXPECT_EQ(shop->carousel(VornShop::kCarsTab)->getSelectedItem(), 5);
    EXPECT_EQ(soundCount("snd-tap-button.wav"), 1);
}

// The glow waits until 0.75 s, fades in until 1.75 s and out until 2.75 s. The checks fall at
// about 0.7, 1.8, 2.3 and 2.9 s. At 1.8 s a linear fade has lost 5%, leaving about 242 of 255,
// just above the limit of 240; at 2.3 s about 115 remain.
TEST_F(VornShopScreen, TheDeliveryGlowFadesInAfterThePictureAndStraightOut) {
    VornShop* shop = showShop();
    ShopDelivery::play(shop, "stinger.png", -45, engine::Point(10, 10), nullptr);
    engine::Node* glow = nullptr;
    for (engine::Node* child : shop->getChildren()) {
        if (child->getZOrder() == ShopDelivery::kGlowZ) glow = child;
    }
    ASSERT_NE(glow, nullptr);
    // Holds a reference so the glow outlives its removal from the shop; without it the last
    // getParent call could read a destroyed node.
    const engine::RefPtr<engine::Node> kept(glow);
    rig->stepSeconds(0.7f);
    EXPECT_EQ(glow->getOpacity(), 0) << "waits 0.75 s";
    rig->stepSeconds(1.1f);
    EXPECT_GT(glow->getOpacity(), 240) << "in over 1 s";
    rig->stepSeconds(0.5f);
    EXPECT_LT(glow->getOpacity(), 160) << "and out over the next second";
    rig->stepSeconds(0.6f);
    EXPECT_EQ(glow->getParent(), nullptr);
}

TEST_F(VornShopScreen, FireTabPreviewShowsTheFlame) {
    VornShop* shop = showShop();
    // The preview carries no particle system on the cars tab, so the one found after the switch
    // must be the flame.
    EXPECT_TRUE(EngineTestRig::findAll<engine::ParticleSystem>(shop->previewCar()).empty());
    shop->clickFire(nullptr);
    EXPECT_EQ(EngineTestRig::findAll<engine::ParticleSystem>(shop->previewCar()).size(), 1u);
}

}  // namespace
