#pragma once

#include "Classes/live/StakesTip.h"
#include "Classes/menus/MenuChatPanel.h"
#include "Classes/menus/WorldChatRows.h"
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
    static constexpr float kMoveDuration = 0.25f;
    static constexpr float kRestSeconds = 3;
    static constexpr int kRestTag = 0x3c1;
    static constexpr int kMoveTag = 0x3c2;
    static constexpr int kTipUserGroup = StakesTip::kUserGroup;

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

    DragLayer* getPanel() const { return panel_; }
    SoundMenuItem* getChatButton() const { return chatButton_; }
    SoundMenuItem* getExpandButton() const { return expandButton_; }
    engine::Sprite* getBadge() const { return badge_; }
    bool isOpen() const;

protected:
    VornMenuChat();

private:
    static GameApplication& app();
    VornMenu* menu() const;
    void addPanel();
    void addButtons();
    void addBadge();
    void moveTo(engine::Node* node, const engine::Point& at);

    DragLayer* panel_ = nullptr;
    SoundMenuItem* chatButton_ = nullptr;
    SoundMenuItem* expandButton_ = nullptr;
    engine::Sprite* badge_ = nullptr;
    WorldChatRows rows_;
};
