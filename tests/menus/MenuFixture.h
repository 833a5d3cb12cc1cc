#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/TouchDispatcher.h"
#include "tests/support/EngineTestRig.h"

namespace engine {
class Scene;
}

// A handler behind the menus (targeted, swallowing, at the given priority)
// that counts the touches reaching it.
class BehindLayer : public engine::Layer {
public:
    static BehindLayer* create(int priority) {
        auto* layer = new BehindLayer();
        layer->priority_ = priority;
        return engine::autoreleased(layer, layer->init());
    }
    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        setTouchEnabled(true);
        return true;
    }
    void registerWithTouchDispatcher() override {
        engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, priority_, true);
    }
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;

private:
    int priority_ = 0;
};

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
