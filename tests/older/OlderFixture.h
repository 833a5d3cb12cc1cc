#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "host/DesktopHostPlatform.h"
#include "tests/support/EngineTestRig.h"
#include "tests/support/TempFolder.h"

class GameApplication;

namespace engine {
class Node;
}

// The desktop host recording the store, offer-wall and facade calls the
// single-player screens make; the store delivers only when asked to.
class OlderTestHost : public host::DesktopHostPlatform {
public:
    OlderTestHost();

    std::vector<std::string> calls;
    std::vector<int> purchases;

    void purchaseItem(int pack, bool flag) override;
    void showTapjoy() override;
    void openURL(const std::string& address) override;
    void showAchievements() override;
    void showLeaderboard() override;
    void logEvent(const std::string& name) override;
    bool called(const std::string& call) const;
};

// The single-player screens over the generated content: an application
// object in a fresh save folder, the shared atlas loaded as at start-up, a
// recording host, and levels that open a plain stand-in scene.
class OlderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    GameApplication& app() const;
    // Runs the scene (replacing any) and steps a frame so it is entered.
    void show(engine::Scene* scene);
    // A finger on the node's middle and off again, then a frame.
    void press(const engine::Node* button);
    // Steps until no transition runs (at most a few seconds).
    void settle();
    // The first layer of type T in the running scene, after settling.
    template <class T>
    T* running() {
        settle();
        engine::Scene* scene = engine::Director::shared()->getRunningScene();
        const std::vector<T*> found = testing_support::EngineTestRig::findAll<T>(scene);
        return found.empty() ? nullptr : found.front();
    }
    // Levels opened through the stand-in race maker, in order.
    std::vector<int> racesMade;

    testing_support::TempFolder folder;
    std::unique_ptr<testing_support::EngineTestRig> rig;
    OlderTestHost host;
};
