/*
 * Runs the food box as a chain of timed steps, each started by the end of the one before or by a
 * touch. The server time picks the start: the truck drives in and waits for a touch, or the clock
 * counts down and then calls the truck. Opening the box records the claim and holds a reward in
 * reward_, with rewardWaiting_ set until payReward credits it, whether by touch, by hideAll or by
 * leaving the scene. Timers run as actions on this node and the sprites, so stopping those actions
 * cancels the steps still to come; looping sounds are separate and must be stopped through their
 * stored ids.
 */
#include "Classes/menus/VornMenuDailyBox.h"

#include <sys/time.h>

#include <climits>
#include <cmath>
#include <cstdio>

#include "Classes/app/GameApplication.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/ScreenMetrics.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenu.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/EaseInOut.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/TimeOfDay.h"

namespace {

// The box's resting place in the truck's coordinates. The bounce moves the box away from it, so
// showTruck and claimBox both put it back here.
engine::Point boxOnTruck() {
    return engine::Point(80 * ScreenMetrics::tabletScale(), 0);
}

// A sprite showing two atlas frames in turn, forever.
void alternateFrames(engine::Sprite* sprite, const char* first, const char* second, float seconds) {
    engine::Animation* frames = engine::Animation::createWithSpriteFrameNames({first, second}, seconds);
    if (sprite && frames && !frames->getFrames().empty()) {
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
    }
}

void removeNode(engine::Node* node) {
    node->removeFromParentAndCleanup(true);
}

}  // namespace

VornMenuDailyBox* VornMenuDailyBox::create() {
    VornMenuDailyBox* box = new VornMenuDailyBox();
    return engine::autoreleased(box, box->init());
}

bool VornMenuDailyBox::init() {
    if (!Node::init() || !GameApplication::sharedApplication()) {
        return false;
    }
    addTruck();
    addButtons();
    addClock();
    // Nothing shows while the menu waits for the server time.
    hideDeliveryNodes();
    hideClockNodes();
    return true;
}

GameApplication& VornMenuDailyBox::app() {
    return *GameApplication::sharedApplication();
}

VornMenu* VornMenuDailyBox::menu() const {
    return dynamic_cast<VornMenu*>(getParent());
}

// Building.

void VornMenuDailyBox::addTruck() {
    const float s = ScreenMetrics::tabletScale();
    truck_ = engine::Sprite::createWithSpriteFrameName("truck.png");
    box_ = engine::Sprite::createWithSpriteFrameName("box.png");
    flaps_ = engine::Sprite::createWithSpriteFrameName("boxflaps.png");
    // The three sprites exist together or not at all. Later steps rely on this: they test truck_
    // or box_ and then use the others without a test.
    if (!truck_ || !box_ || !flaps_) {
        engine::log("daily box truck art missing");
        truck_ = box_ = flaps_ = nullptr;
        return;
    }
    box_->setAnchorPoint(engine::Point(0.5f, 0));
    box_->setPosition(boxOnTruck());
    truck_->addChild(box_, -1);
    flaps_->setAnchorPoint(engine::Point(0.5f, 0));
    flaps_->setPosition(engine::Point(113 * s, 110 * s));
    flaps_->setScaleX(0.5f);
    // Zero height makes the flaps invisible, which is the closed box; claimBox scales them up to
    // open it.
    flaps_->setScaleY(0);
    box_->addChild(flaps_);
    addChild(truck_, kTruckDepth);
}

// A button with opacity 0 that still takes touches. The scale stretches its touch area well past
// the art, and setVisible is what switches it on and off.
SoundMenuItem* VornMenuDailyBox::addInvisibleButton(float scale, void (VornMenuDailyBox::*handler)(engine::Ref*)) {
    SoundMenuItem* button = SoundMenuItem::itemFromNormalSpriteFrameName(
        "boxbutton4x.png", "boxbutton4x.png", [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    if (button) {
        button->setBounceWhenSelected(false);
        button->setScale(scale);
        button->setOpacity(0);
    }
    return button;
}

void VornMenuDailyBox::addButtons() {
    const engine::Size window = ScreenMetrics::windowSize();
    const engine::Point r = ScreenMetrics::tabletRatio();
    boxButton_ = addInvisibleButton(5, &VornMenuDailyBox::onBox);
    boxMenu_ = boxButton_ ? MenuPlus::menuWithItems({boxButton_}) : nullptr;
    if (boxMenu_) {
        boxButton_->setPosition(engine::Point(350 * r.x, 120 * r.y));
        boxMenu_->setPosition(engine::Point(0, 0));
        addChild(boxMenu_);
    } else {
        // Without its menu the button would not be in the scene, so it is dropped and later null
        // tests skip it.
        boxButton_ = nullptr;
    }
    // Catches any touch once a box is open.
    collectButton_ = addInvisibleButton(1000, &VornMenuDailyBox::onCashClick);
    collectMenu_ = collectButton_ ? MenuPlus::menuWithItems({collectButton_}) : nullptr;
    if (collectMenu_) {
        collectButton_->setPosition(engine::Point(0, 0));
        collectMenu_->setPosition(engine::Point(window.width / 2, window.height / 2));
        addChild(collectMenu_, kCollectDepth);
    } else {
        collectButton_ = nullptr;
    }
    if (!boxButton_ || !collectButton_) {
        engine::log("daily box buttons missing");
    }
}

void VornMenuDailyBox::addClock() {
    const float s = ScreenMetrics::tabletScale();
    const engine::Point r = ScreenMetrics::tabletRatio();
    sign_ = engine::Sprite::createWithSpriteFrameName("sign-on.png");
    if (sign_) {
        sign_->setPosition(engine::Point(350 * r.x, 90 * s));
        if (engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("timesign.png")) {
            back->setPosition(engine::Point(25 * s, 55 * s));
            sign_->addChild(back, -1);
        }
        addChild(sign_, kSignDepth);
    }
    nextFoodLabel_ = engine::LabelBMFont::create("Next Food", "ba-24-plain.fnt");
    clockLabel_ = engine::LabelBMFont::create(kFirstClockText, "ba-24-plain.fnt");
    const float heights[] = {153, 136};
    engine::LabelBMFont* labels[] = {nextFoodLabel_, clockLabel_};
    for (int i = 0; i < 2; ++i) {
        if (labels[i]) {
            labels[i]->setPosition(engine::Point(338 * r.x, heights[i] * s));
            // The labels start transparent because showClock fades them in.
            labels[i]->setOpacity(0);
            addChild(labels[i], kLabelDepth);
        }
    }
}

// Showing and hiding.

void VornMenuDailyBox::hideDeliveryNodes() {
    for (engine::Node* node : {static_cast<engine::Node*>(truck_), static_cast<engine::Node*>(box_),
                               static_cast<engine::Node*>(flaps_), static_cast<engine::Node*>(boxButton_),
                               static_cast<engine::Node*>(collectButton_)}) {
        if (node) {
            node->setVisible(false);
        }
    }
}

void VornMenuDailyBox::hideClockNodes() {
    for (engine::Node* node : {static_cast<engine::Node*>(sign_), static_cast<engine::Node*>(nextFoodLabel_),
                               static_cast<engine::Node*>(clockLabel_)}) {
        if (node) {
            node->setVisible(false);
        }
    }
}

void VornMenuDailyBox::stopNodeActions() {
    // This node's own actions hold the clock tick and the delay before the truck backs out, so a
    // pending backupTruck is cancelled too.
    stopAllActions();
    for (engine::Node* node : {static_cast<engine::Node*>(truck_), static_cast<engine::Node*>(box_),
                               static_cast<engine::Node*>(flaps_), static_cast<engine::Node*>(sign_),
                               static_cast<engine::Node*>(nextFoodLabel_), static_cast<engine::Node*>(clockLabel_)}) {
        if (node) {
            node->stopAllActions();
        }
    }
}

void VornMenuDailyBox::hideAll() {
    // An opened box is paid before it goes, so a claimed day is never lost.
    payReward();
    stopTruckSounds();
    stopNodeActions();
    hideDeliveryNodes();
    hideClockNodes();
    // The food hangs on the parent's layer when there is one, so it does not go with this node and
    // is removed by hand.
    if (food_) {
        food_->removeFromParentAndCleanup(true);
        food_ = nullptr;
    }
    boxOpen_ = false;
}

void VornMenuDailyBox::onExit() {
    // Leaving the scene with an opened box still pays it. After hideAll or a touch has paid, this
    // call finds nothing waiting and does nothing.
    payReward();
    stopTruckSounds();
    Node::onExit();
}

bool VornMenuDailyBox::collectIfWaiting() {
    // The collect button is visible from the opening of a box until it is collected or hidden, so
    // its visibility serves as the test for a waiting box.
    if (!collectButton_ || !collectButton_->isVisible()) {
        return false;
    }
    onCashClick(collectButton_);
    return true;
}

void VornMenuDailyBox::stopTruckSounds() {
    engine::AudioEngine* audio = engine::AudioEngine::shared();
    // An id of 0 means that no sound is playing. Each id is cleared once stopped, so calling this
    // again is harmless.
    for (unsigned* sound : {&idleSound_, &beepSound_}) {
        if (*sound != 0) {
            audio->stopEffect(*sound);
            *sound = 0;
        }
    }
}

// Server time.

double VornMenuDailyBox::serverNow() {
    struct timeval now = {0, 0};
    if (!engine::getTimeOfDay(&now)) {
        engine::log("daily box cannot read the clock");
    }
    return static_cast<double>(now.tv_sec) + now.tv_usec / 1e6 + app().getPubNubTimeDiff();
}

// Converting a double outside the int range is undefined in C++, so such values are clamped, and
// NaN or an infinity gives 0. The rest is cut toward zero: 59.9 gives 59 and 0.9 gives 0.
int VornMenuDailyBox::wholeSeconds(double seconds) {
    if (!std::isfinite(seconds)) {
        return 0;
    }
    if (seconds >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (seconds <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(seconds);
}

void VornMenuDailyBox::serverTimeArrived(double seconds) {
    // Strictly more than a day must have passed. With a last claim at 1000000, a server time of
    // 1086401 brings the truck, while 1086400 goes to the clock, whose first update then decides
    // by serverNow.
    if (seconds - app().getLastBoxClaimedPubNubTime() > kSecondsPerDay) {
        showTruck();
    } else {
        showClock();
    }
}

// Delivery.

void VornMenuDailyBox::driveTruck(const engine::Point& to, void (VornMenuDailyBox::*then)()) {
    // Clears the last drive's wobble, frame swap and pending callback, so only the new step's
    // callback can fire. The rotation is reset because the wobble may have been cut off while
    // tilted.
    truck_->stopAllActions();
    truck_->setRotation(0);
    truck_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateBy::create(0.15f, 2), engine::RotateBy::create(0.15f, -2))));
    alternateFrames(truck_, "truck.png", "truck2.png", 0.2f);
    // The wobble and frame swap repeat forever, so the callback has to stop them; truckArrived and
    // truckLeft both do so first.
    truck_->runAction(engine::Sequence::create(engine::MoveTo::create(kDriveSeconds, to),
                                               engine::CallFunc::create([this, then] { (this->*then)(); })));
}

// One round lasts 2.1 seconds: a 1.5 second wait, squash, stretch, hop and landing. The two moves
// cancel out, so the box does not drift, but stopping it in mid-round leaves it scaled or lifted,
// and whoever stops it must reset both.
void VornMenuDailyBox::bounceBox() {
    const float lift = 10 * ScreenMetrics::tabletScale();
    box_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.5f), engine::ScaleTo::create(0.15f, 1.25f, 0.75f),
        engine::ScaleTo::create(0.15f, 0.75f, 1.25f), engine::CallFunc::create([this] { playWhip(); }),
        engine::MoveBy::create(0.1f, engine::Point(0, lift)), engine::ScaleTo::create(0.15f, 1, 1),
        engine::MoveBy::create(0.05f, engine::Point(0, -lift)))));
}

void VornMenuDailyBox::playWhip() {
    engine::AudioEngine::shared()->playEffect("whip.wav");
}

void VornMenuDailyBox::showTruck() {
    // A sound left from an earlier delivery would otherwise loop for good.
    stopTruckSounds();
    // Ends the clock's tick, which could otherwise call showTruck again during the delivery.
    stopNodeActions();
    hideClockNodes();
    // Without the truck art the clock has been hidden and no delivery starts.
    if (!truck_) {
        return;
    }
    idleSound_ = engine::AudioEngine::shared()->playEffect("idle.wav", true, 2, 0, 0.85f);
    const float s = ScreenMetrics::tabletScale();
    const engine::Point r = ScreenMetrics::tabletRatio();
    boxOpen_ = false;
    truck_->setVisible(true);
    box_->setVisible(true);
    flaps_->setVisible(true);
    flaps_->setScaleX(0.5f);
    flaps_->setScaleY(0);
    // The last delivery may have left the box in any state, so flaps, scale and place are all set
    // back before the new drive.
    box_->setScale(1);
    box_->setPosition(boxOnTruck());
    truck_->setPosition(engine::Point(550 * r.x, 130 * s));
    driveTruck(engine::Point(350 * r.x, 115 * s), &VornMenuDailyBox::truckArrived);
    bounceBox();
}

void VornMenuDailyBox::addGlow(engine::Node* node, int tag, int depth, float largeScale, float smallScale) {
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("firefly_b.png");
    if (!node || !glow) {
        return;
    }
    const engine::Size size = node->getContentSize();
    glow->setPosition(engine::Point(size.width / 2, size.height / 2));
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, largeScale), engine::ScaleTo::create(0.5f, smallScale))));
    // The tag lets the owner find and remove the glow later without keeping a pointer to it.
    node->addChild(glow, depth, tag);
}

void VornMenuDailyBox::truckArrived() {
    const float retina = app().getRetinaScale();
    addGlow(box_, kBoxGlowTag, -10, 1.5f * retina, 0.5f * retina);
    // Only the truck's own actions stop here. The box goes on bouncing until it is opened, since
    // its actions run on box_.
    truck_->stopAllActions();
    if (boxButton_) {
        boxButton_->setVisible(true);
    }
    if (idleSound_ != 0) {
        engine::AudioEngine::shared()->stopEffect(idleSound_);
        idleSound_ = 0;
    }
}

void VornMenuDailyBox::onBox(engine::Ref*) {
    if (boxButton_) {
        boxButton_->setVisible(false);
    }
    // boxOpen_ stays true until the next showTruck or hideAll, so one delivery cannot be claimed
    // twice.
    if (!boxOpen_) {
        claimBox();
    }
}

VornMenuDailyBox::Reward VornMenuDailyBox::rewardFor(int bonusesClaimed) {
    // A count outside the foods (a damaged save) starts over.
    const int claimed = bonusesClaimed < 0 ? 0 : bonusesClaimed;
    Reward reward;
    // Bucks follow a cycle of five: counts 0 to 4 give 2, 1, 1, 2, 1. The result is at least 1.
    reward.bucks = claimed % 5 == 0 || claimed % 5 == 3 ? 2 : 1;
    reward.coins = 0;
    // Foods run from 1 to 18 and then begin again: a count of 4 gives food 5 and 1 Buck, 17 gives
    // food 18, and 18 gives food 1 with 2 Bucks, as 18 % 5 is 3.
    reward.food = claimed >= kFoods ? 1 : claimed + 1;
    return reward;
}

// Records the claim at the moment of opening, not of collecting. The credit and the call to save
// wait for payReward, so every way out of the open state has to reach it.
void VornMenuDailyBox::claimBox() {
    GameApplication& game = app();
    if (VornMenu* mainMenu = menu()) {
        if (mainMenu->getMainMenu()) {
            mainMenu->getMainMenu()->setVisible(true);
        }
    }
    game.setTruckClicked(true);
    engine::AudioEngine* audio = engine::AudioEngine::shared();
    audio->playEffect("splat.wav");
    audio->playEffect("reward.wav");
    boxOpen_ = true;
    if (box_) {
        box_->removeChildByTag(kBoxGlowTag, true);
        flaps_->runAction(engine::ScaleTo::create(0.5f, 1));
        // Stopping the bounce can catch the box squashed or in the air, so its scale and place are
        // set again.
        box_->stopAllActions();
        box_->setScale(1);
        box_->setPosition(boxOnTruck());
    }
    // The next delivery is counted from this moment, and updateClock reads the same value back.
    game.setLastBoxClaimedPubNubTime(wholeSeconds(serverNow()));
    game.setRaceCost(0);
    reward_ = rewardFor(game.getBonusesClaimed());
    // The food's number is also the new count: opening with 4 shows food 5 and stores 5, and
    // opening with 18 shows food 1 and stores 1. The reward must be worked out before the count is
    // overwritten.
    game.setBonusesClaimed(reward_.food);
    rewardWaiting_ = true;
    showFood(reward_.food);
    if (collectButton_) {
        collectButton_->setVisible(true);
    }
}

void VornMenuDailyBox::showFood(int food) {
    if (food_) {
        food_->removeFromParentAndCleanup(true);
        food_ = nullptr;
    }
    char frame[32];
    // Food 5, for example, uses the frame food5.png.
    std::snprintf(frame, sizeof frame, "food%d.png", food);
    food_ = engine::Sprite::createWithSpriteFrameName(frame);
    if (!food_) {
        return;
    }
    const float s = ScreenMetrics::tabletScale();
    const float retina = app().getRetinaScale();
    food_->setPosition(engine::Point(350 * ScreenMetrics::tabletRatio().x, 125 * s));
    addGlow(food_, kFoodGlowTag, -1, 0.7f * retina, 0.25f * retina);
    // The food rises from 125 to 225 scaled units in one second, and 225 is also the height
    // onCashClick falls back on when there is no food sprite.
    food_->runAction(engine::MoveBy::create(1, engine::Point(0, 100 * s)));
    // Among the menu's own layers: in front of the title, behind the cliff and the buttons.
    engine::Node* layer = getParent() ? getParent() : this;
    layer->addChild(food_, kFoodDepth);
}

// Collecting.

bool VornMenuDailyBox::payReward() {
    GameApplication* game = GameApplication::sharedApplication();
    if (!rewardWaiting_ || !game) {
        return false;
    }
    // Cleared before the credit, so a reward is paid once however many of hideAll, onExit and
    // onCashClick run.
    rewardWaiting_ = false;
    if (reward_.bucks > 0) {
        game->setCash(game->getCash() + reward_.bucks);
    } else {
        game->setCoins(game->getCoins() + reward_.coins);
    }
    game->saveItemsToFile();
    return true;
}

void VornMenuDailyBox::onCashClick(engine::Ref*) {
    if (collectButton_) {
        // Hidden before anything else so that a second touch cannot land while the collecting
        // runs.
        collectButton_->setVisible(false);
    }
    const Reward paid = reward_;
    if (!payReward()) {
        return;
    }
    engine::AudioEngine::shared()->playEffect("cash.wav");
    const float s = ScreenMetrics::tabletScale();
    engine::Point at(350 * ScreenMetrics::tabletRatio().x, 225 * s);
    if (food_) {
        food_->setDisplayFrameWithName(paid.bucks > 0 ? "cashstack.png" : "coinstack-main.png");
        // A quick touch can come while the food is still rising, so the text starts from where the
        // food is now.
        at = food_->getPosition();
    }
    floatText(paid.bucks > 0 ? paid.bucks : paid.coins, at, kFloatTextDelay);
    sendFoodToShop();
    if (flaps_) {
        flaps_->runAction(engine::ScaleTo::create(0.5f, 0.5f, 0));
    }
    // The delay leaves time for the flaps to close and the food to set off. It runs on this node,
    // so hideAll can cancel it.
    runAction(engine::Sequence::create(engine::DelayTime::create(kBackUpDelay),
                                       engine::CallFunc::create([this] { backupTruck(); })));
}

void VornMenuDailyBox::sendFoodToShop() {
    if (food_) {
        const float s = ScreenMetrics::tabletScale();
        food_->removeChildByTag(kFoodGlowTag, true);
        // Ends the rise, which would otherwise add its movement to the flight.
        food_->stopAllActions();
        // The food lands on the shop button and goes.
        food_->runAction(engine::Sequence::create(
            engine::Spawn::create(
                engine::ScaleTo::create(1, 0.25f),
                engine::EaseInOut::create(engine::MoveTo::create(1.5f, engine::Point(40 * s, 40 * s)), 3)),
            engine::CallFuncN::create(removeNode)));
        // From here the sprite removes itself when its flight ends after 1.5 seconds. Letting go
        // of the pointer keeps hideAll and showFood from touching it afterwards.
        food_ = nullptr;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::CallFunc::create([this] {
                                           // The menu is looked up when the callback runs, not
                                           // when it is scheduled, since the parent may have
                                           // changed in that second.
                                           VornMenu* mainMenu = menu();
                                           if (mainMenu && mainMenu->getShopButton()) {
                                               bounceSprite(mainMenu->getShopButton());
                                           }
                                       })));
}

void VornMenuDailyBox::floatText(int amount, const engine::Point& at, float delay) {
    char text[32];
    std::snprintf(text, sizeof text, "+%d", amount);
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, "ba-24.fnt");
    if (!label) {
        return;
    }
    label->setPosition(at);
    label->setScale(1.5f);
    addChild(label, kFloatTextDepth);
    // The text waits for the delay, fades over 2 seconds while rising for 3, and then removes
    // itself: with a delay of 1 it is gone after 4 seconds.
    label->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::FadeOut::create(2),
                              engine::MoveBy::create(3, engine::Point(0, 50 * ScreenMetrics::tabletScale()))),
        engine::CallFuncN::create(removeNode)));
}

// Four steps of 0.07 seconds, ending at scale 1 whatever the scale was before.
void VornMenuDailyBox::bounceSprite(engine::Node* node) {
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.07f, 1.5f), engine::ScaleTo::create(0.07f, 1),
                                             engine::ScaleTo::create(0.07f, 1.25f),
                                             engine::ScaleTo::create(0.07f, 1)));
}

// Leaving and counting down.

void VornMenuDailyBox::backupTruck() {
    if (!truck_) {
        // With no truck to drive away, the countdown starts at once.
        showClock();
        return;
    }
    flaps_->setVisible(false);
    // Overwriting the id of a beep still looping would leave no way to stop it.
    if (beepSound_ != 0) {
        engine::AudioEngine::shared()->stopEffect(beepSound_);
    }
    beepSound_ = engine::AudioEngine::shared()->playEffect("truckbeep.wav", true, 1, 0, 1);
    driveTruck(engine::Point(600 * ScreenMetrics::tabletRatio().x, 135 * ScreenMetrics::tabletScale()),
               &VornMenuDailyBox::truckLeft);
}

void VornMenuDailyBox::truckLeft() {
    truck_->stopAllActions();
    stopTruckSounds();
    showClock();
}

void VornMenuDailyBox::showClock() {
    hideDeliveryNodes();
    // No box can be claimed before the clock runs out, so the main buttons
    // a brand-new player waits for are shown now.
    if (VornMenu* mainMenu = menu()) {
        if (mainMenu->getMainMenu()) {
            mainMenu->getMainMenu()->setVisible(true);
        }
    }
    if (sign_) {
        sign_->setVisible(true);
        sign_->stopAllActions();
        alternateFrames(sign_, "sign-on.png", "sign-off.png", 0.3f);
    }
    for (engine::LabelBMFont* label : {nextFoodLabel_, clockLabel_}) {
        if (label) {
            label->setVisible(true);
            label->stopAllActions();
            label->setOpacity(0);
            label->runAction(engine::FadeIn::create(2));
        }
    }
    engine::Action* tick = engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(1), engine::CallFunc::create([this] { updateClock(); })));
    // The old tick goes first, so calling showClock twice does not leave two ticks running.
    stopActionByTag(kClockTag);
    tick->setTag(kClockTag);
    runAction(tick);
    // Shows the right time without waiting a second for the first tick. It must come after
    // runAction: if the time has already run out, updateClock stops all actions, this tick
    // included, and brings the truck.
    updateClock();
}

std::string VornMenuDailyBox::clockText(int secondsLeft) {
    char text[32];
    // 5025 seconds gives 01:23:45: 5025 / 3600 is 1, the remaining 1425 / 60 is 23, and 5025 % 60
    // is 45.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", secondsLeft / 3600, secondsLeft % 3600 / 60,
                  secondsLeft % 60);
    return text;
}

void VornMenuDailyBox::updateClock() {
    // Worked out afresh from the clock on each tick, so late ticks do not add up to an error. With
    // a claim at 1000000 and a server time of 1082800.5, 3599.5 seconds are left, shown as
    // 00:59:59. Adding in double keeps a claim time near INT_MAX from overflowing.
    const double left =
        static_cast<double>(app().getLastBoxClaimedPubNubTime()) + kSecondsPerDay - serverNow();
    const int secondsLeft = wholeSeconds(left);
    if (secondsLeft > 0) {
        if (clockLabel_) {
            clockLabel_->setString(clockText(secondsLeft));
        }
        return;
    }
    // Less than one whole second left counts as time up. The tick is stopped here so that it does
    // not fire again during the delivery.
    stopAllActions();
    showTruck();
}
