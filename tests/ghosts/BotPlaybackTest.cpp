/*
 * Feeds recorded runs to bot racers and checks which lines come out at each tick. A run is text
 * with one position message per line; playback hands lines to a callback, which tick() gathers
 * into a vector. Whether a bot advances depends on state kept in its LivePlayer and ghost body, so
 * the tests change those between ticks.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/live/LivePlayer.h"
#include "Classes/race/BotPlayback.h"
#include "engine/FileUtils.h"
#include "tests/ghosts/GhostRoom.h"

namespace {

// A bot race: this client is racer 2, racers 3 and 4 are bots with ghosts at x 0.
class BotRuns : public GhostRoom {
protected:
    BotRuns() : world(b2Vec2(0, 0)) {
        join(2);
        // The default definition gives a static body at the origin, so a ghost moves only when a
        // test places it.
        b2BodyDef def;
        for (int id : {3, 4}) {
            LivePlayer* bot = join(id);
            bot->setMyBot(true);
            bot->setGhostBody(world.CreateBody(&def));
        }
    }
    ~BotRuns() override {
        // The players belong to the base fixture and outlive the world, which frees its bodies
        // when destroyed. Without this they would keep dangling pointers.
        for (LivePlayer* p : manager.getLivePlayers()) p->setGhostBody(nullptr);
    }

    // Runs one tick and answers what reached the ghosts.
    std::vector<std::string> tick() {
        std::vector<std::string> delivered;
        playback.tick(manager.getLivePlayers(), [&](const std::string& line) { delivered.push_back(line); });
        return delivered;
    }
    LivePlayer* bot(int id) { return manager.getPlayerWithID(id); }

    b2World world;
    BotPlayback playback;
};

const char* kRun = "p,1.00,1,0,0,1,16.50,0,0\n"
                   "p,2.00,1,0,0,1,16.50,0,0\n"
                   "p,3.00,1,0,0,1,16.50,0,0\r\n"
                   "p,4.00,1,0,0,1,16.50,0,0\n"
                   "p,5.00,1,0,0,1,16.50,0,0\n";

TEST_F(BotRuns, EachTickTakesTwoLinesAndSendsTheSecondWithTheBotsID) {
    playback.addRun(3, kRun);
    EXPECT_EQ(tick(), (std::vector<std::string>{"p,2.00,1,0,0,1,16.50,0,0,3"}));
    EXPECT_EQ(tick(), (std::vector<std::string>{"p,4.00,1,0,0,1,16.50,0,0,3"}));
}

TEST_F(BotRuns, TheEndOfARunStopsItsPlaybackButTheRaceStaysABotRace) {
    playback.addRun(3, kRun);
    tick();
    tick();
    EXPECT_EQ(tick(), (std::vector<std::string>{"p,5.00,1,0,0,1,16.50,0,0,3"})) << "the unpaired last line";
    EXPECT_FALSE(playback.isPlaying(3));
    EXPECT_TRUE(bot(3)->getMyBot());
    EXPECT_TRUE(manager.isBotGame());
    EXPECT_TRUE(tick().empty());
    playback.addRun(4, "p,1.00,1,0,0,1,16.50,0,0\np,2.00,1,0,0,1,16.50,0,0\n");
    EXPECT_EQ(tick().size(), 1u);
    EXPECT_TRUE(tick().empty()) << "an even run ends with its pair";
    EXPECT_FALSE(playback.isPlaying(4));
}

TEST_F(BotRuns, ABotFarAheadOfItsGhostWaitsUntilTheGhostClosesUp) {
    playback.addRun(3, kRun);
    // The reported position is 25 ahead of the ghost at 0, and playback waits. With the ghost
    // moved to 5 the gap is 20 and it goes on.
    bot(3)->setLastPos(engine::Point{25, 1});
    EXPECT_TRUE(tick().empty());
    bot(3)->getGhostBody()->SetTransform(b2Vec2(5, 1), 0);
    EXPECT_EQ(tick().size(), 1u);
}

TEST_F(BotRuns, AKnockedOutBotSkipsTicksUntilItsImmunityRunsOut) {
    playback.addRun(3, kRun);
    bot(3)->setVornEngineKilled(true);
    EXPECT_TRUE(tick().empty());
    // The knocked out tick sets the full delay, and counting down starts once the engine runs
    // again.
    EXPECT_EQ(bot(3)->getVornKillDelay(), BotPlayback::kKnockoutTicks);
    bot(3)->setVornEngineKilled(false);
    bot(3)->setIsInvincible(true);
    for (int i = 0; i < BotPlayback::kKnockoutTicks; ++i) EXPECT_TRUE(tick().empty());
    EXPECT_EQ(bot(3)->getVornKillDelay(), 0);
    EXPECT_EQ(tick(), (std::vector<std::string>{"p,2.00,1,0,0,1,16.50,0,0,3"}));
}

TEST_F(BotRuns, RunsAreNamedByLevelAndBotNumberAndAMissingOneIsEmpty) {
    EXPECT_EQ(BotPlayback::runName(12, 3), "bot12-3.txt");
    engine::FileUtils::shared()->setNameResolver([](const std::string&) { return std::string("/no/such/run.txt"); });
    // Nothing loads, yet hasRuns() is true afterwards: the bots hold empty runs, which end at the
    // next tick.
    EXPECT_EQ(playback.load(manager.getLivePlayers(), 1), 0);
    // The file helper is shared by the whole process, so the resolver must be cleared for later
    // tests.
    engine::FileUtils::shared()->setNameResolver(nullptr);
    EXPECT_TRUE(playback.hasRuns());
    EXPECT_TRUE(tick().empty());
    EXPECT_FALSE(playback.isPlaying(3));
    EXPECT_FALSE(playback.isPlaying(4));
}

TEST_F(BotRuns, TheRecordedRunsOfEveryLevelLoadForAllThreeBots) {
    engine::FileUtils::shared()->setResourceRoot(VORN_ASSET_DIR);
    // The fixture has bots 3 and 4 only; racer 1 makes the third.
    join(1)->setMyBot(true);
    for (int level = 1; level <= 12; ++level) {
        BotPlayback runs;
        EXPECT_EQ(runs.load(manager.getLivePlayers(), level), 3) << "level " << level;
    }
}

}  // namespace
