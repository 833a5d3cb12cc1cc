#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/SaveFolder.h"

class GameApplication;

// Runs the application against a fresh save folder: launches through the
// start-up entry, relaunches (stores re-read from disk) and captures the log.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The game installed as the hosts install it, nativeInit with this
    // window, then one frame.
    GameApplication* launch(int width = 800, int height = 480);
    // Drops the application and the stores, then launches again.
    GameApplication* relaunch(int width = 800, int height = 480);
    void shutDown();
    void stepFrame();

    bool logged(const std::string& line) const;
    int countLogged(const std::string& line) const;
    // Writes the three save generations with these plays, oldest first: a
    // previous save, a checkpoint, then the current save over the previous
    // one; shuts down afterwards.
    void writeSaveGenerations(int plays, int previousCoins, int currentCoins, int checkpointCoins);
    // The application with stores in the save folder but not launched.
    GameApplication* bareApplication();

    SaveFolder folder;
    std::vector<std::string> logLines;
};
