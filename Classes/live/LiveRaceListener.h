#pragma once

#include <string>

// The race scene as the live manager hands it received race messages. The
// running live race registers itself with VornLiveManager::setRaceListener
// and clears it when it leaves.
class LiveRaceListener {
public:
    virtual ~LiveRaceListener() = default;

    // The start message arrived: run the countdown of the given seconds.
    virtual void liveGameStart(double countdown) = 0;
    // A position message, the whole text.
    virtual void livePositionData(const std::string& message) = 0;
    virtual void stingerKill(int senderID) = 0;
    virtual void missleKill(int senderID) = 0;
    virtual void noTargetWeapon(int senderID, int weapon) = 0;
    // Seconds this client's race has run (0 before its start): what the
    // finish times that others report are checked against.
    virtual float raceClock() const = 0;
};
