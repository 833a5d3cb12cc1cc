/*
 * Assembles one garage slot by hanging tagged sprites and labels on a button. create() adds the
 * item and the claw first, then asks the purchase rules what to write on the slot: nothing, a
 * needed level or a price. Two numbers run through the code: the index is the place on the
 * carousel and goes to the rules and the price, while the id picks the artwork. Level and price
 * share their tags, so removePrice() clears either.
 */
#include "Classes/shop/ShopItemSlot.h"

#include <cstdlib>

#include "Classes/app/NumberText.h"
#include "Classes/app/VornShopTables.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/menus/ScreenMetrics.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/race/GameNode.h"
#include "Classes/shop/ShopPurchase.h"
#include "engine/LabelBMFont.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/Sprite.h"

namespace {

// Indexed by id. If the count grows, a frame has to be added here too: an entry left out would be
// a null pointer, from which no string can be made.
const char* const kDriverFrames[VornShopTables::kDriverCount] = {
    "bigfoot-shop.png",   "zombie-shop.png",     "slick-shop.png",         "nymph-shop.png",         "cop-shop-blue.png",
    "cop-shop-red.png",   "cop-shop-black.png", "bigfoot-shop-white.png", "cop-shop-yellow.png"};

const char* const kFireFrames[VornShopTables::kFireCount] = {
    "testtube-black.png", "testtube-red.png",     "testtube-purple.png", "testtube-steam.png",
    "testtube-stars.png", "testtube-snow.png",    "testtube-hearts.png", "testtube-bubbles.png",
    "testtube-leaf.png",  "testtube-coin.png",    "testtube-cash.png",   "testtube-redbig.png"};

constexpr int kBigCarPosition = 6;

// Vertical offset of the price label from the slot's middle.
float priceOffset(int kind, float s) {
    switch (kind) {
        case ShopPurchase::kWheel: return -25 * s;
        case ShopPurchase::kFire: return -15 * s;
        default: return 10 * s;
    }
}

}  // namespace

std::string ShopItemSlot::itemFrame(int kind, int id) {
    // Guards the two table reads below. An id outside its kind gets the blank frame instead of
    // reading past the end.
    if (!ShopPurchase::isValid(kind, id)) {
        return "blank.png";
    }
    switch (kind) {
        // Ids start at 0 and file names at 1, so car id 0 gives car1.png.
        case ShopPurchase::kCar: return NumberText::formatted("car%d.png", id + 1);
        case ShopPurchase::kWheel: return NumberText::formatted("wheel%d.png", id + 1);
        case ShopPurchase::kDriver: return kDriverFrames[id];
        default: return kFireFrames[id];
    }
}

// Counts like the car frames: fire 0 gives vornThrust1.plist. The number is not checked here, so
// the caller must pass a valid id.
std::string ShopItemSlot::flameFile(int fire) { return NumberText::formatted("vornThrust%d.plist", fire + 1); }

SoundMenuItem* ShopItemSlot::create(int kind, int index, const ShopPurchase& rules) {
    // The button carries the carousel index as its value, and its own callback does nothing.
    SoundMenuItem* slot = SoundMenuItem::itemFromSpriteFrameWithInt("shopButton.png", [](engine::Ref*) {}, index);
    if (!slot) {
        return nullptr;
    }
    // Anchored at the middle of its top edge, so the slot hangs down from the point where it is
    // placed.
    slot->setAnchorPoint(engine::Point(0.5f, 1));
    slot->setNoSound(kind == ShopPurchase::kCar);
    addItemSprite(slot, kind, index, ShopPurchase::itemId(kind, index));
    addClaws(slot, kind);
    // The order of the tests matters. An owned item shows neither level nor price, even if its
    // level would be too high. A locked car shows the level instead of its price. A price of 0
    // adds no label.
    if (rules.isOwned(kind, index)) {
        return slot;
    }
    if (kind == ShopPurchase::kCar && rules.isCarLocked(index)) {
        addRequiredLevel(slot, VornShopTables::carLevelsUnlocked[index]);
    } else if (ShopPurchase::itemPrice(kind, index) != 0) {
        addPrice(slot, kind, ShopPurchase::itemPrice(kind, index));
    }
    return slot;
}

// Places the item by kind. Cars and wheels get depth 5, between the claw's back at 2 and its front
// at 10, so they look gripped. Drivers and fires get 100 and lie over both halves of the claw.
void ShopItemSlot::addItemSprite(SoundMenuItem* slot, int kind, int index, int id) {
    const float s = ScreenMetrics::tabletScale();
    engine::Sprite* item = engine::Sprite::createWithSpriteFrameName(itemFrame(kind, id));
    if (!item) {
        return;
    }
    switch (kind) {
        case ShopPurchase::kCar:
            item->setRotation(15);
            // Goes by the place on the carousel, not by the id as the wheel sizes below do.
            item->setScale(index == kBigCarPosition ? 0.9f : 0.75f);
            item->setPosition(40 * s, 80 * s);
            slot->addChild(item, 5, kItemTag);
            break;
        case ShopPurchase::kWheel:
            item->setScale(id <= 6 ? 1.35f : 1.5f);
            item->setPosition(40 * s, 80 * s);
            slot->addChild(item, 5, kItemTag);
            break;
        case ShopPurchase::kDriver:
            item->setScale(1.5f);
            item->setPosition(40 * s, 70 * s);
            slot->addChild(item, 100, kItemTag);
            break;
        default: {
            item->setPosition(40 * s, 40 * s);
            slot->addChild(item, 100, kItemTag);
            engine::ParticleSystemQuad* flame = engine::ParticleSystemQuad::create(flameFile(id));
            if (flame) {
                VornHUD::doubleEmitter(flame);
                flame->setRotation(90);
                const engine::Size size = item->getContentSize();
                // The flame is a child of the item, so this is the item's own middle, raised by 20
                // scaled points.
                flame->setPosition(size.width / 2, size.height / 2 + 20 * s);
                item->addChild(flame, 100, kFlameTag);
            }
            break;
        }
    }
}

void ShopItemSlot::addClaws(SoundMenuItem* slot, int kind) {
    const float s = ScreenMetrics::tabletScale();
    const bool fire = kind == ShopPurchase::kFire;
    // Wheels and fires have the claw lower than cars and drivers, at 115 and 105 against 125.
    const float y = (kind == ShopPurchase::kWheel ? 115 : fire ? 105 : 125) * s;
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(fire ? "clawback_pinch.png" : "clawback.png");
    engine::Sprite* front = engine::Sprite::createWithSpriteFrameName("clawfront.png");
    if (back) {
        back->setPosition(40 * s, y);
        if (kind == ShopPurchase::kDriver) {
            back->setScaleX(0.8f);
        } else if (fire) {
            back->setScaleX(0.85f);
        }
        slot->addChild(back, 2, kClawBackTag);
    }
    if (front) {
        front->setPosition(40 * s, y);
        slot->addChild(front, fire ? 75 : 10, kClawFrontTag);
    }
}

// The sign of the price names the currency: below zero is bucks, above zero is coins. A price of
// -1500 is written as 1,500 beside the cash icon. Without the label the icon is left out too.
void ShopItemSlot::addPrice(SoundMenuItem* slot, int kind, int price) {
    const float s = ScreenMetrics::tabletScale();
    const engine::Size size = slot->getContentSize();
    engine::LabelBMFont* label =
        engine::LabelBMFont::create(GameNode::format_commas(std::llabs(static_cast<long long>(price))), "ba-24.fnt");
    if (!label) {
        return;
    }
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    const float line = size.height / 2 + priceOffset(kind, s);
    label->setPosition(size.width / 2, line);
    slot->addChild(label, 100, kPriceTag);
    const bool bucks = price < 0;
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(bucks ? "vorncash.png" : "vorncoin.png");
    if (icon) {
        // Half the label's width moves the icon along with longer numbers. At scale 1 a label 60
        // wide puts the cash icon at 30 + 42 = 72 and the coin at 30 + 38 = 68.
        const float half = label->getContentSize().width / 2;
        icon->setPosition(bucks ? engine::Point(half + 42 * s, line - 2 * s) : engine::Point(half + 38 * s, line + 5 * s));
        slot->addChild(icon, 100, kIconTag);
    }
}

void ShopItemSlot::addRequiredLevel(SoundMenuItem* slot, int level) {
    const float s = ScreenMetrics::tabletScale();
    const engine::Size size = slot->getContentSize();
    const engine::Point at(size.width / 2 + 14 * s, size.height / 2 + 10 * s);
    if (engine::LabelBMFont* label = engine::LabelBMFont::create(NumberText::formatted("%d", level), "ba-24.fnt")) {
        label->setPosition(at);
        // Uses the price's tags on purpose of removal: removePrice() then works for a locked car
        // as well. Depth 110 keeps the number in front of the star at 100.
        slot->addChild(label, 110, kPriceTag);
    }
    if (engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("bluestar.png")) {
        star->setPosition(at.x, at.y + 5 * s);
        slot->addChild(star, 100, kIconTag);
    }
}

void ShopItemSlot::removePrice(engine::Node* slot) {
    slot->removeChildByTag(kPriceTag);
    slot->removeChildByTag(kIconTag);
}
