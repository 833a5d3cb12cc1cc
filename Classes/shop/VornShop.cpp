/*
 * Runs the garage screen: four tabs of item carousels, a stat panel, the balances, two weapon
 * packs and a preview of the equipped car. Tab clicks and slot changes end in
 * loopingMenuItemChanged, which shows the stats and the buy or use button for the selected slot.
 * ShopPurchase decides purchases, and its outcome is turned here into a drop animation, a dialog
 * or a currency popup. shownCoins_ and shownCash_ hold the balances already accounted for, so that
 * the poll can tell a delivered currency pack from a payment. Dialogs, popups and the tutorial
 * lock the same menus, and unlockAllControls gives way while a dialog or popup shows.
 */
#include "Classes/shop/VornShop.h"

#include <cstdio>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/CommonIAPManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/NumberText.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/menus/FriendButtonSlide.h"
#include "Classes/menus/LoopingMenu.h"
#include "Classes/menus/MainMenuLinks.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/HeroVorn.h"
#include "Classes/shop/ShopDelivery.h"
#include "Classes/shop/ShopDialog.h"
#include "Classes/shop/ShopItemSlot.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/FadeTo.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/MoveBy.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/RepeatForever.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionFade.h"

namespace {

constexpr const char* kFont = "ba-24.fnt";
// The position is the tab number. The name gives the two button frames, such as carsbutton.png and
// carsbutton-on.png, and is also the key of the cached tab animation.
constexpr const char* kTabNames[VornShop::kTabCount] = {"carsbutton", "wheelsbutton", "driversbutton", "firebutton"};
constexpr float kTabFrameDelay = 0.1f;
constexpr float kPanelMove = 0.25f;
constexpr float kPopupDim = 0.2f;
// 150 of 255, about 59 percent black. The tutorial and the popups share it, so the screen keeps
// one darkness when a popup opens over a running tutorial.
constexpr uint8_t kDimOpacity = 150;
constexpr float kTutorialDimFade = 1;
constexpr float kJoystickTurn = 0.15f;
constexpr float kJoystickAngle = 35;
constexpr float kScreenFade = 0.5f;
// The drop takes 2.5 s: a fall of 0.5, a wait of 1 and a return of 1. At 2.25 s the driver is
// three quarters of the way back to its place when the normal picture returns.
constexpr float kDriverRestoreDelay = 2.25f;
// The puff starts 0.05 s before the fall ends. Its six frames of 0.13 s are over at about 1.23 s,
// before the item moves back up at 1.5 s.
constexpr float kPoofDelay = 0.45f;
constexpr float kPoofFrame = 0.13f;
// A third kind next to the two packs. It picks a dialog text like they do, but its price comes
// from earlyPrice_ and not from the pack price tables.
constexpr int kEarlyUnlock = 2;
const engine::Color3B kCaptionColour(254, 228, 79);
const engine::Color3B kInUseTint(100, 100, 100);

// Levels outside the range are clamped, so -1 asks for stat0.png. The upgrade dialog asks for the
// current level plus one, and the clamp keeps that within the existing pictures.
std::string statFrame(int level) {
    return NumberText::formatted("stat%d.png", level < 0 ? 0 : level > VornShopTables::kMaxStatLevel ? VornShopTables::kMaxStatLevel
                                                                                        : level);
}

void playEffect(const char* name, float gain = 1) {
    engine::AudioEngine::shared()->playEffect(name, false, 1, 0, gain);
}

// Does nothing when the node is null, is not a sprite or the frame is not found, so the old
// picture stays. Callers can therefore pass the result of a child lookup directly.
void setFrame(engine::Node* node, const std::string& frameName) {
    engine::Sprite* sprite = dynamic_cast<engine::Sprite*>(node);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared()->spriteFrameByName(frameName);
    if (sprite && frame) {
        sprite->setDisplayFrame(frame);
    }
}

// Fades run under one tag, so setting an opacity leaves a node's other
// actions (a stat bar's bounce) running.
constexpr int kFadeTag = 0x5f2;

// The fade before it is stopped first, since two running fades would both write the opacity. A
// null action just stops the current one.
void runFade(engine::Node* node, engine::Action* fade) {
    node->stopActionByTag(kFadeTag);
    if (fade) {
        fade->setTag(kFadeTag);
        node->runAction(fade);
    }
}

void setOpacityOf(engine::Node* node, uint8_t opacity) {
    if (node) {
        // Without this, a fadeBackIn still waiting out its delay would make the node opaque again
        // after it had been hidden here.
        node->stopActionByTag(kFadeTag);
        node->setOpacity(opacity);
    }
}

// Makes a node opaque after the panel has grown back.
void fadeBackIn(engine::Node* node) {
    if (node) {
        // The delay is as long as the panel's scaling, and the fade of length 0 then switches the
        // node on in one step, so text does not float beside a panel that is still narrow.
        runFade(node, engine::Sequence::create(engine::DelayTime::create(kPanelMove), engine::FadeIn::create(0)));
    }
}

// Puts one button into a menu of its own at the origin, so that the button's position is its
// screen position. A null button gives a null menu, which is why callers test just the menu before
// they use the button.
MenuPlus* menuOf(SoundMenuItem* item) {
    MenuPlus* menu = item ? MenuPlus::menuWithItems({item}) : nullptr;
    if (menu) {
        menu->setPosition(0, 0);
    }
    return menu;
}

// Indexed by stat number: the first two belong to the car, the last two to the wheels. Each text
// needs the %d before the %s, in the order in which buyStatMessage passes the level and the price.
const char* const kUpgradeTexts[4] = {"Upgrade Top Speed to\nLevel %d?\n\n%s", "Upgrade Acceleration to\nLevel %d?\n\n%s",
                                      "Upgrade Traction to\nLevel %d?\n\n%s", "Upgrade Gravity Force to\nLevel %d?\n\n%s"};

}  // namespace

// Creation.

engine::Scene* VornShop::scene(GameNode* game) {
    // Returns null when the scene or the shop could not be made, so the caller has to check before
    // showing it.
    engine::Scene* scene = engine::Scene::create();
    VornShop* shop = new VornShop();
    shop = engine::autoreleased(shop, shop->initWithGame(game));
    if (!scene || !shop) {
        return nullptr;
    }
    scene->addChild(shop);
    return scene;
}

// The application's pointer is cleared only if it still names this object; another garage may have
// registered itself meanwhile, and its entry must stay.
VornShop::~VornShop() {
    GameApplication* application = GameApplication::sharedApplication();
    if (application && application->getPVornShop() == this) {
        application->setPVornShop(nullptr);
    }
}

// Dereferences without a check. That holds because initWithGame refuses to go on without an
// application; the destructor, which also runs after a failed init, does its own test.
GameApplication& VornShop::app() const { return *GameApplication::sharedApplication(); }

ShopPurchase VornShop::rules() const { return ShopPurchase(app()); }

bool VornShop::initWithGame(GameNode* game) {
    if (!engine::Layer::init() || !GameApplication::sharedApplication()) {
        engine::log("VornShop: no application to build the garage for");
        return false;
    }
    game_ = game;
    initShop();
    return true;
}

// The sprite sheet is loaded before the build steps, because they make sprites by frame name.
// Buttons and stat panel come before the carousels, since choosing a carousel's starting slot
// already updates them.
void VornShop::initShop() {
    GameApplication& application = app();
    currentTab_ = kCarsTab;
    discountOffer_ = false;
    lastJoystickDir_ = 0;
    win_ = engine::Director::shared()->getWinSize();
    ratio_ = application.getTabletRatio();
    // Falls back to 1 for a missing scale, because buildBackdrop divides by this value.
    scale_ = application.getTabletScale() > 0 ? application.getTabletScale() : 1;
    CommonIAPManager::sharedManager()->loadPrices();

    // A square of 128 scaled by 20 covers 2560 by 2560 around the screen centre. For that the
    // anchor point must count, which is why ignoring it is turned off. Z 500 puts it above the
    // carousels, panel and packs, and it stays invisible until something dims the screen.
    dimLayer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 128, 128);
    if (dimLayer_) {
        dimLayer_->setIgnoreAnchorPointForPosition(false);
        dimLayer_->setAnchorPoint(engine::Point(0.5f, 0.5f));
        dimLayer_->setScale(20);
        dimLayer_->setPosition(win_.width / 2, win_.height / 2);
        dimLayer_->setOpacity(0);
        addChild(dimLayer_, 500);
    }
    // The starting point for the poll: a balance above these values later counts as a delivery.
    shownCoins_ = application.getCoins();
    shownCash_ = application.getCash();
    engine::SpriteFrameCache::shared()->addSpriteFramesWithFile("vornsprites.plist");

    buildBackdrop();
    buildButtons();
    buildTabAnimations();
    // Kept for reuse by later drops. The blank last frame empties the puff before it is removed.
    poof_ = engine::Animation::createWithSpriteFrameNames(
        {"Poof1.png", "Poof2.png", "Poof3.png", "Poof4.png", "Poof5.png", "blank.png"}, kPoofFrame);
    buildCarousels();
    updateButtons();
    buildPlayersCar();
    // One popup for each currency, true for coins and false for cash, as in openPopup. Both get
    // the same handlers, because the pack number on the pressed button says what is bought.
    popups_.build(this, true, application, [this](engine::Ref* sender) { buyIAP(sender); },
                  [this](engine::Ref* sender) { hideIAP(sender); });
    popups_.build(this, false, application, [this](engine::Ref* sender) { buyIAP(sender); },
                  [this](engine::Ref* sender) { hideIAP(sender); });
    hideIAP(nullptr);
    startTutorial();
}

// Hands the tutorial the places of the real controls, so it has to run after they are built. A
// control that could not be made gives a default point in place of a null access.
void VornShop::startTutorial() {
    ShopTutorial::Places places;
    places.topSpeed = upgradeButtons_[ShopPurchase::kTopSpeed] ? upgradeButtons_[ShopPurchase::kTopSpeed]->getPosition()
                                                               : engine::Point();
    places.accel = upgradeButtons_[ShopPurchase::kAcceleration]
                       ? upgradeButtons_[ShopPurchase::kAcceleration]->getPosition()
                       : engine::Point();
    if (tabs_[kWheelsTab]) {
        places.wheelsTab = tabs_[kWheelsTab]->getPosition();
        places.wheelsTabScale = tabs_[kWheelsTab]->getScale();
    }
    places.close = closeButton_ ? closeButton_->getPosition() : engine::Point();
    places.barWidth = bars_[0] ? bars_[0]->getContentSize().width : 0;
    // The tutorial's buttons do nothing while a dialog or popup covers them.
    auto unlessBusy = [this](void (VornShop::*handler)(engine::Ref*)) {
        return [this, handler](engine::Ref* sender) {
            if (!isBusy()) {
                (this->*handler)(sender);
            }
        };
    };
    const ShopTutorial::Handlers handlers = {unlessBusy(&VornShop::clickAddSpeed), unlessBusy(&VornShop::clickAddAccel),
                                             unlessBusy(&VornShop::clickWheels), unlessBusy(&VornShop::quitTutorial)};
    // Started after the popups are built and hidden, so that hiding them
    // does not lift the tutorial's dimming.
    if (tutorial_.start(this, app(), places, handlers)) {
        setOpacityOf(dimLayer_, kDimOpacity);
        // The real menus are locked while the tutorial runs. Its own buttons reach the same click
        // methods through the handlers passed above.
        lockAllControls();
    }
}

bool VornShop::isBusy() const { return ShopDialog::isShown(this) || popups_.isOpen(); }

// Also works when no tutorial runs; then it just tries to unlock. The tutorial must be ended
// before the unlocking, because updateButtons locks the controls again as long as it is running.
void VornShop::quitTutorial(engine::Ref*) {
    if (tutorial_.isRunning()) {
        tutorial_.quit();
        // Left alone while a popup fades its own dimming in.
        if (dimLayer_ && !popups_.isOpen()) {
            dimLayer_->setOpacity(0);
        }
    }
    unlockAllControls();
}

void VornShop::buildBackdrop() {
    const float rx = ratio_.x;
    const float ry = ratio_.y;
    if (engine::Sprite* frame = engine::Sprite::create("shopframe.png")) {
        frame->setPosition(win_.width / 2, win_.height / 2);
        // A width ratio below 2 gets a quarter more width: ratio 1 at scale 1 gives 1.25, while
        // ratio 2 at scale 2 gives 1.
        frame->setScaleX(rx / scale_ * (rx < 2 ? 1.25f : 1));
        frame->setScaleY(ry / scale_);
        addChild(frame, -10);
    }
    if (engine::Sprite* back = engine::Sprite::create("shopback.png")) {
        back->setPosition(win_.width / 2 + 50 * rx, win_.height / 2);
        back->setScaleX(rx / scale_);
        back->setScaleY(ry / scale_);
        addChild(back, -100);
    }
    panel_ = engine::Sprite::createWithSpriteFrameName("panel.png");
    if (panel_) {
        // The anchor in the lower left corner keeps that edge still when updatePanelForTab scales
        // the width, so the panel folds towards the left and grows back from there.
        panel_->setAnchorPoint(engine::Point(0, 0));
        panel_->setPosition(110 * rx, 60 * ry);
        panel_->setScaleX(kPanelXScale);
        addChild(panel_, -9);
    }
    if (engine::Sprite* base = engine::Sprite::createWithSpriteFrameName("joystickbase.png")) {
        base->setPosition(280 * rx, 32 * ry);
        addChild(base, 10);
    }
    joystick_ = engine::Sprite::createWithSpriteFrameName("joystick.png");
    if (joystick_) {
        // Anchored at the bottom centre, so that moveJoystick's rotation tilts the stick around
        // its foot.
        joystick_->setAnchorPoint(engine::Point(0.5f, 0));
        joystick_->setPosition(279 * rx, 26 * ry);
        addChild(joystick_, 10);
    }
}

void VornShop::buildButtons() {
    // Collects the buttons of the shared menu, which is made last, after buildTabs, buildTopBar
    // and buildPacks have added theirs. Friend and upgrade buttons get separate menus because they
    // lie at other z values, 10000 and 100 against 10.
    std::vector<engine::MenuItem*> items;
    // Raises the close button on screens taller than 320 points at scale 1: a height of 360 gives
    // 1.125, so y is 315 at ratio 1. A larger scale keeps the factor at 1.
    const float v = scale_ > 1 ? 1 : win_.height / 320;
    closeButton_ = SoundMenuItem::itemFromSpriteFrameWithInt(
        "closebutton.png", [this](engine::Ref* sender) { closeScene(sender); }, 0);
    if (closeButton_) {
        closeButton_->setPosition(440 * ratio_.x, 280 * ratio_.y * v);
        items.push_back(closeButton_);
    }
    buildTabs(items);
    friendButton_ = SoundMenuItem::itemFromSpriteFrameWithInt(
        "friendsGame.png", [this](engine::Ref* sender) { onFriends(sender); }, 0);
    friendMenu_ = menuOf(friendButton_);
    if (friendMenu_) {
        // Starts above the top edge, out of sight, until showFriendButton runs its slide.
        friendButton_->setPosition(win_.width - 30 * ratio_.x, win_.height + 30 * scale_);
        addChild(friendMenu_, 10000);
    }
    buyButton_ = SoundMenuItem::itemFromNormalSpriteFrameName("buybutton.png", "buybutton-on.png",
                                                              [this](engine::Ref* sender) { onBuyButton(sender); });
    useButton_ = SoundMenuItem::itemFromNormalSpriteFrameName("usebutton.png", "usebutton-on.png",
                                                              [this](engine::Ref* sender) { onUseButton(sender); });
    // Both buttons share one place. loopingMenuItemChanged shows the one that fits the selected
    // slot, so an owned item offers use and another one offers buy.
    for (SoundMenuItem* button : {buyButton_, useButton_}) {
        if (button) {
            button->setBounceWhenSelected(false);
            button->setPosition(400 * ratio_.x, 30 * ratio_.y);
            items.push_back(button);
        }
    }
    if (useButton_) {
        useButton_->setVisible(false);
    }
    buildStatPanel();
    buildTopBar(items);
    buildPacks(items);
    mainMenu_ = MenuPlus::menuWithItems(items);
    if (mainMenu_) {
        mainMenu_->setPosition(0, 0);
        addChild(mainMenu_, 10);
    }
}

void VornShop::buildTabs(std::vector<engine::MenuItem*>& items) {
    const engine::MenuItem::Callback callbacks[kTabCount] = {
        [this](engine::Ref* sender) { clickCars(sender); }, [this](engine::Ref* sender) { clickWheels(sender); },
        [this](engine::Ref* sender) { clickDrivers(sender); }, [this](engine::Ref* sender) { clickFire(sender); }};
    float top = 228 * ratio_.y;
    int step = static_cast<int>(55 * ratio_.y);
    // Low screens spread the tabs further apart. Ratio 1 gives a top of 248 and a step of 65, so
    // the tabs sit at 248, 183, 118 and 53. Ratio 2 skips this and gives 456, 346, 236 and 126.
    if (ratio_.y < 2) {
        top = static_cast<int>(228 + 20 * ratio_.y) * ratio_.y;
        step = static_cast<int>(step + 10 * ratio_.y);
    }
    const bool narrow = ratio_.x < 2;
    const float x = (narrow ? 60 : 50) * ratio_.x;
    for (int tab = 0; tab < kTabCount; ++tab) {
        const std::string name = kTabNames[tab];
        tabs_[tab] = SoundMenuItem::itemFromNormalSpriteFrameName(name + ".png", name + "-on.png", callbacks[tab]);
        if (!tabs_[tab]) {
            // The entry stays null and the later tabs keep their own numbers, so users of tabs_
            // test for null.
            continue;
        }
        tabs_[tab]->setPosition(x, top - tab * step);
        if (narrow) {
            tabs_[tab]->setScale(0.75f);
        }
        items.push_back(tabs_[tab]);
    }
}

// The two captions and bars serve cars and wheels alike: updatePanelForTab changes the texts,
// showItemStats the bar pictures. Rows lie 50 apart, captions at 140 and 90, bars at 130 and 80.
void VornShop::buildStatPanel() {
    const float rx = ratio_.x;
    const float ry = ratio_.y;
    const char* captions[2] = {"Top Speed", "Accel"};
    const char* bars[2] = {"stat1.png", "stat2.png"};
    for (int n = 0; n < 2; ++n) {
        captions_[n] = engine::LabelBMFont::create(captions[n], kFont);
        if (captions_[n]) {
            captions_[n]->setAnchorPoint(engine::Point(0, 0));
            captions_[n]->setPosition(120 * rx, (140 - 50 * n) * ry);
            addChild(captions_[n], 100);
        }
        bars_[n] = engine::Sprite::createWithSpriteFrameName(bars[n]);
        if (bars_[n]) {
            bars_[n]->setAnchorPoint(engine::Point(0, 0));
            bars_[n]->setPosition(125 * rx, (130 - 50 * n) * ry);
            addChild(bars_[n], 100);
        }
    }
    // Belongs to the drivers tab, next to the win bonus; updatePanelForTab hides it on the others.
    coinIcon_ = engine::Sprite::createWithSpriteFrameName("vorncoin.png");
    if (coinIcon_) {
        coinIcon_->setPosition(185 * rx, 107 * ry);
        addChild(coinIcon_, 100);
    }
    const float barWidth = bars_[0] ? bars_[0]->getContentSize().width : 0;
    const engine::MenuItem::Callback callbacks[4] = {
        [this](engine::Ref* sender) { clickAddSpeed(sender); }, [this](engine::Ref* sender) { clickAddAccel(sender); },
        [this](engine::Ref* sender) { clickAddTraction(sender); },
        [this](engine::Ref* sender) { clickAddGravity(sender); }};
    for (int stat = 0; stat < 4; ++stat) {
        upgradeButtons_[stat] = SoundMenuItem::itemFromSpriteFrameWithInt("addmoney.png", callbacks[stat], stat);
        upgradeMenus_[stat] = menuOf(upgradeButtons_[stat]);
        if (upgradeMenus_[stat]) {
            // Stats 0 and 2 share the upper row, 1 and 3 the lower one. They do not collide,
            // because updatePanelForTab shows just the pair of the current tab. The x lies 12
            // ratio units past the right end of the bar, which starts at 125.
            upgradeButtons_[stat]->setPosition(137 * rx + barWidth, (stat % 2 == 0 ? 140 : 90) * ry);
            addChild(upgradeMenus_[stat], 100);
        }
    }
}

void VornShop::buildTopBar(std::vector<engine::MenuItem*>& items) {
    const float y = win_.height - 17 * ratio_.y;
    const float labelY = win_.height - 20.5f * ratio_.y;
    const float coinX = 70 * ratio_.x;
    const float starX = win_.width - 70 * ratio_.x;
    struct Back {
        const char* frame;
        float x;
        int z;
    };
    const Back backs[] = {{"coinback.png", coinX, 2}, {"cashback.png", win_.width / 2, 2}, {"starback.png", starX, 5},
                          {"starbacktint.png", starX, 2}};
    for (const Back& back : backs) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(back.frame);
        if (!sprite) {
            continue;
        }
        sprite->setPosition(back.x, y);
        addChild(sprite, back.z);
        if (std::string(back.frame) == "starback.png") {
            if (engine::Sprite* progress = engine::Sprite::createWithSpriteFrameName("levelprog.png")) {
                progress->setAnchorPoint(engine::Point(1, 0.5f));
                progress->setPosition(sprite->getContentSize().width, sprite->getContentSize().height / 2);
                // A hundred ranking points fill the bar once: a ranking of 340 gives 40 % 100 /
                // 100 = 0.4, and 400 starts again at 0. The right-hand anchor lets it grow to the
                // left.
                progress->setScaleX(static_cast<float>(app().getRanking() % 100) / 100);
                // With its negative z the bar lies behind the star back, which is at z 5, yet in
                // front of the tinted one at z 2.
                sprite->addChild(progress, -2);
            }
        }
    }
    auto label = [this, labelY](const std::string& text, float x, float anchorX) {
        engine::LabelBMFont* made = engine::LabelBMFont::create(text, kFont);
        if (made) {
            // The balances pass 1 here and are right-aligned, so longer numbers grow to the left
            // and leave the add button beside them free.
            made->setAnchorPoint(engine::Point(anchorX, 0.5f));
            made->setPosition(x, labelY);
            addChild(made, 10);
        }
        return made;
    };
    coinsLabel_ = label(GameNode::format_commas(app().getCoins()), coinX + 50 * scale_, 1);
    cashLabel_ = label(GameNode::format_commas(app().getCash()), win_.width / 2 + 50 * scale_, 1);
    levelLabel_ = label(NumberText::formatted("%d", rules().playerLevel()), starX - 44 * scale_, 0.5f);
    trophiesLabel_ = label(NumberText::formatted("%d", app().getRanking()), starX + 40 * scale_, 1);

    addCoinsButton_ = SoundMenuItem::itemFromSpriteFrameWithInt(
        "addmoney.png", [this](engine::Ref* sender) { clickCoins(sender); }, 0);
    addCashButton_ = SoundMenuItem::itemFromSpriteFrameWithInt(
        "addmoney.png", [this](engine::Ref* sender) { clickCash(sender); }, 0);
    if (addCoinsButton_) {
        addCoinsButton_->setPosition(coinX + 65 * scale_, y);
        items.push_back(addCoinsButton_);
    }
    if (addCashButton_) {
        addCashButton_->setPosition(win_.width / 2 + 65 * scale_, y);
        items.push_back(addCashButton_);
    }
}

void VornShop::buildPacks(std::vector<engine::MenuItem*>& items) {
    const float x = win_.width - 25 * scale_;
    stingerSprite_ = engine::Sprite::createWithSpriteFrameName("stinger.png");
    superSprite_ = engine::Sprite::createWithSpriteFrameName("superbutton.png");
    if (stingerSprite_) {
        stingerSprite_->setRotation(-45);
        stingerSprite_->setScale(0.75f);
        stingerSprite_->setPosition(x, 90 * ratio_.y);
        addChild(stingerSprite_, 400);
    }
    if (superSprite_) {
        superSprite_->setScale(0.85f);
        superSprite_->setPosition(x, 145 * ratio_.y);
        addChild(superSprite_, 9);
    }
    const engine::MenuItem::Callback callbacks[2] = {[this](engine::Ref* sender) { addStinger(sender); },
                                                     [this](engine::Ref* sender) { addSuper(sender); }};
    // Pack 0 is the stinger, pack 1 the super. Glow, stock label and add button are placed
    // relative to the pack's sprite, so without the sprite they are left out together.
    for (int pack = 0; pack < 2; ++pack) {
        engine::Sprite* sprite = pack == 0 ? stingerSprite_ : superSprite_;
        if (!sprite) {
            continue;
        }
        const engine::Point at = sprite->getPosition();
        engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("firefly_b.png");
        if (glow) {
            glow->setPosition(at);
            // Stays hidden until hardSellPack lights it for the offered pack.
            glow->setVisible(false);
            addChild(glow, -2);
        }
        (pack == 0 ? stingerGlow_ : superGlow_) = glow;
        engine::LabelBMFont* stock = engine::LabelBMFont::create("0", kFont);
        if (stock) {
            stock->setScale(0.85f);
            stock->setAnchorPoint(engine::Point(1, 0.5f));
            stock->setPosition(at.x + 18 * scale_, at.y - 18 * scale_);
            addChild(stock, 400);
        }
        (pack == 0 ? stingerLabel_ : superLabel_) = stock;
        packButtons_[pack] = SoundMenuItem::itemFromSpriteFrameWithInt("addmoney.png", callbacks[pack], pack);
        if (packButtons_[pack]) {
            packButtons_[pack]->setPosition(at.x - 17 * scale_, at.y + 23 * scale_);
            items.push_back(packButtons_[pack]);
        }
    }
    // Replaces the zeros the stock labels were created with by the real counts.
    refreshBalance();
}

// These animations are not played here. They serve as a store of two frames for each tab, the
// normal one first and the lit one second, from which updateButtons takes its picture.
void VornShop::buildTabAnimations() {
    for (const char* name : kTabNames) {
        const std::string frame = name;
        if (engine::Animation* animation =
                engine::Animation::createWithSpriteFrameNames({frame + ".png", frame + "-on.png"}, kTabFrameDelay)) {
            engine::AnimationCache::shared()->addAnimation(animation, name);
        }
    }
}

// Carousels.

void VornShop::buildCarousels() {
    for (int tab = 0; tab < kTabCount; ++tab) {
        buildCarousel(tab);
    }
}

void VornShop::buildCarousel(int tab) {
    const ShopPurchase purchase = rules();
    std::vector<engine::MenuItem*> items;
    for (int index = 0; index < ShopPurchase::itemCount(tab); ++index) {
        if (SoundMenuItem* slotItem = ShopItemSlot::create(tab, index, purchase)) {
            // Menu and slots_ are filled in step, so that a position in the menu also finds its
            // slot in slots_.
            slots_[tab].push_back(slotItem);
            items.push_back(slotItem);
        }
    }
    LoopingMenu* menu = LoopingMenu::menuWithItemArray(items);
    if (!menu) {
        // Without a menu to hold them the items must not stay listed; slot() and selectedIndex()
        // then report nothing for this tab.
        slots_[tab].clear();
        return;
    }
    menu->setPosition(290 * ratio_.x, 200 * ratio_.y);
    // The touch area leaves out the tab buttons on the left, at x 50 or 60, and the row of the buy
    // button at y 30, so a press there does not start a drag.
    menu->setTouchXmin(100 * ratio_.x);
    menu->setTouchXmax(480 * ratio_.x);
    menu->setTouchYmin(35 * ratio_.y);
    menu->setTouchYmax(250 * ratio_.y);
    menu->setDisabled(false);
    menu->setLoop(false);
    menu->setEaseToSlotActive(false);
    menu->setEnableFlick(true);
    menu->setExtraItemsShown(0);
    const float padding[kTabCount] = {120, 85, 80, 80};
    menu->alignItemsHorizontallyWithPadding(padding[tab] * scale_);
    menu->moveItemsLeftToStart(15 * scale_);
    menu->setAnimateJoystick(true);
    menu->setAnimateSwing(true);
    menu->setVornShop(this);
    // Behind the frame at -10 and the panel at -9, so that items slide under them, but in front of
    // the preview car at -20.
    addChild(menu, -11);
    carousels_[tab] = menu;
    selectCurrentChoice(tab);
}

// Starts the carousel at the item in use, or at the last slot if none is. The closing call
// refreshes the tab that is current, which during building need not be this one.
void VornShop::selectCurrentChoice(int tab) {
    LoopingMenu* menu = carousels_[tab];
    const int count = static_cast<int>(slots_[tab].size());
    if (!menu || count == 0) {
        return;
    }
    const ShopPurchase purchase = rules();
    int chosen = count - 1;
    for (int index = 0; index < count; ++index) {
        if (purchase.isCurrent(tab, index)) {
            chosen = index;
            break;
        }
    }
    menu->moveItemsLeftToItem(chosen);
    menu->setSelectedItem(chosen);
    loopingMenuItemChanged();
}

LoopingMenu* VornShop::carousel(int tab) const {
    return tab >= 0 && tab < kTabCount ? carousels_[tab] : nullptr;
}

// Gives -1 without a carousel or when the menu's selection has no slot behind it. Callers take
// that as nothing to do, so the value must not be used as an index unchecked.
int VornShop::selectedIndex() const {
    const LoopingMenu* menu = carousel(currentTab_);
    if (!menu) {
        return -1;
    }
    const int index = menu->getSelectedItem();
    return index >= 0 && index < static_cast<int>(slots_[currentTab_].size()) ? index : -1;
}

SoundMenuItem* VornShop::slot(int tab, int index) const {
    if (tab < 0 || tab >= kTabCount || index < 0 || index >= static_cast<int>(slots_[tab].size())) {
        return nullptr;
    }
    return slots_[tab][index];
}

SoundMenuItem* VornShop::tabButton(int tab) const { return tab >= 0 && tab < kTabCount ? tabs_[tab] : nullptr; }

SoundMenuItem* VornShop::upgradeButton(int stat) const { return stat >= 0 && stat < 4 ? upgradeButtons_[stat] : nullptr; }

SoundMenuItem* VornShop::packButton(int pack) const { return pack == 0 || pack == 1 ? packButtons_[pack] : nullptr; }

// Tabs and the panel.

void VornShop::clickCars(engine::Ref*) { showTab(kCarsTab); }
// Also the handler behind the tutorial's own wheels button, so the tutorial learns of the step
// whichever button was pressed.
void VornShop::clickWheels(engine::Ref*) {
    tutorial_.wheelsOpened();
    showTab(kWheelsTab);
}
void VornShop::clickDrivers(engine::Ref*) { showTab(kDriversTab); }
void VornShop::clickFire(engine::Ref*) { showTab(kFiresTab); }

void VornShop::showTab(int tab) {
    currentTab_ = tab;
    updateButtons();
}

// Brings the screen in line with currentTab_, which must be set before. unlockAllControls relies
// on it as well: after all the carousels have been enabled, this disables the hidden ones again.
void VornShop::updateButtons() {
    for (int tab = 0; tab < kTabCount; ++tab) {
        engine::Animation* animation = engine::AnimationCache::shared()->animationByName(kTabNames[tab]);
        if (tabs_[tab] && animation && animation->getFrames().size() == 2) {
            engine::Sprite* image = dynamic_cast<engine::Sprite*>(tabs_[tab]->getNormalImage());
            if (image) {
                image->setDisplayFrame(animation->getFrames()[tab == currentTab_ ? 1 : 0].get());
            }
        }
    }
    updatePanelForTab(currentTab_);
    for (int tab = 0; tab < kTabCount; ++tab) {
        if (carousels_[tab]) {
            carousels_[tab]->setVisible(tab == currentTab_);
            carousels_[tab]->setDisabled(tab != currentTab_);
        }
    }
    buildPlayersCar();
    loopingMenuItemChanged();
    // Enabling the current carousel above loosens the tutorial's lock, so the lock is put back.
    if (tutorial_.isRunning()) {
        lockAllControls();
    }
}

// Cars and wheels show two stats, drivers a bonus text with a coin, and fires nothing, so there
// the panel folds to width 0. Leaving the fires tab unfolds it and brings the contents back with a
// delay.
void VornShop::updatePanelForTab(int tab) {
    const bool carStats = tab == kCarsTab;
    const bool wheelStats = tab == kWheelsTab;
    for (int stat = 0; stat < 4; ++stat) {
        if (upgradeButtons_[stat]) {
            upgradeButtons_[stat]->setVisible(stat < 2 ? carStats : wheelStats);
        }
    }
    if (!captions_[0] || !captions_[1] || !panel_) {
        return;
    }
    // The caption's opacity doubles as the sign of a folded panel, as the fires branch is the one
    // that sets it to 0. The drivers tab empties this caption's text but leaves its opacity alone,
    // so it is not mistaken for a folded panel.
    const bool fromFire = captions_[0]->getOpacity() == 0;
    if (carStats || wheelStats) {
        captions_[0]->setString(carStats ? "Top Speed" : "Traction");
        captions_[1]->setString(carStats ? "Accel" : "Gravity");
        setOpacityOf(coinIcon_, 0);
    } else if (tab == kDriversTab) {
        captions_[0]->setString("");
        // Stands until showDriverBonus puts in the percentage of the selected driver.
        captions_[1]->setString("   Race\n  Bonus\n");
        setOpacityOf(bars_[0], 0);
        setOpacityOf(bars_[1], 0);
    } else {
        setOpacityOf(coinIcon_, 0);
        // A panel already folded is left as it is, without a second animation or sound, for
        // instance when unlocking refreshes the fires tab.
        if (!fromFire) {
            for (engine::Node* node : {static_cast<engine::Node*>(captions_[0]), static_cast<engine::Node*>(captions_[1]),
                                       static_cast<engine::Node*>(bars_[0]), static_cast<engine::Node*>(bars_[1])}) {
                setOpacityOf(node, 0);
            }
            panel_->stopAllActions();
            panel_->runAction(engine::ScaleTo::create(kPanelMove, 0, 1));
            playEffect("whip.wav");
        }
        return;
    }
    if (fromFire) {
        fadeBackIn(captions_[0]);
        fadeBackIn(captions_[1]);
        // The bars stay hidden for drivers, which have no stat levels; the coin takes their place.
        if (tab == kDriversTab) {
            fadeBackIn(coinIcon_);
        } else {
            fadeBackIn(bars_[0]);
            fadeBackIn(bars_[1]);
        }
        panel_->stopAllActions();
        panel_->runAction(engine::ScaleTo::create(kPanelMove, kPanelXScale, 1));
        playEffect("whip.wav");
    } else if (tab == kDriversTab) {
        setOpacityOf(coinIcon_, 255);
    } else {
        setOpacityOf(bars_[0], 255);
        setOpacityOf(bars_[1], 255);
    }
}

// The refresh after a changed slot, tab, purchase or equipping. Without a selected slot the
// display is left unchanged. Exactly one of the buy and use buttons ends up visible.
void VornShop::loopingMenuItemChanged() {
    const int index = selectedIndex();
    if (index < 0) {
        return;
    }
    if (currentTab_ == kCarsTab || currentTab_ == kWheelsTab) {
        // Keeps a repeated call for the same slot, as after a purchase, from clicking again. Cars
        // and wheels share this one value, so switching between them clicks when their positions
        // differ.
        if (index != lastShownIndex_) {
            playEffect(SoundMenuItem::kTapSound);
            lastShownIndex_ = index;
        }
        showItemStats(index);
    } else if (currentTab_ == kDriversTab) {
        showDriverBonus(index);
    }
    const bool owned = isItemOwned(index, currentTab_);
    if (buyButton_) {
        buyButton_->setVisible(!owned);
        buyButton_->setColor(engine::Color3B::white());
    }
    if (useButton_) {
        useButton_->setVisible(owned);
        // Grey marks the item already in use; onUseButton ignores a press in that state.
        useButton_->setColor(alreadyUsing() ? kInUseTint : engine::Color3B::white());
    }
}

// Meant for the cars and wheels tabs: the upper bar shows top speed or traction, the lower one
// acceleration or gravity.
void VornShop::showItemStats(int index) {
    const ShopPurchase purchase = rules();
    const bool cars = currentTab_ == kCarsTab;
    setFrame(bars_[0], statFrame(purchase.statLevel(cars ? ShopPurchase::kTopSpeed : ShopPurchase::kTraction, index)));
    setFrame(bars_[1],
             statFrame(purchase.statLevel(cars ? ShopPurchase::kAcceleration : ShopPurchase::kGravity, index)));
}

void VornShop::showDriverBonus(int index) {
    // The bonus table goes by driver id, so the carousel position is translated first. A position
    // without a driver gives a negative id and must not reach the table.
    const int id = ShopPurchase::itemId(ShopPurchase::kDriver, index);
    if (id < 0 || !captions_[1]) {
        return;
    }
    const int bonus = driverCoinBonus[id];
    // The leading spaces even out the width of the number: 0 prints as two spaces and +0%, 25 as
    // one space and +25%, and 150 as +150% without a space.
    const char* format = bonus <= 0 ? "   Win\n  Bonus\n  +%d%%" : bonus < 100 ? "   Win\n  Bonus\n +%d%%"
                                                                              : "   Win\n  Bonus\n+%d%%";
    captions_[1]->setString(NumberText::formatted(format, bonus));
}

bool VornShop::isItemOwned(int index, int kind) const { return rules().isOwned(kind, index); }

bool VornShop::alreadyUsing() const {
    const int index = selectedIndex();
    if (index < 0) {
        // With nothing selected the answer is yes, so that the use button has no effect.
        return true;
    }
    return rules().isCurrent(currentTab_, index);
}

void VornShop::moveJoystick(int direction) {
    // A repeated direction is ignored, because restarting the turn at each call during a long
    // scroll would keep the stick from arriving. Direction 1 tilts it by 35 degrees, -1 by -35,
    // and 0 sets it upright.
    if (direction == lastJoystickDir_ || !joystick_) {
        return;
    }
    joystick_->stopAllActions();
    joystick_->runAction(engine::RotateTo::create(kJoystickTurn, direction * kJoystickAngle));
    lastJoystickDir_ = direction;
}

// The car preview.

void VornShop::buildPlayersCar() {
    // The preview is thrown away and built anew, as car, wheels, driver and flame are all children
    // placed for one particular car.
    if (previewCar_) {
        previewCar_->removeFromParent();
        previewCar_ = nullptr;
    }
    GameApplication& application = app();
    // An invalid car id is replaced by the first car in carOrder, since the id indexes the
    // correction tables below.
    const int car = ShopPurchase::isValid(ShopPurchase::kCar, application.getCurrentCar()) ? application.getCurrentCar()
                                                                                          : carOrder[0];
    previewCar_ = engine::Sprite::createWithSpriteFrameName(ShopItemSlot::itemFrame(ShopPurchase::kCar, car));
    if (!previewCar_) {
        return;
    }
    previewCar_->setPosition(win_.width / 2 + 50 * scale_, 115 * ratio_.y);
    previewCar_->setScale(0.75f);
    addChild(previewCar_, -20);
    const std::string wheel = ShopItemSlot::itemFrame(ShopPurchase::kWheel, application.getCurrentWheel());
    const float wheelY = (HeroVorn::wheelSpriteYCorrections[car] + 10) * scale_;
    // With corrections of 0 at scale 1 the wheels sit at x 30 and 100. A wheelDiffs value of 1
    // moves them apart to 26 and 104.
    const engine::Point rear((30 - 4 * HeroVorn::wheelDiffs[car] + 6 * HeroVorn::wheelSpriteXCorrections[car]) * scale_,
                             wheelY);
    const engine::Point front(
        (4 * HeroVorn::wheelDiffs[car] + 100 + 6 * HeroVorn::frontWheelSpriteXCorrections[car]) * scale_, wheelY);
    for (const engine::Point& at : {rear, front}) {
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(wheel)) {
            sprite->setPosition(at);
            previewCar_->addChild(sprite, 4);
        }
    }
    const int driver = application.getCurrentSkin();
    // Picture numbers start at 1: driver 0 uses torso1.png, which is also the fallback for an
    // invalid driver.
    if (engine::Sprite* torso = engine::Sprite::createWithSpriteFrameName(
            NumberText::formatted("torso%d.png", ShopPurchase::isValid(ShopPurchase::kDriver, driver) ? driver + 1 : 1))) {
        torso->setPosition((4 * HeroVorn::driverXDiff[car] + 50 + 5 * HeroVorn::driverSpriteCorrections[car]) * scale_,
                           (HeroVorn::driverYSpriteCorrections[car] + 45) * scale_);
        previewCar_->addChild(torso, -3);
    }
    // The flame appears just on the fires tab, where it shows the equipped fire at the rear wheel.
    if (currentTab_ == kFiresTab && ShopPurchase::isValid(ShopPurchase::kFire, application.getCurrentFire())) {
        if (engine::ParticleSystemQuad* flame =
                engine::ParticleSystemQuad::create(ShopItemSlot::flameFile(application.getCurrentFire()))) {
            VornHUD::doubleEmitter(flame);
            flame->setRotation(60);
            flame->setPosition(rear);
            previewCar_->addChild(flame, -3);
        }
    }
}

// Balances and controls.

void VornShop::refreshBalance() {
    // Updates the labels alone. shownCoins_ and shownCash_ stay as they are, so a delivery that
    // has not been noticed yet is still found by the poll.
    GameApplication& application = app();
    if (coinsLabel_) {
        coinsLabel_->setString(GameNode::format_commas(application.getCoins()));
    }
    if (cashLabel_) {
        cashLabel_->setString(GameNode::format_commas(application.getCash()));
    }
    if (stingerLabel_) {
        stingerLabel_->setString(NumberText::formatted("%d", application.getStingers()));
    }
    if (superLabel_) {
        superLabel_->setString(NumberText::formatted("%d", application.getSupers()));
    }
}

void VornShop::refreshBalanceWithSound() {
    refreshBalance();
    playEffect("cash.wav");
}

void VornShop::afterPayment() {
    // The payment is not a delivery: the poll compares against what is left.
    shownCash_ = app().getCash();
    // With 500 coins and a price of 120 the mark drops to 380. A delivery of 100 then makes 480
    // and is noticed; measured against 500 it would be missed.
    shownCoins_ = app().getCoins();
    refreshBalanceWithSound();
}

void VornShop::setControlsEnabled(bool enabled) {
    for (LoopingMenu* menu : carousels_) {
        if (menu) {
            // Enabling reaches the carousels of hidden tabs too, so updateButtons has to follow,
            // as it does in unlockAllControls.
            menu->setDisabled(!enabled);
        }
    }
    // The upgrade and friend buttons sit in menus of their own: locked with
    // the rest, so no second dialog opens over the first.
    for (MenuPlus* menu : {mainMenu_, friendMenu_, upgradeMenus_[0], upgradeMenus_[1], upgradeMenus_[2],
                           upgradeMenus_[3]}) {
        if (menu) {
            menu->setDisabled(!enabled);
        }
    }
}

void VornShop::lockAllControls() { setControlsEnabled(false); }

void VornShop::unlockAllControls() {
    // A dialog or popup still showing keeps the screen under it locked (a
    // delivery found by the poll closes the popups under an open dialog).
    if (ShopDialog::isShown(this) || popups_.isOpen()) {
        return;
    }
    setControlsEnabled(true);
    updateButtons();
}

// Four steps of 0.07 s, 0.28 s in total, that end at scale 1. It therefore suits nodes that rest
// at that scale, as the stat bars do.
void VornShop::bounceSprite(engine::Node* node) {
    constexpr float kStep = 0.07f;
    if (node) {
        node->runAction(engine::Sequence::create(engine::ScaleTo::create(kStep, 1.5f), engine::ScaleTo::create(kStep, 1),
                                                 engine::ScaleTo::create(kStep, 1.25f),
                                                 engine::ScaleTo::create(kStep, 1)));
    }
}

// Buying and equipping.

void VornShop::onBuyButton(engine::Ref*) {
    const int index = selectedIndex();
    if (index >= 0) {
        buyCurrentItem(currentTab_, index);
    }
}

// ShopPurchase checks and carries out the purchase; this turns its answer into what the player
// sees. Outcomes not listed change nothing on the screen.
void VornShop::buyCurrentItem(int kind, int index) {
    switch (rules().buyItem(kind, index)) {
        case ShopPurchase::Outcome::NeedsLevel:
            // A missing level does not end the attempt: the player is offered the early unlock for
            // a price.
            buySpecial(kEarlyUnlock);
            return;
        case ShopPurchase::Outcome::NeedBucks:
            openPopup(false, "You Need More Bucks");
            return;
        case ShopPurchase::Outcome::NeedCoins:
            openPopup(true, "You Need More Coins");
            return;
        case ShopPurchase::Outcome::Done:
            dropItemAnimation(slot(kind, index), kind);
            afterPayment();
            loopingMenuItemChanged();
            return;
        default: return;
    }
}

void VornShop::onUseButton(engine::Ref*) {
    const int index = selectedIndex();
    if (index < 0 || alreadyUsing()) {
        return;
    }
    if (rules().equipItem(currentTab_, index) == ShopPurchase::Outcome::Done) {
        dropItemAnimation(slot(currentTab_, index), currentTab_);
        loopingMenuItemChanged();
    }
}

// Shared by buying and equipping. The claw lets the item fall towards the preview car, then the
// slot is filled again. A missing slot ends it at once, a missing item after the claw's movement.
void VornShop::dropItemAnimation(engine::Node* slotNode, int kind) {
    if (!slotNode) {
        return;
    }
    ShopItemSlot::removePrice(slotNode);
    playEffect("teleport2.wav", 0.8f);
    engine::Node* item = slotNode->getChildByTag(ShopItemSlot::kItemTag);
    if (kind == ShopPurchase::kDriver && item) {
        // The falling pose is numbered from 1, by driver id. The slot's user data holds its
        // carousel position, which itemId translates.
        setFrame(item, NumberText::formatted("chardrop%d.png", ShopPurchase::itemId(kind, slotNode->getUserData()) + 1));
        runAction(engine::Sequence::create(engine::DelayTime::create(kDriverRestoreDelay),
                                           engine::CallFunc::create([this] { restoreDriverImages(); })));
    }
    const float lift = 100 * scale_;
    for (int tag : {ShopItemSlot::kClawBackTag, ShopItemSlot::kClawFrontTag}) {
        if (engine::Node* claw = slotNode->getChildByTag(tag)) {
            // Up 1 s, a pause of 0.5 and down 1 s make 2.5 s, the same length as the item's own
            // sequence, so claw and item come back together.
            claw->runAction(engine::Sequence::create(engine::MoveBy::create(1, engine::Point(0, lift)),
                                                     engine::DelayTime::create(0.5f),
                                                     engine::MoveBy::create(1, engine::Point(0, -lift))));
        }
    }
    if (!item) {
        return;
    }
    const float r = ratio_.y;
    // Back up, wheel sets hang at 1.5 and drivers at 1; cars and fires keep their size.
    const float restingScale = kind == ShopPurchase::kWheel ? 1.5f : kind == ShopPurchase::kDriver ? 1 : item->getScale();
    engine::Node* flame = item->getChildByTag(ShopItemSlot::kFlameTag);
    if (flame) {
        flame->setVisible(false);
    }
    engine::FiniteTimeAction* fall = engine::MoveBy::create(0.5f, engine::Point(0, -120 * r));
    if (kind == ShopPurchase::kWheel || kind == ShopPurchase::kDriver) {
        // Shrinks the item to 0.75, the scale of the preview car, while it falls.
        fall = engine::Spawn::create(fall, engine::ScaleTo::create(0.5f, 0.75f));
    }
    // The moves add up to zero, -120 + 220 - 100, so the item ends where it began; a changed step
    // needs a matching change in another. The car is rebuilt right after the item vanishes, so the
    // new part seems to land on it. The jump upwards happens while the item is invisible.
    item->runAction(engine::Sequence::create(
        fall, engine::FadeOut::create(0), engine::CallFunc::create([this] { buildPlayersCar(); }),
        engine::CallFunc::create([] {
            playEffect("splat.wav", 1.4f);
            playEffect("ouch4.wav");
        }),
        engine::DelayTime::create(1), engine::MoveBy::create(0, engine::Point(0, 220 * r)), engine::FadeIn::create(0),
        engine::CallFuncN::create([restingScale](engine::Node* node) {
            node->setScale(restingScale);
            if (engine::Node* tubeFlame = node->getChildByTag(ShopItemSlot::kFlameTag)) {
                tubeFlame->setVisible(true);
            }
        }),
        engine::MoveBy::create(1, engine::Point(0, -100 * r))));
    // Begins with the blank frame, so nothing shows during the delay before the first puff
    // picture.
    if (engine::Sprite* puff = engine::Sprite::createWithSpriteFrameName("blank.png")) {
        puff->setScale(2);
        puff->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        item->addChild(puff, 1000);
        if (poof_) {
            puff->runAction(engine::Sequence::create(
                engine::DelayTime::create(kPoofDelay), engine::Animate::create(poof_.get()),
                engine::CallFuncN::create([](engine::Node* node) { node->removeFromParent(); })));
        }
    }
}

// Resets all the driver slots, so it need not know which one was dropped, and a second drop within
// the delay is covered too.
void VornShop::restoreDriverImages() {
    for (size_t index = 0; index < slots_[kDriversTab].size(); ++index) {
        const int id = ShopPurchase::itemId(ShopPurchase::kDriver, static_cast<int>(index));
        setFrame(slots_[kDriversTab][index]->getChildByTag(ShopItemSlot::kItemTag),
                 ShopItemSlot::itemFrame(ShopPurchase::kDriver, id));
    }
}

// Upgrades.

void VornShop::clickAddSpeed(engine::Ref*) { buyStatMessage(tutorial_.pointAtDialog(true)); }
// The stat to upgrade is the one the tutorial's pointAtDialog returns for this button, not a
// constant as for traction and gravity.
void VornShop::clickAddAccel(engine::Ref*) { buyStatMessage(tutorial_.pointAtDialog(false)); }
void VornShop::clickAddTraction(engine::Ref*) { buyStatMessage(ShopPurchase::kTraction); }
void VornShop::clickAddGravity(engine::Ref*) { buyStatMessage(ShopPurchase::kGravity); }

// The first half of an upgrade: it checks and asks, while buyStat pays. The stat picks the
// carousel, cars for 0 and 1 and wheels for 2 and 3, whatever tab is current.
void VornShop::buyStatMessage(int stat) {
    if (stat < 0 || stat > 3) {
        return;
    }
    const bool carStat = stat < 2;
    const LoopingMenu* menu = carousel(carStat ? kCarsTab : kWheelsTab);
    const int index = menu ? menu->getSelectedItem() : -1;
    const ShopPurchase purchase = rules();
    switch (purchase.checkUpgrade(stat, index)) {
        case ShopPurchase::Outcome::NotOwned:
            engine::messageBox("You must own this item to upgrade it", "Must Own Item");
            return;
        case ShopPurchase::Outcome::NotEquipped:
            engine::messageBox("Please equip this item before upgrading", carStat ? "Not Driving Car" : "Not Using Wheel");
            return;
        case ShopPurchase::Outcome::Done: break;
        default: return;
    }
    // The cost table is indexed by the level being left: at level 3 the text offers level 4 for
    // statCosts[3].
    const int level = purchase.statLevel(stat, index);
    char text[160];
    std::snprintf(text, sizeof text, kUpgradeTexts[stat], level + 1, ShopPurchase::priceText(statCosts[level]).c_str());
    engine::Node* background = ShopDialog::show(
        this, text, 150, stat, [this](engine::Ref* sender) { buyStat(sender); },
        [this](engine::Ref* sender) { hideStatMessage(sender); });
    if (!background) {
        return;
    }
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(statFrame(level + 1))) {
        picture->setScale(2);
        picture->setPosition(background->getContentSize().width / 2,
                             background->getContentSize().height / 2 - 10 * scale_);
        background->addChild(picture, ShopDialog::kPictureZ);
    }
    // Locked only once the dialog exists. Without one there would be no button whose handler lifts
    // the lock again.
    lockAllControls();
}

void VornShop::buyStat(engine::Ref* sender) {
    // Past the tutorial's waiting step first, so closing the dialog does not end it.
    tutorial_.raiseStep();
    hideStatMessage(sender);
    const engine::Node* button = dynamic_cast<engine::Node*>(sender);
    // The stat travels as the button's user data. A sender that is not a node gives -1, which ends
    // in the Invalid outcome below.
    const int stat = button ? button->getUserData() : -1;
    const LoopingMenu* menu = carousel(stat < 2 ? kCarsTab : kWheelsTab);
    const ShopPurchase::Outcome outcome =
        stat < 0 || stat > 3 ? ShopPurchase::Outcome::Invalid
                             : rules().buyUpgrade(stat, menu ? menu->getSelectedItem() : -1);
    switch (outcome) {
        case ShopPurchase::Outcome::NeedBucks:
            // The popup opens before the tutorial is ended, because quitTutorial leaves the
            // dimming and the lock in place while a popup is open.
            openPopup(false, "You Need More Cash");
            quitTutorial(nullptr);
            return;
        case ShopPurchase::Outcome::NeedCoins:
            openPopup(true, "You Need More Coins");
            quitTutorial(nullptr);
            return;
        case ShopPurchase::Outcome::Done:
            // The remainder picks the bar: stats 0 and 2 are shown in the upper one, 1 and 3 in
            // the lower one.
            bounceSprite(bars_[stat % 2]);
            afterPayment();
            tutorialUpgradeBought();
            loopingMenuItemChanged();
            return;
        default:
            // Nothing bought: a tutorial waiting for this purchase could not go on.
            quitTutorial(nullptr);
            return;
    }
}

void VornShop::tutorialUpgradeBought() {
    // Both steps are read before upgradeBought is told, as that may move the tutorial on. After
    // the car upgrade the lock stays for the next part; after the wheel upgrade it is lifted and
    // the dimming fades out over 1 s.
    const bool last = tutorial_.step() == ShopTutorial::kWheelBought;
    const bool first = tutorial_.step() == ShopTutorial::kCarBought;
    tutorial_.upgradeBought();
    if (first) {
        lockAllControls();
    } else if (last) {
        unlockAllControls();
        runFade(dimLayer_, engine::FadeTo::create(kTutorialDimFade, 0));
    }
}

// Weapon packs and the early car unlock.

void VornShop::addStinger(engine::Ref*) { buySpecial(ShopPurchase::kStingerPack); }
void VornShop::addSuper(engine::Ref*) { buySpecial(ShopPurchase::kSuperPack); }

// The early unlock uses the price noted by captureEarlyUnlock, so the dialog must not be built
// before that has run. Packs follow the discount flag.
int VornShop::specialPrice(int kind) const {
    if (kind == kEarlyUnlock) {
        return earlyPrice_;
    }
    return discountOffer_ ? specialCostsDiscount[kind] : specialCosts[kind];
}

bool VornShop::captureEarlyUnlock() {
    const LoopingMenu* menu = carousel(kCarsTab);
    const int position = menu ? menu->getSelectedItem() : -1;
    const int price = ShopPurchase::isValid(ShopPurchase::kCar, position) ? vornCarCostsUnlocked[position] : 0;
    if (price == 0) {
        // A car with no early price (a level list that locks a free car) is not given away.
        engine::log("shop: car %d has no early-unlock price", position);
        return false;
    }
    // Position and price are noted together when the dialog opens, so that the later confirmation
    // buys the car shown at the price shown, even if the carousel has another selection by then.
    earlyPosition_ = position;
    earlyPrice_ = price;
    return true;
}

void VornShop::buySpecial(int kind) {
    if (kind < 0 || kind > kEarlyUnlock) {
        return;
    }
    if (kind == kEarlyUnlock) {
        // The discount applies to the packs; an early unlock ends it.
        discountOffer_ = false;
        if (!captureEarlyUnlock()) {
            return;
        }
    }
    static const char* const kTexts[3] = {"Buy a pack of\n20 Stinger Missiles?\n\n\n%s",
                                          "Buy a pack of\n20 Super Shields?\n\n\n%s",
                                          "Unlock Early\n and Buy Car?\n\n\n%s"};
    char text[160];
    std::snprintf(text, sizeof text, kTexts[kind], ShopPurchase::priceText(specialPrice(kind)).c_str());
    // Copied into the callback, so the button charges the price written in the dialog even if the
    // flag changes while it is open.
    const bool discounted = discountOffer_;
    engine::Node* background = ShopDialog::show(
        this, text, 170, kind,
        [this, discounted](engine::Ref* sender) {
            discounted ? buySpecialConfirmedDiscount(sender) : buySpecialConfirmed(sender);
        },
        [this](engine::Ref* sender) { hideStatMessage(sender); });
    if (!background) {
        return;
    }
    showDialogPicture(background, kind);
    lockAllControls();
}

void VornShop::showDialogPicture(engine::Node* background, int kind) {
    const engine::Size size = background->getContentSize();
    const engine::Point middle(size.width / 2, size.height / 2);
    if (kind == kEarlyUnlock) {
        // Takes the noted position and not the carousel's present selection, so picture and
        // purchase mean the same car.
        const int car = ShopPurchase::itemId(ShopPurchase::kCar, earlyPosition_);
        const engine::Point at(middle.x, middle.y + 20 * scale_);
        if (engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("firefly_b.png")) {
            glow->setScale(1.5f);
            glow->setPosition(at);
            background->addChild(glow, ShopDialog::kPictureZ - 1);
        }
        if (engine::Sprite* picture =
                engine::Sprite::createWithSpriteFrameName(ShopItemSlot::itemFrame(ShopPurchase::kCar, car))) {
            picture->setScale(0.8f);
            picture->setPosition(at);
            background->addChild(picture, ShopDialog::kPictureZ);
        }
        return;
    }
    const bool stingers = kind == ShopPurchase::kStingerPack;
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(stingers ? "stinger.png" : "superbutton.png")) {
        picture->setRotation(stingers ? -45 : 0);
        picture->setScale(stingers ? 1.2f : 1.85f);
        picture->setPosition(middle);
        background->addChild(picture, ShopDialog::kPictureZ);
    }
    const char* left = stingers ? "3 missiles\nat once!" : "stinger\nproof!";
    const char* right = stingers ? "breaks\nbubbles!" : "incoming\nmissile\nalarm!";
    for (int side = 0; side < 2; ++side) {
        engine::LabelBMFont* caption =
            engine::LabelBMFont::create(side == 0 ? left : right, kFont, 0, engine::TextAlignment::Center);
        if (!caption) {
            continue;
        }
        caption->setColor(kCaptionColour);
        caption->setScale(1.15f);
        caption->setRotation(side == 0 ? -15 : 15);
        caption->setPosition(middle.x + (side == 0 ? -100 : 100) * scale_, 130 * scale_);
        background->addChild(caption, ShopDialog::kPictureZ);
    }
}

void VornShop::buySpecialConfirmed(engine::Ref* sender) {
    const engine::Node* button = dynamic_cast<engine::Node*>(sender);
    const int kind = button ? button->getUserData() : -1;
    if (kind == kEarlyUnlock) {
        finishBuySpecial(kind, specialPrice(kind));
    } else if (kind == ShopPurchase::kStingerPack || kind == ShopPurchase::kSuperPack) {
        // Reads the full price directly. This handler belongs to a dialog opened without discount,
        // and the flag's present value must not alter that.
        finishBuySpecial(kind, specialCosts[kind]);
    }
}

void VornShop::buySpecialConfirmedDiscount(engine::Ref* sender) {
    const engine::Node* button = dynamic_cast<engine::Node*>(sender);
    const int kind = button ? button->getUserData() : -1;
    // The early unlock has no discounted price, so its kind is ignored here.
    if (kind == ShopPurchase::kStingerPack || kind == ShopPurchase::kSuperPack) {
        finishBuySpecial(kind, specialCostsDiscount[kind]);
    }
}

void VornShop::finishBuySpecial(int kind, int price) {
    // The dialog is closed before the purchase, so a popup about missing money does not open on
    // top of it.
    hideStatMessage(nullptr);
    // The early unlock buys the car its dialog showed, checked again for
    // being unowned and locked, at the price shown.
    const int position = earlyPosition_;
    const ShopPurchase::Outcome outcome =
        kind == kEarlyUnlock ? rules().buyCarEarly(position, price) : rules().buyPack(kind, price);
    switch (outcome) {
        case ShopPurchase::Outcome::NeedBucks:
            openPopup(false, "You Need More Cash");
            return;
        case ShopPurchase::Outcome::NeedCoins:
            openPopup(true, "You Need More Coins");
            return;
        case ShopPurchase::Outcome::Done: break;
        default: return;
    }
    if (kind != kEarlyUnlock) {
        CommonGameManager::sharedManager()->logEvent(kind == ShopPurchase::kStingerPack ? "Buy Stingers" : "Buy Supers");
    }
    // Only the marks for the poll are moved here, not the labels as in afterPayment. For a pack
    // the labels wait for the delivery animation, which refreshes them through its callback.
    shownCash_ = app().getCash();
    shownCoins_ = app().getCoins();
    if (kind == kEarlyUnlock) {
        dropItemAnimation(slot(kCarsTab, position), ShopPurchase::kCar);
        refreshBalanceWithSound();
        loopingMenuItemChanged();
    } else {
        showSpecialPurchase(kind);
    }
}

// Serves the cancel button and the purchase paths. Closing comes first, as unlockAllControls
// refuses while a dialog shows. A tutorial still waiting for an upgrade ends here, which is why
// buyStat raises the step beforehand.
void VornShop::hideStatMessage(engine::Ref*) {
    ShopDialog::close(this);
    if (tutorial_.awaitsUpgrade()) {
        quitTutorial(nullptr);
    }
    unlockAllControls();
}

engine::Node* VornShop::packSprite(int pack) const {
    return pack == ShopPurchase::kStingerPack ? stingerSprite_ : pack == ShopPurchase::kSuperPack ? superSprite_ : nullptr;
}

void VornShop::showSpecialPurchase(int kind) {
    engine::Node* target = packSprite(kind);
    if (!target) {
        // Without a sprite to fly to there is no animation, so the new counts are shown at once.
        refreshBalanceWithSound();
        return;
    }
    playEffect("fanfare.wav");
    const bool stingers = kind == ShopPurchase::kStingerPack;
    ShopDelivery::play(this, stingers ? "stinger.png" : "superbutton.png", stingers ? -45 : 0, target->getPosition(),
                       [this] { refreshBalanceWithSound(); });
}

// Currency-pack popups.

void VornShop::clickCash(engine::Ref*) { openPopup(false, nullptr); }
void VornShop::clickCoins(engine::Ref*) { openPopup(true, nullptr); }

// hideIAP closes a popup left open, but it also unlocks the screen and resets the dimming, so
// locking and dimming come after it. A null title keeps the popup's own.
void VornShop::openPopup(bool coins, const char* title) {
    hideIAP(nullptr);
    lockAllControls();
    popups_.open(coins);
    if (title) {
        popups_.setTitle(title);
    }
    if (dimLayer_) {
        runFade(dimLayer_, engine::FadeTo::create(kPopupDim, kDimOpacity));
    }
}

void VornShop::hideIAP(engine::Ref*) {
    // A running tutorial keeps the screen dimmed under it.
    setOpacityOf(dimLayer_, tutorial_.isRunning() ? kDimOpacity : 0);
    // Must come before the unlocking, which does nothing while a popup counts as open.
    popups_.hide();
    unlockAllControls();
}

void VornShop::buyIAP(engine::Ref* sender) {
    const engine::Node* button = dynamic_cast<engine::Node*>(sender);
    const int pack = button ? button->getUserData() : 0;
    // Pack numbers start at 1 and run on through both popups, so the limit is twice the packs of
    // one. A sender without a number gives 0 and is refused.
    if (pack < 1 || pack > 2 * ShopPackPopups::kPacksPerPopup) {
        return;
    }
    // Started before the purchase, whose result is not returned here: a delivery shows itself as a
    // higher balance.
    startBalancePoll();
    CommonIAPManager::sharedManager()->purchaseItem(pack);
}

void VornShop::startBalancePoll() {
    // Ends an earlier poll, so that two do not run side by side. It stops whatever else runs on
    // this layer as well.
    stopAllActions();
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kPollInterval), engine::CallFunc::create([this] { IAPrefreshBalance(); }))));
}

void VornShop::IAPrefreshBalance() {
    GameApplication& application = app();
    // A lower or equal balance is no delivery. If both have risen, the cash animation is played
    // and both marks are moved.
    const bool cashRose = application.getCash() > shownCash_;
    if (!cashRose && application.getCoins() <= shownCoins_) {
        return;
    }
    playEffect("fanfare.wav");
    hideIAP(nullptr);
    engine::Node* label = cashRose ? static_cast<engine::Node*>(cashLabel_) : static_cast<engine::Node*>(coinsLabel_);
    ShopDelivery::play(this, cashRose ? "cashstack.png" : "coinstack.png", 0,
                       label ? label->getPosition() : engine::Point(win_.width / 2, win_.height),
                       [this] { refreshBalanceWithSound(); });
    // Moving the marks keeps the next tick from finding the same rise and celebrating it again.
    shownCash_ = application.getCash();
    shownCoins_ = application.getCoins();
    CommonGameManager::sharedManager()->saveItemsToICloud();
}

// Entering and leaving.

void VornShop::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    GameApplication& application = app();
    // Registers the screen on each entry, which includes the return from the friends scene, where
    // onFriends had cleared the pointer. The balances are read again because they may have changed
    // meanwhile.
    application.setPVornShop(this);
    refreshBalance();
    if (application.getShowCoinMenu()) {
        application.setShowCoinMenu(false);
        clickCoins(nullptr);
    }
    // Also opens by itself when the race costs more cash than the player has. If the coin popup
    // has just been opened, this one replaces it, as openPopup hides the other first.
    if (application.getShowCashMenu() || application.getRaceCost() > application.getCash()) {
        application.setShowCashMenu(false);
        clickCash(nullptr);
    }
    takeHardSell();
}

void VornShop::takeHardSell() {
    GameApplication& application = app();
    const int offer = application.getShopHardSell();
    if (offer == kHardSellStingers || offer == kHardSellSupers) {
        // Cleared before acting on it, so that coming back to this screen does not repeat the
        // offer.
        application.setShopHardSell(0);
        hardSellPack(offer == kHardSellStingers ? ShopPurchase::kStingerPack : ShopPurchase::kSuperPack);
    } else if (offer == kHardSellPack) {
        application.setShopHardSell(0);
        startBalancePoll();
        CommonIAPManager::sharedManager()->purchaseItem(application.getIAPView() == 6 ? 2 : 1);
    }
}

void VornShop::hardSellPack(int pack) {
    discountOffer_ = true;
    if (engine::Sprite* glow = pack == ShopPurchase::kStingerPack ? stingerGlow_ : superGlow_) {
        glow->setVisible(true);
    }
    // Tries to pay with the present balance first, at the discounted price. The marks are then
    // moved so that the poll does not take the payment into account as a delivery.
    if (rules().buyPack(pack, specialCostsDiscount[pack]) == ShopPurchase::Outcome::Done) {
        shownCash_ = app().getCash();
        shownCoins_ = app().getCoins();
        showSpecialPurchase(pack);
        return;
    }
    if (app().getIAPView() == 6) {
        clickCash(nullptr);
        return;
    }
    // The pack's dialog stays open while the currency purchase runs. A delivery found by the poll
    // closes popups but not the dialog, so the player can still confirm the pack with the new
    // balance.
    buySpecial(pack);
    startBalancePoll();
    CommonIAPManager::sharedManager()->purchaseItem(1);
}

void VornShop::showFriendButton() {
    if (!friendButton_) {
        return;
    }
    FriendButtonSlide::run(*friendButton_, kFriendSlideTag, ratio_.x, scale_);
}

void VornShop::closeScene(engine::Ref*) {
    // Dropped here already and not left to the destructor, so the application does not point to a
    // screen that is being closed.
    if (app().getPVornShop() == this) {
        app().setPVornShop(nullptr);
    }
    // Ends the balance poll before the scene is popped.
    stopAllActions();
    engine::Director::shared()->popScene();
}

void VornShop::onFriends(engine::Ref*) {
    engine::Scene* friends = MainMenuLinks::friendsScene();
    if (!friends) {
        return;
    }
    // This screen stays underneath the pushed scene but is not registered meanwhile;
    // onEnterTransitionDidFinish enters it again. If no friends scene could be made, the method
    // has already returned and nothing changes.
    if (app().getPVornShop() == this) {
        app().setPVornShop(nullptr);
    }
    engine::Director::shared()->pushScene(
        engine::TransitionFade::create(kScreenFade, friends, engine::Color3B::white()));
}
