#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "Classes/level/SVGParserDelegate.h"
#include "Classes/race/VornAutopilot.h"
#include "Classes/race/VornCarBodies.h"
#include "Classes/race/VornDriveRules.h"

// A generated track read into a physics world with the game's car on it,
// driven frame by frame by the autopilot through the game's driving rules.
// The world objects that steer a drive are made as the race makes them: the
// ground, plank bridges (planks are not ground), sensors of boosts, pickups
// and the finish line (the boosts push), decorations without fixtures.
class TrackRun : public SVGParserDelegate {
public:
    struct Result {
        bool loaded = false;
        bool finished = false;
        float seconds = 0;
        float reachedX = 0;
        float goalX = 0;
        int lifts = 0;
    };

    static constexpr float kFrame = 1.0f / 60;

    // The level's track from the content folder.
    bool load(const std::string& svgPath, unsigned level);
    // Drives until the finish line or the time limit.
    Result drive(float maxSeconds);
    // One frame: the vehicle's rules, then the world step.
    void frame();

    void physicsCallbackWithBody(b2Body* body, const std::string& gameData) override;

    b2World& world() { return world_; }
    const VornCarBodies& car() const { return car_; }
    bool touchesGoal() const;

private:
    bool wheelOnGround(const b2Body* wheel) const;
    bool isCarPart(const b2Body* body) const;
    void turnIntoSensor(b2Body* body);
    void pushByBoosts();

    b2World world_{b2Vec2(0, -10)};
    b2Body* start_ = nullptr;
    b2Body* goal_ = nullptr;
    std::vector<std::pair<b2Body*, float>> boosts_;  // body and its rotation in degrees
    std::set<const b2Body*> nodeBodies_;               // bodies that carry a node in the race
    VornCarBodies car_;
    std::unique_ptr<VornDriveRules> rules_;
    VornAutopilot autopilot_;
    float elapsed_ = 0;
    int lifts_ = 0;
};
