#pragma once

#include <string>
#include <vector>

#include "Classes/live/StakesTip.h"
#include "Classes/menus/MenuChatPanel.h"
#include "engine/Node.h"

namespace engine {
class Ref;
class Sprite;
}  // namespace engine

class DragLayer;
class GameApplication;
class SoundMenuItem;
class VornMenu;

// The main menu's world chat: a dark panel sliding in from the left edge
// with one row per line of the world chat log (newest at the top), each with
// the sender's head, level badge, name and text and buttons to challenge or
// report the sender; the chat button opening the host's text entry, and the
// new-chat badge. Lines are sent by the host's text entry through the live
// manager's world chat; after each sent line the chat button rests 3 s.
// Added to the main menu, whose main buttons it disables while open.
class VornMenuChat : public engine::Node, public MenuChatPanel {
public:
    // Depth on the main menu; the panel, its buttons and the badge sit
    // above it at these offsets.
    static constexpr int kDepth = 1000;
    static constexpr int kButtonsDepth = 2;
    static constexpr int kBadgeDepth = 20;
    static constexpr int kRowMenuDepth = 10;
    static constexpr float kMoveDuration = 0.25f;
    static constexpr float kRestSeconds = 3;
    static constexpr int kRestTag = 0x3c1;
    static constexpr int kMoveTag = 0x3c2;
    static constexpr int kTipUserGroup = StakesTip::kUserGroup;
    static constexpr size_t kRowTextCapacity = 1024;
    static constexpr const char* kNeedNameText = "You need nick name first. Press the play button to pick a nick name.";
    static constexpr const char* kNeedNameTitle = "You need a name";

    static VornMenuChat* create();
    bool init() override;

    // MenuChatPanel.
    void menuShown() override;
    void refreshRows() override;
    void messageSent() override;
    void removeFromMenu() override;

    // Buttons.
    void chatExpand(engine::Ref* sender);
    void onChat(engine::Ref* sender);
    // Row buttons: the sender's user data is the line's index in the log.
    void onChallenge(engine::Ref* sender);
    void onReport(engine::Ref* sender);
    void enableChat();

    // The text of a row: the name (cut to the longest a screen shows) after
    // ten spaces, a blank line, the text; bounded and valid UTF-8.
    static std::string rowText(const std::string& name, const std::string& text);

    DragLayer* getPanel() const { return panel_; }
    SoundMenuItem* getChatButton() const { return chatButton_; }
    SoundMenuItem* getExpandButton() const { return expandButton_; }
    engine::Sprite* getBadge() const { return badge_; }
    bool isOpen() const;

protected:
    VornMenuChat() = default;

private:
    static GameApplication& app();
    VornMenu* menu() const;
    void addPanel();
    void addButtons();
    void addBadge();
    void addRow(int index, float& offset);
    void addRowButtons(int index, const std::string& sender, float top);
    void addLevelBadge(int index, float top);
    void moveTo(engine::Node* node, const engine::Point& at);
    // The sender of the row whose button was pressed, when that line still
    // stands at the same place in the log; empty otherwise.
    std::string senderOfRow(engine::Ref* button) const;
    static bool hasNickname();

    DragLayer* panel_ = nullptr;
    SoundMenuItem* chatButton_ = nullptr;
    SoundMenuItem* expandButton_ = nullptr;
    engine::Sprite* badge_ = nullptr;
    // The senders as they stood in the log when the rows were drawn.
    std::vector<std::string> drawnSenders_;
};
