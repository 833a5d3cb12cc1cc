/*
 * Runs the waiting screen before a live race: it starts the search or private room the mode asks
 * for, shows tips, racer cards and chat, and moves on to the loading screen. The live manager
 * reports back through updateText, updatePlayers and setupDone, and can do so while a search is
 * still being started. The screen's timers are actions on the layer, so stopAllActions ends them
 * together. Once setupDone has set settingUp_, the back button, invites, challenges and new cards
 * are ignored, because the race is already on its way.
 */
#include "Classes/live/LoadingLive.h"

#include <cstdio>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/LobbyRacerCard.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/menus/DragLayer.h"
#include "Classes/menus/LoadingScene.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenu.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionFade.h"

namespace {

constexpr int kChatPanelDepth = 1000;
constexpr int kChatMenuDepth = 1002;
constexpr int kChatBadgeDepth = 1020;
constexpr int kLabelDepth = 1;
constexpr int kProgressBarDepth = 3;
constexpr int kProgressOutlineDepth = 4;
constexpr int kBackgroundDepth = -10;
constexpr int kRevengeStartTag = 46;
constexpr int kChatRestTag = 47;
constexpr float kProgressWidth = 194;
constexpr float kChatMoveDuration = 0.25f;
constexpr float kChatRestSeconds = 3;
constexpr float kRevengeStartDelay = 1;
constexpr float kCloseFadeDuration = 0.5f;

const char* const kTips[LoadingLive::kTipCount] = {
    "Tip:\nYou can chat with other players while waiting for a race!",
    "Tip:\nUpgrading your Car Acceleration will give you More Power at Low Speeds",
    "Tip:\nUpgrading your Wheel Gravity will make you go Faster when using the Gravity Button Down Hills",
    "Tip:\nIf you tilt your device, your car will tilt. Tilt can be disabled in the settings menu.",
    "Tip:\nUpgrading your Wheel Traction will give you More Power at High Speeds",
    "Tip:\nUpgrade your Driver early on so you can get 100 coins instead of 50 for each Win!",
    "Tip:\nUpgrade your Exhaust to Breeze by Opponents in Style!",
    "Tip:\nYou get medals at levels\n25, 50, 100, 200, 500 and 1000.",
    "Tip:\nAt level 1000 you start back at level 0 but with a black star.",
    "Tip:\nYou can Upgrade your Car Top Speed in the Shop",
    "Special Weapon Tip:\nStinger Missiles target all opponents ahead of you and can be used anytime.",
    "Special Weapon Tip:\nSuper Shields alert you to incoming missiles so you can activate the shield in time.",
    "Special Weapon Tip:\nSuper Shields can be used anytime but only last for a few seconds.",
    "Special Weapon Tip:\nStinger Missiles pop regular Bubble Shields but are ineffective against Super Shields",
};

// Only these modes get a start button. updatePlayers later takes the existence of the button as
// the sign that this client may launch the race.
bool hasStartButton(int mode) {
    return mode == LobbyModeFriendHost || mode == LobbyModePrivateRestart || mode == LobbyModeRevengeHost;
}

}  // namespace

engine::Scene* LoadingLive::scene(int mode) {
    engine::Scene* scene = engine::Scene::create();
    LoadingLive* layer = new LoadingLive();
    layer = engine::autoreleased(layer, layer->initWithLevel(mode));
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

const char* LoadingLive::tipForPlays(int plays) {
    // In C++ the remainder keeps the sign of plays, so the count is added and the remainder taken
    // again: -1 becomes kTipCount - 1, the last tip, and kTipCount becomes 0.
    return kTips[(plays % kTipCount + kTipCount) % kTipCount];
}

LoadingLive::LoadingLive()
    : chatRows_([this](engine::Ref* button) { onChallenge(button); },
                [this](engine::Ref* button) { onReport(button); }) {}

LoadingLive::~LoadingLive() {
    unregister();
    detachFromManager();
}

GameApplication* LoadingLive::app() const {
    return GameApplication::sharedApplication();
}

bool LoadingLive::initWithLevel(int mode) {
    if (!Layer::init()) {
        return false;
    }
    if (!app()) {
        engine::log("lobby needs the application object");
        return false;
    }
    setupForMode(mode);
    return true;
}

// Set-up.

void LoadingLive::setupForMode(int mode) {
    if (!app()) {
        engine::log("lobby mode %d needs the application object", mode);
        return;
    }
    // A manager that is already set is kept.
    if (!live_) {
        live_ = VornLiveManager::sharedManager();
    }
    // The order matters: the old racers are cleared first, and the labels and buttons are made
    // before a search begins, because its callbacks write to them.
    prepareForMode(mode);
    addChatPanel();
    addLabels();
    addBackground();
    addButtons(mode);
    // Both flags must be set before a search starts, since updatePlayers reads them and may be
    // called from inside that search.
    private_ = mode >= LobbyModeFriendHost;
    revenge_ = mode > 20;
    app()->setRevengeRace(revenge_);
    // Tested ahead of the range check, so this mode shows its message and starts no search,
    // whichever side of LobbyModeFriendHost its value lies on.
    if (mode == LobbyModeDisconnected) {
        addStatusLabel("Disconnected!", 20);
    } else if (mode < LobbyModeFriendHost) {
        startPublicSearch();
    } else {
        startPrivateSearch(mode);
    }
}

void LoadingLive::prepareForMode(int mode) {
    engine::SpriteFrameCache::shared()->addSpriteFramesWithFile(kAtlas);
    // A restart stays in the current game channel, while the other modes leave it here.
    if (mode != LobbyModePrivateRestart) {
        live_->leaveGameChannel();
    }
    tipCount_ = 0;
    modeOrLevel_ = mode;
    GameApplication* application = app();
    application->setPVornMenu(nullptr);
    application->setPVornWinners(nullptr);
    application->setAvailableForRevenge(0);
    revenge_ = false;
    live_->clearLivePlayers();
}

void LoadingLive::addChatPanel() {
    const engine::Size window = engine::Director::shared()->getWinSize();
    const float s = app()->getTabletScale();
    chatPanel_ = DragLayer::layerWithColor(engine::Color4B(0, 0, 0, 200), window.width / 2, 5 * window.height);
    if (chatPanel_) {
        chatPanel_->setAnchorPoint(engine::Point(0, 0));
        // The panel is half a window wide and starts just beyond the left edge. It is five windows
        // high and begins four below the screen, so its top fifth is level with the visible area:
        // with a height of 320 it reaches from -1280 to 320.
        chatPanel_->setPosition(engine::Point(-window.width / 2, -4 * window.height));
        addChild(chatPanel_, kChatPanelDepth);
    }
    chatButton_ = SoundMenuItem::itemFromNormalSpriteFrameName("chatbutton.png", "chatbutton.png",
                                                               [this](engine::Ref* sender) { onChat(sender); });
    chatExpandButton_ = SoundMenuItem::itemFromNormalSpriteFrameName(
        "chatexpand.png", "chatexpand.png", [this](engine::Ref* sender) { chatExpand(sender); });
    if (chatButton_) {
        // Starts beyond the left edge, out of reach until chatExpand slides it in with the panel.
        chatButton_->setPosition(engine::Point(-25 * s, window.height - 25 * s));
    }
    if (chatExpandButton_) {
        chatExpandButton_->setAnchorPoint(engine::Point(0, 0.5f));
        chatExpandButton_->setPosition(engine::Point(0, window.height / 2));
    }
    if (MenuPlus* chatMenu = MenuPlus::menuWithItems({chatButton_, chatExpandButton_})) {
        chatMenu->setPosition(engine::Point(0, 0));
        addChild(chatMenu, kChatMenuDepth);
    }
    chatBadge_ = engine::Sprite::createWithSpriteFrameName("badgechat.png");
    if (chatBadge_) {
        chatBadge_->setPosition(engine::Point(10 * s, window.height / 2 + 21 * s));
        // Hidden until the chat rows are rebuilt, which is handed the badge; opening or closing
        // the panel hides it again.
        chatBadge_->setVisible(false);
        addChild(chatBadge_, kChatBadgeDepth);
    }
}

void LoadingLive::addLabels() {
    const engine::Size window = engine::Director::shared()->getWinSize();
    countLabel_ = engine::LabelBMFont::create(" ", "count.fnt");
    if (countLabel_) {
        countLabel_->setPosition(engine::Point(window.width / 2, window.height / 2));
        addChild(countLabel_, kLabelDepth);
    }
    tipLabel_ = engine::LabelBMFont::create("", "tip.fnt");
    if (tipLabel_) {
        tipLabel_->setPosition(engine::Point(window.width / 2, window.height / 2 + 60 * app()->getTabletScale()));
        addChild(tipLabel_, kLabelDepth);
    }
}

void LoadingLive::addBackground() {
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("liveloadback.png");
    if (!background) {
        return;
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    const engine::Point r = app()->getTabletRatio();
    background->setPosition(engine::Point(window.width / 2, window.height / 2));
    // At tablet scale 1 the picture is scaled evenly from the width ratio; otherwise each axis is
    // stretched by its own ratio.
    if (app()->getTabletScale() == 1) {
        background->setScale(app()->getRetinaScale() * r.x);
    } else {
        background->setScaleX(r.x);
        background->setScaleY(r.y);
    }
    addChild(background, kBackgroundDepth);
}

void LoadingLive::addButtons(int mode) {
    const engine::Size window = engine::Director::shared()->getWinSize();
    const float s = app()->getTabletScale();
    closeButton_ = SoundMenuItem::itemFromNormalSpriteFrameName(
        "closebutton.png", "closebutton.png", [this](engine::Ref* sender) { backCallback(sender); });
    if (closeButton_) {
        closeButton_->setAnchorPoint(engine::Point(1, 1));
        closeButton_->setPosition(engine::Point(window.width - 5 * s, window.height - 5 * s));
    }
    if (hasStartButton(mode)) {
        startButton_ = SoundMenuItem::itemFromNormalSpriteFrameName(
            "resume.png", "resume.png", [this](engine::Ref* sender) { startPrivateGameNow(sender); });
    }
    if (startButton_) {
        startButton_->setAnchorPoint(engine::Point(0.5f, 0));
        startButton_->setPosition(engine::Point(window.width - 40 * s, 5 * s));
        // Stays hidden until pulseStartButton finds a second racer in the room. In a revenge lobby
        // it is not shown at all, as the race there starts by itself.
        startButton_->setVisible(false);
    }
    menu_ = MenuPlus::menuWithItems({closeButton_, startButton_});
    if (menu_) {
        menu_->setPosition(engine::Point(0, 0));
        addChild(menu_, 0);
    }
}

void LoadingLive::addStatusLabel(const std::string& text, float y) {
    const engine::Size window = engine::Director::shared()->getWinSize();
    statusLabel_ = engine::LabelBMFont::create(" ", "ba-24.fnt");
    if (statusLabel_) {
        statusLabel_->setPosition(engine::Point(window.width / 2, y * app()->getTabletScale()));
        addChild(statusLabel_, kLabelDepth);
    }
    // Going through updateText keeps status_ right even if the label could not be made.
    updateText(text);
}

// Searches.

void LoadingLive::startPublicSearch() {
    addStatusLabel("Finding other players..", 50);
    addProgressBar();
    // The status label and progress bar have to exist by now, because setupDone may run inside
    // this call and it hides the bar and changes the text.
    live_->findNewGame(this);
    // A bot race may have been set up at once; then no tip follows.
    if (!settingUp_) {
        runAfter(kTipDelay, [this] { randomTip(); });
    }
    if (!app()->getRemoveAds() && app()->getPlays() > app()->getMinPlaysForAd()) {
        CommonGameManager::sharedManager()->showLoadingAd();
    }
}

void LoadingLive::addProgressBar() {
    const engine::Size window = engine::Director::shared()->getWinSize();
    const float s = app()->getTabletScale();
    const float ratio = app()->getTabletRatio().x;
    const float scaleX = ratio < 2 ? 2 * ratio : 2;
    const float scaleY = 1.5f;
    // Both sprites are anchored at their lower left corner, so centring them means starting half
    // the scaled width left of the middle. With s at 1 and scaleX at 2 that is 194 * 2 / 2 = 194.
    const engine::Point at(window.width / 2 - kProgressWidth * s * scaleX / 2, 10 * s);
    progressBar_ = engine::Sprite::createWithSpriteFrameName("grad-green.png");
    progressOutline_ = engine::Sprite::createWithSpriteFrameName("grad-outline.png");
    // The bar and its outline appear together or not at all. Clearing both pointers keeps
    // setupDone from using a sprite that was never added to the layer.
    if (!progressBar_ || !progressOutline_) {
        progressBar_ = nullptr;
        progressOutline_ = nullptr;
        return;
    }
    for (engine::Sprite* part : {progressBar_, progressOutline_}) {
        part->setAnchorPoint(engine::Point(0, 0));
        part->setPosition(at);
        part->setScaleY(scaleY);
    }
    progressOutline_->setScaleX(scaleX);
    progressBar_->setScaleX(0);
    addChild(progressBar_, kProgressBarDepth);
    addChild(progressOutline_, kProgressOutlineDepth);
    engine::ActionInterval* fill = engine::ScaleTo::create(kProgressDuration, scaleX, scaleY);
    // With few plays the bar fills once and stays full. Later the fill repeats, and the ScaleTo of
    // zero duration sets the width back to 0 before each round.
    if (app()->getPlays() < kPlaysForRepeatedProgress) {
        progressBar_->runAction(fill);
    } else {
        progressBar_->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0, 0, scaleY), fill)));
    }
}

void LoadingLive::startPrivateSearch(int mode) {
    addStatusLabel("Waiting for players..", 20);
    GameApplication* application = app();
    const std::string& inviter = CommonGameManager::sharedManager()->getLastInviterID();
    // Hosts join a room under an ID of their own and guests under the ID of the last inviter,
    // which is how the two sides meet. The last argument of joinPrivateGame is true for the
    // revenge modes.
    switch (mode) {
        case LobbyModeFriendHost:
            live_->joinPrivateGame(application->getMyFacebookID(), this, false);
            break;
        case LobbyModeFriendGuest:
            live_->joinPrivateGame(inviter, this, false);
            break;
        case LobbyModePrivateRestart:
            live_->joinPrivateGameRestart(this);
            break;
        case LobbyModeRevengeHost:
            // Started before joining, so that an opponent reported during the join finds a
            // countdown that startRevengeRace can stop. The other way round, the countdown would
            // write over its text.
            startRevengeCountdown();
            live_->joinPrivateGame(std::to_string(application->getMyRandomNumberRoom()), this, true);
            break;
        case LobbyModeRevengeGuest:
            live_->joinPrivateGame(inviter, this, true);
            break;
        default:
            engine::log("lobby mode %d starts no search", mode);
            break;
    }
}

void LoadingLive::startRevengeCountdown() {
    revengeCountdown_ = kRevengeCountdownStart;
    // The first call comes at once and already counts down, so the first number shown is
    // kRevengeCountdownStart - 1.
    updateRevengeStatus();
    engine::Action* tick = engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1), engine::CallFunc::create([this] { updateRevengeStatus(); })));
    if (tick) {
        tick->setTag(kRevengeCountdownTag);
        runAction(tick);
    }
}

void LoadingLive::updateRevengeStatus() {
    --revengeCountdown_;
    if (revengeCountdown_ >= 1) {
        char text[48];
        std::snprintf(text, sizeof text, "Waiting for player...%d", revengeCountdown_);
        updateText(text);
        return;
    }
    // Reached when the count gets to 0. Only the ticking ends: the room is not left, so
    // updatePlayers can still start the race if the opponent turns up late.
    updateText("Sorry, player unavailable.");
    stopActionByTag(kRevengeCountdownTag);
}

void LoadingLive::randomTip() {
    ++tipCount_;
    if (tipLabel_) {
        tipLabel_->setWidth(350 * app()->getTabletScale());
        tipLabel_->setAlignment(engine::TextAlignment::Center);
        tipLabel_->setString(tipForPlays(app()->getPlays()));
    }
    engine::AudioEngine::shared()->playEffect("pop.wav", false, 1, 0, 1);
}

void LoadingLive::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // A race set up while the screen was coming in is already on its way.
    if (!settingUp_ && app()) {
        app()->setPLoadingLive(this);
    }
    refreshChat();
}

// Called by the live manager.

void LoadingLive::updateText(const std::string& text) {
    status_ = text;
    if (statusLabel_) {
        statusLabel_->setString(text);
    }
}

// Adds a card for the last record only, so it has to be called once for each racer added to the
// manager's list.
void LoadingLive::updatePlayers() {
    if (countLabel_) {
        countLabel_->setVisible(false);
    }
    if (tipLabel_) {
        tipLabel_->setVisible(false);
    }
    if (settingUp_) {
        return;
    }
    // A revenge lobby keeps its actions, because the countdown and the delayed start run on this
    // layer. Elsewhere the pending tip and the old room timer end here, and a public room begins a
    // new wait with each arrival.
    if (!revenge_) {
        stopAllActions();
        if (!private_) {
            restartRoomTimer();
        }
    }
    const size_t records = live_ ? live_->getLivePlayers().size() : 0;
    // Two records are the least for a race, and only a client with a start button may launch it; a
    // guest just gains a card.
    if (records >= 2 && startButton_) {
        if (revenge_) {
            startRevengeRace();
        } else {
            pulseStartButton();
        }
    }
    ++cardCount_;
    addNewestCard();
}

void LoadingLive::restartRoomTimer() {
    runAfter(kRoomWait, [this] { abortRoom(); }, kRoomTimerTag);
}

void LoadingLive::pulseStartButton() {
    // A visible button is already pulsing, and another arrival would put a second endless action
    // on it.
    if (startButton_->isVisible()) {
        return;
    }
    startButton_->setVisible(true);
    startButton_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.2f), engine::ScaleTo::create(0.5f, 1.0f))));
}

void LoadingLive::startRevengeRace() {
    // The start is already pending. Without this return, runAfter would replace the timer under
    // the same tag and push the start back with each update.
    if (getActionByTag(kRevengeStartTag)) {
        return;
    }
    updateText("Ready! Starting Game..");
    stopActionByTag(kRevengeCountdownTag);
    runAfter(kRevengeStartDelay, [this] { startPrivateGameNow(nullptr); }, kRevengeStartTag);
}

void LoadingLive::addNewestCard() {
    if (!live_ || live_->getLivePlayers().empty()) {
        return;
    }
    const LivePlayer& newest = *live_->getLivePlayers().back();
    const float s = app()->getTabletScale();
    engine::Sprite* card = LobbyRacerCard::cardFor(newest, private_, private_ && !revenge_, s);
    if (!card) {
        return;
    }
    // The count includes the newest racer, so the first card is placed with n = 1.
    const int n = static_cast<int>(live_->getLivePlayers().size());
    card->setPosition(
        LobbyRacerCard::positionFor(n, newest.getCarSkin(), engine::Director::shared()->getWinSize(), s));
    addChild(card);
    cards_.push_back(card);
}

void LoadingLive::clearPlayers() {
    for (engine::Node* card : cards_) {
        card->removeFromParent();
    }
    // The list holds plain pointers, so it is emptied together with the removal and keeps none to
    // a card that may be gone.
    cards_.clear();
    cardCount_ = 0;
}

void LoadingLive::updateNumInLobby(int) {}

void LoadingLive::setupDone(int level) {
    // Both links are cut first, so neither the application nor the manager still points at this
    // screen while it waits to be replaced.
    unregister();
    detachFromManager();
    if (progressBar_) {
        progressBar_->stopAllActions();
        progressBar_->setVisible(false);
    }
    if (progressOutline_) {
        progressOutline_->setVisible(false);
    }
    GameApplication* application = app();
    if (application) {
        application->setLastNameRejectedBy("");
        // Set back to 0 by prepareForMode when a lobby is next set up.
        application->setAvailableForRevenge(kBusySeconds);
        application->setMatchType(GameApplication::kMatchTypeLive);
    }
    settingUp_ = true;
    // From here on the field holds the level to load instead of the lobby mode; loadGame reads it
    // that way.
    modeOrLevel_ = level;
    // Has to come before runAfter, or it would cancel the load along with the tip, the room timer
    // and the countdown.
    stopAllActions();
    updateText("Ready! Starting Game...");
    runAfter(kLoadDelay, [this] { loadGame(); });
}

void LoadingLive::loadGame() {
    unregister();
    cleanUpChat();
    engine::Scene* loading = LoadingScene::scene(modeOrLevel_);
    if (!loading) {
        engine::log("lobby: no loading screen for level %d", modeOrLevel_);
        return;
    }
    engine::Director::shared()->replaceScene(loading);
}

// Runs when kRoomWait has passed since the last arrival in a public room. It only tells the
// manager; the screen stays open.
void LoadingLive::abortRoom() {
    CommonGameManager::sharedManager()->logEvent("Live Abort Room");
    if (live_) {
        live_->abortRoom();
    }
}

// Buttons.

void LoadingLive::startPrivateGameNow(engine::Ref*) {
    if (startButton_) {
        startButton_->setVisible(false);
    }
    if (live_) {
        live_->sendLoadLevelPrivateGame();
    }
}

void LoadingLive::backCallback(engine::Ref*) {
    if (settingUp_) {
        return;
    }
    leaveSearch();
    engine::AudioEngine* audio = engine::AudioEngine::shared();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic("vorn-title.mp3", true);
    cleanUpChat();
    engine::Scene* menu = VornMenu::scene();
    if (!menu) {
        engine::log("lobby: the main menu could not be made");
        return;
    }
    engine::Director::shared()->replaceScene(engine::TransitionFade::create(kCloseFadeDuration, menu));
}

// Returns false and changes nothing once a race is being set up. On true the search has already
// been left and this screen is detached from the manager.
bool LoadingLive::acceptInvite() {
    if (settingUp_) {
        return false;
    }
    leaveSearch();
    return true;
}

void LoadingLive::leaveSearch() {
    // A lobby that was left keeps no room timer or countdown running.
    stopAllActions();
    // Detaching comes before the calls that abort the search and clear the racers, so the manager
    // no longer holds this screen when they run.
    unregister();
    detachFromManager();
    if (!live_) {
        return;
    }
    live_->abortFindGame();
    live_->clearLivePlayers();
    // A private room also has its channel left and the manager's private flag reset, so that the
    // flag does not carry over into the next search.
    if (private_) {
        live_->leaveGameChannel();
        live_->setPrivateGame(false);
    }
}

void LoadingLive::unregister() {
    GameApplication* application = app();
    // Compared with this, so that an old lobby destroyed late does not remove the registration of
    // a newer one. detachFromManager tests for the same reason.
    if (application && application->getPLoadingLive() == this) {
        application->setPLoadingLive(nullptr);
    }
}

void LoadingLive::detachFromManager() {
    if (live_ && live_->getLoadingScreen() == this) {
        live_->setLoadingScreenNULL();
    }
}

// Chat.

void LoadingLive::chatExpand(engine::Ref*) {
    if (!chatPanel_ || !chatButton_ || !chatExpandButton_) {
        return;
    }
    if (chatBadge_) {
        chatBadge_->setVisible(false);
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    const float s = app()->getTabletScale();
    // The panel rests at x = 0 only when open, so any other position counts as closed and this tap
    // opens it. With a window 480 wide and s at 1, opening moves the panel from -240 to 0, the
    // chat button from -25 to 25 and the expand button from 0 to 240.
    const bool offScreen = chatPanel_->getPosition().x != 0;
    const engine::Point panelAt(offScreen ? 0 : -window.width / 2, -4 * window.height);
    const engine::Point chatAt((offScreen ? 25 : -25) * s, window.height - 30 * s);
    const engine::Point expandAt(offScreen ? window.width / 2 : 0, window.height / 2);
    chatPanel_->runAction(engine::MoveTo::create(kChatMoveDuration, panelAt));
    chatButton_->runAction(engine::MoveTo::create(kChatMoveDuration, chatAt));
    chatExpandButton_->runAction(engine::MoveTo::create(kChatMoveDuration, expandAt));
}

void LoadingLive::onChat(engine::Ref*) {
    // Set before the text window opens, so the text entered there is marked for the world chat.
    app()->setSendChatToWorld(true);
    CommonGameManager::sharedManager()->showEnterTextWindow();
}

void LoadingLive::chatMessageSent() {
    if (!chatButton_) {
        return;
    }
    // The button is greyed out and disabled for kChatRestSeconds after a message, which limits how
    // fast a player can send.
    chatButton_->setEnabled(false);
    chatButton_->setColor(engine::Color3B(100, 100, 100));
    // The rest runs on the button, so the lobby's own timers can stop freely.
    SoundMenuItem* button = chatButton_;
    engine::Action* rest = engine::Sequence::create(engine::DelayTime::create(kChatRestSeconds),
                                                    engine::CallFunc::create([button] {
                                                        button->setEnabled(true);
                                                        button->setColor(engine::Color3B(255, 255, 255));
                                                    }));
    if (rest) {
        // An earlier rest still running would enable the button too soon, so it is replaced and
        // the full pause counts from the latest message.
        button->stopActionByTag(kChatRestTag);
        rest->setTag(kChatRestTag);
        button->runAction(rest);
    }
}

void LoadingLive::refreshChat() {
    // The panel pointer is null once cleanUpChat has run, so a refresh that comes after that does
    // nothing.
    if (chatPanel_) {
        chatRows_.rebuild(*chatPanel_, chatBadge_);
    }
}

void LoadingLive::onChallenge(engine::Ref* sender) {
    if (settingUp_ || !live_) {
        return;
    }
    // An empty name means there is nobody to challenge, and the current search then goes on
    // untouched.
    const std::string name = chatRows_.senderToChallenge(sender);
    if (name.empty()) {
        return;
    }
    // A player barred from challenges is told so and keeps searching.
    if (!app()->getSkinPowder()) {
        leaveSearch();
    }
    live_->sendInviteRevenge(name);
}

void LoadingLive::onReport(engine::Ref* sender) {
    chatRows_.report(sender);
}

void LoadingLive::cleanUpChat() {
    // The rows are built on the panel, so they are cleared while it still exists. Setting the
    // pointer to null afterwards makes a second call harmless and stops chatExpand and
    // refreshChat.
    chatRows_.clear();
    if (chatPanel_) {
        chatPanel_->removeFromParent();
        chatPanel_ = nullptr;
    }
}

// Runs the callback once after the delay, as an action on this layer, so stopAllActions cancels
// it. With a tag, a pending action of the same tag is replaced, which is how restartRoomTimer
// begins its wait anew; -1 means no tag, and such calls do not replace each other.
void LoadingLive::runAfter(float seconds, std::function<void()> callback, int tag) {
    engine::Action* delayed =
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(callback)));
    // Checked before the old action is stopped, so a failure here leaves an already pending timer
    // running.
    if (!delayed) {
        return;
    }
    if (tag != -1) {
        stopActionByTag(tag);
        delayed->setTag(tag);
    }
    runAction(delayed);
}
