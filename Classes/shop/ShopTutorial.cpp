/*
 * Runs a small state machine whose state is the step number: start() builds the nodes and enters
 * the first step, and each later call from the shop acts only if the step fits. A purchase takes
 * two calls, raiseStep() to leave the waiting step and then upgradeBought() to show what comes
 * next, with wheelsOpened() joining the car half to the wheel half. Nodes are built once and then
 * reused by changing text, position and visibility. The methods that use them without null checks
 * rely on start() having returned true.
 */
#include "Classes/shop/ShopTutorial.h"

#include "Classes/app/GameApplication.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/shop/ShopPurchase.h"
#include "engine/AudioEngine.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {

constexpr float kGrowTime = 0.2f;
constexpr float kBobStep = 0.5f;
constexpr float kBobDistance = 20;
constexpr float kLabelScale = 1.5f;
constexpr float kDoneTextStay = 3.5f;
// Indexed by Button, as are the handlers and the positions in build(), so all of these must keep
// the same order.
constexpr const char* kButtonFrames[ShopTutorial::kButtonCount] = {"addmoney.png", "addmoney.png", "wheelsbutton.png",
                                                                   "closebutton.png"};

void playPop() { engine::AudioEngine::shared()->playEffect("pop.wav", false, 1, 0, 1); }

}  // namespace

bool ShopTutorial::start(engine::Node* shop, GameApplication& app, const Places& places, const Handlers& handlers) {
    step_ = kOff;
    if (!app.getShowShopTutorial()) {
        return false;
    }
    // The request is cleared before the coin check, so a player with 199 coins gets no tutorial
    // and the request is still used up.
    app.setShowShopTutorial(false);
    if (app.getCoins() < kMinimumCoins) {
        return false;
    }
    places_ = places;
    const engine::Size window = engine::Director::shared()->getWinSize();
    window_ = engine::Point(window.width, window.height);
    ratio_ = app.getTabletRatio();
    // A zero or negative scale falls back to 1, since it also sets the label's wrap width and the
    // arrow's offsets.
    scale_ = app.getTabletScale() > 0 ? app.getTabletScale() : 1;
    if (!build(shop, handlers)) {
        engine::log("ShopTutorial: the tutorial's nodes could not be made");
        return false;
    }
    step_ = kCarUpgrade;
    showFirstStep();
    return true;
}

// Creates and checks everything before adding the first child, so a failure leaves nothing
// attached to the shop.
bool ShopTutorial::build(engine::Node* shop, const Handlers& handlers) {
    label_ = engine::LabelBMFont::create("", "ba-24.fnt", 400 * scale_, engine::TextAlignment::Center);
    arrow_ = engine::Sprite::createWithSpriteFrameName("arrowyellow.png");
    for (int which = 0; which < kButtonCount; ++which) {
        buttons_[which] = SoundMenuItem::itemFromSpriteFrameWithInt(kButtonFrames[which], handlers[which], which);
        menus_[which] = buttons_[which] ? MenuPlus::menuWithItems({buttons_[which]}) : nullptr;
        if (!menus_[which]) {
            return false;
        }
    }
    if (!shop || !label_ || !arrow_) {
        return false;
    }
    label_->setPosition(window_.x / 2, 0.8f * window_.y);
    shop->addChild(label_, kTextZ);
    shop->addChild(arrow_, kTextZ);
    const engine::Point places[kButtonCount] = {places_.topSpeed, places_.accel, places_.wheelsTab, places_.close};
    for (int which = 0; which < kButtonCount; ++which) {
        // With the menus at the origin, a button's position inside its menu equals its position in
        // the shop.
        menus_[which]->setPosition(0, 0);
        buttons_[which]->setPosition(places[which]);
        shop->addChild(menus_[which], kButtonZ);
    }
    buttons_[kWheelsButton]->setScale(places_.wheelsTabScale);
    return true;
}

void ShopTutorial::showFirstStep() {
    setText(kCarText);
    label_->setScale(0);
    label_->runAction(engine::ScaleTo::create(kGrowTime, kLabelScale));
    pointAt(panelPoint(), 0, false);
    showUpgradeButtons(true);
}

engine::Point ShopTutorial::panelPoint() const { return engine::Point(137 * ratio_.x + places_.barWidth, 200 * ratio_.y); }

SoundMenuItem* ShopTutorial::button(int which) const {
    return which >= 0 && which < kButtonCount ? buttons_[which] : nullptr;
}

// Leaves the step unchanged, so a dialog that ends without a purchase has not advanced the
// tutorial; raiseStep() does that.
int ShopTutorial::pointAtDialog(bool speedButton) {
    const bool wheels = step_ == kWheelUpgrade;
    if (awaitsUpgrade()) {
        setText("");
        pointAt(engine::Point(window_.x / 2 - 50 * scale_, window_.y / 2 - 20 * scale_), arrow_->getRotation(), false);
        playPop();
    }
    if (wheels) {
        return speedButton ? ShopPurchase::kTraction : ShopPurchase::kGravity;
    }
    return speedButton ? ShopPurchase::kTopSpeed : ShopPurchase::kAcceleration;
}

// Adds one to whatever step is running, so it belongs in a waiting step: 1 becomes 2, or 4 becomes
// 5, the two values upgradeBought() looks for.
void ShopTutorial::raiseStep() {
    if (isRunning()) {
        ++step_;
    }
}

void ShopTutorial::upgradeBought() {
    if (step_ == kCarBought) {
        setText(kWheelsText);
        showUpgradeButtons(false);
        pointAt(places_.wheelsTab + engine::Point(55 * scale_, 0), 90, true);
        playPop();
        step_ = kWheelsTab;
    } else if (step_ == kWheelBought) {
        // The tutorial counts as finished from here, though the closing text stays 3.5 seconds and
        // then shrinks for 0.2. A later quit() returns early and does not cut it short.
        step_ = kOff;
        setText(kDoneText);
        label_->setScale(kLabelScale);
        label_->runAction(engine::Sequence::create(engine::DelayTime::create(kDoneTextStay),
                                                   engine::ScaleTo::create(kGrowTime, 0)));
        playPop();
        arrow_->stopAllActions();
        arrow_->setVisible(false);
        hideButtons();
    }
}

void ShopTutorial::wheelsOpened() {
    if (step_ != kWheelsTab) {
        return;
    }
    pointAt(panelPoint(), 0, false);
    playPop();
    setText(kWheelText);
    label_->setPosition(window_.x / 2, 0.8f * window_.y);
    showUpgradeButtons(true);
    step_ = kWheelUpgrade;
}

void ShopTutorial::quit() {
    if (!isRunning()) {
        return;
    }
    label_->stopAllActions();
    label_->setVisible(false);
    arrow_->stopAllActions();
    arrow_->setVisible(false);
    step_ = kOff;
    hideButtons();
}

// Old actions are stopped first, because a bob still running would add its moves to the new one
// and pull the arrow off its place. Growing and bobbing then run together. At scale 2 the vertical
// bob goes 40 units down in half a second and back in the next; the sideways one stays at 20.
void ShopTutorial::pointAt(engine::Point at, float rotation, bool sideways) {
    arrow_->stopAllActions();
    arrow_->setVisible(true);
    arrow_->setPosition(at);
    arrow_->setRotation(rotation);
    arrow_->setScale(0);
    arrow_->runAction(engine::ScaleTo::create(kGrowTime, 1));
    // Down and up over the control, or left and right beside the tab.
    const engine::Point away = sideways ? engine::Point(-kBobDistance, 0) : engine::Point(0, -kBobDistance * scale_);
    arrow_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kBobStep, away), engine::MoveBy::create(kBobStep, away * -1))));
}

// Shows either the two upgrade buttons or the wheels button, so a step offers only its own action,
// while closing stays possible in both cases.
void ShopTutorial::showUpgradeButtons(bool upgrades) {
    buttons_[kSpeedButton]->setVisible(upgrades);
    buttons_[kAccelButton]->setVisible(upgrades);
    buttons_[kWheelsButton]->setVisible(!upgrades);
    buttons_[kCloseButton]->setVisible(true);
}

void ShopTutorial::hideButtons() {
    for (SoundMenuItem* item : buttons_) {
        item->setVisible(false);
    }
}

void ShopTutorial::setText(const char* text) {
    label_->setVisible(true);
    label_->setString(text);
}
