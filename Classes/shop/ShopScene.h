#pragma once

#include <string>
#include <vector>

#include "Classes/app/GameProperty.h"
#include "Classes/shop/SkinShopRules.h"
#include "engine/Layer.h"

namespace engine {
class LabelBMFont;
class MenuItem;
class Node;
class Ref;
class Scene;
}  // namespace engine

class GameApplication;
class GameNode;
class LevelMenuItem;
class LoopingMenu;
class MenuPlus;
class SoundMenuItem;

// The single-player item shop: a carousel of 23 items paid in coins, a popup
// per item with buy, turn-on, turn-off or save, race deals, a timed
// half-price sale, ownership marks and locks, and buttons to the coin-pack
// store, back and (when opened for a race) the next level or the level grid.
class ShopScene : public engine::Layer {
public:
    static constexpr int kSceneTag = 6;
    // How far right the item row opens, times TabletScale.
    static constexpr float kOpeningShift = 800;
    static constexpr int kSaleTimerTag = 123;
    static constexpr int kPulseTag = 124;
    static constexpr int kDealCostTag = 66;
    static constexpr int kDealCrystalTag = 67;
    static constexpr int kDealGlowTag = 68;
    static constexpr float kFadeDuration = 0.5f;
    static constexpr const char* kSocialPage = "https://example.com/vornrace/social";

    // A scene holding a new shop (tag 6) for the race (null: none); null
    // when the shop cannot be made.
    static engine::Scene* scene(GameNode* race);
    virtual bool initWithGame(GameNode* race);
    ~ShopScene() override;

    VORN_LIST_PROPERTY(ItemImages)
    VORN_LIST_PROPERTY(ItemDesc)
    VORN_LIST_PROPERTY(DealDesc)
    VORN_LIST_PROPERTY(TutorialImages)

public:
    void onEnterTransitionDidFinish() override;

    // A carousel button; its user data is the item index.
    virtual void ShopItem(engine::Ref* sender);
    virtual void buyCurrentItem(engine::Ref* sender);
    virtual void turnOn(engine::Ref* sender);
    virtual void turnOff(engine::Ref* sender);
    virtual void saveItem(engine::Ref* sender);
    virtual void hideLargeMessage(engine::Ref* sender);
    virtual void hideSmallMessage(engine::Ref* sender);
    virtual void showTutorialMessageCurrent(engine::Ref* sender);
    virtual void hideTutorialMessage(engine::Ref* sender);
    virtual void showDeal(engine::Ref* sender);
    virtual void openCoinMenu(engine::Ref* sender);
    virtual void backCallback(engine::Ref* sender);
    virtual void nextLevel(engine::Ref* sender);
    virtual void levelSelect(engine::Ref* sender);
    virtual void raceLiveNow(engine::Ref* sender);
    virtual void goFacebook(engine::Ref* sender);
    virtual void goRateGame(engine::Ref* sender);
    virtual void updateSaleTime();

    virtual void showSmallMessage(const std::string& text);
    virtual void refreshBalance();

    // Inspection.
    LoopingMenu* getCarousel() const { return carousel_; }
    MenuPlus* getControls() const { return controls_; }
    SoundMenuItem* getItemButton(int item) const;
    // The controls in menu order, by their frame names.
    std::vector<std::string> getControlNames() const;
    SoundMenuItem* getControl(const std::string& frame) const;
    // The open popup's buttons by frame name (item, deal, tutorial or offer).
    const std::vector<std::string>& getPopupButtonNames() const { return popupButtonNames_; }
    bool isPopupOpen() const { return !popupNodes_.empty(); }
    bool isMessageOpen() const { return !messageNodes_.empty(); }
    const std::string& getMessageText() const { return messageText_; }
    int getCurrentItem() const { return currentItem_; }
    int getDealSlot() const { return dealSlot_; }
    bool isDealShown() const { return dealShown_; }
    bool isSaleActive() const { return saleActive_; }
    int getSaleSecondsLeft() const { return saleSecondsLeft_; }
    int getPriceShown(int item) const;

protected:
    ShopScene() = default;

private:
    struct Control {
        std::string frame;
        engine::MenuItem* item;
    };

    GameApplication& app() const;
    SkinShopRules rules() const;
    void buildArrays();
    void addBackground();
    void addControls();
    SoundMenuItem* controlButton(const char* frame, const engine::Point& at, void (ShopScene::*action)(engine::Ref*));
    void addBalanceLabel();
    void addSaleBanner();
    void buildMenu();
    SoundMenuItem* itemButton(int item);
    void decorateItemButton(SoundMenuItem* button, int item);
    void setControlsEnabled(bool enabled);

    void openPanel(const char* panelFrame);
    void addPopupPicture(const std::string& frame, const engine::Point& at);
    void addPopupText(const std::string& text, const char* font, const engine::Point& at, int tag = -1);
    void addPopupButtons(const std::vector<std::pair<const char*, void (ShopScene::*)(engine::Ref*)>>& buttons,
                         const engine::Point& at);
    void closePopup();
    void openItemPopup(int item);
    void addOwnedLine(int item, int status);
    void openDealPopup();
    void openTutorial(int tutorial);
    void openOffer(const char* text, void (ShopScene::*accept)(engine::Ref*));
    void finishPurchase(int item);
    // After an item was switched on or off: saves, then rebuilds the menu or shows why it could not.
    void finishSwitch(const std::string& message);
    void showLevelSkipReward();
    bool holdForDash();
    void popShop();

    GameNode* race_ = nullptr;
    LoopingMenu* carousel_ = nullptr;
    MenuPlus* controls_ = nullptr;
    std::vector<Control> controlItems_;
    SoundMenuItem* itemButtons_[SkinShopRules::kItemCount] = {};
    SoundMenuItem* balanceButton_ = nullptr;
    engine::LabelBMFont* balanceLabel_ = nullptr;
    engine::LabelBMFont* saleLabel_ = nullptr;
    SoundMenuItem* raceDealButton_ = nullptr;
    std::vector<engine::Node*> popupNodes_;
    std::vector<std::string> popupButtonNames_;
    std::vector<engine::Node*> messageNodes_;
    std::string messageText_;
    int currentItem_ = -1;
    int dealSlot_ = -1;
    bool dealShown_ = false;
    bool saleActive_ = false;
    int saleSecondsLeft_ = 0;
    bool openCoinStoreOnClose_ = false;
    bool rebuildOnClose_ = false;
    int tutorialOnClose_ = -1;
    bool firstDashWarningShown_ = false;
    bool secondDashWarningShown_ = false;
};
