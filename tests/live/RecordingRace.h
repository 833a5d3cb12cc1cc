#pragma once

#include <string>
#include <vector>

#include "Classes/live/LiveRaceListener.h"

// A race scene that writes down what the live manager handed it.
class RecordingRace : public LiveRaceListener {
public:
    void liveGameStart(double countdown) override;
    void livePositionData(const std::string& message) override;
    void stingerKill(int senderID) override;
    void missleKill(int senderID) override;
    void noTargetWeapon(int senderID, int weapon) override;
    float raceClock() const override { return clock; }

    std::vector<std::string> calls;
    float clock = 0;
};
