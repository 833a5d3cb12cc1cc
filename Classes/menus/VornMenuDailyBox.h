#pragma once

#include <string>

#include "Classes/menus/MenuDailyBox.h"
#include "engine/Node.h"

namespace engine {
class LabelBMFont;
class Ref;
class Sprite;
}  // namespace engine

class GameApplication;
class MenuPlus;
class SoundMenuItem;
class VornMenu;

// The main menu's daily food box. Once a day of server time a truck drives
// in with a box on its back; touching the box opens it and shows one of
// eighteen foods; the next touch collects a few Bucks (saved at once); the
// truck backs out and a sign counts down to the next delivery. The day is
// measured on the live service's clock: the server time of the last claim
// is kept in the saved state. Added to the main menu, whose main buttons a
// claim shows and whose shop button the collected food flies to.
class VornMenuDailyBox : public engine::Node, public MenuDailyBox {
public:
    static constexpr int kDepth = 0;
    static constexpr int kTruckDepth = 3;
    static constexpr int kSignDepth = 2;
    static constexpr int kLabelDepth = 100;
    static constexpr int kFoodDepth = -6;
    static constexpr int kFloatTextDepth = 200;
    static constexpr int kCollectDepth = 1000;
    static constexpr int kBoxGlowTag = 777;
    static constexpr int kFoodGlowTag = 66;
    static constexpr int kClockTag = 555;
    static constexpr int kFoods = 18;
    static constexpr int kSecondsPerDay = 86400;
    static constexpr float kDriveSeconds = 3;
    static constexpr float kBackUpDelay = 2;
    static constexpr float kFloatTextDelay = 1;
    static constexpr const char* kFirstClockText = "23h:59m:59s";

    static VornMenuDailyBox* create();
    bool init() override;
    void onExit() override;

    // MenuDailyBox.
    void hideAll() override;
    bool collectIfWaiting() override;
    void stopTruckSounds() override;
    void serverTimeArrived(double seconds) override;

    // The delivery, step by step.
    void showTruck();
    void truckArrived();
    void onBox(engine::Ref* sender);
    void onCashClick(engine::Ref* sender);
    void backupTruck();
    void truckLeft();
    void showClock();
    void updateClock();

    // The amounts of a box opened with foods claimed before: Bucks and coins.
    struct Reward {
        int bucks = 0;
        int coins = 0;
        int food = 1;
    };
    static Reward rewardFor(int bonusesClaimed);
    // The clock's text for the seconds left.
    static std::string clockText(int secondsLeft);

    engine::Sprite* getTruck() const { return truck_; }
    engine::Sprite* getBox() const { return box_; }
    engine::Sprite* getFlaps() const { return flaps_; }
    SoundMenuItem* getBoxButton() const { return boxButton_; }
    SoundMenuItem* getCollectButton() const { return collectButton_; }
    engine::Sprite* getFood() const { return food_; }
    engine::Sprite* getSign() const { return sign_; }
    engine::LabelBMFont* getNextFoodLabel() const { return nextFoodLabel_; }
    engine::LabelBMFont* getClockLabel() const { return clockLabel_; }
    bool isBoxOpen() const { return boxOpen_; }
    bool isRewardWaiting() const { return rewardWaiting_; }

protected:
    VornMenuDailyBox() = default;

private:
    static GameApplication& app();
    VornMenu* menu() const;
    void addTruck();
    void addButtons();
    void addClock();
    SoundMenuItem* addInvisibleButton(float scale, void (VornMenuDailyBox::*handler)(engine::Ref*));
    void hideDeliveryNodes();
    void hideClockNodes();
    void stopNodeActions();
    void driveTruck(const engine::Point& to, void (VornMenuDailyBox::*then)());
    void bounceBox();
    void claimBox();
    void showFood(int food);
    static void addGlow(engine::Node* node, int tag, int depth, float largeScale, float smallScale);
    // Pays the opened box into the saved state; false when none is waiting.
    bool payReward();
    void sendFoodToShop();
    void floatText(int amount, const engine::Point& at, float delay);
    static void bounceSprite(engine::Node* node);
    void playWhip();
    // The server's clock now, in seconds: the local clock plus the known difference.
    static double serverNow();
    static int wholeSeconds(double seconds);

    engine::Sprite* truck_ = nullptr;
    engine::Sprite* box_ = nullptr;
    engine::Sprite* flaps_ = nullptr;
    SoundMenuItem* boxButton_ = nullptr;
    MenuPlus* boxMenu_ = nullptr;
    SoundMenuItem* collectButton_ = nullptr;
    MenuPlus* collectMenu_ = nullptr;
    engine::Sprite* food_ = nullptr;
    engine::Sprite* sign_ = nullptr;
    engine::LabelBMFont* nextFoodLabel_ = nullptr;
    engine::LabelBMFont* clockLabel_ = nullptr;
    Reward reward_;
    bool boxOpen_ = false;
    bool rewardWaiting_ = false;
    unsigned idleSound_ = 0;
    unsigned beepSound_ = 0;
};
