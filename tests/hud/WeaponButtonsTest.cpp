/*
 * Drives the weapon buttons and the mystery box draw through simulated frames and checks stock,
 * look, sound and held weapon. A test puts stock into app and answers into race, calls buildHud,
 * then presses a button or draws a weapon and steps rig to let timed changes run. A press travels
 * from the button through the overlay to race, which counts volleys and shield requests, and the
 * result is read back from app and the stock label. Stocks are set before buildHud, so the labels
 * and looks start from them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/hud/StockWeaponButton.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/HeadlessPicture.h"

namespace hud_test {
namespace {

using WeaponButtonsTest = HudFixture;

// One press works at once: stock, label, volley, sound and disabling are checked before a single
// frame is stepped. The blink and the re-enabling need time and are followed afterwards.
TEST_F(WeaponButtonsTest, StingerPressSpendsFiresAndBlinksForFifteenAndAQuarterSeconds)
{
    app->setStingers(1);
    buildHud();
    StockWeaponButton* button = hud->getStingerButton();
    button->activate();
    EXPECT_EQ(app->getStingers(), 0);
    EXPECT_EQ(button->getStockLabel()->getString(), "0");
    EXPECT_EQ(race.stingerVolleys, 1);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(played("misslebeep.wav"), 1);

    // Plain and red alternate every quarter second, eleven times each.
    int plain = 0;
    int red = 0;
    // Starting from the opposite of the present look makes the first frame count as a change, so
    // the opening plain phase is included in the eleven.
    bool wasRed = !button->isRedLook();
    // Twenty-two looks of a quarter second last 5.5 seconds, so 360 frames at 60 a second see them
    // all. The look that remains is the last red one.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        rig.step();
        if (button->isRedLook() != wasRed) {
            wasRed = button->isRedLook();
            (wasRed ? red : plain) += 1;
        }
    }
    EXPECT_EQ(plain, 11);
    EXPECT_EQ(red, 11);
    EXPECT_TRUE(button->isRedLook());
    // Brings the total to 15.2 seconds, just short of re-enabling; the next 0.1 second passes
    // 15.25. Changing the blink length alone would break one of these two checks.
    rig.stepSeconds(15.2f - 6);
    EXPECT_FALSE(button->isEnabled());
    rig.stepSeconds(0.1f);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->isRedLook());

    // Re-enabled with an empty stock: a press only sounds.
    button->activate();
    EXPECT_EQ(played("splat.wav"), 1);
    EXPECT_EQ(race.stingerVolleys, 1);
    EXPECT_EQ(app->getStingers(), 0);
}

// The vehicle is asked first and the stock is charged only on its acceptance. A refused press
// leaves two in stock and the button enabled, so the player can press again.
TEST_F(WeaponButtonsTest, SuperPressSpendsOnlyWhenTheVehicleRaisesTheShield)
{
    app->setSupers(2);
    race.superAccepted = false;
    buildHud();
    StockWeaponButton* button = hud->getSuperButton();
    button->activate();
    EXPECT_EQ(race.superRequests, 1);
    EXPECT_EQ(app->getSupers(), 2);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->getStockLabel()->getString(), "2");

    race.superAccepted = true;
    button->activate();
    EXPECT_EQ(app->getSupers(), 1);
    EXPECT_EQ(button->getStockLabel()->getString(), "1");
    EXPECT_FALSE(button->isEnabled());
    rig.step();
    EXPECT_TRUE(button->isRedLook());
    // With the frame above, about 14.92 seconds have passed; 0.2 more gives 15.12, which brackets
    // a lock of 15 seconds.
    rig.stepSeconds(14.9f);
    EXPECT_FALSE(button->isEnabled());
    rig.stepSeconds(0.2f);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->isRedLook());
}

TEST_F(WeaponButtonsTest, EmptySuperStockOnlySounds)
{
    app->setSupers(0);
    buildHud();
    // Calls the handler directly with a null sender, so the handler must not depend on the sender.
    // With nothing in stock the vehicle isn't even asked.
    hud->onSuperButton(nullptr);
    EXPECT_EQ(played("splat.wav"), 1);
    EXPECT_EQ(race.superRequests, 0);
}

TEST_F(WeaponButtonsTest, PressedButtonsNeitherScaleNorBounce)
{
    buildHud();
    StockWeaponButton* button = hud->getStingerButton();
    // Samples the scale a tenth of a second into the press, when a press animation would show; it
    // must still be exactly 1.
    button->selected();
    rig.stepSeconds(0.1f);
    EXPECT_FLOAT_EQ(button->getScale(), 1);
    button->unselected();
}

// Pictures of the overlay taken headless with GL, with and without a button's
// icon: the icon is drawn when the two differ inside its box.
class WeaponIconPictureTest : public HudFixture {
protected:
    // A skip here keeps the test body from running, but GoogleTest still calls TearDown, so
    // shot.close() must cope with a display that never opened.
    void SetUp() override
    {
        if (!shot.open()) {
            GTEST_SKIP() << "no EGL display can be opened on this machine";
        }
    }

    void TearDown() override { shot.close(); }

    // Takes one picture with the icon hidden and one with it shown, then compares them inside the
    // icon's box. Comparing against the same scene means no stored reference picture is needed.
    bool iconDrawn(StockWeaponButton* button)
    {
        engine::Sprite* icon = button->getIcon();
        icon->setVisible(false);
        const bool takenWithout = shot.takeOfScene();
        // Held as its own value because shot is used again for the second picture.
        const engine::Image without = shot.image();
        // Shown again before the result is checked, so a failed first picture doesn't leave the
        // icon hidden.
        icon->setVisible(true);
        if (!takenWithout || !shot.takeOfScene()) {
            // ASSERT macros and FAIL need a function returning void; ADD_FAILURE records the
            // failure and lets this one return a bool.
            ADD_FAILURE() << "no picture";
            return false;
        }
        return shot.differsIn(icon, without);
    }

    testing_support::HeadlessPicture shot;
};

TEST_F(WeaponIconPictureTest, IconsStayDrawnThroughEveryChangeOfLook)
{
    // The stocks apply before the overlay is built and change runs after it. The last flag picks
    // the button whose icon is photographed.
    struct Case {
        const char* name;
        int stingers;
        int supers;
        std::function<void(VornHUD*)> change;
        bool stinger;
    } cases[] = {
        {"empty stinger stock at the start", 0, 3, [](VornHUD*) {}, true},
        {"empty super stock at the start", 3, 0, [](VornHUD*) {}, false},
        {"stinger red then plain", 3, 3,
         [](VornHUD* hud) {
             hud->stingerRed();
             hud->stingerPlain();
         },
         true},
        {"stinger enabled again", 3, 3, [](VornHUD* hud) { hud->stingerEnable(); }, true},
        {"super red", 3, 3, [](VornHUD* hud) { hud->superRed(); }, false},
        {"super enabled again", 3, 3, [](VornHUD* hud) { hud->superEnable(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->setStingers(c.stingers);
        app->setSupers(c.supers);
        // A new overlay for each case keeps one case's look from carrying into the next.
        ASSERT_NE(buildHud(), nullptr);
        c.change(hud);
        rig.step();
        EXPECT_TRUE(iconDrawn(c.stinger ? hud->getStingerButton() : hud->getSuperButton()));
    }
}

// The first values after name set up the draw; code, frame and gotNukeAfter are what must come
// out. gotNukeAfter is separate from gotNuke because a draw can set the flag.
struct DrawCase {
    std::string name;
    int k;
    int place;
    bool gotNuke;
    bool racerAhead;
    int code;
    const char* frame;
    bool gotNukeAfter;
};

class DrawTest : public HudFixture, public ::testing::WithParamInterface<DrawCase> {};

// The drawn number is passed in rather than rolled, so each outcome is repeatable. For k = 7 in
// place 2 with a racer ahead, the first draw gives code 2 and sets gotNuke; with gotNuke already
// set it gives code 1, the missile.
TEST_P(DrawTest, MysteryBoxGivesTheDrawnWeapon)
{
    const DrawCase& c = GetParam();
    race.place = c.place;
    race.gotNuke = c.gotNuke;
    race.racerAhead = c.racerAhead;
    buildHud();
    hud->drawWeapon(c.k);
    EXPECT_EQ(hud->getCurrentWeapon(), c.code);
    EXPECT_EQ(race.gotNuke, c.gotNukeAfter);
    engine::Sprite* icon = hud->getPickupIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(icon->isFrameDisplayed(engine::SpriteFrameCache::shared()->spriteFrameByName(c.frame)));
    EXPECT_FLOAT_EQ(icon->getRotation(), -45);
}

// Refused draws fall back to the missile instead of giving nothing: k = 4 in place 4, and k = 7
// with nobody ahead. The names become test name suffixes, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Draws, DrawTest,
    ::testing::Values(DrawCase{"missile", 0, 1, false, true, 1, "missle.png", false},
                      DrawCase{"missileHigh", 2, 1, false, true, 1, "missle.png", false},
                      DrawCase{"mineInSecondOfThree", 3, 2, false, true, 4, "mine.png", false},
                      DrawCase{"noMineWhenLast", 4, 4, false, true, 1, "missle.png", false},
                      DrawCase{"bubble", 5, 1, false, true, 3, "bubblebutton.png", false},
                      DrawCase{"bubbleHigh", 6, 4, false, true, 3, "bubblebutton.png", false},
                      DrawCase{"nuke", 7, 2, false, true, 2, "nuke.png", true},
                      DrawCase{"secondNukeIsMissile", 7, 2, true, true, 1, "missle.png", true},
                      DrawCase{"nukeNeedsSomeoneAhead", 7, 1, false, false, 1, "missle.png", false}),
    [](const auto& info) { return info.param.name; });

TEST_F(WeaponButtonsTest, NoMineForTheLastRacerIsLogged)
{
    race.place = 4;
    buildHud();
    hud->drawWeapon(3);
    EXPECT_TRUE(rig.logged("player is last! - no mine"));
}

// While the bubble from draw 5 is held, both a fixed and a random draw are dropped. weaponUsed
// empties the slot and hides the icon, and only then does a box count again.
TEST_F(WeaponButtonsTest, HeldWeaponWastesLaterBoxesUntilUsed)
{
    buildHud();
    hud->drawWeapon(5);
    hud->drawWeapon(0);
    hud->randomWeapon();
    EXPECT_EQ(hud->getCurrentWeapon(), VornHUD::kWeaponBubbleShield);
    hud->weaponUsed();
    EXPECT_EQ(hud->getCurrentWeapon(), VornHUD::kWeaponNone);
    EXPECT_FALSE(hud->getPickupIcon()->isVisible());
    hud->randomWeapon();
    // The result is random, so only the fact that something was drawn can be checked.
    EXPECT_NE(hud->getCurrentWeapon(), VornHUD::kWeaponNone);
}

TEST_F(WeaponButtonsTest, PickupIconBounces)
{
    buildHud();
    hud->drawWeapon(0);
    // Catches the icon near the top of its bounce; 0.3 seconds later it must be back at exactly 1,
    // not merely close.
    rig.stepSeconds(0.08f);
    EXPECT_GT(hud->getPickupIcon()->getScale(), 1.1f);
    rig.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(hud->getPickupIcon()->getScale(), 1);
}

}  // namespace
}  // namespace hud_test
