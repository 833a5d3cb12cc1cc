/*
 * Runs the process-wide live manager against a desktop host with an in-process bus, so requests
 * travel through the host and come back by its callbacks. The fixture connects these parts, tests
 * move time on with frames(), and results are read from the log, the game state or the lobby. The
 * manager outlives each test, so the fixture must also undo what a test left in it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/app/GameHostCallbacks.h"
#include "Classes/game/VornGame.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/VornLiveManager.h"
#include "engine/Log.h"
#include "host/DesktopHostPlatform.h"
#include "host/HostPlatform.h"
#include "host/LocalLiveBus.h"

namespace {

// The game's own live manager behind the facade, the game's host callbacks
// and the desktop host with the in-process bus.
class SharedManagerWiring : public ::testing::Test {
protected:
    SharedManagerWiring() : platform(std::make_unique<host::LocalLiveBus>(), "uuid-desk") {
        engine::setLogSink([this](const std::string&, const std::string& line) { logLines.push_back(line); });
        platform.setCallbacks(GameHostCallbacks::shared());
        host::HostPlatform::install(&platform);
        VornGame::install();
        app.setMyFacebookName("Ann");
        app.setMyFacebookID("100200300400");
        app.setRanking(2500);
    }

    ~SharedManagerWiring() override {
        // Channels are left while the host is still installed. The host pointer is then cleared
        // before the platform member is destroyed.
        VornLiveManager* live = VornLiveManager::sharedManager();
        live->setLoadingScreenNULL();
        live->leaveGameChannel();
        live->clearLivePlayers();
        live->leaveWorld();
        host::HostPlatform::install(nullptr);
        engine::setLogSink(nullptr);
    }

    void frames(int count) {
        // Sixty calls make one second of host time.
        for (int i = 0; i < count; ++i) platform.beginFrame(1.0 / 60.0);
    }

    bool logged(const std::string& text) const {
        for (const std::string& line : logLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    GameApplication app;
    host::DesktopHostPlatform platform;
    std::vector<std::string> logLines;
};

TEST_F(SharedManagerWiring, TheWorldJoinIsAnnouncedAndEchoed) {
    VornLiveManager::sharedManager()->joinWorld(false);
    // The confirmation and the echo of the player's own announcement arrive during these frames.
    frames(3);
    EXPECT_TRUE(VornLiveManager::sharedManager()->isInWorld());
    EXPECT_TRUE(logged("world chat Ann (2500, "));
}

TEST_F(SharedManagerWiring, ASearchWithTheFullBotShareGivesABotRace) {
    // A share of 1 leaves nothing to chance, and no frame has to run: the bot race is set up
    // within findNewGame.
    app.setBotGamePercentage(1.0f);
    LoadingLive* lobby = new LoadingLive();
    VornLiveManager::sharedManager()->findNewGame(lobby);
    EXPECT_TRUE(VornLiveManager::sharedManager()->isBotGame());
    EXPECT_EQ(VornLiveManager::sharedManager()->getMyUUID(), "uuid-desk");
    EXPECT_GE(lobby->getLevel(), 1);
    EXPECT_LE(lobby->getLevel(), 12);
    EXPECT_EQ(app.getMatchType(), GameApplication::kMatchTypeLive);
    EXPECT_EQ(app.getAvailableForRevenge(), 60);
    lobby->release();
}

TEST_F(SharedManagerWiring, APublicSearchDrawsInTheLobbyChannel) {
    LoadingLive* lobby = new LoadingLive();
    VornLiveManager::sharedManager()->findNewGame(lobby);
    // Six seconds, enough for the draw to be logged.
    frames(6 * 60);
    EXPECT_TRUE(logged("Go! ("));
    EXPECT_TRUE(logged("RANDOM TIME  MATCH"));
    VornLiveManager::sharedManager()->abortFindGame();
    // Four more seconds pass after the abort with the lobby still alive, so a timer left over from
    // the search would not meet a released screen.
    frames(4 * 60);
    lobby->release();
}

}  // namespace
