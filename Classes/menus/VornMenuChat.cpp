/*
 * Parks a chat panel just off the left edge and slides it in and out together with its two
 * buttons, using the panel's x position itself as the open or closed state. The rows belong to
 * rows_, which is handed the panel and the badge on each refresh and calls back here when a row
 * button is touched. Sending a line switches the chat button off for a rest, which a timer or the
 * next showing of the menu ends. Art that fails to load leaves a null pointer, which the methods
 * test before using the node.
 */
#include "Classes/menus/VornMenuChat.h"

#include "Classes/app/ChatLog.h"
#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/menus/DragLayer.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/ScreenMetrics.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenu.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {

const engine::Color3B kRestingTint(100, 100, 100);
const engine::Color3B kReadyTint(255, 255, 255);

}  // namespace

VornMenuChat::VornMenuChat()
    : rows_([this](engine::Ref* button) { onChallenge(button); }, [this](engine::Ref* button) { onReport(button); }) {}

VornMenuChat* VornMenuChat::create() {
    VornMenuChat* chat = new VornMenuChat();
    return engine::autoreleased(chat, chat->init());
}

bool VornMenuChat::init() {
    // app() dereferences the shared application without a test, so init must fail here when there
    // is none. Missing art, in contrast, does not fail init.
    if (!Node::init() || !GameApplication::sharedApplication()) {
        return false;
    }
    addPanel();
    addButtons();
    addBadge();
    return true;
}

GameApplication& VornMenuChat::app() {
    return *GameApplication::sharedApplication();
}

// Null until this node has been added to a VornMenu, so callers test the result.
VornMenu* VornMenuChat::menu() const {
    return dynamic_cast<VornMenu*>(getParent());
}

void VornMenuChat::addPanel() {
    const engine::Size window = ScreenMetrics::windowSize();
    panel_ = DragLayer::layerWithColor(engine::Color4B(0, 0, 0, 200), window.width / 2, 5 * window.height);
    if (!panel_) {
        engine::log("main menu chat panel missing");
        return;
    }
    panel_->setAnchorPoint(engine::Point(0, 0));
    // Five windows tall and lowered by four, the panel has its top level with the window's top. In
    // a 960 by 640 window it is 480 by 3200 and starts at (-480, -2560): its right edge is at 0
    // and its top at 640.
    panel_->setPosition(engine::Point(-window.width / 2, -4 * window.height));
    addChild(panel_);
}

void VornMenuChat::addButtons() {
    const engine::Size window = ScreenMetrics::windowSize();
    const float s = ScreenMetrics::tabletScale();
    chatButton_ = SoundMenuItem::itemFromNormalSpriteFrameName("chatbutton.png", "chatbutton.png",
                                                               [this](engine::Ref* sender) { onChat(sender); });
    expandButton_ = SoundMenuItem::itemFromNormalSpriteFrameName(
        "chatexpand.png", "chatexpand.png", [this](engine::Ref* sender) { chatExpand(sender); });
    // The two buttons are kept or dropped together, so a non-null chatButton_ means both are in
    // the menu.
    MenuPlus* buttons = chatButton_ && expandButton_ ? MenuPlus::menuWithItems({chatButton_, expandButton_}) : nullptr;
    if (!buttons) {
        engine::log("main menu chat buttons missing");
        chatButton_ = expandButton_ = nullptr;
        return;
    }
    chatButton_->setPosition(engine::Point(-25 * s, window.height - 25 * s));
    expandButton_->setAnchorPoint(engine::Point(0, 0.5f));
    expandButton_->setPosition(engine::Point(0, window.height / 2));
    buttons->setPosition(engine::Point(0, 0));
    addChild(buttons, kButtonsDepth);
}

void VornMenuChat::addBadge() {
    badge_ = engine::Sprite::createWithSpriteFrameName("badgechat.png");
    if (!badge_) {
        return;
    }
    const float s = ScreenMetrics::tabletScale();
    badge_->setPosition(engine::Point(10 * s, ScreenMetrics::windowSize().height / 2 + 21 * s));
    badge_->setVisible(false);
    addChild(badge_, kBadgeDepth);
}

bool VornMenuChat::isOpen() const {
    // An exact test: while the panel is still sliding, either way, it does not count as open.
    return panel_ && panel_->getPosition().x == 0;
}

// Shown, sent, removed.

void VornMenuChat::menuShown() {
    enableChat();
    // The notice has to be in the log before refreshRows, or an empty log would give no row for
    // it.
    if (app().getChatTexts()->empty()) {
        app().addChatText("Be respectful. Do not give out any personal info.", ChatLog::kModeratorName,
                          ChatLog::kModeratorTrophies, ChatLog::kModeratorSkin);
    }
    refreshRows();
}

void VornMenuChat::messageSent() {
    if (!chatButton_) {
        return;
    }
    chatButton_->setEnabled(false);
    chatButton_->setColor(kRestingTint);
    // The rest runs on the button itself, so stopping the menu's actions
    // cannot leave the chat switched off.
    engine::Action* rest = engine::Sequence::create(engine::DelayTime::create(kRestSeconds),
                                                    engine::CallFunc::create([this] { enableChat(); }));
    if (rest) {
        // A second line sent during the rest replaces the running timer, so the full rest starts
        // again instead of ending at the first timer's time.
        chatButton_->stopActionByTag(kRestTag);
        rest->setTag(kRestTag);
        chatButton_->runAction(rest);
    }
}

void VornMenuChat::enableChat() {
    if (chatButton_) {
        chatButton_->stopActionByTag(kRestTag);
        chatButton_->setEnabled(true);
        chatButton_->setColor(kReadyTint);
    }
}

void VornMenuChat::removeFromMenu() {
    rows_.clear();
    if (panel_) {
        panel_->removeFromParentAndCleanup(true);
        // With the panel gone, chatExpand and refreshRows do nothing.
        panel_ = nullptr;
    }
}

// Opening, closing and sending.

void VornMenuChat::moveTo(engine::Node* node, const engine::Point& at) {
    if (!node) {
        return;
    }
    engine::Action* move = engine::MoveTo::create(kMoveDuration, at);
    // Two slides at once would pull the node to different places. Stopping by tag ends just the
    // old slide and leaves the chat button's rest timer running.
    node->stopActionByTag(kMoveTag);
    move->setTag(kMoveTag);
    node->runAction(move);
}

void VornMenuChat::chatExpand(engine::Ref*) {
    if (!panel_) {
        return;
    }
    if (badge_) {
        badge_->setVisible(false);
    }
    const engine::Size window = ScreenMetrics::windowSize();
    const float s = ScreenMetrics::tabletScale();
    // A touch in mid-slide finds x not yet 0 and so sends the panel to the open position, even if
    // it was closing.
    const bool opening = panel_->getPosition().x != 0;
    VornMenu* mainMenu = menu();
    if (mainMenu && mainMenu->getMainMenu()) {
        // The tutorial's cover keeps the buttons under it off.
        mainMenu->getMainMenu()->setDisabled(opening || mainMenu->getTutorial() != nullptr);
    }
    moveTo(panel_, engine::Point(opening ? 0 : -window.width / 2, -4 * window.height));
    moveTo(chatButton_, engine::Point((opening ? 25 : -25) * s, window.height - 30 * s));
    moveTo(expandButton_, engine::Point(opening ? window.width / 2 : 0, window.height / 2));
}

void VornMenuChat::onChat(engine::Ref*) {
    if (!WorldChatRows::hasNickname()) {
        return;
    }
    app().setSendChatToWorld(true);
    CommonGameManager::sharedManager()->showEnterTextWindow();
}

// Rows.

void VornMenuChat::refreshRows() {
    if (panel_) {
        rows_.rebuild(*panel_, badge_);
    }
}

// Row buttons.

void VornMenuChat::onChallenge(engine::Ref* sender) {
    if (!WorldChatRows::hasNickname()) {
        return;
    }
    // An empty name means there is nobody to invite for this row.
    const std::string name = rows_.senderToChallenge(sender);
    if (!name.empty()) {
        VornLiveManager::sharedManager()->sendInviteRevenge(name);
    }
}

void VornMenuChat::onReport(engine::Ref* sender) {
    rows_.report(sender);
}
