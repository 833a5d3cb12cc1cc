#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/DesktopHostPlatform.h"
#include "tests/support/EngineTestRig.h"
#include "tests/support/TempFolder.h"

class GameApplication;
class VornLiveManager;
class WinnersVorn;

// The desktop host recording the calls the results screen makes.
class ResultsHost : public host::DesktopHostPlatform {
public:
    ResultsHost();
    void reportScore(int score, int board) override;
    void share(const std::string& text) override;
    void livePublish(const std::string& message, const std::string& channel) override;
    std::vector<std::string> calls;
};

// The results screen over the generated content, with the game's live
// manager holding a room of racers and an application object in a fresh
// save folder.
class ResultsFixture : public ::testing::Test {
protected:
    static constexpr int kMyLiveID = 1;
    static constexpr const char* kChannel = "race-7";

    void SetUp() override;
    void TearDown() override;

    GameApplication& app() const;
    VornLiveManager& live() const;
    // A racer joins the room with this finish time (the own one under kMyLiveID).
    void racer(int liveID, const std::string& name, float finishTime);
    // Racers "P2".."P4" beside the local player, who finishes at myPlace.
    void roomWithMyPlace(int myPlace, int racers = 4);
    WinnersVorn* showResults();
    int callsStartingWith(const std::string& prefix) const;

    // The window and design size SetUp opens the rig at; layout tests set it first.
    engine::Size designSize{480, 320};
    testing_support::TempFolder folder;
    std::unique_ptr<testing_support::EngineTestRig> rig;
    ResultsHost platform;
};
