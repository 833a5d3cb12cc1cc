#pragma once

#include "Classes/race/VornAutopilot.h"
#include "engine/Node.h"

class GameNode;
class HeroVorn;

// Plays the race that is registered on the application with the autopilot:
// it starts a car nothing else starts (a race with neither a countdown nor a
// touch to start), holds the fire
// button while a weapon is held and tilts in the air. It runs every frame
// before the car reads its controls, and does nothing without a race.
class VornAutopilotDriver : public engine::Node {
public:
    static constexpr int kUpdatePriority = -20;
    // Such a car is started after this many seconds of racing.
    static constexpr float kStartDelay = 0.5f;

    static VornAutopilotDriver* driver();
    // One driver for the whole run, updated every frame outside any scene
    // (screens come and go); uninstall drops it.
    static VornAutopilotDriver* install();
    static void uninstall();
    static VornAutopilotDriver* installed();
    bool init() override;
    void update(float dt) override;

    // The race the driver plays now (null when none is registered).
    static GameNode* currentRace();
    // A race the driver played has finished or was given up.
    bool hasRaceEnded() const { return raceEnded_; }

private:
    void drive(GameNode* race, HeroVorn* hero, float dt);

    VornAutopilot policy_;
    GameNode* race_ = nullptr;
    float racingTime_ = 0;
    bool raceEnded_ = false;
};
