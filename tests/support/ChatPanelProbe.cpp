/*
 * Picks a chat panel's row texts and buttons out of its node tree by how they look, through the
 * rig's type search.
 */
#include "tests/support/ChatPanelProbe.h"

#include <algorithm>

#include "Classes/menus/SoundMenuItem.h"
#include "engine/LabelBMFont.h"
#include "tests/support/EngineTestRig.h"

namespace testing_support {

namespace {
const std::string kRowIndent = "          ";
}

std::vector<engine::LabelBMFont*> ChatPanelProbe::rowLabels(engine::Node* panel) {
    std::vector<engine::LabelBMFont*> rows;
    for (engine::LabelBMFont* label : EngineTestRig::findAll<engine::LabelBMFont>(panel)) {
        // Text shorter than the indent compares unequal and is left out.
        if (label->getString().compare(0, kRowIndent.size(), kRowIndent) == 0) {
            rows.push_back(label);
        }
    }
    // Y grows upwards, so descending order puts the top row first.
    std::sort(rows.begin(), rows.end(), [](engine::LabelBMFont* a, engine::LabelBMFont* b) {
        return a->getPosition().y > b->getPosition().y;
    });
    return rows;
}

SoundMenuItem* ChatPanelProbe::rowButton(engine::Node* panel, int index, const std::string& frame) {
    for (SoundMenuItem* item : EngineTestRig::findAll<SoundMenuItem>(panel)) {
        // The index alone is not enough, since a line can have buttons with different frames.
        if (item->getUserData() == index && EngineTestRig::showsFrame(item, frame)) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace testing_support
