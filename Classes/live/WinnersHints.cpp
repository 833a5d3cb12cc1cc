/*
 * Prepares at most one hint for a screen and plays it later on demand. build creates the nodes
 * hidden and arms the hint as its last step, show makes them visible and starts the motion, and
 * dismiss disarms and hides them again. The armed hint is the shared state: show and dismiss do
 * nothing without it, which also keeps them from touching nodes that were never built. The nodes
 * are held by reference here as well as by the screen.
 */
#include "Classes/live/WinnersHints.h"

#include <algorithm>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/Director.h"
#include "engine/FadeTo.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kFont = "ba-24.fnt";
constexpr float kLabelScale = 1.5f;
constexpr float kButtonScale = 1.5f;
constexpr float kShowTime = 0.2f;
constexpr float kBobStep = 0.5f;
constexpr float kBobDistance = 20;
constexpr int kShareHintFromPlays = 10;

float tabletScale() { return GameApplication::sharedApplication()->getTabletScale(); }

// Passes a missing image on as null; addMenu checks for that after collecting its items.
SoundMenuItem* button(const char* frame, engine::MenuItem::Callback callback, engine::Point at, float scale) {
    SoundMenuItem* item = SoundMenuItem::itemFromNormalSpriteFrameName(frame, frame, std::move(callback));
    if (item) {
        item->setPosition(at);
        item->setScale(scale);
    }
    return item;
}

}  // namespace

// The first race wins over everything else. With 12 plays, no share bonus and first place the
// result is Share; second place in the same race gives None.
WinnersHints::Hint WinnersHints::hintFor(int plays, int shareBonuses, int place) {
    if (plays == 1) {
        return Hint::Shop;
    }
    if (shareBonuses == 0 && plays >= kShareHintFromPlays && place == 1) {
        return Hint::Share;
    }
    return Hint::None;
}

bool WinnersHints::build(engine::Node* screen, Hint hint, Buttons buttons) {
    if (!screen || hint == Hint::None) {
        return false;
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    const float s = tabletScale();
    arrow_ = engine::Sprite::createWithSpriteFrameName("arrowyellow.png");
    label_ = engine::LabelBMFont::create(hint == Hint::Shop ? kShopText : kShareText, kFont, 300 * s,
                                         engine::TextAlignment::Center);
    // The menu is made last because addMenu puts it on the screen itself. Should any art be
    // missing, nothing has been added yet and the hint stays unarmed.
    if (!arrow_ || !label_ || !addMenu(screen, hint, buttons)) {
        arrow_ = nullptr;
        label_ = nullptr;
        return false;
    }
    arrow_->setPosition(hint == Hint::Shop ? engine::Point(window.width - 35 * s, 100 * s)
                                           : engine::Point(window.width - 80 * s, window.height - 90 * s));
    if (hint == Hint::Share) {
        arrow_->setRotation(-90);
    }
    arrow_->setVisible(false);
    screen->addChild(arrow_.get(), kArrowDepth);
    label_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    label_->setPosition(engine::Point(window.width / 2, window.height / 2));
    label_->setScale(kLabelScale);
    label_->setVisible(false);
    screen->addChild(label_.get(), kLabelDepth);
    armed_ = hint;
    return true;
}

// Takes the callbacks by reference and moves them out, so the caller's set is used up afterwards.
bool WinnersHints::addMenu(engine::Node* screen, Hint hint, Buttons& buttons) {
    const engine::Size window = engine::Director::shared()->getWinSize();
    const float s = tabletScale();
    std::vector<engine::MenuItem*> items;
    if (hint == Hint::Shop) {
        items.push_back(button("shop_button.png", std::move(buttons.shop), {window.width - 35 * s, 30 * s}, 1));
    } else {
        items.push_back(button("no-button.png", std::move(buttons.dismiss), {window.width / 2 + 40 * s, 40 * s},
                               kButtonScale));
        // Both the yes button and the share button need this callback, so it is copied here and
        // moved only on the next use.
        items.push_back(button("yes-button.png", buttons.share, {window.width / 2 - 40 * s, 40 * s}, kButtonScale));
        items.push_back(button("share.png", std::move(buttons.share), {window.width - 30 * s, window.height - 90 * s}, 1));
    }
    if (std::find(items.begin(), items.end(), nullptr) != items.end()) {
        return false;
    }
    menu_ = MenuPlus::menuWithItems(items);
    if (!menu_) {
        return false;
    }
    // With the menu at the origin, the item positions above are screen coordinates.
    menu_->setPosition(engine::Point(0, 0));
    menu_->setVisible(false);
    screen->addChild(menu_.get(), kMenuDepth);
    return true;
}

// Showing leaves the hint armed, since dismiss acts only on an armed one.
bool WinnersHints::show(engine::LayerColor* dim) {
    if (armed_ == Hint::None) {
        return false;
    }
    if (dim) {
        dim->runAction(engine::FadeTo::create(kShowTime, kDimOpacity));
    }
    menu_->setVisible(true);
    arrow_->setVisible(true);
    label_->setVisible(true);
    label_->setScale(0);
    label_->runAction(engine::ScaleTo::create(kShowTime, kLabelScale));
    bobArrow();
    return true;
}

void WinnersHints::bobArrow() {
    const float distance = kBobDistance * tabletScale();
    // The shop arrow dips from a height of 100 to 80 scaled units, while the share arrow slides 20
    // to the left. The second step reverses the first exactly, so the arrow does not drift.
    const engine::Point away = armed_ == Hint::Shop ? engine::Point(0, -distance) : engine::Point(-distance, 0);
    arrow_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kBobStep, away), engine::MoveBy::create(kBobStep, away * -1))));
}

void WinnersHints::dismiss(engine::LayerColor* dim) {
    if (armed_ == Hint::None) {
        return;
    }
    // Clearing this first turns a repeated dismiss, or a later show, into a no-op.
    armed_ = Hint::None;
    menu_->setVisible(false);
    arrow_->stopAllActions();
    arrow_->setVisible(false);
    label_->stopAllActions();
    label_->setVisible(false);
    if (dim) {
        // A fade still running would go on changing the opacity after it is set to 0, so it is
        // stopped first.
        dim->stopAllActions();
        dim->setOpacity(0);
    }
}
