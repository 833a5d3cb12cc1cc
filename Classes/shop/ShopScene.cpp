/*
 * Runs the crystal shop screen: a carousel of items, a row of controls, and the popups and
 * messages laid over them, with SkinShopRules deciding what a purchase does. A tap goes from
 * ShopItem to openItemPopup, then through buyCurrentItem to finishPurchase, which shows a small
 * message. Closing that message in hideSmallMessage carries out what was put off: opening the coin
 * store, rebuilding the carousel, showing a tutorial. Popup nodes and message nodes are kept in
 * two lists, and closing either gives the controls back if the other is empty. currentItem_,
 * dealShown_ and dealSlot_ carry the choice from a popup to its buttons.
 */
#include "Classes/shop/ShopScene.h"

#include <sys/time.h>

#include <algorithm>
#include <cstdio>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/CommonScoreManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/hud/RingParticles.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/menus/LevelMenuItem.h"
#include "Classes/menus/LoopingMenu.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/ScreenMetrics.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/race/GameNode.h"
#include "Classes/shop/BuyScene.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MessageBox.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TimeOfDay.h"
#include "engine/TransitionFade.h"

namespace {

constexpr const char* kAtlas = "flindersprites.plist";
constexpr const char* kSharedAtlas = "vornsprites.plist";
constexpr const char* kSmallFont = "gc-16.fnt";
constexpr const char* kTextFont = "gc-24-plain.fnt";
constexpr const char* kBannerFont = "gc-24.fnt";
constexpr const char* kCostFont = "gc-32.fnt";
constexpr const char* kTitleMusic = "music-title.mp3";
// The carousel sits at -11, so the picture behind it goes lower still.
constexpr int kBackgroundDepth = -20;
constexpr int kCarouselDepth = -11;
// Popup contents at 210 must stay above the panel at 200, or the panel would cover its own text
// and buttons. Both lie far above the carousel.
constexpr int kPanelDepth = 200;
constexpr int kPopupDepth = 210;
// Puts the lock above the other parts of an item button, whose labels and marks use depths 1 and
// 2.
constexpr int kLockDepth = 10;
constexpr int kDealPlaysCycle = 16;
constexpr int kDealPlaysStep = 4;
const engine::Color3B kWhite(255, 255, 255);

// holdForDash shows these in order, one for each attempt to leave.
const char* const kDashWarnings[] = {"Are you sure? You \nshould get Dash now.",
                                     "Press Dash then \n'Buy' to continue."};

float windowMiddle() { return engine::Director::shared()->getWinSize().width / 2; }

long nowSeconds() {
    // If the clock cannot be read the time is taken as 0, and buildMenu passes that on to
    // saleSecondsLeft.
    struct timeval now = {};
    return engine::getTimeOfDay(&now) ? static_cast<long>(now.tv_sec) : 0;
}

// The list's entry, or an empty text when a replaced list is shorter.
std::string entry(const std::vector<std::string>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : std::string();
}

// One beat takes a second, half to grow and half to shrink, and callers wrap it in RepeatForever.
// The beat ends on the second size: 1.2 and 1.0 come back to normal size, while 1.1 and 0.9 swing
// around it.
engine::ActionInterval* pulse(float grown, float shrunk) {
    return engine::Sequence::create(engine::ScaleTo::create(0.5f, grown), engine::ScaleTo::create(0.5f, shrunk));
}

}  // namespace

engine::Scene* ShopScene::scene(GameNode* race) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) {
        return nullptr;
    }
    ShopScene* layer = new ShopScene();
    // If setup fails, the layer has not been given to the scene, so it is deleted here by hand.
    if (!layer->initWithGame(race)) {
        delete layer;
        return nullptr;
    }
    scene->addChild(layer, 0, kSceneTag);
    // The scene holds its own reference once the layer is added. Dropping the one from new leaves
    // the scene as owner, so the layer goes when the scene goes.
    layer->release();
    return scene;
}

// The sale timer's callback holds a plain pointer to this layer, so the timer is stopped before
// the layer is gone. The pulse that holdForDash may have started on the Dash button is stopped
// too.
ShopScene::~ShopScene() {
    stopActionByTag(kSaleTimerTag);
    if (SoundMenuItem* dash = getItemButton(SkinShopRules::kDash)) {
        dash->stopActionByTag(kPulseTag);
    }
}

// Dereferences the shared application without a test; initWithGame refuses to set up the shop when
// there is none.
GameApplication& ShopScene::app() const { return *GameApplication::sharedApplication(); }

SkinShopRules ShopScene::rules() const { return SkinShopRules(app()); }

bool ShopScene::initWithGame(GameNode* race) {
    if (!GameApplication::sharedApplication()) {
        engine::log("ShopScene: no application");
        return false;
    }
    if (!engine::Layer::init()) {
        return false;
    }
    race_ = race;
    // The sprite frames are loaded first because the background, the controls and the item buttons
    // are looked up by frame name.
    engine::SpriteFrameCache::shared()->addSpriteFramesWithFile(kSharedAtlas);
    engine::SpriteFrameCache::shared()->addSpriteFramesWithFile(kAtlas);
    addBackground();
    buildArrays();
    addControls();
    // buildMenu works out saleActive_, so the sale test below has to come after it. addControls
    // has by now read the race-shop flag, which the branch below clears; clearing it earlier would
    // leave out the live-race and deal buttons.
    buildMenu();
    if (saleActive_) {
        addSaleBanner();
    } else if (!race_ && app().getRaceShop()) {
        app().setRaceShop(false);
        showDeal(nullptr);
        // showDeal opens nothing when the play count is not due a deal. The button would then do
        // nothing when pressed, so it is hidden.
        if (!dealShown_ && raceDealButton_) {
            raceDealButton_->setVisible(false);
        }
    }
    return controls_ != nullptr && carousel_ != nullptr;
}

// Fills lists that share their index with the rules: pictures and descriptions by item number,
// deal texts by deal slot, tutorial pictures by tutorial number. The popups read them through
// entry, which copes with an index past the end.
void ShopScene::buildArrays() {
    for (int index = 0; index < SkinShopRules::kItemCount; ++index) {
        const SkinShopRules::Item& item = SkinShopRules::item(index);
        m_ItemImages.push_back(item.picture);
        m_ItemDesc.push_back(item.description);
    }
    m_DealDesc.assign(std::begin(SkinShopRules::kDealTexts), std::end(SkinShopRules::kDealTexts));
    m_TutorialImages.assign(std::begin(SkinShopRules::kTutorialImages), std::end(SkinShopRules::kTutorialImages));
}

void ShopScene::addBackground() {
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("store_back.png");
    if (!background) {
        return;
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    const engine::Size size = background->getContentSize();
    const engine::Point ratio = ScreenMetrics::tabletRatio();
    if ((ratio.x > 1 || ratio.y > 1) && size.width > 0 && size.height > 0) {
        // The larger of the two ratios makes the picture cover the whole window, with the excess
        // hanging over the edge. A 480x320 picture in a 1024x768 window gets 2.4, not 2.13, and
        // ends up 1152 wide. The size test in the condition keeps the division from meeting a
        // zero.
        background->setScale(std::max(window.width / size.width, window.height / size.height));
    }
    background->setPosition(engine::Point(window.width / 2, window.height / 2));
    addChild(background, kBackgroundDepth);
}

// Controls.

SoundMenuItem* ShopScene::controlButton(const char* frame, const engine::Point& at,
                                        void (ShopScene::*action)(engine::Ref*)) {
    // One frame serves both the normal and the pressed look. The action is a member function
    // pointer, captured by value and called on this layer. A missing frame is logged and gives
    // null, which callers have to allow for.
    SoundMenuItem* button = SoundMenuItem::itemFromNormalSpriteFrameName(
        frame, frame, [this, action](engine::Ref* sender) { (this->*action)(sender); });
    if (button) {
        button->setPosition(at);
    } else {
        engine::log("ShopScene: no button %s", frame);
    }
    return button;
}

void ShopScene::addControls() {
    const float storeY = ScreenMetrics::tabletRatio().y > 1 ? 50 : 66;
    SoundMenuItem* back = SoundMenuItem::itemFromNormalSpriteFrameName(
        "btn-back-normal.png", "btn-back-selected.png", [this](engine::Ref* sender) { backCallback(sender); });
    if (back) {
        back->setPosition(ScreenMetrics::designPoint(20, 270));
    }
    SoundMenuItem* coins =
        controlButton("getmorecoins39.png", ScreenMetrics::designPoint(296, storeY), &ShopScene::openCoinMenu);
    // The balance display is itself a button and opens the coin store, just as the button beside
    // it does.
    balanceButton_ = controlButton("balance.png", ScreenMetrics::designPoint(168, storeY), &ShopScene::openCoinMenu);
    addBalanceLabel();

    std::vector<Control> chosen;
    if (race_) {
        LevelMenuItem* next = LevelMenuItem::itemFromNormalSpriteFrameName(
            "nextlevel-big.png", "nextlevel-big.png", [this](engine::Ref* sender) { nextLevel(sender); });
        if (next) {
            next->setPosition(ScreenMetrics::designPoint(410, 120));
            // The button shows when the race has finished and its level has a high score above 0.
            // It joins the controls even when hidden, so getControl can still find it.
            const bool finished = race_->getGameState() == GameStateFinished &&
                                  CommonScoreManager::sharedManager()->getHighScoreForLevel(
                                      static_cast<int>(race_->getLevel())) > 0;
            next->setVisible(finished);
        }
        SoundMenuItem* select =
            controlButton("levelselect.png", ScreenMetrics::designPoint(410, 200), &ShopScene::levelSelect);
        chosen = {{"nextlevel-big.png", next}, {"btn-back-normal.png", back}, {"balance.png", balanceButton_},
                  {"getmorecoins39.png", coins}, {"levelselect.png", select}};
    } else if (app().getRaceShop()) {
        SoundMenuItem* live =
            controlButton("nextlevel-big.png", ScreenMetrics::designPoint(410, 200), &ShopScene::raceLiveNow);
        if (live) {
            // The beat ends at scale 1.0, so the live-race button returns to its normal size each
            // second.
            live->runAction(engine::RepeatForever::create(pulse(1.2f, 1.0f)));
        }
        raceDealButton_ = controlButton("racedeal.png", ScreenMetrics::designPoint(410, 120), &ShopScene::showDeal);
        chosen = {{"btn-back-normal.png", back}, {"getmorecoins39.png", coins}, {"balance.png", balanceButton_},
                  {"nextlevel-big.png", live}, {"racedeal.png", raceDealButton_}};
    } else {
        chosen = {{"btn-back-normal.png", back}, {"getmorecoins39.png", coins}, {"balance.png", balanceButton_}};
    }
    // Buttons that could not be made are left out of both lists, so controlItems_ and the menu
    // hold the same items in the same order.
    std::vector<engine::MenuItem*> items;
    for (const Control& control : chosen) {
        if (control.item) {
            controlItems_.push_back(control);
            items.push_back(control.item);
        }
    }
    controls_ = MenuPlus::menuWithItems(items);
    if (controls_) {
        controls_->setPosition(engine::Point(0, 0));
        controls_->setDisabled(false);
        addChild(controls_);
    }
}

void ShopScene::addBalanceLabel() {
    if (!balanceButton_) {
        return;
    }
    balanceLabel_ = engine::LabelBMFont::create("0", kTextFont);
    if (balanceLabel_) {
        const float s = ScreenMetrics::tabletScale();
        // The label is a child of the balance button, so this position is measured within the
        // button and the text moves along with it.
        balanceLabel_->setPosition(engine::Point(65 * s, 15 * s));
        balanceButton_->addChild(balanceLabel_);
    }
    refreshBalance();
}

// Has to be called after each change of the coin count, as the label does not follow it by itself.
// With no label it does nothing.
void ShopScene::refreshBalance() {
    if (!balanceLabel_) {
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d", app().getCoins());
    balanceLabel_->setString(text);
}

std::vector<std::string> ShopScene::getControlNames() const {
    std::vector<std::string> names;
    for (const Control& control : controlItems_) {
        names.push_back(control.frame);
    }
    return names;
}

// Gives null both for a frame that is not among the controls of this visit and for an item that is
// not a SoundMenuItem.
SoundMenuItem* ShopScene::getControl(const std::string& frame) const {
    for (const Control& control : controlItems_) {
        if (control.frame == frame) {
            return dynamic_cast<SoundMenuItem*>(control.item);
        }
    }
    return nullptr;
}

// The controls and the carousel are switched together so that neither takes taps while a popup or
// message lies over them.
void ShopScene::setControlsEnabled(bool enabled) {
    if (controls_) {
        controls_->setDisabled(!enabled);
    }
    if (carousel_) {
        carousel_->setDisabled(!enabled);
    }
}

// Sale.

void ShopScene::addSaleBanner() {
    const float s = ScreenMetrics::tabletScale();
    const engine::Point at = ScreenMetrics::designPoint(240, 10);
    if (engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName("black.png")) {
        banner->setScaleX(150 * s);
        banner->setScaleY(6 * s);
        banner->setPosition(at);
        addChild(banner);
    }
    // This text with dashes stays up for the first second, because the timer waits before its
    // first call to updateSaleTime.
    saleLabel_ = engine::LabelBMFont::create("*SALE*  Time Left --m:--s", kBannerFont);
    if (saleLabel_) {
        saleLabel_->setPosition(at);
        addChild(saleLabel_);
    }
    engine::Action* timer = engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1), engine::CallFunc::create([this] { updateSaleTime(); })));
    // The destructor finds the timer by this tag in order to stop it.
    timer->setTag(kSaleTimerTag);
    runAction(timer);
}

void ShopScene::updateSaleTime() {
    // Keeps the count from going below zero, since the timer goes on running after the sale time
    // is used up.
    if (saleSecondsLeft_ <= 0) {
        return;
    }
    --saleSecondsLeft_;
    if (saleLabel_) {
        char text[64];
        // Minutes are not folded into hours: 125 seconds show as 02m:05s and 3700 as 61m:40s.
        std::snprintf(text, sizeof text, "*SALE*  Time Left %02im:%02is", saleSecondsLeft_ / 60, saleSecondsLeft_ % 60);
        saleLabel_->setString(text);
    }
}

// Item carousel.

SoundMenuItem* ShopScene::getItemButton(int item) const {
    // Null means either a number outside the item range or a button that could not be made, so
    // callers test the result.
    return SkinShopRules::isItem(item) ? itemButtons_[item] : nullptr;
}

// Uses the same sale flag as the item buttons and buyCurrentItem, which keeps the price shown and
// the price charged in step.
int ShopScene::getPriceShown(int item) const { return SkinShopRules::price(item, saleActive_); }

// Builds the carousel afresh, because check marks, locks and prices are fixed when a button is
// made. It is called at setup and again after a purchase or a switch.
void ShopScene::buildMenu() {
    if (carousel_) {
        carousel_->removeFromParentAndCleanup(true);
        carousel_ = nullptr;
    }
    // The old buttons went with the old carousel, so their pointers are cleared before anything
    // can reach them through getItemButton.
    std::fill(std::begin(itemButtons_), std::end(itemButtons_), nullptr);
    SkinShopRules shop = rules();
    saleSecondsLeft_ = shop.saleSecondsLeft(nowSeconds());
    // Must be settled before the loop below, because decorateItemButton reads it to decide whether
    // to cross out a price.
    saleActive_ = saleSecondsLeft_ > 0;
    std::vector<engine::MenuItem*> items;
    for (int index = 0; index < SkinShopRules::kItemCount; ++index) {
        // The array keeps a place for each item number even when its button is null, while the
        // carousel gets just the buttons that exist. A place in the carousel is therefore not a
        // sure item number.
        itemButtons_[index] = itemButton(index);
        if (itemButtons_[index]) {
            items.push_back(itemButtons_[index]);
        }
    }
    carousel_ = LoopingMenu::menuWithItemArray(items);
    if (!carousel_) {
        return;
    }
    const engine::Point ratio = ScreenMetrics::tabletRatio();
    // The position and the touch limits are scaled by the same horizontal ratio, so the area that
    // takes drags stays lined up with the row on wider screens.
    carousel_->setPosition(engine::Point(120 * ratio.x, engine::Director::shared()->getWinSize().height / 2));
    carousel_->setTouchXmin(65 * ratio.x);
    carousel_->setTouchXmax(385 * ratio.x);
    carousel_->setDisabled(false);
    carousel_->setLoop(false);
    carousel_->setEaseToSlotActive(false);
    carousel_->setExtraItemsShown(2);
    carousel_->alignItemsHorizontallyWithPadding(0);
    // The row opens shifted right; the left move's end clamp does not act on a move to the right.
    carousel_->moveItemsLeftBy(kOpeningShift * ScreenMetrics::tabletScale());
    addChild(carousel_, kCarouselDepth);
}

SoundMenuItem* ShopScene::itemButton(int item) {
    // The item number travels with the button, and ShopItem reads it back as the user data when
    // the button is tapped.
    SoundMenuItem* button = SoundMenuItem::itemFromSpriteFrameWithInt(
        "shopButton.png", [this](engine::Ref* sender) { ShopItem(sender); }, item);
    if (!button) {
        engine::log("ShopScene: no button for item %d", item);
        return nullptr;
    }
    decorateItemButton(button, item);
    if (rules().isLocked(item)) {
        if (engine::Sprite* lock = engine::Sprite::createWithSpriteFrameName("lock-big.png")) {
            const engine::Size size = button->getContentSize();
            lock->setPosition(engine::Point(size.width / 2, size.height / 2));
            button->addChild(lock, kLockDepth);
        }
        // A locked item keeps its place in the carousel, but its button is disabled and so opens
        // no popup.
        button->setEnabled(false);
    }
    return button;
}

void ShopScene::decorateItemButton(SoundMenuItem* button, int item) {
    const SkinShopRules::Item& info = SkinShopRules::item(item);
    const float s = ScreenMetrics::tabletScale();
    const engine::Size size = button->getContentSize();
    // Adds one line of small text to the button. The anchor decides which way the text grows:
    // (0.5, 0.5) centres it on the point, and (1, 0.5) ends it there, so longer prices extend to
    // the left.
    auto addLabel = [&](const std::string& text, const engine::Point& at, const engine::Point& anchor) {
        engine::LabelBMFont* label = engine::LabelBMFont::create(text, kSmallFont);
        if (label) {
            label->setAnchorPoint(anchor);
            label->setPosition(at);
            button->addChild(label, 1);
        }
        return label;
    };
    addLabel(info.title, engine::Point(size.width / 2, size.height - 6 * s), engine::Point(0.5f, 0.5f));
    if (info.subtitle) {
        addLabel(info.subtitle, engine::Point(size.width / 2, size.height - 18 * s), engine::Point(0.5f, 0.5f));
    }
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(info.picture)) {
        picture->setPosition(engine::Point(size.width / 2, size.height / 2));
        button->addChild(picture);
    }
    const int cost = SkinShopRules::kCosts[item];
    char text[32];
    // Items with no crystal cost show "IAP" in place of a number, and the sale branch further down
    // skips them as well.
    if (cost <= 0) {
        std::snprintf(text, sizeof text, "IAP");
    } else {
        std::snprintf(text, sizeof text, "%d", cost);
    }
    const engine::Point priceAt(size.width - 3 * s, 8 * s);
    addLabel(text, priceAt, engine::Point(1, 0.5f));
    // During a sale the normal price stays visible under a red cross, and the reduced one is
    // written 12 scaled units below it.
    if (saleActive_ && cost > 0) {
        if (engine::Sprite* cross = engine::Sprite::createWithSpriteFrameName("redx.png")) {
            cross->setPosition(engine::Point(priceAt.x - 8 * s, priceAt.y));
            button->addChild(cross, 2);
        }
        std::snprintf(text, sizeof text, "%d", SkinShopRules::price(item, true));
        addLabel(text, engine::Point(priceAt.x, priceAt.y - 12 * s), engine::Point(1, 0.5f));
    }
    // Being buyable is the one status without a check mark, so items that are full, switched off
    // or already owned carry it too.
    if (rules().status(item) != SkinShopRules::kBuyable) {
        if (engine::Sprite* check = engine::Sprite::createWithSpriteFrameName("greencheck.png")) {
            check->setAnchorPoint(engine::Point(0, 0));
            check->setPosition(engine::Point(3 * s, 5 * s));
            check->setScale(app().getRetinaScale());
            button->addChild(check, 2);
        }
    }
}

// Popups.

void ShopScene::openPanel(const char* panelFrame) {
    // Closing comes first because closePopup may enable the controls again; the next line then
    // disables them for the new popup. In the other order the shop behind the panel would take
    // taps.
    closePopup();
    setControlsEnabled(false);
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName(panelFrame);
    if (!panel) {
        return;
    }
    // Enlarges the panel when the screen is stretched more in height than the artwork scale allows
    // for. With a height ratio of 2.4 and a scale of 2, the panel grows by 1.2.
    const float stretch = ScreenMetrics::tabletRatio().y / ScreenMetrics::tabletScale();
    if (stretch > 1) {
        panel->setScale(stretch);
    }
    panel->setPosition(engine::Point(windowMiddle(), ScreenMetrics::designPoint(0, 160).y));
    addChild(panel, kPanelDepth);
    popupNodes_.push_back(panel);
}

// The node is recorded in popupNodes_, as each part of a popup must be, because closePopup removes
// just what is listed there. A missing frame leaves the picture out and the popup still opens.
void ShopScene::addPopupPicture(const std::string& frame, const engine::Point& at) {
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame)) {
        picture->setPosition(at);
        addChild(picture, kPopupDepth);
        popupNodes_.push_back(picture);
    }
}

void ShopScene::addPopupText(const std::string& text, const char* font, const engine::Point& at, int tag) {
    if (engine::LabelBMFont* label = engine::LabelBMFont::create(text, font)) {
        label->setPosition(at);
        addChild(label, kPopupDepth, tag);
        popupNodes_.push_back(label);
    }
}

void ShopScene::addPopupButtons(const std::vector<std::pair<const char*, void (ShopScene::*)(engine::Ref*)>>& buttons,
                                const engine::Point& at) {
    std::vector<engine::MenuItem*> items;
    for (const auto& button : buttons) {
        // The action is copied out so that the callback owns it. The button list belongs to the
        // caller and is gone by the time the player taps.
        const auto action = button.second;
        SoundMenuItem* item = SoundMenuItem::itemFromNormalSpriteFrameName(
            button.first, button.first, [this, action](engine::Ref* sender) { (this->*action)(sender); });
        if (item) {
            items.push_back(item);
            // Names are recorded for the buttons that were really made, in the order they stand in
            // the menu.
            popupButtonNames_.push_back(button.first);
        }
    }
    engine::Menu* menu = engine::Menu::createWithItems(items);
    if (!menu) {
        return;
    }
    menu->alignItemsHorizontallyWithPadding(10 * ScreenMetrics::tabletScale());
    menu->setPosition(at);
    addChild(menu, kPopupDepth);
    popupNodes_.push_back(menu);
}

// Removes the popup's nodes but leaves currentItem_, dealShown_ and dealSlot_ alone, because the
// button callbacks close the popup first and read those afterwards. With no popup open it just
// sets the controls.
void ShopScene::closePopup() {
    for (engine::Node* node : popupNodes_) {
        node->removeFromParentAndCleanup(true);
    }
    popupNodes_.clear();
    popupButtonNames_.clear();
    // The controls stay off while a small message is still up; hideSmallMessage makes the matching
    // test on the popup list.
    setControlsEnabled(messageNodes_.empty());
}

void ShopScene::ShopItem(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node gives -1, which isItem then refuses.
    const int item = button ? button->getUserData() : -1;
    if (!SkinShopRules::isItem(item)) {
        engine::log("ShopScene: no item %d", item);
        return;
    }
    openItemPopup(item);
}

void ShopScene::openItemPopup(int item) {
    currentItem_ = item;
    // Without this, a deal seen earlier in the visit would still count, and buyCurrentItem would
    // charge the deal price for this item.
    dealShown_ = false;
    openPanel("largeBack.png");
    const float s = ScreenMetrics::tabletScale();
    const float middle = windowMiddle();
    addPopupPicture(entry(m_ItemImages, item), engine::Point(middle - 120 * s, ScreenMetrics::designPoint(0, 215).y));
    addPopupText(entry(m_ItemDesc, item), kTextFont, engine::Point(middle, ScreenMetrics::designPoint(0, 185).y));
    const int status = rules().status(item);
    const engine::Point buttonsAt(middle, ScreenMetrics::designPoint(0, 85).y);
    // The status picks the buttons: nothing left to buy gets a plain OK, a switchable item gets
    // the opposite of its present state, and an owned wallpaper can be saved again. The default
    // case offers the purchase.
    switch (status) {
        case SkinShopRules::kOwned:
        case SkinShopRules::kFull: addPopupButtons({{"okButton.png", &ShopScene::hideLargeMessage}}, buttonsAt); break;
        case SkinShopRules::kActive:
            addPopupButtons({{"turnOff.png", &ShopScene::turnOff}, {"cancelButton.png", &ShopScene::hideLargeMessage}},
                            buttonsAt);
            break;
        case SkinShopRules::kInactive:
            addPopupButtons({{"turnOn.png", &ShopScene::turnOn}, {"cancelButton.png", &ShopScene::hideLargeMessage}},
                            buttonsAt);
            break;
        case SkinShopRules::kOwnedWallpaper:
            addPopupButtons(
                {{"saveItem.png", &ShopScene::saveItem}, {"cancelButton.png", &ShopScene::hideLargeMessage}},
                buttonsAt);
            break;
        default:
            addPopupButtons(
                {{"buyButton.png", &ShopScene::buyCurrentItem}, {"cancelButton.png", &ShopScene::hideLargeMessage}},
                buttonsAt);
            break;
    }
    if (SkinShopRules::item(item).tutorial != SkinShopRules::kNoTutorial) {
        // This is a second menu beside the main buttons. It is added to popupNodes_ like the
        // first, so both go when the popup closes.
        addPopupButtons({{"helpButton.png", &ShopScene::showTutorialMessageCurrent}},
                        engine::Point(middle + 120 * s, ScreenMetrics::designPoint(0, 100).y));
    }
    addOwnedLine(item, status);
}

// Items with a count show it whatever their status, so a player with 40 dash fuel reads "[You Own:
// 40 of 100]". Other items get a line once they are no longer buyable; if the text stays empty, no
// label is added.
void ShopScene::addOwnedLine(int item, int status) {
    const GameApplication& game = app();
    char text[64] = "";
    switch (item) {
        case SkinShopRules::kDashFuel:
            std::snprintf(text, sizeof text, "[You Own: %d of 100]", game.getBurnCapacity());
            break;
        case SkinShopRules::kFlyFuel:
            std::snprintf(text, sizeof text, "[You Own: %d of 100]", game.getABurnCapacity());
            break;
        case SkinShopRules::kFloatFuel:
            std::snprintf(text, sizeof text, "[You Own: %d of 100]", game.getVBurnCapacity());
            break;
        case SkinShopRules::kMagicFuel:
            std::snprintf(text, sizeof text, "[You Own: %d of 100]", game.getMagicCapacity());
            break;
        case SkinShopRules::kLifesavers: std::snprintf(text, sizeof text, "[You Own: %d]", game.getLifesavers()); break;
        // Both boost packs add to one stock, so they show the same count.
        case SkinShopRules::kBoosts25:
        case SkinShopRules::kBoosts400:
            std::snprintf(text, sizeof text, "[You Own: %d]", game.getInstantBoosts());
            break;
        case SkinShopRules::kRollSpeed:
            std::snprintf(text, sizeof text, "[You Own: %d of 4]", game.getRollGravity());
            break;
        default:
            if (status != SkinShopRules::kBuyable) {
                std::snprintf(text, sizeof text, "[Item Owned]");
            }
            break;
    }
    if (text[0] != '\0') {
        addPopupText(text, kTextFont, engine::Point(windowMiddle() + 55, ScreenMetrics::designPoint(0, 200).y));
    }
}

void ShopScene::hideLargeMessage(engine::Ref*) { closePopup(); }

// Deals.

void ShopScene::showDeal(engine::Ref*) {
    // The deal is chosen once per visit from the play count; pressing the
    // race-deal button again shows the same deal.
    if (dealSlot_ < 0) {
        const int plays = app().getPlays();
        // Deals fall on play counts divisible by 4 and repeat after 16: 24 plays leave 8, which is
        // slot 2, and 25 plays leave 9 and open nothing. A negative count is turned into 1, which
        // also means no deal.
        const int turn = plays >= 0 ? plays % kDealPlaysCycle : 1;
        if (turn % kDealPlaysStep != 0) {
            return;
        }
        dealSlot_ = turn / kDealPlaysStep;
    }
    openDealPopup();
}

// Expects dealSlot_ to be chosen already, as showDeal does. Setting dealShown_ and currentItem_
// together is what makes the buy button sell this item at the deal price.
void ShopScene::openDealPopup() {
    openPanel("largeBack.png");
    dealShown_ = true;
    currentItem_ = SkinShopRules::dealItem(dealSlot_);
    const float s = ScreenMetrics::tabletScale();
    const float middle = windowMiddle();
    addPopupPicture(entry(m_ItemImages, currentItem_),
                    engine::Point(middle - 120 * s, ScreenMetrics::designPoint(0, 200).y));
    addPopupText(entry(m_DealDesc, dealSlot_), kBannerFont,
                 engine::Point(middle, ScreenMetrics::designPoint(0, 200).y));
    const float costY = ScreenMetrics::designPoint(0, 140).y;
    if (engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("firefly_b.png")) {
        glow->setPosition(engine::Point(middle + 30 * s, costY));
        addChild(glow, kPopupDepth, kDealGlowTag);
        popupNodes_.push_back(glow);
    }
    if (engine::Sprite* crystal = engine::Sprite::createWithSpriteFrameName("crystal-on.png")) {
        crystal->setPosition(engine::Point(middle + 30 * s, costY));
        // One step above the glow, so the crystal is drawn over it at the same spot.
        addChild(crystal, kPopupDepth + 1, kDealCrystalTag);
        popupNodes_.push_back(crystal);
    }
    char cost[16];
    std::snprintf(cost, sizeof cost, "%d", SkinShopRules::kDealCosts[dealSlot_]);
    addPopupText(cost, kCostFont, engine::Point(middle - 10 * s, costY), kDealCostTag);
    addPopupButtons({{"buyButton.png", &ShopScene::buyCurrentItem}, {"cancelButton.png", &ShopScene::hideLargeMessage}},
                    engine::Point(middle, ScreenMetrics::designPoint(0, 85).y));
}

// Buying and switching.

void ShopScene::buyCurrentItem(engine::Ref*) {
    // The popup goes first so that a result message does not end up on top of it. The chosen item
    // and the deal marks survive the closing and are read below.
    closePopup();
    if (!SkinShopRules::isItem(currentItem_)) {
        return;
    }
    // Both conditions must hold: dealSlot_ stays set for the whole visit, so on its own it does
    // not show that the player is buying from the deal popup.
    const bool deal = dealShown_ && SkinShopRules::isDeal(dealSlot_);
    const int price = deal ? SkinShopRules::kDealCosts[dealSlot_] : SkinShopRules::price(currentItem_, saleActive_);
    const int item = currentItem_;
    SkinShopRules shop = rules();
    switch (shop.buy(item, price, deal ? dealSlot_ : -1)) {
        case SkinShopRules::Outcome::NeedCoins:
            // The coin store is not opened at once; the player reads the message first, and
            // hideSmallMessage opens the store when it is dismissed.
            openCoinStoreOnClose_ = true;
            showSmallMessage("You Don't Have\n Enough Crystals");
            return;
        case SkinShopRules::Outcome::Bought: finishPurchase(item); return;
        case SkinShopRules::Outcome::NoItem: return;
    }
}

void ShopScene::finishPurchase(int item) {
    dealShown_ = false;
    // The carousel is rebuilt when the message closes, while the balance is refreshed right away.
    rebuildOnClose_ = true;
    refreshBalance();
    if (item == SkinShopRules::kLevelSkip) {
        showLevelSkipReward();
    }
    if (item == SkinShopRules::kWallpaper) {
        // With a race and its HUD behind the shop, the HUD is told of the purchase and the player
        // is asked to restart the level.
        showSmallMessage("Saved to Photos!");
    } else if (race_ && race_->getHud()) {
        race_->getHud()->playerInLiveGame();
        showSmallMessage("Success!\nRestart level to use item.");
    } else {
        showSmallMessage("Success!");
    }
    engine::AudioEngine::shared()->playEffect("pickup_coin.wav", false, 1.0f, 0.0f, 1.0f);
    // Setting this after the message is shown is early enough, since it is read when the message
    // closes. An item without a tutorial stores kNoTutorial, which opens nothing.
    tutorialOnClose_ = SkinShopRules::item(item).tutorial;
    // With no current item, closing the tutorial after a purchase returns to the shop instead of
    // opening the item's popup again.
    currentItem_ = -1;
    app().saveItemsToFile();
}

void ShopScene::showLevelSkipReward() {
    if (RingParticles* ring = RingParticles::node()) {
        const engine::Size window = engine::Director::shared()->getWinSize();
        ring->setPosition(engine::Point(window.width / 2, window.height / 2));
        // The ring removes itself when it finishes, so it is not put in either node list.
        ring->setAutoRemoveOnFinish(true);
        addChild(ring, kPopupDepth);
    }
    engine::AudioEngine::shared()->playEffect("reward.wav", false, 1.0f, 0.0f, 1.0f);
}

void ShopScene::turnOn(engine::Ref*) {
    closePopup();
    // The rules read currentItem_ before finishSwitch clears it, because the argument is worked
    // out before the call.
    finishSwitch(rules().turnOn(currentItem_));
}

void ShopScene::turnOff(engine::Ref*) {
    closePopup();
    finishSwitch(rules().turnOff(currentItem_));
}

void ShopScene::finishSwitch(const std::string& message) {
    currentItem_ = -1;
    app().saveItemsToFile();
    rebuildOnClose_ = true;
    // With no message there is no OK press to trigger the rebuild, so the carousel is rebuilt here
    // and the flag is taken back.
    if (message.empty()) {
        buildMenu();
        rebuildOnClose_ = false;
        return;
    }
    showSmallMessage(message);
}

void ShopScene::saveItem(engine::Ref*) {
    closePopup();
    // The wallpaper is already owned, so nothing is charged and the carousel needs no rebuild.
    currentItem_ = -1;
    CommonGameManager::sharedManager()->saveWallpaper(1);
    showSmallMessage("Saved to Photos!");
}

// Small messages and tutorials.

void ShopScene::showSmallMessage(const std::string& text) {
    // A message still on screen is replaced, not stacked. The flags for work put off until closing
    // are left as they are, so they apply to the new message.
    for (engine::Node* node : messageNodes_) {
        node->removeFromParentAndCleanup(true);
    }
    messageNodes_.clear();
    setControlsEnabled(false);
    messageText_ = text;
    const float middle = windowMiddle();
    if (engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("smallBack.png")) {
        panel->setPosition(engine::Point(middle, ScreenMetrics::designPoint(0, 160).y));
        addChild(panel, kPanelDepth);
        messageNodes_.push_back(panel);
    }
    if (engine::LabelBMFont* label = engine::LabelBMFont::create(text, kTextFont)) {
        label->setPosition(engine::Point(middle, ScreenMetrics::designPoint(0, 175).y));
        addChild(label, kPopupDepth);
        messageNodes_.push_back(label);
    }
    SoundMenuItem* ok = SoundMenuItem::itemFromNormalSpriteFrameName(
        "okButton.png", "okButton.png", [this](engine::Ref* sender) { hideSmallMessage(sender); });
    if (engine::Menu* menu = ok ? engine::Menu::create({ok}) : nullptr) {
        menu->setPosition(engine::Point(middle, ScreenMetrics::designPoint(0, 125).y));
        addChild(menu, kPopupDepth);
        messageNodes_.push_back(menu);
    }
}

void ShopScene::hideSmallMessage(engine::Ref*) {
    for (engine::Node* node : messageNodes_) {
        node->removeFromParentAndCleanup(true);
    }
    messageNodes_.clear();
    messageText_.clear();
    // Both lists have to be empty before the shop takes taps again, so a popup that is still open
    // keeps the controls off.
    setControlsEnabled(popupNodes_.empty());
    if (openCoinStoreOnClose_) {
        // Each flag is cleared before its action runs, so closing a later message does not repeat
        // the action.
        openCoinStoreOnClose_ = false;
        openCoinMenu(nullptr);
    }
    if (rebuildOnClose_) {
        rebuildOnClose_ = false;
        // Has to come before the tutorial: buildMenu makes a carousel that accepts touches, and
        // openTutorial then disables it through openPanel. Swapped round, the new carousel would
        // be live behind the tutorial.
        buildMenu();
    }
    if (tutorialOnClose_ != SkinShopRules::kNoTutorial) {
        const int tutorial = tutorialOnClose_;
        tutorialOnClose_ = SkinShopRules::kNoTutorial;
        openTutorial(tutorial);
    }
}

void ShopScene::showTutorialMessageCurrent(engine::Ref*) {
    if (SkinShopRules::isItem(currentItem_)) {
        openTutorial(SkinShopRules::item(currentItem_).tutorial);
    }
}

// Replaces the popup that is open, if there is one, with the tutorial picture. currentItem_ is
// left untouched, since it decides where hideTutorialMessage leads.
void ShopScene::openTutorial(int tutorial) {
    if (tutorial == SkinShopRules::kNoTutorial) {
        return;
    }
    openPanel("largeBack.png");
    addPopupPicture(entry(m_TutorialImages, tutorial),
                    engine::Point(windowMiddle(), ScreenMetrics::designPoint(0, 180).y));
    addPopupButtons({{"okButton.png", &ShopScene::hideTutorialMessage}},
                    engine::Point(windowMiddle(), ScreenMetrics::designPoint(0, 85).y));
}

void ShopScene::hideTutorialMessage(engine::Ref*) {
    closePopup();
    // From the help button the item is still current, so its popup comes back. After a purchase
    // currentItem_ is -1 and the player is left in the shop.
    if (SkinShopRules::isItem(currentItem_)) {
        openItemPopup(currentItem_);
    }
}

// Offers on entering.

void ShopScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Picks up a balance that changed while another scene was in front.
    refreshBalance();
    const CommonScoreManager* scores = CommonScoreManager::sharedManager();
    GameApplication& game = app();
    // The first offer needs a score on level 4 and none yet on level 5, the second a score on
    // level 8. At most one opens per entry, and it replaces a popup that is already open because
    // openPanel closes that first.
    if (scores->getHighScoreForLevel(5) <= 0 && scores->getHighScoreForLevel(4) > 0 && !game.getLikedFacebook()) {
        openOffer("Like Hot Quelby on FB\nGet 3 Free Crystals", &ShopScene::goFacebook);
        // Marked and saved when the offer is shown, not when it is accepted, so a player who
        // cancels is not asked again.
        game.setLikedFacebook(true);
        game.saveItemsToFile();
    } else if (scores->getHighScoreForLevel(8) > 0 && !game.getRatedGame()) {
        openOffer("Love Hot Quelby? \n Rate it 5 Stars!", &ShopScene::goRateGame);
        game.setRatedGame(true);
        game.saveItemsToFile();
    }
}

void ShopScene::openOffer(const char* text, void (ShopScene::*accept)(engine::Ref*)) {
    openPanel("smallBack.png");
    addPopupText(text, kTextFont, engine::Point(windowMiddle(), ScreenMetrics::designPoint(0, 175).y));
    // The caller supplies what OK does; the cancel button just closes the offer.
    addPopupButtons({{"okButton.png", accept}, {"cancelButtonSmall.png", &ShopScene::hideLargeMessage}},
                    engine::Point(windowMiddle(), ScreenMetrics::designPoint(0, 125).y));
}

void ShopScene::goFacebook(engine::Ref*) {
    closePopup();
    GameApplication& game = app();
    game.setCoins(game.getCoins() + 3);
    // The crystals are credited and saved before the page is opened, since opening it may take the
    // player out of the game.
    game.saveItemsToFile();
    CommonGameManager::sharedManager()->openURL(kSocialPage);
    refreshBalance();
    engine::messageBox("You Earned 3 Crystals!", "Crystals Delivered");
}

void ShopScene::goRateGame(engine::Ref*) {
    closePopup();
    app().saveItemsToFile();
}

// Leaving.

bool ShopScene::holdForDash() {
    // Returns true when the player should be kept in the shop for now. With at least one crystal
    // and no Dash, the first two attempts to leave each bring up a warning and the third goes
    // through. With no crystals, or with Dash owned, leaving works at once.
    const GameApplication& game = app();
    if (game.getCoins() < 1 || game.getItemBurn()) {
        return false;
    }
    if (!firstDashWarningShown_) {
        firstDashWarningShown_ = true;
        if (SoundMenuItem* dash = getItemButton(SkinShopRules::kDash)) {
            engine::Action* throb = engine::RepeatForever::create(pulse(1.1f, 0.9f));
            // The destructor stops the throbbing by this tag.
            throb->setTag(kPulseTag);
            dash->runAction(throb);
        }
        showSmallMessage(kDashWarnings[0]);
        return true;
    }
    if (!secondDashWarningShown_) {
        secondDashWarningShown_ = true;
        showSmallMessage(kDashWarnings[1]);
        return true;
    }
    return false;
}

void ShopScene::popShop() { BuyScene::popSceneWithWhiteTransition(kFadeDuration); }

void ShopScene::backCallback(engine::Ref*) {
    if (!holdForDash()) {
        popShop();
    }
}

void ShopScene::levelSelect(engine::Ref*) {
    // The hold is tested before anything else, so a held press changes neither the music nor the
    // race.
    if (holdForDash()) {
        return;
    }
    engine::AudioEngine::shared()->playBackgroundMusic(kTitleMusic, true);
    if (race_) {
        // The race is told where to go before the shop is popped, so the request is in place when
        // its scene comes back.
        race_->setGotoLevelSelect(true);
        popShop();
    }
}

void ShopScene::nextLevel(engine::Ref*) {
    if (holdForDash()) {
        return;
    }
    if (race_) {
        // Set before the pop for the same reason as in levelSelect; without a race the press does
        // nothing.
        race_->setNextLevelGoNow(true);
        popShop();
    }
}

void ShopScene::raceLiveNow(engine::Ref*) {
    GameApplication& game = app();
    // The application's pointers to the HUD, game and match are cleared before the lobby is built,
    // so the lobby does not start with those of an earlier race.
    game.setHud(nullptr);
    game.setGame(nullptr);
    game.setFlinderMatch(nullptr);
    engine::Scene* lobby = LoadingLive::scene(1);
    if (!lobby) {
        engine::log("ShopScene: the lobby could not be made");
        return;
    }
    // Replacing the scene, unlike the push in openCoinMenu, leaves no shop to come back to.
    engine::Director::shared()->replaceScene(lobby);
}

void ShopScene::openCoinMenu(engine::Ref*) {
    engine::Scene* store = BuyScene::scene(race_);
    if (!store) {
        engine::log("ShopScene: the coin store could not be made");
        return;
    }
    // The store is pushed over the shop, which stays underneath with its state and is shown again
    // when the store is popped. If the store cannot be made, the shop simply stays.
    engine::Director::shared()->pushScene(engine::TransitionFade::create(kFadeDuration, store, kWhite));
}
