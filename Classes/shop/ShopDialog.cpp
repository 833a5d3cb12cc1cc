/*
 * Builds a yes/no dialog as a single tagged child of the shop node and keeps no state of its own.
 * Text and buttons hang under the background, so they grow and vanish with it. The tag is the link
 * between the methods: show() sets it, and close() and isShown() find the dialog by it.
 */
#include "Classes/shop/ShopDialog.h"

#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/ScreenMetrics.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/ScaleTo.h"
#include "engine/Sprite.h"

namespace {

constexpr float kGrowDuration = 0.2f;
constexpr float kTextScale = 1.5f;
constexpr float kButtonScale = 1.5f;

}  // namespace

engine::Node* ShopDialog::show(engine::Node* shop, const std::string& text, float textY, int yesValue,
                               engine::MenuItem::Callback yes, engine::MenuItem::Callback no) {
    // A missing background means no dialog at all: null comes back and neither handler is kept.
    const float s = ScreenMetrics::tabletScale();
    const engine::Size win = engine::Director::shared()->getWinSize();
    engine::Sprite* background = engine::Sprite::create("IAP_back.png");
    if (!background) {
        return nullptr;
    }
    background->setPosition(win.width / 2, win.height / 2 + 15 * s);
    shop->addChild(background, kZ, kTag);
    // From here on positions count from the background's corner, not the window's, so half its
    // width is the middle line.
    const float width = background->getContentSize().width;
    if (engine::LabelBMFont* label =
            engine::LabelBMFont::create(text, "ba-24.fnt", 0, engine::TextAlignment::Center)) {
        label->setScale(kTextScale);
        label->setPosition(width / 2, textY * s);
        background->addChild(label, 10);
    }
    SoundMenuItem* yesButton = SoundMenuItem::itemFromSpriteFrameWithInt("yes-button.png", std::move(yes), yesValue);
    SoundMenuItem* noButton = SoundMenuItem::itemFromSpriteFrameWithInt("no-button.png", std::move(no), 0);
    // The buttons go in as a pair or not at all, so a dialog cannot offer just one of the answers.
    if (yesButton && noButton) {
        yesButton->setScale(kButtonScale);
        noButton->setScale(kButtonScale);
        if (MenuPlus* menu = MenuPlus::menuWithItems({yesButton, noButton})) {
            menu->alignItemsHorizontallyWithPadding(40 * s);
            menu->setPosition(width / 2, 40 * s);
            background->addChild(menu, 10);
        }
    }
    // Starts at nothing and grows to full size. The call returns before the growth ends, so a
    // picture the caller adds right away grows along.
    background->setScale(0);
    background->runAction(engine::ScaleTo::create(kGrowDuration, 1));
    return background;
}

void ShopDialog::close(engine::Node* shop) {
    // show() does not look for an open dialog, so two calls leave two children with the same tag.
    // The loop removes them all.
    while (shop->getChildByTag(kTag)) {
        shop->removeChildByTag(kTag);
    }
}

bool ShopDialog::isShown(const engine::Node* shop) { return shop->getChildByTag(kTag) != nullptr; }
