#pragma once

#include <string>
#include <vector>

#include "Classes/live/LoadingLive.h"

// A lobby screen that keeps every status text and level it was given.
class RecordingLobby : public LoadingLive {
public:
    void updateText(const std::string& text) override;
    void setupDone(int level) override;

    std::vector<std::string> texts;
    std::vector<int> levels;
};
