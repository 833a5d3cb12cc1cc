#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Scene.h"
#include "host/DesktopHostPlatform.h"
#include "host/LocalLiveHub.h"
#include "tests/support/EngineTestRig.h"
#include "tests/support/TempFolder.h"

class GameApplication;
class LoadingLive;
class SoundMenuItem;
class VornLiveManager;

// The lobby over the generated content with the game's own live manager,
// facade and host callbacks, the desktop host on the in-process bus and an
// application object in a fresh save folder. Frames move the host (bus,
// timers, server time) and the director together.
class LobbyFixture : public ::testing::Test {
protected:
    static constexpr const char* kMyFacebookID = "100200300400";

    LobbyFixture();
    void SetUp() override;
    void TearDown() override;

    GameApplication& app() const;
    VornLiveManager& live() const;
    // The lobby of the mode shown in a scene of its own (entered).
    LoadingLive* openLobby(int mode);
    // The layer of the running scene of that class, or null.
    template <class T>
    T* runningLayer() const
    {
        auto found = testing_support::EngineTestRig::findAll<T>(rig->runningScene());
        return found.empty() ? nullptr : found.front();
    }
    void frames(int count);
    void seconds(float duration);
    // A racer of another client joins the current game channel.
    void peerJoins(int liveID, const std::string& name, int car = 0, const std::string& fullName = "");
    void press(const SoundMenuItem* button);

    // The window and design size SetUp opens the rig at; layout tests set it first.
    engine::Size designSize{480, 320};
    testing_support::TempFolder folder;
    std::unique_ptr<testing_support::EngineTestRig> rig;
    // The messaging service of the host; other clients may join it.
    std::shared_ptr<host::LocalLiveHub> hub;
    host::DesktopHostPlatform platform;
};
