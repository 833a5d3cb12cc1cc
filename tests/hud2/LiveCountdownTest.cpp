/*
 * Exercises the start of a live race: the countdown, the forced start that can replace a missing
 * start message, and the early start. All these paths run on timers in the overlay, and the
 * countdown and early start end in the same GO, which sets the game started flag, starts the
 * vehicle and sounds the horn. That flag guards against a second GO, so tests that count again
 * clear it first. The flow object plays the race scene, offering ready and paused and counting
 * vehicle starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/LabelBMFont.h"
#include "tests/hud2/RaceFlowFixture.h"

namespace hud2_test {
namespace {

class LiveCountdownTest : public RaceFlowFixture {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use hud without
    // checking it.
    void SetUp() override { ASSERT_NE(buildHud(), nullptr); }

    std::string centre() const { return hud->getCenterLabel()->getString(); }
    int taps() const { return played("snd-tap-button.wav"); }
};

// The fraction is waited out first with nothing shown. For 5.3 that is 0.3 seconds, then 5 to 1
// with one tap each, then GO; for 0.6 no number appears at all.
TEST_F(LiveCountdownTest, CountsTheWholeSecondsAfterTheFractionThenSaysGo)
{
    struct Case {
        double t;
        int shownNumbers;
    };
    const Case cases[] = {{5.3, 5}, {2.0, 2}, {0.6, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        // After GO, liveGameStart does nothing, so each further case has to clear the flag.
        hud->setGameStarted(false);
        // Sounds and starts add up over the whole test, so each case compares against the counts
        // before it.
        const int tapsBefore = taps();
        const int hornsBefore = played("airhorn.wav");
        const int startsBefore = flow.vehicleStarts;
        hud->liveGameStart(c.t);
        rig.stepSeconds(static_cast<float>(c.t) - 0.1f);
        EXPECT_FALSE(hud->getGameStarted());
        EXPECT_EQ(taps() - tapsBefore, c.shownNumbers);
        if (c.shownNumbers > 0) {
            EXPECT_EQ(centre(), "1");
        }
        // Each link of the chain may start a frame late.
        rig.stepSeconds(0.3f);
        EXPECT_TRUE(hud->getGameStarted());
        EXPECT_EQ(centre(), "GO!");
        EXPECT_EQ(taps() - tapsBefore, c.shownNumbers);
        EXPECT_EQ(played("airhorn.wav") - hornsBefore, 1);
        EXPECT_EQ(flow.vehicleStarts - startsBefore, 1);
    }
}

// At 60 frames a second each second of the count takes 61 frames: the first
// frame of each one-second wait counts no time, and no more is lost.
TEST_F(LiveCountdownTest, EachSecondOfTheCountTakesSixtyOneFrames)
{
    hud->liveGameStart(3);
    std::vector<std::pair<std::string, int>> shown;
    // Stops at GO, with 300 frames as a limit so that a stuck countdown fails instead of looping
    // forever.
    for (int frame = 1; frame <= 300 && !hud->getGameStarted(); ++frame) {
        rig.step();
        // Notes a text only when it changes, giving the first frame of each. From 1 the steps of
        // 61 lead to 62, 123 and 184.
        if (shown.empty() || shown.back().first != centre()) {
            shown.emplace_back(centre(), frame);
        }
    }
    const std::vector<std::pair<std::string, int>> expected = {{"3", 1}, {"2", 62}, {"1", 123}, {"GO!", 184}};
    EXPECT_EQ(shown, expected);
}

TEST_F(LiveCountdownTest, EachSecondShowsItsNumberWithTheTapSound)
{
    hud->liveGameStart(3.5);
    // Still inside the half-second fraction. Each pass below looks 0.1 second after a number is
    // due, which leaves room for the extra frame per second.
    rig.stepSeconds(0.4f);
    EXPECT_EQ(taps(), 0);
    const char* expected[] = {"3", "2", "1"};
    for (const char* number : expected) {
        rig.stepSeconds(0.2f);
        EXPECT_EQ(centre(), number);
        rig.stepSeconds(0.8f);
    }
    const auto tapsPlayed = effects("snd-tap-button.wav");
    // Stops the test before the indexing below if a tap is missing.
    ASSERT_EQ(tapsPlayed.size(), 3u);
    EXPECT_FLOAT_EQ(tapsPlayed[0].pitch, 0.75f);
    EXPECT_FLOAT_EQ(tapsPlayed[0].gain, 0.5f);
    rig.stepSeconds(0.2f);
    EXPECT_TRUE(hud->getGameStarted());
}

TEST_F(LiveCountdownTest, GoReleasesTheRaceWithHornAndMusic)
{
    // Holding the race beforehand proves that GO itself releases it.
    flow.paused = true;
    hud->liveGameStart(1);
    rig.stepSeconds(1.1f);
    EXPECT_FALSE(flow.paused);
    EXPECT_EQ(flow.vehicleStarts, 1);
    const auto horns = effects("airhorn.wav");
    ASSERT_EQ(horns.size(), 1u);
    EXPECT_FLOAT_EQ(horns[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(horns[0].gain, 0.35f);
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{"bluegrass1.mp3 looped"});
    EXPECT_TRUE(rig.logged("Start reg!"));
}

// The play is counted when the message arrives, before any frame is stepped. A message after GO
// neither counts a play nor restarts the numbers or the horn.
TEST_F(LiveCountdownTest, CountsAPlayOnlyBeforeGo)
{
    app->setPlays(7);
    app->setSessionPlays(2);
    hud->liveGameStart(0.5);
    EXPECT_EQ(app->getPlays(), 8);
    EXPECT_EQ(app->getSessionPlays(), 3);
    rig.stepSeconds(0.6f);
    ASSERT_TRUE(hud->getGameStarted());

    hud->liveGameStart(3);
    rig.stepSeconds(1.5f);
    EXPECT_EQ(app->getPlays(), 8);
    EXPECT_EQ(taps(), 0);
    EXPECT_EQ(played("airhorn.wav"), 1);
}

// One tap comes before the second message and two after it, which makes three. If the first count
// kept running, GO would come 1.5 seconds after the second message and fail the check at 2.4.
TEST_F(LiveCountdownTest, ARepeatedStartMessageRestartsTheCountInsteadOfDoublingIt)
{
    hud->liveGameStart(2.5);
    rig.stepSeconds(1);
    hud->liveGameStart(2.5);
    rig.stepSeconds(2.4f);
    EXPECT_FALSE(hud->getGameStarted());
    rig.stepSeconds(0.2f);
    EXPECT_TRUE(hud->getGameStarted());
    EXPECT_EQ(taps(), 3);
    EXPECT_EQ(played("airhorn.wav"), 1);
}

// Not-a-number, negative and infinite times lead to GO within two frames, so infinity isn't
// treated as a very long count. A huge finite time is cut to kMaxCountdown instead.
TEST_F(LiveCountdownTest, BrokenCountdownsAreHeldToASaneRange)
{
    struct Case {
        double t;
        bool goAtOnce;
    };
    const Case cases[] = {{std::numeric_limits<double>::quiet_NaN(), true},
                          {-3, true},
                          {std::numeric_limits<double>::infinity(), true},
                          {1e12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        hud->setGameStarted(false);
        hud->liveGameStart(c.t);
        rig.step(2);
        EXPECT_EQ(hud->getGameStarted(), c.goAtOnce);
        if (!c.goAtOnce) {
            // One less than the maximum because the stored count is already lowered for the next
            // second while the label still shows 60.
            EXPECT_FLOAT_EQ(hud->getCountdown(), VornHUD::kMaxCountdown - 1);
            EXPECT_EQ(centre(), "60");
        }
    }
}

TEST_F(LiveCountdownTest, TheStartMessageCancelsTheForcedStart)
{
    int forced = 0;
    hud->scheduleForcedStart(0.5f, [&forced] { ++forced; });
    hud->liveGameStart(3);
    rig.stepSeconds(1);
    EXPECT_EQ(forced, 0);

    // The cancelling happens once, at the message. A forced start scheduled while the count is
    // running still fires.
    hud->scheduleForcedStart(0.5f, [&forced] { ++forced; });
    rig.stepSeconds(0.6f);
    EXPECT_EQ(forced, 1);
}

// The overlay is a sibling of the race layer: holding the race does not hold it.
TEST_F(LiveCountdownTest, TheForcedStartRunsWhileTheRaceIsHeld)
{
    int forced = 0;
    hud->createTouchToStartMenu();
    // Confirms that the menu really holds the race, since otherwise the test would prove nothing.
    ASSERT_TRUE(flow.paused);
    hud->scheduleForcedStart(0.5f, [&forced] { ++forced; });
    rig.stepSeconds(0.6f);
    EXPECT_EQ(forced, 1);
}

// With the scene not ready, the call tries again two seconds later. A second call while waiting
// must not add another retry, hence one start and one horn.
TEST_F(LiveCountdownTest, EarlyStartWaitsForTheRaceSceneEveryTwoSeconds)
{
    flow.ready = false;
    hud->earlyStart();
    hud->earlyStart();
    rig.stepSeconds(1.9f);
    EXPECT_FALSE(hud->getGameStarted());
    flow.ready = true;
    rig.stepSeconds(0.2f);
    EXPECT_TRUE(hud->getGameStarted());
    EXPECT_EQ(centre(), "GO!");
    EXPECT_EQ(flow.vehicleStarts, 1);
    EXPECT_EQ(played("airhorn.wav"), 1);
    EXPECT_TRUE(rig.logged("Early Start!"));
}

// When the race scene is ready, GO happens inside the call, without a frame. The five seconds
// afterwards outlast the rest of the 4.5 second count, so a leftover timer would show up as
// another tap or horn.
TEST_F(LiveCountdownTest, EarlyStartEndsARunningCountdownAndComesOnlyOnce)
{
    hud->liveGameStart(4.5);
    rig.stepSeconds(0.6f);
    ASSERT_EQ(taps(), 1);
    hud->earlyStart();
    EXPECT_TRUE(hud->getGameStarted());
    hud->earlyStart();
    rig.stepSeconds(5);
    EXPECT_EQ(taps(), 1);
    EXPECT_EQ(played("airhorn.wav"), 1);
    EXPECT_EQ(flow.vehicleStarts, 1);
}

// The countdown reaches GO at 0.5 seconds although the scene isn't ready, so it doesn't wait as
// earlyStart does. The retry due at two seconds then finds the game started and does nothing.
TEST_F(LiveCountdownTest, EarlyStartRetriesUntilReadyThenFindsTheCountdownDone)
{
    flow.ready = false;
    hud->earlyStart();
    hud->liveGameStart(0.5);
    rig.stepSeconds(0.6f);
    ASSERT_TRUE(hud->getGameStarted());
    flow.ready = true;
    rig.stepSeconds(2);
    EXPECT_EQ(played("airhorn.wav"), 1);
    EXPECT_EQ(flow.vehicleStarts, 1);
}

}  // namespace
}  // namespace hud2_test
