/*
 * Writes the race callbacks as lines of text into one list, so tests can check their values and
 * order together.
 */
#include "tests/live/RecordingRace.h"

void RecordingRace::liveGameStart(double countdown) {
    // The cast drops the fraction: 3.9 is written as "start 3".
    calls.push_back("start " + std::to_string(static_cast<int>(countdown)));
}

void RecordingRace::livePositionData(const std::string& message) {
    calls.push_back("position " + message);
}

void RecordingRace::stingerKill(int senderID) {
    calls.push_back("stinger " + std::to_string(senderID));
}

void RecordingRace::missleKill(int senderID) {
    calls.push_back("missile " + std::to_string(senderID));
}

void RecordingRace::noTargetWeapon(int senderID, int weapon) {
    calls.push_back("weapon " + std::to_string(senderID) + " " + std::to_string(weapon));
}
