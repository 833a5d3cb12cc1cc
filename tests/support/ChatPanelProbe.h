#pragma once

#include <string>
#include <vector>

namespace engine {
class LabelBMFont;
class Node;
}  // namespace engine

class SoundMenuItem;

namespace testing_support {

// What a chat panel shows: its row texts and row buttons.
class ChatPanelProbe {
public:
    // The row texts (they start with the ten-space indent) from the top of the panel down.
    static std::vector<engine::LabelBMFont*> rowLabels(engine::Node* panel);
    // The row button showing frame ("report.png" or "revenge.png") for log line index, or null.
    static SoundMenuItem* rowButton(engine::Node* panel, int index, const std::string& frame);
};

}  // namespace testing_support
