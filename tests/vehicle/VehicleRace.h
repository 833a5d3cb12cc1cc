#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/race/GameNode.h"
#include "tests/support/EngineTestRig.h"
#include "tests/support/TempFolder.h"

class HeroVorn;

// A race over a drawing written for the test, with the game's own object
// registry: flat ground 4 m high from x = 4 m to 200 m and the start at 18 m.
class DrawnRace : public GameNode {
public:
    static engine::Scene* scene(const std::string& svgPath, unsigned level, DrawnRace** out);

    std::string SVGFileName() override { return svgPath_; }
    void initGraphics() override;

private:
    DrawnRace(const std::string& svgPath, unsigned level) : svgPath_(svgPath), level_(level) {}

    std::string svgPath_;
    unsigned level_;
};

class VehicleRaceTest : public ::testing::Test {
protected:
    void SetUp() override;

    // The drawing with extra shapes (drawing units, y down, 40 a metre).
    static std::string drawing(const std::string& extraShapes);
    // Starts a race over the drawing and steps one frame.
    DrawnRace* startRace(const std::string& extraShapes, unsigned level = 1);
    HeroVorn* hero() const;
    template <class T>
    std::vector<T*> objects() const
    {
        return testing_support::EngineTestRig::findAll<T>(race_);
    }

    std::unique_ptr<GameApplication> app;
    testing_support::TempFolder folder;
    testing_support::EngineTestRig rig;
    DrawnRace* race_ = nullptr;
};
