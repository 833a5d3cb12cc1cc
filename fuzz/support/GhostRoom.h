#pragma once

#include <box2d/b2_world.h>

#include "Classes/live/VornLiveManager.h"
#include "fuzz/support/FuzzLiveServices.h"

class GhostDriver;

// A client in a full four-racer room: this client is racer ownLiveID, the
// other three (bots when asked) each drive a ghost body over flat ground.
class GhostRoom {
public:
    static constexpr const char* kRoom = "500_1";

    GhostRoom(int ownLiveID, bool bots);
    ~GhostRoom();
    GhostRoom(const GhostRoom&) = delete;
    GhostRoom& operator=(const GhostRoom&) = delete;

    VornLiveManager& live() { return live_; }
    // Steers every ghost for a frame, steps the world and aborts when a body
    // or a racer's record holds a position or velocity that is not finite.
    void steerAndStep(const GhostDriver& driver, float now, float raceClock);

private:
    static GameApplication& application();
    void addGround();
    b2Body* addGhost(float x);
    void requireFinite() const;

    FuzzLiveServices services_;
    VornLiveManager live_;
    b2World world_;
};
