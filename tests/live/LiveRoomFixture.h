#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Classes/live/VornLiveManager.h"
#include "tests/live/RecordingLiveServices.h"
#include "tests/live/RecordingLobby.h"
#include "tests/live/RecordingRace.h"

// One client in public room "1005_1" as racer 2 ("Ann"), with its lobby
// screen attached and a race scene listening.
class LiveRoomFixture : public ::testing::Test {
protected:
    static constexpr const char* kRoom = "1005_1";

    LiveRoomFixture();
    ~LiveRoomFixture() override;

    // Delivers a message as the host would.
    void receive(const std::string& message, const std::string& channel = kRoom);
    // The echo of this client's own join message.
    void receiveOwnJoin();
    // A join of another racer of the room.
    void receiveJoin(int liveID, const std::string& name);
    // Everything the manager and its collaborators show, as one text.
    std::string snapshot() const;

    RecordingLiveServices services;
    VornLiveManager manager{services};
    RecordingRace race;
    RecordingLobby* lobby;
};
