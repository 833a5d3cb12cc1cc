#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/app/GameProperty.h"
#include "engine/Layer.h"
#include "engine/Types.h"

namespace engine {
class Scene;
class LabelBMFont;
class LayerColor;
class Menu;
class MenuItem;
class ParticleSystem;
class Ref;
class Sprite;
}  // namespace engine

class ConfettiParticles;
class JoystickTouch;
class LivePlayer;
class MenuPlus;
class RaceFlow;
class RaceOverlayHost;
class StockWeaponButton;

// The overlay drawn over a race: counters, weapon and pause buttons, the art
// of the two touch buttons with the pickup icon, the kill feed, the message
// labels, the world title, the weather and the toasts. It has no update of
// its own; the race and its objects call it, and its timings are actions.
class VornHUD : public engine::Layer {
public:
    // Weapon codes shared with the vehicle, the kill feed and the live messages.
    enum WeaponCode {
        kWeaponNone = 0,
        kWeaponMissile = 1,
        kWeaponNuke = 2,
        kWeaponBubbleShield = 3,
        kWeaponMine = 4,
        kWeaponStingers = 5,
        kWeaponSuperShield = 6,
    };
    // Action tag of the forced start the vehicle schedules on the overlay.
    static constexpr int kForcedStartTag = 555;
    static constexpr unsigned kKillFeedRows = 4;
    static constexpr unsigned kKillFeedShownRows = 3;
    // Seconds a stock weapon's button stays unusable after a press.
    static constexpr float kStingerBlinkStep = 0.25f;
    static constexpr unsigned kStingerBlinkPauses = 21;
    static constexpr float kStingerRedWait = 10;
    static constexpr float kSuperWait = 15;
    // Finish times above this mean gave up or disconnected.
    static constexpr float kNotFinishedAbove = 800;
    // Plays after which racers out of the race are drawn faded red.
    static constexpr int kFadeOutRacersAfterPlays = 100;
    static constexpr int kMinRevengeWait = 5;
    // A start message's countdown is held to this many seconds.
    static constexpr float kMaxCountdown = 60;
    static constexpr float kEarlyStartRetry = 2;

    static VornHUD* VornHUDWithGameNode(RaceOverlayHost* race);
    // A bare overlay with nothing built, for callers that need only its hooks.
    static VornHUD* node();
    ~VornHUD() override;

    virtual bool initWithGameNode(RaceOverlayHost* race);
    virtual void showHelperMessage(const std::string& text);

    VORN_PROPERTY(bool, UpdatingBurnAnimation)
    VORN_PROPERTY(engine::Menu*, PauseButtonMenu)
    VORN_PROPERTY(bool, LifesaverUsed)
    VORN_PROPERTY(engine::LabelBMFont*, TutorialText)
    VORN_PROPERTY(int, NumRewinds)
    VORN_PROPERTY(int, CurrentTrick)
    VORN_PROPERTY(int, CurrentWeapon)
    VORN_PROPERTY(float, NumBackflips)
    VORN_PROPERTY(float, NumFrontflips)
    VORN_PROPERTY(float, NumKickflips)
    VORN_PROPERTY(float, Num360s)
    VORN_PROPERTY(float, NumSuperman)
    VORN_PROPERTY(float, NumAirwalk)
    VORN_PROPERTY(float, NumTailgrab)
    VORN_PROPERTY(float, NumNosegrab)
    VORN_PROPERTY(float, NumIndygrab)
    VORN_PROPERTY(float, NumManual)
    VORN_PROPERTY(float, NumNoseManual)
    VORN_PROPERTY(float, NumHandstand)
    VORN_PROPERTY(float, NumPogo)
    VORN_PROPERTY(float, NumAerial)
    VORN_PROPERTY(float, NumImpossible)
    VORN_PROPERTY(bool, GameStarted)

public:
    void onEnterTransitionDidFinish() override;

    // The race and live play the countdown, standings and menus act on; the
    // race scene's own unless a test sets one (not owned).
    void setRaceFlow(RaceFlow* flow) { flow_ = flow; }
    RaceFlow* getRaceFlow() const { return flow_; }

    // Live countdown: t seconds left until the start of a live race.
    void liveGameStart(double t);
    void liveCountdown();
    // Releases the race: unpauses it, drops the touch-to-start button,
    // hides the pop label and starts the vehicle.
    void startGame();
    // Race data from others arrived before the countdown ended.
    void earlyStart();
    float getCountdown() const { return countdown_; }
    // Runs fn after delay seconds on the overlay, which is never paused with
    // the race (the forced start after the ready message uses kForcedStartTag).
    void runOnOverlay(float delay, std::function<void()> fn, int tag);
    void scheduleForcedStart(float delay, std::function<void()> fn);

    // Standings line along the bottom.
    void setupHeadSprites();
    void updateLeaderPositions();
    engine::Sprite* getStandingsLine() const { return standingsLine_; }

    // Pause menu, give-up and the end of a live race.
    // The pause button's action: opens the pause menu.
    virtual void buttonPause(engine::Ref* sender);
    void resume(engine::Ref* sender);
    void finishUnPause();
    void removePauseMenu();
    void finishPause() {}
    void giveUp(engine::Ref* sender);
    void mainMenu(engine::Ref* sender);
    void displayWinMenu();
    void createTouchToStartMenu();
    void setComboTextVisible(bool flag);
    bool isPauseOpen() const { return pauseOpen_; }
    MenuPlus* getPauseMenu() const { return pauseMenu_; }
    MenuPlus* getCloseMenu() const { return closeMenu_; }
    MenuPlus* getWeaponMenu() const { return weaponMenu_; }
    engine::Menu* getTouchToStartMenu() const { return touchToStartMenu_; }
    engine::LayerColor* getDimLayer() const { return dimLayer_; }
    // Where leaving for the main menu goes (the main menu scene by default).
    void setMainMenuMaker(std::function<engine::Scene*()> maker) { mainMenuMaker_ = std::move(maker); }

    // Messages.
    void hideHelperMessage();
    void hideDoubleTap() {}
    // d 0: nothing shown; -1: shown dimmed and left; -2: shown and left;
    // else pops in, stays d seconds and pops out.
    void showPopMessage(const std::string& text, float d);
    void showPopMessageHigh(const std::string& text, float d);
    void showBlinkMessage(const std::string& text, float d);
    void showFadeMessage(const std::string& text, float d);
    // A toast sliding in from the top of any screen layer for 7 s.
    static void showAchievementOrOnline(engine::Node* layer, const std::string& text, bool isFriend, int skin);
    // The world title of a level: "Grassy Hills 1" ... "Ocean Beach 3".
    static std::string worldTitle(int level);

    // Effects.
    void runConfetti(bool coins);
    // Weather 0-5 (mist, leaves, fire wall, green mist, snow, rain); other kinds none.
    void showParticle(int kind);
    static void doubleEmitter(engine::ParticleSystem* system);
    static void doublePosition(engine::ParticleSystem* system);

    // Score and the race's unused hooks.
    int getScore() const;
    void onUpdateBurn() {}
    void onUpdateBurnA() {}
    void onUpdateBurnV() {}
    void onUpdateMagic() {}
    void onUpdateBurnAnimated() {}
    void onUpdateScore() {}
    void playerInLiveGame() {}

    // Weapons held and bought.
    void onStingerButton(engine::Ref* sender);
    void onSuperButton(engine::Ref* sender);
    void stingerPlain();
    void stingerRed();
    void stingerGreen();
    void stingerEnable();
    void superRed();
    void superGreen();
    void superEnable();
    void superPlain();
    void randomWeapon();
    // Draws a weapon from a value 0-7 (randomWeapon's uniform draw).
    void drawWeapon(int k);
    void weaponUsed();
    static void bounceSprite(engine::Node* node);

    // Kill feed: names as given (an empty name stands for nobody).
    void updateKill(const std::string& attacker, const std::string& victim, int code);
    // Kill feed between racers; a missing racer is the local player.
    void updateKill(LivePlayer* attacker, LivePlayer* victim, int code);
    // A name as the feed shows it: control characters become spaces.
    static std::string printableName(const std::string& name);

    // Parts, for the race and for tests.
    engine::LabelBMFont* getCoinLabel() const { return coinLabel_; }
    engine::LabelBMFont* getCashLabel() const { return cashLabel_; }
    engine::LabelBMFont* getTrophyLabel() const { return trophyLabel_; }
    engine::LabelBMFont* getLevelLabel() const { return levelLabel_; }
    engine::Sprite* getLevelBar() const { return levelBar_; }
    engine::LabelBMFont* getPopLabel() const { return popLabel_; }
    engine::LabelBMFont* getCenterLabel() const { return centerLabel_; }
    engine::LabelBMFont* getWorldTitleLabel() const { return worldLabel_; }
    engine::LabelBMFont* getKillRow(unsigned row) const;
    engine::Sprite* getKillIcon(unsigned row) const;
    int getKillCode(unsigned row) const;
    unsigned getKillRowsInUse() const { return killRowsInUse_; }
    StockWeaponButton* getStingerButton() const { return stingerButton_; }
    StockWeaponButton* getSuperButton() const { return superButton_; }
    engine::Sprite* getPickupIcon() const { return pickupIcon_; }
    engine::ParticleSystem* getWeather() const { return weather_; }
    JoystickTouch* getJoystick() const { return joystick_; }
    ConfettiParticles* getConfetti(unsigned side) const { return side < 2 ? confetti_[side] : nullptr; }

protected:
    VornHUD() = default;

private:
    struct KillRow {
        engine::LabelBMFont* label = nullptr;
        engine::Sprite* icon = nullptr;
        int code = kWeaponNone;
    };

    void buildOverlay();
    void resetState();
    void addTouchControl();
    void addConfetti();
    void addCounterBackgrounds();
    void addCoinEmitters();
    void addDimLayer();
    void addWeaponButtons();
    void addPauseButton();
    void addTrophyCounters();
    void addCurrencyCounters();
    void addKillFeed();
    void addMessageLabels();
    void addTouchButtonArt();
    void showWorldTitle();
    engine::LabelBMFont* addLabel(const std::string& text, const char* font, const engine::Point& anchor,
                                  const engine::Point& position, int depth);
    void popMessage(engine::LabelBMFont* label, const std::string& text, float d);
    void spendStockButton(StockWeaponButton* button);
    void shiftKillRows();
    engine::Sprite* placeKillIcon(KillRow& row, int code, const engine::Point& position);
    void showPickup(int code);
    void sayGo();
    std::string racerName(LivePlayer* racer) const;
    bool ownsHead(const engine::Sprite* head) const;
    void addRacerHead(LivePlayer* racer, int myLiveID);
    void placeRacerHead(LivePlayer* racer, float goal);
    void addPauseItem(std::vector<engine::MenuItem*>& items, const char* frame,
                      std::function<void(engine::Ref*)> callback, const engine::Point& position);

    RaceOverlayHost* race_ = nullptr;
    JoystickTouch* joystick_ = nullptr;
    engine::Sprite* coinBack_ = nullptr;
    engine::Sprite* cashBack_ = nullptr;
    engine::Sprite* starBack_ = nullptr;
    engine::LabelBMFont* coinLabel_ = nullptr;
    engine::LabelBMFont* cashLabel_ = nullptr;
    engine::LabelBMFont* trophyLabel_ = nullptr;
    engine::LabelBMFont* levelLabel_ = nullptr;
    engine::Sprite* levelBar_ = nullptr;
    engine::LayerColor* dimLayer_ = nullptr;
    MenuPlus* weaponMenu_ = nullptr;
    StockWeaponButton* stingerButton_ = nullptr;
    StockWeaponButton* superButton_ = nullptr;
    engine::Sprite* weaponButtonArt_ = nullptr;
    engine::Sprite* pickupIcon_ = nullptr;
    KillRow killRows_[kKillFeedRows];
    unsigned killRowsInUse_ = 0;
    engine::LabelBMFont* comboLabel_ = nullptr;
    engine::LabelBMFont* popLabel_ = nullptr;
    engine::LabelBMFont* centerLabel_ = nullptr;
    engine::LabelBMFont* worldLabel_ = nullptr;
    ConfettiParticles* confetti_[2] = {nullptr, nullptr};
    engine::ParticleSystem* weather_ = nullptr;

    std::unique_ptr<RaceFlow> ownedFlow_;
    RaceFlow* flow_ = nullptr;
    float countdown_ = 0;
    // Set once the countdown, the early start or the first touch let the race go.
    bool raceReleased_ = false;
    engine::Sprite* standingsLine_ = nullptr;
    bool headsBuilt_ = false;
    std::vector<engine::Sprite*> heads_;
    bool pauseOpen_ = false;
    MenuPlus* pauseMenu_ = nullptr;
    MenuPlus* closeMenu_ = nullptr;
    engine::Menu* touchToStartMenu_ = nullptr;
    std::function<engine::Scene*()> mainMenuMaker_;
};
