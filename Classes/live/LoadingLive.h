#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/menus/WorldChatRows.h"
#include "engine/Layer.h"

namespace engine {
class LabelBMFont;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

class DragLayer;
class GameApplication;
class MenuPlus;
class SoundMenuItem;
class VornLiveManager;

// How the lobby was opened: which search or room it starts.
enum LobbyMode {
    LobbyModeDisconnected = -1,
    LobbyModePublic = 1,
    LobbyModeFriendHost = 2,
    LobbyModeFriendGuest = 3,
    LobbyModePrivateRestart = 4,
    LobbyModeRevengeHost = 22,
    LobbyModeRevengeGuest = 23,
};

// The waiting room between the menus and a live race: starts the search or
// the room of its mode, shows the status line, the progress bar, tips and
// the loading ad while searching, one card per racer as they arrive, and the
// world chat, whose senders can be challenged or reported from their rows;
// once the live manager chooses the level it marks the player busy and, two
// seconds later, opens the loading screen of that level. It registers itself as the
// application's lobby when its entry transition ends, unless a race is
// already being set up, and every way out (and its destruction) unregisters it.
class LoadingLive : public engine::Layer {
public:
    static constexpr float kLoadDelay = 2;
    static constexpr float kTipDelay = 2;
    static constexpr float kRoomWait = 10;
    static constexpr float kProgressDuration = 10;
    static constexpr int kRoomTimerTag = 66;
    static constexpr int kRevengeCountdownTag = 45;
    static constexpr int kRevengeCountdownStart = 20;
    static constexpr int kBusySeconds = 60;
    static constexpr int kTipCount = 14;
    static constexpr int kPlaysForRepeatedProgress = 10;
    static constexpr const char* kAtlas = "vornsprites.plist";

    static engine::Scene* scene(int mode);
    // The tip shown after this many plays.
    static const char* tipForPlays(int plays);

    LoadingLive();
    ~LoadingLive() override;

    virtual bool initWithLevel(int mode);
    // The manager whose search and records the lobby follows (not owned);
    // a lobby set up for a mode uses the game's shared manager.
    void setLiveManager(VornLiveManager* live) { live_ = live; }
    void setupForMode(int mode);
    void onEnterTransitionDidFinish() override;

    // Called by the live manager.
    virtual void updateText(const std::string& text);
    // The newest racer record arrived: shows its card.
    virtual void updatePlayers();
    virtual void clearPlayers();
    virtual void updateNumInLobby(int count);
    // The room's level is chosen: the player is busy, the race is set up.
    virtual void setupDone(int level);

    // Called by the room timer.
    void abortRoom();

    // Buttons.
    void backCallback(engine::Ref* sender);
    void startPrivateGameNow(engine::Ref* sender);
    void onChat(engine::Ref* sender);
    void chatExpand(engine::Ref* sender);
    // Chat row buttons: the sender's user data is the line's index in the log.
    void onChallenge(engine::Ref* sender);
    void onReport(engine::Ref* sender);

    // Called by others.
    // Leaves the search for an accepted invitation; false while a race is set up.
    bool acceptInvite();
    void cleanUpChat();
    void refreshChat();
    void chatMessageSent();

    const std::string& getStatusText() const { return status_; }
    // Racers shown since the last clear.
    int getCardCount() const { return cardCount_; }
    const std::vector<engine::Node*>& getCards() const { return cards_; }
    int getLevel() const { return settingUp_ ? modeOrLevel_ : 0; }
    int getMode() const { return settingUp_ ? 0 : modeOrLevel_; }
    bool isSettingUp() const { return settingUp_; }
    bool isPrivate() const { return private_; }
    bool isRevenge() const { return revenge_; }
    int getTipCount() const { return tipCount_; }
    engine::LabelBMFont* getStatusLabel() const { return statusLabel_; }
    engine::LabelBMFont* getTipLabel() const { return tipLabel_; }
    engine::LabelBMFont* getCountLabel() const { return countLabel_; }
    engine::Sprite* getProgressBar() const { return progressBar_; }
    engine::Sprite* getProgressOutline() const { return progressOutline_; }
    SoundMenuItem* getStartButton() const { return startButton_; }
    SoundMenuItem* getCloseButton() const { return closeButton_; }
    SoundMenuItem* getChatButton() const { return chatButton_; }
    SoundMenuItem* getChatExpandButton() const { return chatExpandButton_; }
    engine::Sprite* getChatBadge() const { return chatBadge_; }
    DragLayer* getChatPanel() const { return chatPanel_; }

private:
    GameApplication* app() const;
    void prepareForMode(int mode);
    void addChatPanel();
    void addLabels();
    void addBackground();
    void addButtons(int mode);
    void addStatusLabel(const std::string& text, float y);
    void startPublicSearch();
    void addProgressBar();
    void startPrivateSearch(int mode);
    void startRevengeCountdown();
    void updateRevengeStatus();
    void randomTip();
    void restartRoomTimer();
    void pulseStartButton();
    void startRevengeRace();
    void addNewestCard();
    void loadGame();
    void unregister();
    void detachFromManager();
    // Unregistering, detaching, abandoning the search and leaving a private room.
    void leaveSearch();
    void runAfter(float seconds, std::function<void()> callback, int tag = -1);

    VornLiveManager* live_ = nullptr;
    std::string status_;
    std::vector<engine::Node*> cards_;
    int cardCount_ = 0;
    int tipCount_ = 0;
    int revengeCountdown_ = 0;
    int modeOrLevel_ = 0;
    bool private_ = false;
    bool revenge_ = false;
    bool settingUp_ = false;
    engine::LabelBMFont* statusLabel_ = nullptr;
    engine::LabelBMFont* countLabel_ = nullptr;
    engine::LabelBMFont* tipLabel_ = nullptr;
    engine::Sprite* progressBar_ = nullptr;
    engine::Sprite* progressOutline_ = nullptr;
    MenuPlus* menu_ = nullptr;
    SoundMenuItem* closeButton_ = nullptr;
    SoundMenuItem* startButton_ = nullptr;
    SoundMenuItem* chatButton_ = nullptr;
    SoundMenuItem* chatExpandButton_ = nullptr;
    engine::Sprite* chatBadge_ = nullptr;
    DragLayer* chatPanel_ = nullptr;
    WorldChatRows chatRows_;
};
