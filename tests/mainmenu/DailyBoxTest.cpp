/*
 * Drives the daily box through a real menu, from the truck's arrival through opening and
 * collecting to the countdown for the next one. Saved values such as the last claim time go in
 * before the menu is shown, because the box picks truck or clock as soon as the server time is
 * answered. Animations advance with the rig's steps, while the countdown follows the fixture's
 * localSeconds, so a test moves the two separately. Truck sounds are checked by play id, which
 * ties a stop event to the exact play it ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenu.h"
#include "Classes/menus/VornMenuDailyBox.h"
#include "engine/LabelBMFont.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/mainmenu/MenuPanelsFixture.h"

namespace {

using testing_support::EngineTestRig;
using Kind = engine::RecordingAudioBackend::Kind;

class DailyBoxTest : public MenuPanelsFixture {
protected:
    void SetUp() override {
        MenuPanelsFixture::SetUp();
        setUpReturningPlayer("Ann");
        answerServerTime(kServerSeconds);
    }

    // The menu shown with the server time answered.
    VornMenuDailyBox* showBox() {
        // Each call builds a new menu and replaces the scene, so menu and the returned box refer
        // to the latest one. A box pointer from an earlier call should not be used afterwards.
        menu = showFullMenu();
        VornMenuDailyBox* box = boxOf(menu);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and do
        // not compile in a function that returns a pointer.
        EXPECT_NE(box, nullptr);
        return box;
    }

    // A truck that has driven in, its box pressed open.
    VornMenuDailyBox* openedBox() {
        VornMenuDailyBox* box = showBox();
        // The box button stays hidden while the truck drives in, so the press has to wait for the
        // arrival. The extra 0.1 seconds carries the steps past the end of the drive.
        rig->stepSeconds(VornMenuDailyBox::kDriveSeconds + 0.1f);
        press(box->getBoxButton());
        return box;
    }

    void pressCollect(VornMenuDailyBox* box) {
        press(box->getCollectButton());
        rig->step();
    }

    // The id of the last play of the sound, or 0.
    unsigned lastPlayOf(const std::string& name) const {
        // Events are walked in recorded order and a later match overwrites an earlier one. Callers
        // compare the result with 0 first, so that a sound that was not played is not looked up as
        // a real id.
        unsigned id = 0;
        for (const auto& event : rig->sounds()->eventsOf(Kind::PlayEffect)) {
            id = event.name == name ? event.id : id;
        }
        return id;
    }

    bool stopped(unsigned id) const {
        for (const auto& event : rig->sounds()->eventsOf(Kind::StopEffect)) {
            if (event.id == id) {
                return true;
            }
        }
        return false;
    }

    bool menuShowsSprite(const std::string& frame) const {
        // Searches the whole menu and not just the box, since the box puts some of its sprites,
        // such as the food, directly under the menu.
        for (engine::Sprite* sprite : EngineTestRig::findAll<engine::Sprite>(menu)) {
            if (EngineTestRig::showsFrame(sprite, frame)) {
                return true;
            }
        }
        return false;
    }

    VornMenu* menu = nullptr;
};

TEST_F(DailyBoxTest, ServerTimeBringsTheTruckOrTheClock) {
    // The clock shows 86400 seconds minus the time since the claim. An hour ago leaves 82800, or
    // 23:00:00; a claim 100 seconds ahead of the server leaves 86500, or 24:01:40. At exactly
    // 86400 nothing is left, so the truck comes.
    const struct {
        const char* what;
        int claimed;
        bool truck;
        const char* clock;
    } cases[] = {
        {"never claimed", 0, true, ""},
        {"an hour ago", kServerSeconds - 3600, false, "23:00:00"},
        {"a second short of a day", kServerSeconds - 86399, false, "00:00:01"},
        {"exactly a day: the clock runs out at once", kServerSeconds - 86400, true, ""},
        {"over a day", kServerSeconds - 86401, true, ""},
        {"claimed ahead of the server's clock", kServerSeconds + 100, false, "24:01:40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app().setLastBoxClaimedPubNubTime(c.claimed);
        VornMenuDailyBox* box = showBox();
        ASSERT_NE(box, nullptr);
        // The difference is server minus local time: 1000000 - 999970 = 30.
        EXPECT_DOUBLE_EQ(app().getPubNubTimeDiff(), kServerAhead);
        EXPECT_EQ(box->getTruck()->isVisible(), c.truck);
        EXPECT_EQ(box->getSign()->isVisible(), !c.truck);
        EXPECT_EQ(box->getClockLabel()->isVisible(), !c.truck);
        if (!c.truck) {
            EXPECT_EQ(box->getClockLabel()->getString(), c.clock);
        }
    }
}

TEST_F(DailyBoxTest, NothingShowsUntilTheServerTimeArrives) {
    // Zero counts as no answer yet, so neither truck nor clock is chosen and the label keeps its
    // first text.
    answerServerTime(0);
    VornMenuDailyBox* box = showBox();
    for (engine::Node* node : {static_cast<engine::Node*>(box->getTruck()), static_cast<engine::Node*>(box->getSign()),
                               static_cast<engine::Node*>(box->getBoxButton()),
                               static_cast<engine::Node*>(box->getCollectButton())}) {
        EXPECT_FALSE(EngineTestRig::isShown(node));
    }
    EXPECT_EQ(box->getClockLabel()->getString(), VornMenuDailyBox::kFirstClockText);
}

TEST_F(DailyBoxTest, ClockCountsDownAndBringsTheNextTruck) {
    // 86398 seconds have passed since this claim, which leaves 2 on the clock.
    app().setLastBoxClaimedPubNubTime(kServerSeconds - 86398);
    VornMenuDailyBox* box = showBox();
    EXPECT_EQ(box->getClockLabel()->getString(), "00:00:02");
    // localSeconds stands still here, so these steps run the fade but take nothing off the
    // countdown; the next check still finds 00:00:01 after one local second.
    rig->stepSeconds(2.1f);
    EXPECT_EQ(box->getClockLabel()->getOpacity(), 255) << "faded in";

    localSeconds += 1;
    rig->stepSeconds(1.05f);
    EXPECT_EQ(box->getClockLabel()->getString(), "00:00:01");
    EXPECT_FALSE(box->getTruck()->isVisible());

    localSeconds += 1;
    // The second local second brings the remaining time to zero, and the box swaps the sign for a
    // new truck with its engine sound.
    rig->stepSeconds(1.05f);
    EXPECT_TRUE(box->getTruck()->isVisible());
    EXPECT_FALSE(box->getSign()->isVisible());
    EXPECT_NE(lastPlayOf("idle.wav"), 0u);
}

TEST_F(DailyBoxTest, EachBoxPaysItsFoodsBucks) {
    const struct {
        int claimedBefore;
        int bucks;
        int food;
    } cases[] = {{0, 2, 1}, {1, 1, 2}, {3, 2, 4}, {17, 1, 18}, {18, 2, 1}, {-4, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claimedBefore);
        app().setBonusesClaimed(c.claimedBefore);
        app().setCash(10);
        app().setLastBoxClaimedPubNubTime(0);
        VornMenuDailyBox* box = openedBox();
        ASSERT_NE(box->getFood(), nullptr);
        EXPECT_TRUE(EngineTestRig::showsFrame(box->getFood(), "food" + std::to_string(c.food) + ".png"));
        EXPECT_EQ(box->getFood()->getParent(), menu) << "among the menu's layers, behind the cliff";
        EXPECT_EQ(box->getFood()->getZOrder(), VornMenuDailyBox::kFoodDepth);
        // The count is stored already wrapped, so it equals the food just shown: after 18 it
        // becomes 1, not 19.
        EXPECT_EQ(app().getBonusesClaimed(), c.food);
        EXPECT_EQ(app().getCash(), 10) << "paid when collected";

        // Collecting also settles this box before the next case replaces the menu; leaving an
        // opened box unpaid would pay it then, on top of the cash set for that case.
        pressCollect(box);
        EXPECT_EQ(app().getCash(), 10 + c.bucks);
        EXPECT_TRUE(menuShowsSprite("cashstack.png"));
        const auto labels = EngineTestRig::findAll<engine::LabelBMFont>(box);
        const bool floated = std::any_of(labels.begin(), labels.end(), [&](engine::LabelBMFont* label) {
            return label->getString() == "+" + std::to_string(c.bucks);
        });
        EXPECT_TRUE(floated);
    }
}

TEST_F(DailyBoxTest, DeliveryRunsFromTruckToClock) {
    app().setRaceCost(5);
    app().setCash(0);
    VornMenuDailyBox* box = showBox();
    const unsigned idle = lastPlayOf("idle.wav");
    ASSERT_NE(idle, 0u);
    const auto plays = rig->sounds()->eventsOf(Kind::PlayEffect);
    // The result can be dereferenced without an end check, because idle is nonzero and came from
    // the same list of events.
    const auto idlePlay = std::find_if(plays.begin(), plays.end(), [&](const auto& e) { return e.id == idle; });
    EXPECT_TRUE(idlePlay->loop);
    EXPECT_FLOAT_EQ(idlePlay->pitch, 2);
    EXPECT_FLOAT_EQ(idlePlay->gain, 0.85f);
    EXPECT_FALSE(box->getBoxButton()->isVisible()) << "not while driving in";

    rig->stepSeconds(VornMenuDailyBox::kDriveSeconds + 0.1f);
    EXPECT_EQ(box->getTruck()->getPosition(), engine::Point(350, 115));
    EXPECT_TRUE(box->getBoxButton()->isVisible());
    EXPECT_NE(box->getBox()->getChildByTag(VornMenuDailyBox::kBoxGlowTag), nullptr);
    EXPECT_TRUE(stopped(idle));

    press(box->getBoxButton());
    EXPECT_TRUE(box->isBoxOpen());
    EXPECT_TRUE(app().getTruckClicked());
    // Opening the box clears the race cost of 5 set above.
    EXPECT_EQ(app().getRaceCost(), 0);
    // The claim is stamped in server time, 1000000, although the local clock reads 999970.
    EXPECT_EQ(app().getLastBoxClaimedPubNubTime(), kServerSeconds);
    EXPECT_EQ(box->getBox()->getChildByTag(VornMenuDailyBox::kBoxGlowTag), nullptr);
    EXPECT_EQ(soundsPlayed("splat.wav"), 1);
    EXPECT_EQ(soundsPlayed("reward.wav"), 1);
    EXPECT_TRUE(box->getCollectButton()->isVisible());

    // Play with the box open only collects it.
    press(menu->getPlayButton());
    EXPECT_EQ(app().getCash(), 2);
    EXPECT_FALSE(box->getCollectButton()->isVisible());
    EXPECT_TRUE(panelsRoutes.lobbiesOpened.empty());
    EXPECT_EQ(soundsPlayed("cash.wav"), 1);

    // The truck waits kBackUpDelay after the collect before it reverses, and the beep starts with
    // the reversing.
    rig->stepSeconds(VornMenuDailyBox::kBackUpDelay + 0.1f);
    const unsigned beep = lastPlayOf("truckbeep.wav");
    ASSERT_NE(beep, 0u);
    EXPECT_FALSE(box->getFlaps()->isVisible());
    rig->stepSeconds(VornMenuDailyBox::kDriveSeconds + 0.1f);
    EXPECT_TRUE(stopped(beep));
    EXPECT_FALSE(box->getTruck()->isVisible());
    EXPECT_TRUE(box->getSign()->isVisible());
    // The local clock has not moved since the claim, so a full day remains however many frames
    // were stepped.
    EXPECT_EQ(box->getClockLabel()->getString(), "24:00:00");
}

TEST_F(DailyBoxTest, CollectedBoxIsSaved) {
    app().setCash(5);
    app().setBonusesClaimed(3);
    VornMenuDailyBox* box = openedBox();
    pressCollect(box);
    // Wiping the values in memory means the checks below can pass only if the load brings them
    // back. Food 4 pays 2, so 5 becomes 7.
    app().setCash(0);
    app().setBonusesClaimed(0);
    app().setLastBoxClaimedPubNubTime(0);
    app().loadItemsFromFile();
    EXPECT_EQ(app().getCash(), 7);
    EXPECT_EQ(app().getBonusesClaimed(), 4);
    EXPECT_EQ(app().getLastBoxClaimedPubNubTime(), kServerSeconds);
}

TEST_F(DailyBoxTest, BrandNewPlayersButtonsComeWithTheFirstBox) {
    // SetUp made a returning player; clearing coins, cash and plays turns that into a new one,
    // whose buttons stay hidden until the box is opened.
    app().setCoins(0);
    app().setCash(0);
    app().setPlays(0);
    app().setWheelOwned(3);
    VornMenuDailyBox* box = showBox();
    rig->stepSeconds(VornMenuDailyBox::kDriveSeconds + 0.1f);
    EXPECT_FALSE(menu->getMainMenu()->isVisible());
    press(box->getBoxButton());
    EXPECT_TRUE(menu->getMainMenu()->isVisible());
}

TEST_F(DailyBoxTest, ClockShowsTheButtonsOfAPlayerWhoCannotClaim) {
    app().setCoins(0);
    app().setCash(0);
    app().setPlays(0);
    app().setWheelOwned(3);
    // Claimed a minute ago, so no truck comes and there is no box whose opening could reveal the
    // buttons. The clock has to show them instead.
    app().setLastBoxClaimedPubNubTime(kServerSeconds - 60);
    showBox();
    EXPECT_TRUE(menu->getMainMenu()->isVisible());
}

TEST_F(DailyBoxTest, OpenedBoxIsPaidOnceWhenHiddenOrLeft) {
    app().setCash(0);
    VornMenuDailyBox* box = openedBox();
    // Hiding pays an opened box at once. The two calls after it find nothing waiting, so cash
    // stays at 2.
    box->hideAll();
    EXPECT_EQ(app().getCash(), 2);
    EXPECT_FALSE(box->getCollectButton()->isVisible());
    EXPECT_FALSE(box->collectIfWaiting());
    box->onCashClick(nullptr);
    EXPECT_EQ(app().getCash(), 2);

    app().setLastBoxClaimedPubNubTime(0);
    box = openedBox();
    // An empty scene makes the menu leave with its box still open, which pays it: 2 + 1 = 3.
    rig->show(engine::Scene::create());
    EXPECT_EQ(app().getCash(), 3) << "the second food pays 1";
}

TEST_F(DailyBoxTest, LeavingForPlayStopsTheTruckSounds) {
    showBox();
    const unsigned idle = lastPlayOf("idle.wav");
    ASSERT_NE(idle, 0u);
    // The box is still closed, so play goes to the lobby, unlike with an open box, where it only
    // collects.
    press(menu->getPlayButton());
    EXPECT_TRUE(stopped(idle));
    EXPECT_EQ(panelsRoutes.lobbiesOpened.size(), 1u);
}

TEST_F(DailyBoxTest, AShownAgainMenuLeavesNoTruckSoundLooping) {
    VornMenuDailyBox* box = showBox();
    const unsigned first = lastPlayOf("idle.wav");
    // A second answer starts the arrival over. The looping engine sound of the first has to be
    // stopped, or two would run together.
    box->serverTimeArrived(kServerSeconds);
    EXPECT_TRUE(stopped(first));
    EXPECT_NE(lastPlayOf("idle.wav"), first);
}

TEST_F(DailyBoxTest, AnAbsurdServerTimeStillClaimsWithinTheSavedRange) {
    // Far beyond what an int can hold, so the claim time is held at INT_MAX rather than converted
    // directly.
    answerServerTime(1e30);
    app().setCash(0);
    VornMenuDailyBox* box = openedBox();
    EXPECT_TRUE(box->isBoxOpen());
    EXPECT_EQ(app().getLastBoxClaimedPubNubTime(), INT_MAX);
    pressCollect(box);
    EXPECT_EQ(app().getCash(), 2);
}

}  // namespace
