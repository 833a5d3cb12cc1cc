#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/race/BodyNode.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/LevelObjectFactory.h"
#include "tests/support/EngineTestRig.h"
#include "tests/support/TempFolder.h"

class GameApplication;
class b2Body;

// A physics node that records what reaches it.
class RecordingBodyNode : public BodyNode {
public:
    static RecordingBodyNode* make(b2Body* body, GameNode* game, std::vector<std::string>* journal = nullptr,
                                   const std::string& name = "");

    void setParameters(const Parameters& parameters) override { received = parameters; }
    void beginContact(b2Contact*) override { note("begin"); }
    void endContact(b2Contact*) override { note("end"); }
    void setRotation(float degrees) override
    {
        rotations.push_back(degrees);
        BodyNode::setRotation(degrees);
    }

    Parameters received;
    std::vector<float> rotations;

private:
    void note(const std::string& event);

    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};

// A race over a drawing given as text (written to a temp folder) or a file
// name, with its own object registry.
class TestRace : public GameNode {
public:
    static engine::Scene* scene(const std::string& svgPath, const LevelObjectFactory* factory, TestRace** out);

    std::string SVGFileName() override { return svgPath_; }
    void initGraphics() override;

private:
    TestRace(const std::string& svgPath, const LevelObjectFactory* factory);

    std::string svgPath_;
};

// The application, the engine rig and the content folder for race tests.
class RaceTest : public ::testing::Test {
protected:
    void SetUp() override;

    // A drawing of a flat 200 m track with the start and the given extra shapes.
    static std::string drawing(const std::string& extraShapes = "");
    // Runs a race over the drawing text and steps one frame.
    TestRace* startRace(const std::string& svgText);
    TestRace* startRaceFromFile(const std::string& path);

    // Declared first so that the application and the registry outlive the
    // scenes the rig ends.
    std::unique_ptr<GameApplication> app;
    LevelObjectFactory factory;
    testing_support::TempFolder folder;
    testing_support::EngineTestRig rig;
};
