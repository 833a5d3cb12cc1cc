#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/hud/RaceOverlayHost.h"
#include "Classes/hud/VornHUD.h"
#include "tests/support/EngineTestRig.h"

namespace engine {
class Scene;
}

namespace hud_test {

// The race as the overlay sees it, with answers a test sets.
class FakeRace : public RaceOverlayHost {
public:
    int getLevelNumber() const override { return level; }
    float getVehicleX() const override { return vehicleX; }
    float getElapsedTime() const override { return elapsed; }
    void setVehicleJoystick(JoystickTouch* given) override { joystick = given; }
    bool fireStingers() override
    {
        ++stingerVolleys;
        return true;
    }
    bool fireSuper() override
    {
        ++superRequests;
        return superAccepted;
    }
    int getLocalStandingsPlace() const override { return place; }
    bool getLocalGotNuke() const override { return gotNuke; }
    void setLocalGotNuke(bool got) override { gotNuke = got; }
    bool isRacerAheadOfMe() const override { return racerAhead; }

    int level = 1;
    float vehicleX = 0;
    float elapsed = 0;
    JoystickTouch* joystick = nullptr;
    int stingerVolleys = 0;
    int superRequests = 0;
    bool superAccepted = true;
    int place = 1;
    bool gotNuke = false;
    bool racerAhead = true;
};

// An application with the given balances and a race overlay on a running scene.
class HudFixture : public ::testing::Test {
protected:
    explicit HudFixture(engine::Size design = engine::Size(480, 320));
    ~HudFixture() override;

    // Sets the application's layout values (phone: ratio 1, scale 1).
    void useLayout(const engine::Point& ratio, float scale);
    VornHUD* buildHud();
    // How many sounds of this name were played.
    int played(const std::string& name) const;

    testing_support::EngineTestRig rig;
    std::unique_ptr<GameApplication> app;
    FakeRace race;
    engine::Scene* scene = nullptr;
    VornHUD* hud = nullptr;
    std::string previousRoot;
};

}  // namespace hud_test
