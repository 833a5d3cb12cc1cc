#pragma once

// The live manager: channels, presence and matchmaking.
class VornLiveManager {
public:
    static VornLiveManager* sharedManager();

    // Joins the live "world" channel.
    void joinWorld(bool announce);
    void leaveWorld();
    // Leaves the race's game channel and clears the race chat.
    void leaveGameChannel();
};
