#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/hud/RaceFlow.h"
#include "Classes/hud/RaceOverlayHost.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/live/LivePlayer.h"
#include "engine/RecordingAudioBackend.h"
#include "tests/support/EngineTestRig.h"

namespace hud2_test {

// The race as the overlay's counters and buttons see it.
class StillRace : public RaceOverlayHost {
public:
    // The answers are constants and the setters drop their argument, so a test that needs a
    // different race state sets it in RecordingRaceFlow instead.
    int getLevelNumber() const override { return 1; }
    float getVehicleX() const override { return 0; }
    float getElapsedTime() const override { return 0; }
    void setVehicleJoystick(JoystickTouch*) override {}
    bool fireStingers() override { return true; }
    bool fireSuper() override { return true; }
    int getLocalStandingsPlace() const override { return 1; }
    bool getLocalGotNuke() const override { return false; }
    void setLocalGotNuke(bool) override {}
    bool isRacerAheadOfMe() const override { return false; }
};

// The race and live play as the overlay drives them, counting every request.
class RecordingRaceFlow : public RaceFlow {
public:
    bool isRaceReady() const override { return ready; }
    // Counts the request and also changes the flag: tests use the count to see that a call was
    // made and the flag to see how the race ended up.
    void pauseRace() override
    {
        ++pauses;
        paused = true;
    }
    void unpauseRace() override
    {
        ++unpauses;
        paused = false;
    }
    void startVehicle() override { ++vehicleStarts; }
    void stopVehicleSounds() override { ++soundStops; }
    float getGoalDistance() const override { return goal; }
    GameState getRaceState() const override { return state; }
    void giveUpRace() override
    {
        ++giveUps;
        // The state moves on as part of the request, so a later getRaceState already reports the
        // race as given up.
        state = GameStateGaveUp;
    }
    void leaveGameChannel() override { ++channelLeaves; }
    void markUnfinishedRacersDisconnected() override { ++disconnectMarks; }
    const std::vector<LivePlayer*>& getRacers() const override { return racers; }
    int getMyLiveID() const override { return myLiveID; }
    // Returns the first racer with the local ID, or null when the test has added none, so an
    // overlay built without racers sees no local racer.
    LivePlayer* getMyRacer() const override
    {
        for (LivePlayer* racer : racers) {
            if (racer->getLiveID() == myLiveID) {
                return racer;
            }
        }
        return nullptr;
    }

    // The public fields are the test's controls; assigning a fresh object resets them all together
    // with the counters.
    bool ready = true;
    bool paused = false;
    float goal = 100;
    GameState state = GameStateRacing;
    int myLiveID = 1;
    std::vector<LivePlayer*> racers;
    int pauses = 0;
    int unpauses = 0;
    int vehicleStarts = 0;
    int soundStops = 0;
    int giveUps = 0;
    int channelLeaves = 0;
    int disconnectMarks = 0;
};

// An overlay on a running scene with a recording race flow and racers the test adds.
class RaceFlowFixture : public ::testing::Test {
protected:
    RaceFlowFixture();
    ~RaceFlowFixture() override;

    // Can be called again within a test: scene and hud then point to the newly shown pair.
    VornHUD* buildHud();
    LivePlayer* addRacer(int liveID, const std::string& name, int driver);
    std::vector<engine::RecordingAudioBackend::Event> effects(const std::string& name) const;
    int played(const std::string& name) const { return static_cast<int>(effects(name).size()); }
    std::vector<std::string> musicPlayed() const;

    // Declared first, so it is built before the application and destroyed after the other members.
    testing_support::EngineTestRig rig;
    // Filled in the constructor body, after the resource root has been redirected.
    std::unique_ptr<GameApplication> app;
    StillRace race;
    RecordingRaceFlow flow;
    std::vector<std::unique_ptr<LivePlayer>> ownedRacers;
    // Plain pointers to the latest scene and overlay, null until buildHud runs.
    engine::Scene* scene = nullptr;
    VornHUD* hud = nullptr;
    std::string previousRoot;
};

}  // namespace hud2_test
