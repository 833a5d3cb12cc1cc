#include "Classes/menus/VornMenuChat.h"

#include <algorithm>
#include <cstdio>

#include "Classes/app/ChatLog.h"
#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/StoreText.h"
#include "Classes/live/ChallengeButton.h"
#include "Classes/live/LiveMessageReader.h"
#include "Classes/live/LobbyRacerCard.h"
#include "Classes/live/StakesTip.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/menus/ChatRowArt.h"
#include "Classes/menus/DragLayer.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/ScreenMetrics.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenu.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {

const engine::Color3B kRestingTint(100, 100, 100);
const engine::Color3B kReadyTint(255, 255, 255);

}  // namespace

VornMenuChat* VornMenuChat::create() {
    VornMenuChat* chat = new VornMenuChat();
    return engine::autoreleased(chat, chat->init());
}

bool VornMenuChat::init() {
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
    return panel_ && panel_->getPosition().x == 0;
}

// Shown, sent, removed.

void VornMenuChat::menuShown() {
    enableChat();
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
    drawnSenders_.clear();
    if (panel_) {
        panel_->removeFromParentAndCleanup(true);
        panel_ = nullptr;
    }
}

// Opening, closing and sending.

void VornMenuChat::moveTo(engine::Node* node, const engine::Point& at) {
    if (!node) {
        return;
    }
    engine::Action* move = engine::MoveTo::create(kMoveDuration, at);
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

bool VornMenuChat::hasNickname() {
    if (!app().getMyFacebookName().empty()) {
        return true;
    }
    engine::messageBox(kNeedNameText, kNeedNameTitle);
    return false;
}

void VornMenuChat::onChat(engine::Ref*) {
    if (!hasNickname()) {
        return;
    }
    app().setSendChatToWorld(true);
    CommonGameManager::sharedManager()->showEnterTextWindow();
}

// Rows.

std::string VornMenuChat::rowText(const std::string& name, const std::string& text) {
    const std::string shownName = LiveMessageReader::capName(name);
    char row[kRowTextCapacity];
    std::snprintf(row, sizeof row, "          %s\n\n%s ", shownName.c_str(), text.c_str());
    // A name or text cut inside a character, or holding bytes the font
    // cannot draw, is shown cleaned.
    return StoreText::cleanForXml(row);
}

void VornMenuChat::refreshRows() {
    if (!panel_) {
        return;
    }
    panel_->removeAllChildren(true);
    drawnSenders_ = *app().getChatNames();
    const size_t lines = std::min(drawnSenders_.size(), app().getChatTexts()->size());
    if (lines > 1 && panel_->getPosition().x < 0 && badge_) {
        badge_->setVisible(true);
    }
    float offset = 0;
    for (int i = static_cast<int>(lines) - 1; i >= 0; --i) {
        addRow(i, offset);
    }
}

void VornMenuChat::addRow(int index, float& offset) {
    GameApplication& game = app();
    const std::string& sender = drawnSenders_[index];
    if (game.shouldIgnore(sender)) {
        return;
    }
    const float s = ScreenMetrics::tabletScale();
    const float top = panel_->getContentSize().height - offset;
    addRowButtons(index, sender, top);
    ChatRowArt::addDividerAndHead(*panel_, game.getSkinForChat(index, false), top, s);
    addLevelBadge(index, top);
    ChatRowArt::addText(*panel_, rowText(sender, (*game.getChatTexts())[index]), top, s, offset);
}

void VornMenuChat::addRowButtons(int index, const std::string& sender, float top) {
    GameApplication& game = app();
    const float s = ScreenMetrics::tabletScale();
    SoundMenuItem* report = SoundMenuItem::itemFromSpriteFrameWithInt(
        "report.png", [this](engine::Ref* button) { onReport(button); }, index);
    SoundMenuItem* challenge = SoundMenuItem::itemFromSpriteFrameWithInt(
        "revenge.png", [this](engine::Ref* button) { onChallenge(button); }, index);
    MenuPlus* buttons = report && challenge ? MenuPlus::menuWithItems({report, challenge}) : nullptr;
    if (!buttons) {
        return;
    }
    buttons->alignItemsHorizontallyWithPadding(4 * s);
    buttons->setPosition(engine::Point(panel_->getContentSize().width - 45 * s, top - 75 * s));
    panel_->addChild(buttons, kRowMenuDepth);
    const std::string& text = (*game.getChatTexts())[index];
    if (text == ChatLog::kJoinedWorld && !game.getIsMod()) {
        report->setVisible(false);
    }
    if (sender == ChatLog::kModeratorName || sender == game.getMyFacebookName()) {
        report->setVisible(false);
        challenge->setVisible(false);
    }
}

void VornMenuChat::addLevelBadge(int index, float top) {
    ChatRowArt::addLevelBadge(*panel_, app().getLevelForChat(index, false), top, ScreenMetrics::tabletScale());
}

// Row buttons.

std::string VornMenuChat::senderOfRow(engine::Ref* button) const {
    const engine::Node* item = dynamic_cast<engine::Node*>(button);
    if (!item) {
        return "";
    }
    const int index = item->getUserData();
    const std::vector<std::string>& names = *GameApplication::sharedApplication()->getChatNames();
    if (index < 0 || static_cast<size_t>(index) >= drawnSenders_.size() ||
        static_cast<size_t>(index) >= names.size() || names[index] != drawnSenders_[index]) {
        engine::log("chat row %d no longer matches the log", index);
        return "";
    }
    return names[index];
}

void VornMenuChat::onChallenge(engine::Ref* sender) {
    if (!hasNickname()) {
        return;
    }
    GameApplication& game = app();
    if (StakesTip::showOnce(game, StakesTip::kChallengeText, StakesTip::kChallengeTitle)) {
        return;
    }
    const std::string name = senderOfRow(sender);
    if (name.empty()) {
        return;
    }
    ChallengeButton::blinkAway(dynamic_cast<engine::Node*>(sender));
    if (name == game.getLastNameRejectedBy()) {
        engine::messageBox("Please don't spam players if they don't want to play you. ", "No Spamming");
        return;
    }
    VornLiveManager::sharedManager()->sendInviteRevenge(name);
}

void VornMenuChat::onReport(engine::Ref* sender) {
    if (!hasNickname()) {
        return;
    }
    const std::string name = senderOfRow(sender);
    if (name.empty()) {
        return;
    }
    if (!app().getIsMod() && app().shouldIgnore(name)) {
        engine::messageBox("This person has already been reported.", "Already Reported");
        return;
    }
    CommonGameManager::sharedManager()->showNativeReport(name);
}
