#pragma once

#include <vector>

#include "Classes/race/GameState.h"

class LivePlayer;

// What the overlay's countdown, standings, pause and give-up need from the
// race and from live play: holding and releasing the race, starting the
// vehicle, the track length, the racers and the ways out of a race. The race
// scene answers through GameNodeRaceFlow; tests give their own.
class RaceFlow {
public:
    virtual ~RaceFlow() = default;

    // Whether the race scene has its track and has finished entering.
    virtual bool isRaceReady() const = 0;
    virtual void pauseRace() = 0;
    virtual void unpauseRace() = 0;
    virtual void startVehicle() = 0;
    virtual void stopVehicleSounds() = 0;
    // The distance from the start to the finish line, in metres.
    virtual float getGoalDistance() const = 0;
    virtual GameState getRaceState() const = 0;
    // Publishes the give-up time and marks the race given up.
    virtual void giveUpRace() = 0;
    virtual void leaveGameChannel() = 0;
    // Every racer still racing counts as disconnected (1001).
    virtual void markUnfinishedRacersDisconnected() = 0;
    virtual const std::vector<LivePlayer*>& getRacers() const = 0;
    virtual int getMyLiveID() const = 0;
    // The local racer's record, or null outside live play.
    virtual LivePlayer* getMyRacer() const = 0;
};
