#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Classes/live/VornLiveManager.h"
#include "tests/ghosts/GhostLiveServices.h"

// A client as racer 2 in room "500_1"; racers join through join messages.
class GhostRoom : public ::testing::Test {
protected:
    static constexpr const char* kRoom = "500_1";

    GhostRoom();

    void receive(const std::string& message) { manager.liveData(message, kRoom); }
    // Adds the racers with these live IDs (the own ID 2 included when listed).
    LivePlayer* join(int liveID);
    void receiveReady(int liveID) { receive("l," + std::to_string(liveID) + ",1000.0"); }

    GhostLiveServices services;
    VornLiveManager manager{services};
};
