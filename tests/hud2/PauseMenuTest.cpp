/*
 * Exercises the overlay's pause menu, its ways out of a race, the close button and the
 * touch-to-start menu against the fake race of RaceFlowFixture. A test calls a button handler
 * directly or taps through the rig, steps simulated time where an animation or scene change has to
 * end, and then checks both the overlay's nodes and the counters in flow. SetUp also installs a
 * main menu maker that counts its calls, which is how a test tells leaving the race from staying
 * in it.
 */
#include <gtest/gtest.h>

#include "Classes/menus/MenuPlus.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "tests/hud2/RaceFlowFixture.h"

namespace hud2_test {
namespace {

class PauseMenuTest : public RaceFlowFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use hud
        // without a null check.
        ASSERT_NE(buildHud(), nullptr);
        // The maker belongs to this overlay alone: a test that calls buildHud again gets an
        // overlay without it.
        hud->setMainMenuMaker([this] {
            ++menusMade;
            menuScene = engine::Scene::create();
            return menuScene;
        });
    }

    bool pauseButtonShown() const { return hud->getPauseButtonMenu()->isVisible(); }

    // The opening slide has reached its resting place after 0.2 seconds, and the closed state is
    // only looked at after the second wait.
    void openAndResume()
    {
        hud->buttonPause(nullptr);
        rig.stepSeconds(0.2f);
        hud->resume(nullptr);
        rig.stepSeconds(0.2f);
    }

    int menusMade = 0;
    engine::Scene* menuScene = nullptr;
};

TEST_F(PauseMenuTest, OpeningCoversTheButtonsButLeavesTheRaceRunning)
{
    ASSERT_NE(hud->getPauseButtonMenu(), nullptr);
    hud->buttonPause(nullptr);
    EXPECT_TRUE(hud->isPauseOpen());
    EXPECT_FALSE(pauseButtonShown());
    EXPECT_TRUE(hud->getDimLayer()->isVisible());
    EXPECT_EQ(flow.soundStops, 1);
    // The stop request for the sounds arrives but no pause request does, which is what shows the
    // race running on behind the menu.
    EXPECT_EQ(flow.pauses, 0);
    EXPECT_EQ(played("whip.wav"), 1);

    MenuPlus* menu = hud->getPauseMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getChildren().size(), 2u);
    // The menu starts 120 points left of its resting place, at x 120, and slides to 240, the
    // middle of the 480 point wide layout. This check has to come before any step.
    EXPECT_FLOAT_EQ(menu->getPositionX(), 240 - 120);
    rig.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(menu->getPositionX(), 240);
    EXPECT_FLOAT_EQ(menu->getPositionY(), 160);
}

TEST_F(PauseMenuTest, ASecondPressOnlyStopsTheSoundsAgain)
{
    hud->buttonPause(nullptr);
    MenuPlus* menu = hud->getPauseMenu();
    hud->buttonPause(nullptr);
    // The sounds are stopped on each press, even with the menu already open; the unchanged pointer
    // and the single whip show that no second menu was built.
    EXPECT_EQ(flow.soundStops, 2);
    EXPECT_EQ(hud->getPauseMenu(), menu);
    EXPECT_EQ(played("whip.wav"), 1);
}

TEST_F(PauseMenuTest, ItemsShrinkOnPhones)
{
    struct Case {
        float ratio;
        float scale;
    };
    const Case cases[] = {{1, 0.75f}, {2, 1}};
    for (const Case& c : cases) {
        app->setTabletRatio(engine::Point(c.ratio, c.ratio));
        hud->buttonPause(nullptr);
        MenuPlus* menu = hud->getPauseMenu();
        ASSERT_NE(menu, nullptr);
        const engine::Node* resumeItem = menu->getChildren()[0];
        const engine::Node* giveUpItem = menu->getChildren()[1];
        EXPECT_FLOAT_EQ(resumeItem->getScale(), c.scale) << c.ratio;
        EXPECT_FLOAT_EQ(giveUpItem->getScale(), c.scale) << c.ratio;
        // Closes the menu at once, without stepping time. Otherwise the next press would find it
        // open and keep the items scaled for the previous ratio.
        hud->finishUnPause();
    }
}

TEST_F(PauseMenuTest, ResumeClosesTheMenuAndShowsTheFirstFeedRow)
{
    // Hidden first, so that finding it visible afterwards can only come from the open and resume
    // sequence.
    hud->getKillRow(0)->setVisible(false);
    openAndResume();
    EXPECT_FALSE(hud->isPauseOpen());
    EXPECT_EQ(hud->getPauseMenu(), nullptr);
    EXPECT_FALSE(hud->getDimLayer()->isVisible());
    EXPECT_TRUE(pauseButtonShown());
    EXPECT_TRUE(hud->getKillRow(0)->isVisible());
    // One whip for opening and one for closing.
    EXPECT_EQ(played("whip.wav"), 2);
}

TEST_F(PauseMenuTest, ResumeReleasesOnlyARaceThatHasStarted)
{
    struct Case {
        const char* name;
        bool touchToStart;
        bool liveCountdown;
        bool started;
        bool pausedAfter;
    };
    // In the first two rows nothing has started the race, so it must still be held after the menu
    // closes. In the third, startGame runs before the menu opens, so the race must end up
    // released.
    const Case cases[] = {
        {"waiting for the first touch", true, false, false, true},
        {"waiting for the countdown", false, true, false, true},
        {"released by the first touch", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new overlay for each row keeps a touch menu or countdown of the previous row from
        // leaking in.
        RaceFlowFixture::buildHud();
        // The flow is shared by all rows, so its flag is set again here. Only the countdown row
        // needs to start out held, because createTouchToStartMenu pauses the race by itself.
        flow.paused = c.liveCountdown;
        if (c.touchToStart) {
            hud->createTouchToStartMenu();
        }
        if (c.liveCountdown) {
            hud->liveGameStart(30);
        }
        if (c.started) {
            hud->startGame();
        }
        openAndResume();
        EXPECT_EQ(flow.paused, c.pausedAfter);
    }
}

TEST_F(PauseMenuTest, ResumePressedTwiceClosesOnce)
{
    hud->buttonPause(nullptr);
    rig.stepSeconds(0.2f);
    hud->resume(nullptr);
    // No time passes between the two presses, so the second one arrives before the closing has
    // been stepped. A second close would raise the whip count to 3.
    hud->resume(nullptr);
    rig.stepSeconds(0.2f);
    EXPECT_EQ(played("whip.wav"), 2);
    EXPECT_FALSE(hud->isPauseOpen());
}

TEST_F(PauseMenuTest, GiveUpBeforeTheFinishLeavesForTheMainMenu)
{
    struct Case {
        GameState state;
        int giveUps;
        int leaves;
        int menus;
        int marks;
    };
    // Racing and waiting both lead to one give-up, one channel leave and one new menu. A finished
    // race only marks the racers who are still out, and a race already given up does nothing.
    const Case cases[] = {
        {GameStateRacing, 1, 1, 1, 0},
        {GameStateWaiting, 1, 1, 1, 0},
        {GameStateFinished, 0, 0, 0, 1},
        {GameStateGaveUp, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Assigning over the object clears its counters while its address stays the same, so the
        // overlay's pointer from setRaceFlow still holds.
        flow = RecordingRaceFlow();
        flow.state = c.state;
        menusMade = 0;
        // Leaving for the main menu clears the application's overlay, so it is put back before
        // each row.
        app->setHud(hud);
        hud->giveUp(nullptr);
        EXPECT_EQ(flow.giveUps, c.giveUps);
        EXPECT_EQ(flow.channelLeaves, c.leaves);
        EXPECT_EQ(menusMade, c.menus);
        EXPECT_EQ(flow.disconnectMarks, c.marks);
        // The overlay must be gone exactly when a menu was made: null for the first two rows,
        // still set for the last two.
        EXPECT_EQ(app->getHud() == nullptr, c.menus == 1);
    }
}

TEST_F(PauseMenuTest, MainMenuFadesThroughWhiteWithTheTitleMusic)
{
    app->setHud(hud);
    // Paused beforehand, so that the later check proves mainMenu resumes the director; the scene
    // change needs running time to finish.
    engine::Director::shared()->pause();
    hud->mainMenu(nullptr);
    EXPECT_EQ(app->getHud(), nullptr);
    EXPECT_EQ(app->getGame(), nullptr);
    EXPECT_FALSE(engine::Director::shared()->isPaused());
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{"vorn-title.mp3 looped"});
    // Long enough for the fade to end and the new scene to be the running one.
    rig.stepSeconds(0.7f);
    EXPECT_EQ(rig.runningScene(), menuScene);
}

TEST_F(PauseMenuTest, TheCloseButtonOfAFinishedRaceReplacesThePauseButton)
{
    hud->displayWinMenu();
    MenuPlus* close = hud->getCloseMenu();
    ASSERT_NE(close, nullptr);
    EXPECT_FLOAT_EQ(close->getPositionX(), 480 - 30);
    EXPECT_FLOAT_EQ(close->getPositionY(), 320 - 55);
    EXPECT_EQ(close->getZOrder(), 1000);
    ASSERT_EQ(close->getChildren().size(), 1u);
    EXPECT_FLOAT_EQ(close->getChildren()[0]->getScale(), 1.25f);
    EXPECT_FALSE(hud->getWeaponMenu()->isEnabled());
    EXPECT_FALSE(pauseButtonShown());

    hud->displayWinMenu();
    EXPECT_EQ(hud->getCloseMenu(), close);

    // Going to the background now opens no pause menu.
    hud->buttonPause(nullptr);
    EXPECT_FALSE(hud->isPauseOpen());
    // The press still stops the sounds although no menu opens.
    EXPECT_EQ(flow.soundStops, 1);

    flow.state = GameStateFinished;
    // Activating the item itself, rather than calling giveUp, checks that the button is wired to
    // the give-up handling. With the state finished, that marks racers and makes no menu.
    dynamic_cast<engine::MenuItem*>(close->getChildren()[0])->activate();
    EXPECT_EQ(flow.disconnectMarks, 1);
    EXPECT_EQ(menusMade, 0);
}

TEST_F(PauseMenuTest, TouchToStartHoldsTheRaceUntilTheFirstTouch)
{
    hud->createTouchToStartMenu();
    EXPECT_TRUE(flow.paused);
    engine::Menu* menu = hud->getTouchToStartMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(hud->getPopLabel()->getString(), "TOUCH TO START!");
    EXPECT_FLOAT_EQ(hud->getPopLabel()->getScale(), 1);
    ASSERT_EQ(menu->getChildren().size(), 1u);
    // The single item is blown up 50 times so that a touch far from the centre, such as (400,
    // 250), still lands on it.
    EXPECT_FLOAT_EQ(menu->getChildren()[0]->getScale(), 50);

    rig.tap(engine::Point(400, 250));
    rig.step();
    EXPECT_FALSE(flow.paused);
    EXPECT_EQ(flow.vehicleStarts, 1);
    EXPECT_EQ(hud->getTouchToStartMenu(), nullptr);
    EXPECT_FLOAT_EQ(hud->getPopLabel()->getScale(), 0);
    EXPECT_EQ(played("snd-tap-button.wav"), 0);

    // The menu is gone by now, so a second touch must not start the vehicle again.
    rig.tap(engine::Point(400, 250));
    rig.step();
    EXPECT_EQ(flow.vehicleStarts, 1);
}

TEST_F(PauseMenuTest, TouchToStartScalesToTheLargestLayoutFactor)
{
    app->setRetinaScale(2);
    app->setTabletRatio(engine::Point(2.13f, 2.4f));
    hud->createTouchToStartMenu();
    ASSERT_NE(hud->getTouchToStartMenu(), nullptr);
    // Of the retina scale 2 and the ratios 2.13 and 2.4 the largest wins, giving 50 * 2.4 = 120.
    EXPECT_FLOAT_EQ(hud->getTouchToStartMenu()->getChildren()[0]->getScale(), 50 * 2.4f);
}

}  // namespace
}  // namespace hud2_test
