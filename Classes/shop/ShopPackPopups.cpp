/*
 * Builds and shows two shop popups, one for cash packs and one for coin packs, which share a
 * background and a title. build() runs once for each currency and makes the shared parts on the
 * first call; open() then shows one menu and hide() clears everything. Packs are numbered 1 to 6
 * for cash and 7 to 12 for coins, while a place from 1 to 6 says where a pack sits in its popup.
 * build() does not hide what it adds, so hide() has to follow if the popup should wait for open().
 */
#include "Classes/shop/ShopPackPopups.h"

#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/ScreenMetrics.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Show.h"
#include "engine/Sprite.h"

namespace {

constexpr float kGrowDuration = 0.2f;
const engine::Color3B kBadgeColour(254, 228, 79);

// Both tables are read with the pack number less one: cash in the first six entries, coins in the
// last six. Pack 8 is the second coin pack and reads entry 7, 1,200.
const char* const kAmounts[12] = {"22",  "58",    "120",   "320",   "660",    "1,550",
                                  "400", "1,200", "2,800", "8,000", "18,000", "40,000"};
const char* const kPictures[12] = {"iapcash1.png", "iapcash1.png", "iapcash2.png", "iapcash2.png",
                                   "iapcash3.png", "iapcash3.png", "iap1.png",     "iap1.png",
                                   "iap2.png",     "iap2.png",     "iap3.png",     "iap3.png"};
// By place 2-6 in the popup.
const char* const kCashBadges[5] = {"+5%", "+10%", "+15%", "+20%", "+40%"};
// Place 1 has no badge, so the first entry belongs to place 2.
const char* const kCoinBadges[5] = {"+20%", "+40%", "+60%", "+80%", "+100%"};

// Offsets from the window's middle before scaling, in two rows of three. At a scale of 2 the first
// place lies at -220, 110.
const engine::Point kPackPlaces[ShopPackPopups::kPacksPerPopup] = {{-110, 55},  {0, 55},  {110, 55},
                                                                   {-110, -55}, {0, -55}, {110, -55}};

engine::LabelBMFont* badgeLabel(const char* text) {
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, "ba-24.fnt", 0, engine::TextAlignment::Center);
    if (label) {
        label->setColor(kBadgeColour);
        label->setRotation(-15);
        label->setScale(0.7f);
    }
    return label;
}

}  // namespace

// Pack numbers start at 1; anything outside 1 to 12 gives an empty text instead of reading past
// the table.
std::string ShopPackPopups::amountText(int pack) { return pack >= 1 && pack <= 12 ? kAmounts[pack - 1] : ""; }

std::string ShopPackPopups::pictureFile(int pack) { return pack >= 1 && pack <= 12 ? kPictures[pack - 1] : ""; }

std::string ShopPackPopups::storePrice(const GameApplication& app, bool coins, int place) {
    switch (place) {
        case 1: return coins ? app.getpriceCoin1() : app.getpriceCash1();
        case 2: return coins ? app.getpriceCoin2() : app.getpriceCash2();
        case 3: return coins ? app.getpriceCoin3() : app.getpriceCash3();
        case 4: return coins ? app.getpriceCoin4() : app.getpriceCash4();
        case 5: return coins ? app.getpriceCoin5() : app.getpriceCash5();
        // Serves place 6, and also any number outside 1 to 5.
        default: return coins ? app.getpriceCoin6() : app.getpriceCash6();
    }
}

void ShopPackPopups::buildShared(engine::Node* shop) {
    const float s = ScreenMetrics::tabletScale();
    const engine::Size win = engine::Director::shared()->getWinSize();
    if (engine::Sprite* background = engine::Sprite::create("IAP_back.png")) {
        background->setPosition(win.width / 2, win.height / 2 + 15 * s);
        shop->addChild(background, kBackgroundZ);
        background_ = background;
    }
    title_ = engine::LabelBMFont::create("Get More Bucks!", "ba-24.fnt", 0, engine::TextAlignment::Center);
    if (title_) {
        title_->setPosition(win.width / 2, win.height / 2 + 130 * s);
        shop->addChild(title_, kTitleZ);
    }
}

void ShopPackPopups::build(engine::Node* shop, bool coins, const GameApplication& app, engine::MenuItem::Callback buy,
                           engine::MenuItem::Callback close) {
    const float s = ScreenMetrics::tabletScale();
    const engine::Size win = engine::Director::shared()->getWinSize();
    // The second build() finds the shared parts and leaves them alone. One of the two is enough to
    // skip this step, so a part that failed is not tried again while the other exists.
    if (!background_ && !title_) {
        buildShared(shop);
    }
    std::vector<engine::MenuItem*> items;
    // The value 0 sets this button apart from the packs, whose values start at 1. applyView()
    // relies on that.
    if (SoundMenuItem* closeButton = SoundMenuItem::itemFromSpriteFrameWithInt("closebutton.png", close, 0)) {
        closeButton->setPosition(160 * s, 125 * s);
        items.push_back(closeButton);
    }
    for (int place = 1; place <= kPacksPerPopup; ++place) {
        // Turns the place into the pack number the buy handler receives: place 3 is pack 3 for
        // cash and pack 9 for coins.
        const int pack = coins ? place + kPacksPerPopup : place;
        SoundMenuItem* button = SoundMenuItem::itemFromSpriteFrameWithInt("iap_button.png", buy, pack);
        if (!button) {
            continue;
        }
        button->setPosition(kPackPlaces[place - 1] * s);
        decoratePack(button, coins, place, storePrice(app, coins, place));
        items.push_back(button);
    }
    MenuPlus* menu = MenuPlus::menuWithItems(items);
    if (!menu) {
        return;
    }
    menu->setPosition(win.width / 2, win.height / 2);
    shop->addChild(menu, kMenuZ);
    // Has to follow the creation of all the buttons, since it moves and hides them by place.
    applyView(menu, app.getIAPView());
    (coins ? coinMenu_ : cashMenu_) = menu;
}

// Hangs picture, amount, store price, badges and currency icon on a pack button. Each part is
// optional, and a missing one does not stop the rest.
void ShopPackPopups::decoratePack(engine::MenuItem* button, bool coins, int place, const std::string& storePrice) {
    const float s = ScreenMetrics::tabletScale();
    const engine::Size size = button->getContentSize();
    const int pack = coins ? place + kPacksPerPopup : place;
    if (engine::Sprite* picture = engine::Sprite::create(pictureFile(pack))) {
        picture->setPosition(size.width / 2, size.height / 2 + 10 * s);
        picture->setScale(0.6f);
        button->addChild(picture);
        if (!coins) {
            addCashStacks(picture, place);
        }
    }
    // Stays 0 if the label cannot be made, which puts the icon near the middle instead of beside
    // the number.
    float amountWidth = 0;
    if (engine::LabelBMFont* amount = engine::LabelBMFont::create(amountText(pack), "ba-24.fnt")) {
        amount->setAnchorPoint(engine::Point(0.5f, 0));
        amount->setPosition(size.width / 2, -5 * s);
        button->addChild(amount, 2);
        amountWidth = amount->getContentSize().width;
    }
    // An empty price adds no label, so the pack then appears without one.
    if (!storePrice.empty()) {
        if (engine::LabelBMFont* price = engine::LabelBMFont::create(storePrice, "ba-24.fnt")) {
            // Anchored at its right end, so a longer price grows to the left and stays inside the
            // button's right edge, apart from the slight tilt.
            price->setAnchorPoint(engine::Point(1, 0));
            price->setPosition(size.width - 5 * s, 75 * s);
            price->setRotation(-10);
            price->setScale(0.8f);
            button->addChild(price, 2);
        }
    }
    addBonusBadge(button, coins, place);
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(coins ? "vorncoin.png" : "vorncash.png")) {
        icon->setScale(0.75f);
        // The icon follows the end of the centred amount. On a button 100 wide with an amount 40
        // wide, at scale 1, it sits at 50 + 20 + 15 = 85.
        icon->setPosition(size.width / 2 + amountWidth / 2 + 15 * s, 15 * s);
        button->addChild(icon, 100, kIconTag);
    }
}

void ShopPackPopups::addBonusBadge(engine::MenuItem* button, bool coins, int place) {
    // Keeps the table index within 0 to 4. Coin place 3 reads entry 1, +40%.
    if (place < 2 || place > kPacksPerPopup) {
        return;
    }
    const float s = ScreenMetrics::tabletScale();
    if (engine::LabelBMFont* badge = badgeLabel((coins ? kCoinBadges : kCashBadges)[place - 2])) {
        badge->setPosition(23 * s, 80 * s);
        button->addChild(badge, 2);
    }
    if (engine::LabelBMFont* free = badgeLabel("Free!")) {
        free->setPosition(23 * s, 67 * s);
        button->addChild(free, 2);
    }
}

// Neighbouring cash packs share a picture file, so places 2, 4 and 6 get extra stacks to look
// richer than 1, 3 and 5. Place 6 matches two rows and gets two crossed stacks. The stacks are
// children of the picture and shrink with it: 0.5 on a picture scaled to 0.6 appears as 0.3.
void ShopPackPopups::addCashStacks(engine::Node* picture, int place) {
    struct Stack {
        int place;
        engine::Point at;
        float scale;
        float rotation;
        int z;
    };
    static const Stack kStacks[] = {{2, {50, 35}, 0.5f, 40, 4000},
                                    {4, {55, 45}, 0.5f, 10, 4000},
                                    {6, {55, 60}, 0.4f, 40, 4000},
                                    {6, {55, 60}, 0.4f, -30, 4001}};
    const float s = ScreenMetrics::tabletScale();
    for (const Stack& stack : kStacks) {
        if (stack.place != place) {
            continue;
        }
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("cashstack.png")) {
            sprite->setPosition(stack.at * s);
            sprite->setScale(stack.scale);
            sprite->setRotation(stack.rotation);
            picture->addChild(sprite, stack.z);
        }
    }
}

// Fits the popup to a view that offers fewer packs and centres the row that lost some. View 4
// hides place 6, view 5 hides places 5 and 6, and view 6 hides place 1; other values leave all six
// in their grid.
void ShopPackPopups::applyView(MenuPlus* menu, int iapView) {
    const float s = ScreenMetrics::tabletScale();
    // The pack buttons by place 1-6 (the close button comes first).
    std::vector<engine::Node*> packs;
    for (engine::Node* child : menu->getChildren()) {
        if (child->getUserData() >= 1) {
            packs.push_back(child);
        }
    }
    // The indices below stand for places only if all six buttons exist. With one missing the later
    // ones would shift and the wrong pack could be hidden, so the layout is left as it is.
    if (packs.size() != kPacksPerPopup) {
        return;
    }
    switch (iapView) {
        case 4:
            packs[5]->setVisible(false);
            packs[3]->setPosition(engine::Point(-55, -55) * s);
            packs[4]->setPosition(engine::Point(55, -55) * s);
            break;
        case 5:
            packs[4]->setVisible(false);
            packs[5]->setVisible(false);
            packs[3]->setPosition(engine::Point(0, -55) * s);
            break;
        case 6:
            packs[0]->setVisible(false);
            packs[1]->setPosition(engine::Point(-55, 55) * s);
            packs[2]->setPosition(engine::Point(55, 55) * s);
            break;
        default: break;
    }
}

void ShopPackPopups::open(bool coins) {
    // Clears the other popup first, including a delayed appearance that is still waiting there.
    hide();
    if (background_) {
        background_->setVisible(true);
        background_->setScale(0);
        background_->runAction(engine::ScaleTo::create(kGrowDuration, 1));
    }
    if (title_) {
        title_->setString(coins ? "Get More Coins!" : "Get More Bucks!");
    }
    // Menu and title wait until the background has reached full size, since they are children of
    // the shop and do not grow with it.
    for (engine::Node* node : {static_cast<engine::Node*>(menu(coins)), static_cast<engine::Node*>(title_)}) {
        if (node) {
            node->runAction(engine::Sequence::create(engine::DelayTime::create(kGrowDuration), engine::Show::create()));
        }
    }
}

void ShopPackPopups::hide() {
    for (engine::Node* node : {static_cast<engine::Node*>(cashMenu_), static_cast<engine::Node*>(coinMenu_),
                               background_, static_cast<engine::Node*>(title_)}) {
        if (node) {
            // Needed before hiding: a popup closed within 0.2 seconds of opening still has a
            // delayed show pending, which would bring its menu and title back.
            node->stopAllActions();
            node->setVisible(false);
        }
    }
}

// Lasts only until the next open(), which writes its own title, so a special title has to be set
// after opening.
void ShopPackPopups::setTitle(const std::string& title) {
    if (title_) {
        title_->setString(title);
    }
}

// Goes by the background alone, so it is already true while the popup is still growing, and false
// if no background could be made.
bool ShopPackPopups::isOpen() const { return background_ && background_->isVisible(); }
