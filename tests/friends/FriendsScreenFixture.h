#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/live/LiveServices.h"
#include "Classes/live/VornLiveManager.h"
#include "host/DesktopHostPlatform.h"
#include "tests/support/EngineTestRig.h"
#include "tests/support/SilentLiveServices.h"
#include "tests/support/TempFolder.h"

class GameApplication;
class VornMatch;

// Presence for the friends screen: the shared application's state and a
// set of friends; what the manager publishes is kept.
class PresenceServices : public testing_support::SilentLiveServices {
public:
    GameApplication* application() override;
    void publish(const std::string& message, const std::string& channel) override;
    std::string uuid() override { return "uuid-presence"; }
    bool isFriend(const std::string& facebookId) override { return friends.count(facebookId) > 0; }

    std::set<std::string> friends;
    std::vector<std::string> sentOnWorld;
};

// The friends screen over the generated content, pushed over a plain scene,
// with the game's facade and host callbacks, the desktop host, an application
// object in a fresh save folder and a live manager of its own whose "world"
// shows Bob online.
class FriendsScreenFixture : public ::testing::Test {
protected:
    static constexpr const char* kMyFacebookID = "100200300400";
    static constexpr const char* kBobID = "555666777";
    static constexpr const char* kCyID = "444333222";

    FriendsScreenFixture();
    void SetUp() override;
    void TearDown() override;

    GameApplication& app() const;
    // A new friends screen pushed over the running scene and entered.
    VornMatch* openScreen();
    // The platform's friend list: Bob (online) and Cy.
    void answerWithBobAndCy(VornMatch* screen);
    void frames(int count);
    void seconds(float duration);
    // The texts of every label under the node.
    static std::vector<std::string> labelsUnder(engine::Node* node);

    // The window and design size SetUp opens the rig at; layout tests set it first.
    engine::Size designSize{480, 320};
    testing_support::TempFolder folder;
    std::unique_ptr<testing_support::EngineTestRig> rig;
    host::DesktopHostPlatform platform;
    PresenceServices presence;
    VornLiveManager live{presence};
};
