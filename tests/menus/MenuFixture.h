#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/MenuItem.h"
#include "tests/support/EngineTestRig.h"

namespace engine {
class Scene;
}

// A running scene over the generated content (atlas "vornsprites" loaded),
// with helpers that make items which record their activations by name.
class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Records "name" in `activated` when called.
    engine::MenuItem::Callback recorder(const std::string& name);
    // The design point of an item's centre.
    static engine::Point centreOf(const engine::Node* node);
    // Names of the effects played since the last clear.
    std::vector<std::string> effectsPlayed() const;
    void stepSeconds(float seconds) { rig.stepSeconds(seconds); }

    testing_support::EngineTestRig rig;
    engine::Scene* scene = nullptr;
    std::vector<std::string> activated;
};
