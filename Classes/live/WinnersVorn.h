#pragma once

#include <array>
#include <string>

#include "Classes/live/StakesTip.h"
#include "Classes/live/WinnersHints.h"
#include "Classes/live/WinnersRewards.h"
#include "Classes/menus/FriendButtonSlide.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {
class LabelBMFont;
class LayerColor;
class Ref;
class RenderTexture;
class Scene;
class Sprite;
}  // namespace engine

class GameApplication;
class MenuPlus;
class SoundMenuItem;

// The results screen of a live or bot race: the podium in finishing order,
// the local player's reward paid into the saved balances and reported to the
// leaderboard, sharing with a screenshot and the ways back to racing or the
// main menu. Registered as PVornWinners while shown.
class WinnersVorn : public engine::Layer {
public:
    static constexpr int kPodiumRows = 4;
    static constexpr int kRowDepth = 100;
    static constexpr int kRevengeDepth = 120;
    static constexpr int kMainMenuDepth = 200;
    static constexpr int kLabelDepth = 10;
    static constexpr float kLeaveFade = 0.5f;
    static constexpr float kShareDelay = 1.5f;
    static constexpr int kTipUserGroup = StakesTip::kUserGroup;
    static constexpr const char* kSnapshotName = "raceshot.jpg";
    static constexpr const char* kLeftRoom = "<Left Room>";
    static constexpr const char* kWelcome =
        "Welcome to Post Race Chat! Be respectful. Do not give out any personal info.";

    static engine::Scene* scene();
    static WinnersVorn* node();
    ~WinnersVorn() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;

    // Leave paths and buttons.
    virtual void backCallback(engine::Ref* sender);
    void restartButton(engine::Ref* sender);
    void revenge(engine::Ref* sender);
    void share(engine::Ref* sender);
    void finishplay();
    // The shop, straight or at its Bucks or coin packs, and the friends
    // screen: pushed over this screen, which comes back when they pop.
    void shopButton(engine::Ref* sender);
    void clickAddCash(engine::Ref* sender);
    void clickAddCoins(engine::Ref* sender);
    void onFriends(engine::Ref* sender);
    // A friend came online: the friends button slides in for a while.
    static constexpr int kFriendsMenuDepth = 10000;
    static constexpr int kFriendButtonSlideTag = 0x5f1;
    static constexpr float kFriendButtonMove = FriendButtonSlide::kMoveSeconds;
    static constexpr float kFriendButtonStay = FriendButtonSlide::kStaySeconds;
    void showFriendButton();
    SoundMenuItem* friendsButton() const { return friendsButton_; }
    SoundMenuItem* shopItem() const { return shopItem_; }
    SoundMenuItem* addCashItem() const { return addCashItem_; }
    SoundMenuItem* addCoinsItem() const { return addCoinsItem_; }
    engine::Sprite* shopBadge() const { return shopBadge_; }
    bool isShopVisited() const { return shopVisited_; }
    bool isShopHintArmed() const { return hints_.armed() == WinnersHints::Hint::Shop; }
    bool isShareHintArmed() const { return hints_.armed() == WinnersHints::Hint::Share; }
    const WinnersHints& hints() const { return hints_; }

    // Hints, prompts and deals once the presentation is over.
    void showPromos();
    // Shows a one-time prompt before a leave action; true when it did (the
    // press then does nothing more).
    bool checkRateGameFacebookLike();
    // The share hint's no button, and any share: disarms the share hint.
    void hideTutorial(engine::Ref* sender);
    // The deal popup; a negative price is in Bucks, a positive one in coins.
    void showHardSell(int deal, int price);
    void showRemoveAdsMessage();
    void hardSellConfirmed(engine::Ref* sender);
    void hideSellMessage(engine::Ref* sender);
    void lockAllControls();
    void unlockAllControls();
    bool isLikeUsShown() const { return likeUsShown_; }

    // Post-race chat.
    static constexpr int kChatPanelDepth = 498;
    static constexpr int kChatMenuDepth = 499;
    static constexpr int kChatBadgeDepth = 1020;
    static constexpr float kChatWatchInterval = 0.25f;
    static constexpr float kChatResendDelay = 3;
    static constexpr size_t kChatLineSize = 1024;
    void refreshChat();
    void cleanUpChat();
    void chatMessageSent();
    void enableChat();
    void onChat(engine::Ref* sender);
    void chatExpand(engine::Ref* sender);
    // The buttons of a chat line act on the line (index and sender) they were
    // built for, and only while the log still holds that line there.
    void onChallenge(int index, const std::string& sender, engine::Ref* button = nullptr);
    void onReport(int index, const std::string& sender);
    engine::Node* chatPanel() const { return chatPanel_; }
    engine::Node* chatBadge() const { return chatBadge_; }
    SoundMenuItem* chatButton() const { return chatButton_; }

    // Sharing.
    bool takeSnapshot();
    void userDidShare();
    // The medal popup's share: the screenshot and the medal text, no bonus.
    void sharePopup(engine::Ref* sender);
    static constexpr const char* kMedalShare = "I just got a Medal in #VornRace -> ";
    static std::string shareText(bool revenge, int place, const std::string& beaten, const std::string& winner);

    // The coin and Bucks labels show the balances as they are now.
    void refreshCoins();
    void updateCashHUD();

    // The timed presentation of the reward on the own row.
    static constexpr int kCoinCountTag = 33;
    static constexpr int kTrophyCountTag = 35;
    static constexpr float kCountTick = 0.05f;
    void updateCoins(int amount);
    void updateTrophys(int amount);
    void updateCoinCounter();
    void updateTrophyCounter();
    void showLevelUp();
    void hideLevelUp(engine::Ref* sender);
    void updateLevelTxt();
    static constexpr int kDimDepth = 500;
    static constexpr int kDimOpacity = 150;
    engine::LayerColor* dimLayer() const { return dimLayer_; }
    // Whether the winner's confetti and fireworks were set off.
    bool isCelebrating() const { return celebrating_; }
    engine::LabelBMFont* coinLabel() const { return coinLabel_; }
    engine::LabelBMFont* trophyLabel() const { return trophyLabel_; }
    engine::LabelBMFont* cashLabel() const { return cashLabel_; }
    engine::LabelBMFont* levelLabel() const { return levelLabel_; }
    engine::Sprite* levelBar() const { return levelBar_; }

    int getPlace() const { return place_; }
    const WinnersRewards::Reward& getReward() const { return reward_; }
    bool isLevelUp() const { return levelUp_; }
    const std::string& getBeatenName() const { return beatenName_; }
    const std::string& getWinnerName() const { return winnerName_; }
    // The nickname a podium row's rematch button was built for ("" if none).
    std::string rowName(int row) const;
    SoundMenuItem* revengeButton(int row) const;
    // The car sprite at the root of a podium row (row from 1), or null.
    engine::Sprite* podiumRow(int row) const;
    SoundMenuItem* restartItem() const { return restartItem_; }
    MenuPlus* mainMenu() const { return mainMenu_; }

private:
    WinnersVorn() = default;
    GameApplication& app() const;
    void buildResultsScreen();
    void addBackground();
    void addTopBar();
    void settleStandings();
    void addPodiumRows();
    void addPodiumRow(int index);
    void addMainMenu();
    void addDimLayer();
    void addFriendsButton();
    void addShopButton();
    void payReward();
    void celebrate();
    void addHints();
    // The shop pushed over this screen, the title music started on the
    // first visit from here.
    void pushShop(engine::Scene* shop);
    // Unregisters and pushes the screen made by a factory; false (and the
    // screen stays) when there is none.
    bool pushOver(engine::Scene* screen, bool throughWhite);
    // The shop pushed from the top bar; false when there is none.
    bool openShop();
    void addChat();
    void addChatLine(int index, float& offset);
    void watchChat();
    bool chatLineStillAt(int index, const std::string& sender) const;
    void challenge(const std::string& nickname);
    void schedulePresentation();
    void showText(const char* iconFrame, int value, engine::Point at, float delay, bool glow);
    void addSweep(float delay);
    void playSplat();
    void runCounter(int tag, void (WinnersVorn::*tick)());
    void leaveToLobby(int mode, bool leaveChannel);
    void changeMusic();
    void unregister();
    SoundMenuItem* makeButton(const char* frame, void (WinnersVorn::*handler)(engine::Ref*));

    int place_ = WinnersRewards::kLastPlace;
    int cashForWin_ = 0;
    int coinCounter_ = 0;
    int coinStep_ = 1;
    int trophyCounter_ = 0;
    WinnersRewards::Reward reward_;
    bool levelUp_ = false;
    int newLevel_ = 0;
    bool shopVisited_ = false;
    WinnersHints hints_;
    bool likeUsShown_ = false;
    bool celebrating_ = false;
    bool enteredBefore_ = false;
    std::string beatenName_;
    std::string winnerName_;
    std::array<std::string, kPodiumRows> rowNames_;
    std::array<SoundMenuItem*, kPodiumRows> revengeButtons_{};
    std::array<engine::Sprite*, kPodiumRows> podiumRows_{};
    // The background picture's scale: the podium rows stand on it.
    float backgroundScale_ = 1;
    engine::LabelBMFont* coinLabel_ = nullptr;
    engine::LabelBMFont* cashLabel_ = nullptr;
    engine::LabelBMFont* trophyLabel_ = nullptr;
    engine::LabelBMFont* levelLabel_ = nullptr;
    MenuPlus* mainMenu_ = nullptr;
    engine::Node* chatPanel_ = nullptr;
    engine::Node* chatBadge_ = nullptr;
    SoundMenuItem* chatButton_ = nullptr;
    SoundMenuItem* chatTab_ = nullptr;
    MenuPlus* chatMenu_ = nullptr;
    size_t chatLinesShown_ = 0;
    std::string chatNewestShown_;
    SoundMenuItem* restartItem_ = nullptr;
    SoundMenuItem* shareItem_ = nullptr;
    SoundMenuItem* shopItem_ = nullptr;
    SoundMenuItem* addCashItem_ = nullptr;
    SoundMenuItem* addCoinsItem_ = nullptr;
    SoundMenuItem* friendsButton_ = nullptr;
    engine::Sprite* shopBadge_ = nullptr;
    engine::LayerColor* dimLayer_ = nullptr;
    engine::Sprite* levelBar_ = nullptr;
    int splatCount_ = 0;
    engine::RefPtr<engine::RenderTexture> snapshot_;
};
