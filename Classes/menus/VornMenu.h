#pragma once

#include <string>

#include "Classes/menus/FriendButtonSlide.h"
#include "engine/Layer.h"

namespace engine {
class LayerColor;
class ParticleSystem;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

class GameApplication;
class MenuChatPanel;
class MenuDailyBox;
class MenuPlus;
class SoundMenuItem;
class VornMenuTutorial;

// The main menu of the live game, and the screen the player returns to from
// races, the lobby and the results screen: play (a live race), the garage
// shop, help, leaderboards, more apps, the settings column (sound, music,
// tilt) and the friend-game button that slides in when a friend comes
// online, over the title picture with black silhouettes flying behind it.
// While shown it is registered on the application object as PVornMenu, and
// with the platform facade while it waits for the server time; it clears
// both when it leaves or is destroyed.
class VornMenu : public engine::Layer {
public:
    static constexpr float kScreenFadeDuration = 0.5f;
    static constexpr float kSettingsMoveDuration = 0.25f;
    static constexpr float kFriendButtonMoveDuration = FriendButtonSlide::kMoveSeconds;
    static constexpr float kFriendButtonStay = FriendButtonSlide::kStaySeconds;
    static constexpr float kEffectsVolumeOn = 0.4f;
    static constexpr float kMusicVolumeOn = 0.5f;
    static constexpr int kMissleTrailTag = 678;
    static constexpr int kFriendButtonSlideTag = 0x7a1;
    static constexpr int kLobbyModePublic = 1;
    static constexpr const char* kAtlas = "vorn-main.plist";
    static constexpr const char* kSupportAddress = "help@vornrace.example";

    static engine::Scene* scene();
    static VornMenu* node();
    ~VornMenu() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Buttons.
    virtual void play(engine::Ref* sender);
    virtual void gameCenterShowLeaderboard(engine::Ref* sender);
    virtual void moreApps(engine::Ref* sender);
    virtual void settings(engine::Ref* sender);
    virtual void onShop(engine::Ref* sender);
    virtual void onMusic(engine::Ref* sender);
    virtual void onTilt(engine::Ref* sender);
    virtual void onSound(engine::Ref* sender);
    virtual void onFriends(engine::Ref* sender);
    virtual void onFriendOnline(engine::Ref* sender);
    virtual void onTutorial(engine::Ref* sender);
    virtual void onTutorialWeapon(engine::Ref* sender);
    virtual void onTutorialEnd(engine::Ref* sender);

    // A 2 s Bézier flight from where the node is to the upper left.
    virtual void runRandomCurve(engine::Node* node);

    // Called from outside while the menu is registered.
    void showFriendButton();
    // The server time in units of 100 ns (see the daily box).
    void recvTime(double serverTime);
    void refreshChat();
    void chatMessageSent();
    void cleanUpChat();

    // 0 when the player has a nickname; else asks the host for one and answers 1.
    int checkName();
    void finishplay();
    void goMatchScene();
    // Registers with the facade and asks the live manager for the server time.
    void getTime();

    // Endless trails added to a sprite: the missile's ("missle.plist", black
    // when asked) and the mine's ("sparkler.plist"); null when none was made.
    static engine::ParticleSystem* attachedParticleToMissle(engine::Sprite* sprite, bool black);
    static engine::ParticleSystem* attachedParticleToMine(engine::Sprite* sprite);

    // A brand-new player sees no main buttons until the first food box is collected.
    static bool hidesMainButtons(const GameApplication& app);

    // Adds the world chat panel and the daily box as children (the menu's
    // scene does; a bare node works without them).
    void attachChatAndDailyBox();
    // The chat panel and the daily box (children of the menu, not owned here).
    void setChatPanel(MenuChatPanel* panel) { chatPanel_ = panel; }
    void setDailyBox(MenuDailyBox* box) { dailyBox_ = box; }

    engine::LayerColor* getWhiteout() const { return whiteout_; }
    void setWhiteout(engine::LayerColor* whiteout) { whiteout_ = whiteout; }

    MenuPlus* getMainMenu() const { return mainMenu_; }
    MenuPlus* getFriendGameMenu() const { return friendGameMenu_; }
    SoundMenuItem* getFriendGameButton() const { return friendGameButton_; }
    SoundMenuItem* getPlayButton() const { return playButton_; }
    SoundMenuItem* getFriendsButton() const { return friendsButton_; }
    SoundMenuItem* getShopButton() const { return shopButton_; }
    SoundMenuItem* getSettingsButton() const { return settingsButton_; }
    SoundMenuItem* getSoundButton() const { return soundButton_; }
    SoundMenuItem* getMusicButton() const { return musicButton_; }
    SoundMenuItem* getTiltButton() const { return tiltButton_; }
    SoundMenuItem* getHelpButton() const { return helpButton_; }
    engine::Sprite* getTitle() const { return title_; }
    VornMenuTutorial* getTutorial() const { return tutorial_; }
    bool isSettingsOpen() const { return settingsOpen_; }
    bool isTutorialFromPlay() const { return tutorialFromPlay_; }

protected:
    VornMenu();

private:
    GameApplication& app() const;
    void buildMenu();
    void addBackground();
    void addSilhouettes();
    void addFlyingCar(int index);
    void addFlyingMine();
    void addFlyingMissile();
    void addTitle();
    void addModeratorLabel();
    void addButtons();
    void addFriendGameButton();
    SoundMenuItem* addButton(const std::string& frame, const engine::Point& at,
                             void (VornMenu::*handler)(engine::Ref*));
    void moveSettingsColumn(bool open);
    void registerToggleAnimations();
    // Shows the on (0) or off (1) frame of a toggle's cached animation.
    static void showToggleFrame(SoundMenuItem* button, const char* animation, bool off);
    void popTitle();
    // Leaves the menu for a screen pushed through a fade through white.
    void pushThroughWhite(engine::Scene* screen);
    void stopTruckSounds();
    bool collectWaitingBox();
    void unregister();
    void unregisterFromFacade();
    void removeTutorial();

    engine::LayerColor* whiteout_ = nullptr;
    MenuPlus* mainMenu_ = nullptr;
    MenuPlus* friendGameMenu_ = nullptr;
    SoundMenuItem* friendGameButton_ = nullptr;
    SoundMenuItem* playButton_ = nullptr;
    SoundMenuItem* friendsButton_ = nullptr;
    SoundMenuItem* shopButton_ = nullptr;
    SoundMenuItem* settingsButton_ = nullptr;
    SoundMenuItem* soundButton_ = nullptr;
    SoundMenuItem* musicButton_ = nullptr;
    SoundMenuItem* tiltButton_ = nullptr;
    SoundMenuItem* helpButton_ = nullptr;
    engine::Sprite* title_ = nullptr;
    VornMenuTutorial* tutorial_ = nullptr;
    MenuChatPanel* chatPanel_ = nullptr;
    MenuDailyBox* dailyBox_ = nullptr;
    bool settingsOpen_ = false;
    bool tutorialFromPlay_ = false;
};
