/*
 * Builds a modal-looking offer from a table of deals and hangs it on a screen, where it is found
 * again by tag rather than through a stored pointer. The text is composed first, and an empty text
 * stops everything for a deal the table lacks, so the helpers that add the picture, captions and
 * buttons can rely on a table entry. The finished popup joins the screen last, once its buttons
 * exist. The caller's callbacks do the buying and closing.
 */
#include "Classes/live/WinnersHardSell.h"

#include <cstdio>

#include "Classes/app/GameApplication.h"
#include "Classes/app/StoreText.h"
#include "Classes/live/WinnersPromotions.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/shop/ShopPurchase.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/ScaleTo.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kFont = "ba-24.fnt";
constexpr float kGrowTime = 0.2f;
constexpr float kTextScale = 1.5f;
constexpr float kButtonScale = 1.5f;
constexpr float kCaptionScale = 1.15f;
constexpr float kCaptionTurn = 15;

// One row per deal: the text is a printf layout with exactly one %s for the price, and the turn
// and scale apply to the picture.
struct Deal {
    int deal;
    const char* text;
    const char* picture;
    float pictureTurn;
    float pictureScale;
    const char* leftCaption;
    const char* rightCaption;
};
// Each layout puts the price on its fifth line, whether two or three lines of words come first, so
// the blank lines are part of the design. Captions come in pairs: both are set or both are null.
constexpr Deal kDeals[] = {
    {WinnersPromotions::kStingerDeal, "SPECIAL DEAL\n20 Stinger Missiles\n\n\n%s", "stinger.png", -45, 1.2f,
     "3 missiles\nat once!", "breaks\nbubbles!"},
    {WinnersPromotions::kSuperDeal, "Buy a pack of\n20 Super Shields?\n\n\n%s", "superbutton.png", 0, 1.85f,
     "stinger\nproof!", "incoming\nmissile\nalarm!"},
    {WinnersPromotions::kRemoveAdsDeal, "SPECIAL DEAL\nGet 22 vorn bucks and\nnever see ads again?\n\n%s",
     "cashstack.png", 0, 0.9f, nullptr, nullptr},
};
constexpr const char* kBigRemoveAdsText = "SPECIAL DEAL\nGet 58 vorn bucks and\nnever see ads again?\n\n%s";

// Returns a pointer into the constant table, valid for the whole run, or null for an unlisted
// deal.
const Deal* findDeal(int deal) {
    for (const Deal& entry : kDeals) {
        if (entry.deal == deal) {
            return &entry;
        }
    }
    return nullptr;
}

// Needs the shared application to exist, as the pointer is used unchecked.
float tabletScale() { return GameApplication::sharedApplication()->getTabletScale(); }

}  // namespace

bool WinnersHardSell::isDeal(int deal) { return findDeal(deal) != nullptr; }

// Passes the shop's text through a fixed buffer, so at most 127 bytes of it come back.
std::string WinnersHardSell::priceText(int price) {
    char text[kPriceTextSize];
    std::snprintf(text, sizeof text, "%s", ShopPurchase::priceText(price).c_str());
    return text;
}

std::string WinnersHardSell::offerText(int deal, int price, const GameApplication& app) {
    const Deal* entry = findDeal(deal);
    if (!entry) {
        return "";
    }
    const char* layout = entry->text;
    std::string shownPrice = priceText(price);
    // This deal is paid in the store, so the price argument is ignored and the store's own text is
    // shown. The IAP view picks the pack: view 6 gives the 58 bucks layout with the second cash
    // price, and any other view the 22 bucks layout with the first.
    if (deal == WinnersPromotions::kRemoveAdsDeal) {
        const bool big = app.getIAPView() == kBigPackView;
        layout = big ? kBigRemoveAdsText : entry->text;
        shownPrice = big ? app.getpriceCash2() : app.getpriceCash1();
        if (shownPrice.empty()) {
            shownPrice = "?";
        }
    }
    // Leaves 128 bytes for the layout on top of a full price text. snprintf cuts off whatever
    // exceeds the buffer and still ends the string.
    char text[kPriceTextSize + 128];
    std::snprintf(text, sizeof text, layout, shownPrice.c_str());
    // The store's price is outside data and may be cut short here: only
    // valid UTF-8 reaches the label.
    return StoreText::cleanForXml(text);
}

engine::Sprite* WinnersHardSell::show(engine::Node* screen, int deal, int price, const GameApplication& app,
                                      engine::MenuItem::Callback yes, engine::MenuItem::Callback no) {
    const std::string text = offerText(deal, price, app);
    // An empty text means an unknown deal. Stopping here also protects addPicture and addCaptions,
    // which use the table entry without checking it.
    engine::Sprite* backdrop = screen && !text.empty() ? engine::Sprite::create("IAP_back.png") : nullptr;
    if (!backdrop) {
        return nullptr;
    }
    engine::AudioEngine::shared()->playEffect("reward.wav");
    const engine::Size window = engine::Director::shared()->getWinSize();
    const float s = tabletScale();
    const engine::Size size = backdrop->getContentSize();
    backdrop->setPosition(engine::Point(window.width / 2, window.height / 2 + 15 * s));
    if (engine::LabelBMFont* label = engine::LabelBMFont::create(text, kFont, 0, engine::TextAlignment::Center)) {
        label->setAnchorPoint(engine::Point(0.5f, 0.5f));
        label->setPosition(engine::Point(size.width / 2, 170 * s));
        label->setScale(kTextScale);
        backdrop->addChild(label, kTextDepth);
    }
    addPicture(backdrop, deal);
    addCaptions(backdrop, deal);
    // The callbacks are moved away here and are empty afterwards. On failure the backdrop has not
    // yet joined the screen, so there is nothing to take back.
    if (!addButtons(backdrop, deal, std::move(yes), std::move(no))) {
        // Without its buttons the popup could never be closed.
        return nullptr;
    }
    // Starts at nothing and grows to full size in 0.2 s; the children grow along with the
    // backdrop.
    backdrop->setScale(0);
    backdrop->runAction(engine::ScaleTo::create(kGrowTime, 1));
    screen->addChild(backdrop, kDepth, kTag);
    return backdrop;
}

// The deal must be in the table. A missing picture is tolerated, and the popup then appears
// without it.
void WinnersHardSell::addPicture(engine::Sprite* backdrop, int deal) {
    const Deal* entry = findDeal(deal);
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(entry->picture);
    if (!picture) {
        return;
    }
    const engine::Size size = backdrop->getContentSize();
    const float lower = deal == WinnersPromotions::kRemoveAdsDeal ? 10 * tabletScale() : 0;
    picture->setPosition(engine::Point(size.width / 2, size.height / 2 - lower));
    picture->setRotation(entry->pictureTurn);
    picture->setScale(entry->pictureScale);
    backdrop->addChild(picture, kPictureDepth);
}

void WinnersHardSell::addCaptions(engine::Sprite* backdrop, int deal) {
    const Deal* entry = findDeal(deal);
    // Testing the left caption is enough, because the table sets both or neither.
    if (!entry->leftCaption) {
        return;
    }
    const engine::Size size = backdrop->getContentSize();
    const float s = tabletScale();
    const struct {
        const char* text;
        float dx;
        // The two captions mirror each other: 100 scaled units left and right of the middle,
        // turned by 15 degrees in opposite directions.
        float turn;
    } captions[] = {{entry->leftCaption, -100 * s, -kCaptionTurn}, {entry->rightCaption, 100 * s, kCaptionTurn}};
    for (const auto& caption : captions) {
        engine::LabelBMFont* label = engine::LabelBMFont::create(caption.text, kFont, 0, engine::TextAlignment::Center);
        if (!label) {
            continue;
        }
        label->setPosition(engine::Point(size.width / 2 + caption.dx, 130 * s));
        label->setRotation(caption.turn);
        label->setScale(kCaptionScale);
        label->setColor(engine::Color3B(254, 228, 79));
        backdrop->addChild(label);
    }
}

// Returns false unless both buttons and their menu could be made; nothing is added to the backdrop
// in that case.
bool WinnersHardSell::addButtons(engine::Sprite* backdrop, int deal, engine::MenuItem::Callback yes,
                                 engine::MenuItem::Callback no) {
    SoundMenuItem* yesItem = SoundMenuItem::itemFromSpriteFrameWithInt("yes-button.png", std::move(yes), deal);
    SoundMenuItem* noItem = SoundMenuItem::itemFromNormalSpriteFrameName("no-button.png", "no-button.png", std::move(no));
    // The order yes, then no is relied on by button(), which picks the items by index.
    MenuPlus* menu = yesItem && noItem ? MenuPlus::menuWithItems({yesItem, noItem}) : nullptr;
    if (!menu) {
        return false;
    }
    yesItem->setScale(kButtonScale);
    noItem->setScale(kButtonScale);
    menu->alignItemsHorizontallyWithPadding(40 * tabletScale());
    menu->setPosition(engine::Point(backdrop->getContentSize().width / 2, 40 * tabletScale()));
    backdrop->addChild(menu, 0, kMenuTag);
    return true;
}

// Removes with cleanup, so a growing animation still under way ends with the popup.
void WinnersHardSell::hide(engine::Node* screen) {
    if (screen) {
        screen->removeChildByTag(kTag, true);
    }
}

engine::MenuItem* WinnersHardSell::button(engine::Node* screen, bool yes) {
    engine::Node* backdrop = screen ? screen->getChildByTag(kTag) : nullptr;
    engine::Node* menu = backdrop ? backdrop->getChildByTag(kMenuTag) : nullptr;
    // Both buttons must be there before the fixed indices 0 and 1 are used.
    if (!menu || menu->getChildren().size() != 2) {
        return nullptr;
    }
    return dynamic_cast<engine::MenuItem*>(menu->getChildren()[yes ? 0 : 1]);
}
