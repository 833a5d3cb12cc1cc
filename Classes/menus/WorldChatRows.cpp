/*
 * Draws the chat log as rows and settles whom a pressed row button means. rebuild copies the
 * senders into drawnSenders_ and gives each row's buttons their line's index. Because the log can
 * change after drawing, a press goes through senderOfRow, which compares that copy with the
 * current log before the name is used. The challenge path returns the name to the caller, while
 * the report path hands it on itself.
 */
#include "Classes/menus/WorldChatRows.h"

#include <algorithm>
#include <cstdio>

#include "Classes/app/ChatLog.h"
#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/PlayerName.h"
#include "Classes/app/StoreText.h"
#include "Classes/live/ChallengeButton.h"
#include "Classes/live/StakesTip.h"
#include "Classes/menus/ChatRowArt.h"
#include "Classes/menus/DragLayer.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/ScreenMetrics.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Sprite.h"

namespace {

GameApplication& app() {
    return *GameApplication::sharedApplication();
}

}  // namespace

WorldChatRows::WorldChatRows(ButtonHandler onChallenge, ButtonHandler onReport)
    : onChallenge_(std::move(onChallenge)), onReport_(std::move(onReport)) {}

std::string WorldChatRows::rowText(const std::string& name, const std::string& text) {
    const std::string shownName = PlayerName::cap(name);
    // snprintf cuts the row to 1023 bytes and a terminator, whatever the length of the text.
    char row[kRowTextCapacity];
    std::snprintf(row, sizeof row, "          %s\n\n%s ", shownName.c_str(), text.c_str());
    // A name or text cut inside a character, or holding bytes the font
    // cannot draw, is shown cleaned.
    return StoreText::cleanForXml(row);
}

bool WorldChatRows::hasNickname() {
    if (!app().getMyFacebookName().empty()) {
        return true;
    }
    engine::messageBox(kNeedNameText, kNeedNameTitle);
    return false;
}

// Rows.

void WorldChatRows::rebuild(DragLayer& panel, engine::Sprite* badge) {
    panel.removeAllChildren(true);
    // A copy, not a reference, since later presses compare it with the log as it is then.
    drawnSenders_ = *app().getChatNames();
    // Taking the shorter list keeps each index valid in both: 5 names and 4 texts give 4 rows.
    const size_t lines = std::min(drawnSenders_.size(), app().getChatTexts()->size());
    if (lines > 1 && panel.getPosition().x < 0 && badge) {
        badge->setVisible(true);
    }
    float offset = 0;
    // Runs from the last line to the first. The index is signed so that an empty log starts at -1
    // and draws nothing.
    for (int i = static_cast<int>(lines) - 1; i >= 0; --i) {
        addRow(panel, i, offset);
    }
}

void WorldChatRows::addRow(DragLayer& panel, int index, float& offset) const {
    GameApplication& game = app();
    const std::string& sender = drawnSenders_[index];
    // Returns before offset can change, so an ignored sender leaves no gap.
    if (game.shouldIgnore(sender)) {
        return;
    }
    const float s = ScreenMetrics::tabletScale();
    // offset counts down from the panel's top: height 600 and offset 120 give a top of 480.
    const float top = panel.getContentSize().height - offset;
    addRowButtons(panel, index, sender, top);
    ChatRowArt::addDividerAndHead(panel, game.getSkinForChat(index, false), top, s);
    ChatRowArt::addLevelBadge(panel, game.getLevelForChat(index, false), top, s);
    // The only step handed offset itself, so the only one that can move the next row down.
    ChatRowArt::addText(panel, rowText(sender, (*game.getChatTexts())[index]), top, s, offset);
}

void WorldChatRows::addRowButtons(DragLayer& panel, int index, const std::string& sender, float top) const {
    GameApplication& game = app();
    const float s = ScreenMetrics::tabletScale();
    SoundMenuItem* report = SoundMenuItem::itemFromSpriteFrameWithInt("report.png", onReport_, index);
    SoundMenuItem* challenge = SoundMenuItem::itemFromSpriteFrameWithInt("revenge.png", onChallenge_, index);
    // If either button is missing the row gets neither, but its picture and text are still drawn.
    MenuPlus* buttons = report && challenge ? MenuPlus::menuWithItems({report, challenge}) : nullptr;
    if (!buttons) {
        return;
    }
    buttons->alignItemsHorizontallyWithPadding(4 * s);
    buttons->setPosition(engine::Point(panel.getContentSize().width - 45 * s, top - 75 * s));
    panel.addChild(buttons, kRowMenuDepth);
    const std::string& text = (*game.getChatTexts())[index];
    // A join notice can be challenged, but only a moderator sees its report button.
    if (text == ChatLog::kJoinedWorld && !game.getIsMod()) {
        report->setVisible(false);
    }
    // Applies to moderators too. The buttons are hidden after being aligned, so hiding one does
    // not shift the other.
    if (sender == ChatLog::kModeratorName || sender == game.getMyFacebookName()) {
        report->setVisible(false);
        challenge->setVisible(false);
    }
}

// Row buttons.

std::string WorldChatRows::senderOfRow(engine::Ref* button) const {
    const engine::Node* item = dynamic_cast<engine::Node*>(button);
    if (!item) {
        return "";
    }
    const int index = item->getUserData();
    const std::vector<std::string>& names = *app().getChatNames();
    // If rows were drawn for A, B, C and the log is now B, C, D, a press on row 1 finds C instead
    // of B and is refused. The negative test comes before the casts, which would turn -1 into a
    // huge index. After clear() every row is refused.
    if (index < 0 || static_cast<size_t>(index) >= drawnSenders_.size() ||
        static_cast<size_t>(index) >= names.size() || names[index] != drawnSenders_[index]) {
        engine::log("chat row %d no longer matches the log", index);
        return "";
    }
    return names[index];
}

std::string WorldChatRows::senderToChallenge(engine::Ref* button) const {
    GameApplication& game = app();
    // When the tip is shown it uses up the press, and the button stays for another try.
    if (StakesTip::showOnce(game, StakesTip::kChallengeText, StakesTip::kChallengeTitle)) {
        return "";
    }
    const std::string name = senderOfRow(button);
    if (name.empty()) {
        return "";
    }
    // The cast cannot give null here, as senderOfRow returns a name only for a node.
    ChallengeButton::blinkAway(dynamic_cast<engine::Node*>(button));
    if (name == game.getLastNameRejectedBy()) {
        engine::messageBox("Please don't spam players if they don't want to play you. ", "No Spamming");
        return "";
    }
    return name;
}

void WorldChatRows::report(engine::Ref* button) const {
    if (!hasNickname()) {
        return;
    }
    const std::string name = senderOfRow(button);
    if (name.empty()) {
        return;
    }
    // shouldIgnore is asked only for players who are not moderators.
    if (!app().getIsMod() && app().shouldIgnore(name)) {
        engine::messageBox("This person has already been reported.", "Already Reported");
        return;
    }
    CommonGameManager::sharedManager()->showNativeReport(name);
}
