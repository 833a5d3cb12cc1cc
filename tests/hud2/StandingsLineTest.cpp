/*
 * Checks the standings line, where each racer's head sits at its share of the track, and the kill
 * feed that names racers. A test moves a racer through setLocalPlayerXPos, has the overlay update,
 * and reads the head sprite stored on the racer. The same update also sets the application's
 * revenge wait and colours racers who are out. SetUp fixes a 100 metre goal, which at 40 points a
 * metre makes a track of 4000 points.
 */
#include <gtest/gtest.h>

#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "tests/hud2/RaceFlowFixture.h"

namespace hud2_test {
namespace {

class StandingsLineTest : public RaceFlowFixture {
protected:
    void SetUp() override
    {
        // ID 1 matches the flow's default myLiveID, which makes this racer the local one.
        me = addRacer(1, "Me", 0);
        rival = addRacer(2, "Rival", 3);
        flow.goal = 100;
        ASSERT_NE(buildHud(), nullptr);
    }

    // Where a racer x points along the track is drawn (goal 100 m, 40 points a metre).
    float headXAt(LivePlayer* racer, float x)
    {
        racer->setLocalPlayerXPos(x);
        // The update covers the whole line and creates heads that do not exist yet, so the sprite
        // can be read right after it.
        hud->updateLeaderPositions();
        return racer->getLeaderHeadSprite()->getPositionX();
    }

    LivePlayer* me = nullptr;
    LivePlayer* rival = nullptr;
};

TEST_F(StandingsLineTest, BuildsTheLineAndOneHeadPerRacerOnce)
{
    hud->updateLeaderPositions();
    engine::Sprite* line = hud->getStandingsLine();
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->getPositionX(), 240);
    EXPECT_FLOAT_EQ(line->getPositionY(), 30);
    // The line leaves 100 points free on each side of the 480 wide layout. Its scale of 280 / 100
    // = 2.8 makes it run from x 100 to 380.
    EXPECT_FLOAT_EQ(line->getScaleX(), (480 - 200) / 100.0f);
    EXPECT_EQ(line->getZOrder(), -1);

    engine::Sprite* mine = me->getLeaderHeadSprite();
    engine::Sprite* theirs = rival->getLeaderHeadSprite();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    // Head frames count from 1 while driver skins count from 0, so driver 3 shows head4.png.
    EXPECT_TRUE(theirs->isFrameDisplayed(engine::SpriteFrameCache::shared()->spriteFrameByName("head4.png")));
    // The local head is drawn above the others and is the only one here with an arrow as child.
    EXPECT_EQ(mine->getZOrder(), 10);
    EXPECT_EQ(theirs->getZOrder(), 0);
    ASSERT_EQ(mine->getChildren().size(), 1u);
    EXPECT_TRUE(theirs->getChildren().empty());
    const engine::Node* arrow = mine->getChildren()[0];
    EXPECT_FLOAT_EQ(arrow->getScaleX(), 0.3f);
    EXPECT_FLOAT_EQ(arrow->getScaleY(), 0.5f);

    hud->updateLeaderPositions();
    // A second update must reuse the sprite instead of stacking another head on the line.
    EXPECT_EQ(me->getLeaderHeadSprite(), mine);
}

TEST_F(StandingsLineTest, HeadsStandAtTheirShareOfTheTrack)
{
    struct Case {
        float x;
        float expectedX;
    };
    // The position is 100 + 280 * x / 4000, so 2000 gives 240. It is not clamped at the goal: 6000
    // is 1.5 track lengths and lands at 520, beyond the line's end.
    const Case cases[] = {{0, 100}, {2000, 240}, {4000, 380}, {6000, 520}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(headXAt(rival, c.x), c.expectedX) << c.x;
        EXPECT_FLOAT_EQ(rival->getLeaderHeadSprite()->getPositionY(), 30);
    }
}

TEST_F(StandingsLineTest, RevengeWaitFollowsTheLocalRacerButNeverDropsBelowFive)
{
    struct Case {
        float x;
        int wait;
    };
    // The wait is 60 seconds times the share of the track still ahead, but at least 5. At 2000
    // that gives 30; at 3800 it would be 3 and is raised to 5, as is the negative result at 8000.
    const Case cases[] = {{0, 60}, {2000, 30}, {3800, 5}, {4000, 5}, {8000, 5}};
    for (const Case& c : cases) {
        headXAt(me, c.x);
        EXPECT_EQ(app->getAvailableForRevenge(), c.wait) << c.x;
    }
    me->setLocalPlayerXPos(2000);
    // Moving the rival to the start must leave the wait at 30, since only the local racer's
    // position counts.
    headXAt(rival, 0);
    EXPECT_EQ(app->getAvailableForRevenge(), 30);
}

TEST_F(StandingsLineTest, RacersOutOfTheRaceTurnRedForSeasonedPlayers)
{
    struct Case {
        int plays;
        float finish;
        bool red;
    };
    // Red needs both more than 100 plays and a finish time of 999 or above: 100 plays are not
    // enough, and a normal time of 60 stays plain even with 500.
    const Case cases[] = {{101, 999, true}, {101, 1001, true}, {100, 999, false}, {500, 60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plays);
        // No head exists in the first round. Later rounds reset the colour and opacity, so red
        // from an earlier row cannot pass for this one's result.
        engine::Sprite* head = rival->getLeaderHeadSprite();
        if (head) {
            head->setColor(engine::Color3B(255, 255, 255));
            head->setOpacity(255);
        }
        app->setPlays(c.plays);
        rival->setFinishTime(c.finish);
        hud->updateLeaderPositions();
        head = rival->getLeaderHeadSprite();
        EXPECT_EQ(head->getColor().g == 15 && head->getOpacity() == 100, c.red);
    }
}

TEST_F(StandingsLineTest, OnlyHeadsOfThisOverlayMove)
{
    hud->updateLeaderPositions();
    // This sprite was never added to the overlay. Were it moved like the others, x 2000 would put
    // it at 240 instead of 7.
    engine::Sprite* stale = engine::Sprite::create();
    stale->setPosition(engine::Point(7, 7));
    LivePlayer* late = addRacer(3, "Late", 1);
    late->setLeaderHeadSprite(stale);
    late->setLocalPlayerXPos(2000);
    hud->updateLeaderPositions();
    EXPECT_FLOAT_EQ(stale->getPositionX(), 7);
}

TEST_F(StandingsLineTest, ATrackWithoutLengthLeavesHeadsAtTheStart)
{
    // With no length there is no share to compute, so the head must stay at the line's start
    // instead of taking a position from a division by zero.
    flow.goal = 0;
    EXPECT_FLOAT_EQ(headXAt(rival, 2000), 100);
}

TEST_F(StandingsLineTest, TheCountdownRefreshesTheLineEverySecond)
{
    rival->setLocalPlayerXPos(2000);
    hud->liveGameStart(1);
    // The first steps already refresh the line; the 1.1 seconds further down cross the next
    // one-second refresh, which picks up the new position without a direct update call.
    rig.step(2);
    EXPECT_FLOAT_EQ(rival->getLeaderHeadSprite()->getPositionX(), 240);
    rival->setLocalPlayerXPos(4000);
    rig.stepSeconds(1.1f);
    EXPECT_FLOAT_EQ(rival->getLeaderHeadSprite()->getPositionX(), 380);
}

TEST_F(StandingsLineTest, KillFeedNamesRacersAndTakesAMissingOneForTheLocalPlayer)
{
    struct Case {
        LivePlayer* attacker;
        LivePlayer* victim;
        int code;
        std::string line;
    };
    // A null attacker reads as the local player. A null victim does so for the missile, but stays
    // blank for the nuke and the stingers.
    const Case cases[] = {
        {rival, nullptr, VornHUD::kWeaponMissile, "Rival      Me"},
        {nullptr, rival, VornHUD::kWeaponMine, "Me      Rival"},
        {nullptr, nullptr, VornHUD::kWeaponNuke, "Me      "},
        {rival, nullptr, VornHUD::kWeaponStingers, "Rival       "},
    };
    for (const Case& c : cases) {
        hud->updateKill(c.attacker, c.victim, c.code);
        EXPECT_EQ(hud->getKillRow(0)->getString(), c.line) << c.code;
    }
    // New kills enter at row 0 and push the older ones down, so after four kills row 1 holds the
    // third, the nuke line. Only three rows are kept, so the first kill has dropped out.
    EXPECT_EQ(hud->getKillRow(1)->getString(), "Me      ");
    EXPECT_EQ(hud->getKillRowsInUse(), 3u);
    EXPECT_FALSE(hud->getKillRow(3)->isVisible());

    hud->updateKill(rival, nullptr, VornHUD::kWeaponBubbleShield);
    EXPECT_EQ(hud->getKillRow(0)->getString(), "Rival       ");
}

}  // namespace
}  // namespace hud2_test
