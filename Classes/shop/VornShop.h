#pragma once

#include <array>
#include <vector>

#include "Classes/app/VornShopTables.h"
#include "Classes/menus/LoopingMenuShop.h"
#include "Classes/shop/ShopPackPopups.h"
#include "Classes/shop/ShopPurchase.h"
#include "Classes/shop/ShopTutorial.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {
class Animation;
class LabelBMFont;
class LayerColor;
class Node;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

class GameApplication;
class GameNode;
class LoopingMenu;
class MenuPlus;
class SoundMenuItem;

// The garage: four carousels (cars, wheel sets, drivers, exhaust fires)
// hanging from claws, a preview of the player's car, the stat panel with
// its upgrade buttons, the two weapon packs, the balances, buy and use, and
// the currency-pack popups. Pushed over the current screen; registered on
// the application as PVornShop from the end of its entering transition
// until it closes or goes to the friends screen.
class VornShop : public engine::Layer, public LoopingMenuShop, public VornShopTables {
public:
    enum Tab { kCarsTab = 0, kWheelsTab = 1, kDriversTab = 2, kFiresTab = 3 };
    static constexpr int kTabCount = 4;
    static constexpr float kPollInterval = 2;
    static constexpr int kHardSellStingers = 1;
    static constexpr int kHardSellPack = 2;
    static constexpr int kHardSellSupers = 3;
    static constexpr float kPanelXScale = 1.15f;
    static constexpr int kFriendSlideTag = 0x5f1;

    // A new scene holding a new shop; game (the race under it) may be null.
    static engine::Scene* scene(GameNode* game);
    ~VornShop() override;

    virtual bool initWithGame(GameNode* game);
    void onEnterTransitionDidFinish() override;

    // Buttons.
    void closeScene(engine::Ref* sender);
    void onFriends(engine::Ref* sender);
    void clickCars(engine::Ref* sender);
    void clickWheels(engine::Ref* sender);
    void clickDrivers(engine::Ref* sender);
    void clickFire(engine::Ref* sender);
    void onBuyButton(engine::Ref* sender);
    void onUseButton(engine::Ref* sender);
    void clickAddSpeed(engine::Ref* sender);
    void clickAddAccel(engine::Ref* sender);
    void clickAddTraction(engine::Ref* sender);
    void clickAddGravity(engine::Ref* sender);
    void addStinger(engine::Ref* sender);
    void addSuper(engine::Ref* sender);
    void clickCash(engine::Ref* sender);
    void clickCoins(engine::Ref* sender);
    void hideIAP(engine::Ref* sender);
    void buyIAP(engine::Ref* sender);
    void quitTutorial(engine::Ref* sender);

    // Carousel hooks.
    void moveJoystick(int direction) override;
    void loopingMenuItemChanged() override;

    // Called by the platform facade while the shop is registered.
    void showFriendButton();

    // Buying (kind and stat numbers as in ShopPurchase).
    void buyCurrentItem(int kind, int index);
    void buyStatMessage(int stat);
    void buyStat(engine::Ref* sender);
    void buySpecial(int kind);
    void buySpecialConfirmed(engine::Ref* sender);
    void buySpecialConfirmedDiscount(engine::Ref* sender);
    void finishBuySpecial(int kind, int price);
    void hideStatMessage(engine::Ref* sender);
    void showSpecialPurchase(int kind);
    // The popups' 2-second balance poll.
    void IAPrefreshBalance();

    void updateButtons();
    void buildPlayersCar();
    void refreshBalance();
    void refreshBalanceWithSound();
    void lockAllControls();
    void unlockAllControls();
    bool isItemOwned(int index, int kind) const;
    bool alreadyUsing() const;

    // What tests and the facade read.
    int getCurrentTab() const { return currentTab_; }
    bool getDiscountOffer() const { return discountOffer_; }
    LoopingMenu* carousel(int tab) const;
    // The selected index of the current tab's carousel, -1 when none.
    int selectedIndex() const;
    SoundMenuItem* buyButton() const { return buyButton_; }
    SoundMenuItem* useButton() const { return useButton_; }
    SoundMenuItem* tabButton(int tab) const;
    SoundMenuItem* upgradeButton(int stat) const;
    SoundMenuItem* packButton(int pack) const;
    SoundMenuItem* addCashButton() const { return addCashButton_; }
    SoundMenuItem* addCoinsButton() const { return addCoinsButton_; }
    SoundMenuItem* closeButton() const { return closeButton_; }
    SoundMenuItem* friendButton() const { return friendButton_; }
    MenuPlus* mainMenu() const { return mainMenu_; }
    const ShopPackPopups& popups() const { return popups_; }
    const ShopTutorial& tutorial() const { return tutorial_; }
    // -1 while building, 0 no tutorial, 1 to 5 its steps.
    int getTutorialStep() const { return tutorial_.step(); }
    engine::LabelBMFont* coinsLabel() const { return coinsLabel_; }
    engine::LabelBMFont* cashLabel() const { return cashLabel_; }
    engine::LabelBMFont* stockLabel(int pack) const { return pack == 0 ? stingerLabel_ : superLabel_; }
    engine::LabelBMFont* caption(int n) const { return captions_[n]; }
    engine::Sprite* statBar(int n) const { return bars_[n]; }
    engine::Sprite* coinIcon() const { return coinIcon_; }
    engine::Sprite* panel() const { return panel_; }
    engine::Sprite* previewCar() const { return previewCar_; }
    engine::LayerColor* dimLayer() const { return dimLayer_; }

protected:
    VornShop() = default;

private:
    GameApplication& app() const;
    ShopPurchase rules() const;
    void initShop();
    void startTutorial();
    void tutorialUpgradeBought();
    // A dialog or popup is showing over the screen.
    bool isBusy() const;
    void buildBackdrop();
    void buildButtons();
    void buildTabs(std::vector<engine::MenuItem*>& items);
    void buildStatPanel();
    void buildTopBar(std::vector<engine::MenuItem*>& items);
    void buildPacks(std::vector<engine::MenuItem*>& items);
    void buildTabAnimations();
    void buildCarousels();
    void buildCarousel(int tab);
    void selectCurrentChoice(int tab);
    void showTab(int tab);
    void updatePanelForTab(int previousTab);
    void showItemStats(int index);
    void showDriverBonus(int index);
    SoundMenuItem* slot(int tab, int index) const;
    void afterPayment();
    void setControlsEnabled(bool enabled);
    void dropItemAnimation(engine::Node* slot, int kind);
    void restoreDriverImages();
    void openPopup(bool coins, const char* title);
    void startBalancePoll();
    void bounceSprite(engine::Node* node);
    void takeHardSell();
    void hardSellPack(int pack);
    void showDialogPicture(engine::Node* background, int kind);
    engine::Node* packSprite(int pack) const;
    int specialPrice(int kind) const;
    bool captureEarlyUnlock();

    GameNode* game_ = nullptr;
    bool discountOffer_ = false;
    // The car position and price the early-unlock dialog shows, captured
    // when it opens: yes buys that car at that price, whatever the carousel
    // does meanwhile.
    int earlyPosition_ = -1;
    int earlyPrice_ = 0;
    int lastJoystickDir_ = 0;
    int currentTab_ = kCarsTab;
    // Starts at the first item: a shop that opens on it makes no tap sound.
    int lastShownIndex_ = 0;
    int shownCoins_ = 0;
    int shownCash_ = 0;
    engine::Size win_;
    engine::Point ratio_;
    float scale_ = 1;

    std::array<LoopingMenu*, kTabCount> carousels_{};
    std::array<std::vector<SoundMenuItem*>, kTabCount> slots_;
    std::array<MenuPlus*, 4> upgradeMenus_{};
    MenuPlus* friendMenu_ = nullptr;
    std::array<SoundMenuItem*, kTabCount> tabs_{};
    std::array<SoundMenuItem*, 4> upgradeButtons_{};
    std::array<engine::LabelBMFont*, 2> captions_{};
    std::array<engine::Sprite*, 2> bars_{};
    engine::RefPtr<engine::Animation> poof_;
    engine::Sprite* previewCar_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* coinIcon_ = nullptr;
    engine::Sprite* joystick_ = nullptr;
    engine::LabelBMFont* coinsLabel_ = nullptr;
    engine::LabelBMFont* cashLabel_ = nullptr;
    engine::LabelBMFont* levelLabel_ = nullptr;
    engine::LabelBMFont* trophiesLabel_ = nullptr;
    engine::Sprite* stingerSprite_ = nullptr;
    engine::Sprite* superSprite_ = nullptr;
    engine::Sprite* stingerGlow_ = nullptr;
    engine::Sprite* superGlow_ = nullptr;
    engine::LabelBMFont* stingerLabel_ = nullptr;
    engine::LabelBMFont* superLabel_ = nullptr;
    std::array<SoundMenuItem*, 2> packButtons_{};
    engine::LayerColor* dimLayer_ = nullptr;
    SoundMenuItem* buyButton_ = nullptr;
    SoundMenuItem* useButton_ = nullptr;
    SoundMenuItem* closeButton_ = nullptr;
    SoundMenuItem* friendButton_ = nullptr;
    SoundMenuItem* addCashButton_ = nullptr;
    SoundMenuItem* addCoinsButton_ = nullptr;
    MenuPlus* mainMenu_ = nullptr;
    ShopPackPopups popups_;
    ShopTutorial tutorial_;
};
