#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"

namespace engine {
class LabelBMFont;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

class GameApplication;
class GameNode;
class LoopingMenu;
class MenuPlus;
class SoundMenuItem;
class VornLiveManager;

// The friends screen: a carousel of the player's friends from which one who
// is online can be invited to a private race and one who is not nudged, an
// invite row that earns free coins, the login/logout button and the top bar
// with the balances. It is pushed over another screen and leaves by popping
// itself, or by replacing everything with the lobby that hosts the private
// race. It is the application's FlinderMatch from the end of its entering
// transition until it leaves.
class VornMatch : public engine::Layer {
public:
    static constexpr const char* kAtlas = "vornsprites.plist";
    static constexpr int kLoginCheckTag = 0x7a1;
    static constexpr int kBalanceCheckTag = 0x7a2;
    static constexpr float kCheckInterval = 1.0f;

    // A scene holding a new friends screen; null when it cannot be made.
    static engine::Scene* scene(GameNode* game);

    VornMatch() = default;
    ~VornMatch() override;

    virtual bool initWithGame(GameNode* game);
    // The manager whose online friends are shown and who sends the invites
    // (not owned); the game's shared manager unless set.
    void setLiveManager(VornLiveManager* live) { live_ = live; }

    void onEnterTransitionDidFinish() override;

    // Asks the platform for the friend list again.
    void refreshFriends();
    // The platform's answer: the first count entries of both lists are used.
    void friendResult(int count, const std::vector<std::string>& ids, const std::vector<std::string>& names);

    // Buttons.
    void closeScene(engine::Ref* sender);
    void logout(engine::Ref* sender);
    void clickAddMoney(engine::Ref* sender);
    void pickFriend(engine::Ref* sender);
    void pickFriendLiveRace(engine::Ref* sender);
    void pickFriendPoke(engine::Ref* sender);
    void pickFriendInvite(engine::Ref* sender);
    void privateRace(engine::Ref* sender);

    // Timed.
    void checkLoggedIn();
    void refreshBalanceWithSound();

    // Inspection.
    LoopingMenu* getCarousel() const { return carousel_; }
    // Carousel items by number: 0 the header, then the rows (null where one is missing).
    const std::vector<SoundMenuItem*>& getItems() const { return items_; }
    int getFriendCount() const { return friendCount_; }
    const std::vector<std::string>& getFriendIds() const { return friendIds_; }
    engine::Sprite* getSpinner() const { return spinner_; }
    SoundMenuItem* getLoginButton() const { return loginButton_; }
    SoundMenuItem* getCloseButton() const { return closeButton_; }
    SoundMenuItem* getRaceButton() const { return raceButton_; }
    MenuPlus* getRaceMenu() const { return raceMenu_; }
    engine::LabelBMFont* getCoinLabel() const { return coinLabel_; }
    engine::LabelBMFont* getCashLabel() const { return cashLabel_; }
    // Whether the login button shows the logout image.
    bool showsLogout() const { return loginShowsLogout_; }

private:
    GameApplication* app() const;
    VornLiveManager* live() const;
    void buildScreen();
    void addBackground();
    void addTopBar();
    void addSpinner();
    void addMainMenu();
    void setLoginImage(bool logout);
    void repeatEverySecond(void (VornMatch::*check)(), int tag);
    void buildFriendMenu();
    void addRaceMenu();
    void addCarousel();
    SoundMenuItem* makeHeader(bool shown);
    SoundMenuItem* makeRow(int k);
    void removeCarousel();
    void stopSpinner();
    void redrawBalances();
    // The friend index carried by a row button; false when it names no friend.
    bool friendIndexOf(engine::Ref* sender, size_t& index) const;
    // Forgets the registration and the friend-list request, stops the timers.
    void leave();

    VornLiveManager* live_ = nullptr;
    SoundMenuItem* loginButton_ = nullptr;
    SoundMenuItem* closeButton_ = nullptr;
    bool loginShowsLogout_ = false;
    SoundMenuItem* raceButton_ = nullptr;
    MenuPlus* raceMenu_ = nullptr;
    engine::LabelBMFont* coinLabel_ = nullptr;
    engine::LabelBMFont* cashLabel_ = nullptr;
    engine::Sprite* spinner_ = nullptr;
    LoopingMenu* carousel_ = nullptr;
    std::vector<SoundMenuItem*> items_;
    std::vector<std::string> friendNames_;
    std::vector<std::string> friendIds_;
    int friendCount_ = 0;
    int rememberedCoins_ = 0;
    int rememberedCash_ = 0;
};
