/*
 * Notes each text and level, then lets LoadingLive handle it as usual.
 */
#include "tests/live/RecordingLobby.h"

void RecordingLobby::updateText(const std::string& text) {
    texts.push_back(text);
    LoadingLive::updateText(text);
}

void RecordingLobby::setupDone(int level) {
    levels.push_back(level);
    LoadingLive::setupDone(level);
}
