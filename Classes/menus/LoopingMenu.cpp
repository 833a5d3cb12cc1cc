/*
 * Moves a row or column of menu items as one strip under the finger, then lets it coast, snap or
 * rest on release. A touch adds up its travel; past the drag threshold the strip counts as moving
 * and the release presses nothing. On release settleAfterRelease either starts a flick, stepped by
 * updateFlick, or may call easeToSlot. An align call has to come first, since it sets the axis,
 * padding and reference half size that the other steps read. Snap and swing actions run on the
 * items, the flick on the carousel itself.
 */
#include "Classes/menus/LoopingMenu.h"

#include <sys/time.h>

#include <algorithm>
#include <cmath>

#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/ScreenMetrics.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseOut.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/RefPtr.h"
#include "engine/RepeatForever.h"
#include "engine/RotateTo.h"
#include "engine/Sequence.h"
#include "engine/TimeOfDay.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace {

constexpr float kSwingAngle = 15;
constexpr float kSwingDuration = 0.25f;
constexpr float kSnapDuration = 0.5f;
constexpr float kSnapEaseRate = 3;
constexpr float kFlickStartZone = 20;
constexpr float kFlickMinSlide = 10;
constexpr double kFlickMinDuration = 0.05;
// Distance per second. With a tick of 0.01 s a flick therefore starts at no more than 30 per step.
constexpr float kFlickMaxVelocity = 3000;
// Multiplied by the tick to give the speed lost per step: 20 * 0.01 = 0.2, so a flick starting at
// 10 needs about 40 steps to slow down to the stop speed of 2.
constexpr float kFlickDecelerationTicks = 20;
constexpr float kFlickStopSpeed = 2;
constexpr float kFlickOvershoot = 40;
constexpr float kFarEdgeWidth = 480;
constexpr size_t kHidingListSize = 50;
constexpr float kHideBelow = 1600;
constexpr float kHideAbove = 200;

// The content size is unscaled, so the item's own scale has to be applied to get its extent on the
// strip.
float halfWidth(const engine::Node* item) {
    return item->getContentSize().width * item->getScaleX() / 2;
}

float halfHeight(const engine::Node* item) {
    return item->getContentSize().height * item->getScaleY() / 2;
}

}  // namespace

LoopingMenu* LoopingMenu::menuWithItems(std::initializer_list<engine::MenuItem*> items) {
    LoopingMenu* menu = new LoopingMenu();
    return engine::autoreleased(menu, menu->initWithItems(MenuPlus::itemsBeforeNull(items)));
}

LoopingMenu* LoopingMenu::menuWithItemArray(const std::vector<engine::MenuItem*>& items) {
    LoopingMenu* menu = new LoopingMenu();
    // Starts from an empty menu and adds the items one by one. Null entries are skipped rather
    // than ending the list, unlike in menuWithItems.
    menu = engine::autoreleased(menu, menu->initWithItems({}));
    for (engine::MenuItem* item : items) {
        if (menu && item) {
            menu->addChild(item, 0);
        }
    }
    return menu;
}

void LoopingMenu::registerWithTouchDispatcher() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void LoopingMenu::alignItemsHorizontallyWithPadding(float padding) {
    vertical_ = false;
    padding_ = padding;
    const std::vector<engine::MenuItem*> all = items();
    // The reference is the size across the axis, so a row measures height and a column width. It
    // has to be set before updateAnimation, which lines the other items up against it.
    firstItemHalfSize_ = all.empty() ? 0 : halfHeight(all.front());
    Menu::alignItemsHorizontallyWithPadding(padding);
    updateAnimation();
}

void LoopingMenu::alignItemsVerticallyWithPadding(float padding) {
    vertical_ = true;
    padding_ = padding;
    const std::vector<engine::MenuItem*> all = items();
    firstItemHalfSize_ = all.empty() ? 0 : halfWidth(all.front());
    Menu::alignItemsVerticallyWithPadding(padding);
    updateAnimation();
}

// Touches.

bool LoopingMenu::outsideTouchArea(const engine::Point& location) const {
    // A bound of 0 means no limit on that side. A touch exactly on a bound counts as inside.
    return (getTouchXmin() != 0 && getTouchXmin() > location.x) ||
           (getTouchXmax() != 0 && getTouchXmax() < location.x) ||
           (getTouchYmin() != 0 && getTouchYmin() > location.y) ||
           (getTouchYmax() != 0 && getTouchYmax() < location.y);
}

double LoopingMenu::timeOfDay() {
    struct timeval now {};
    if (!engine::getTimeOfDay(&now)) {
        // With a failed clock read on release, the measured duration comes out as zero or negative
        // and startFlickFrom refuses the flick.
        return 0;
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1e6;
}

bool LoopingMenu::onTouchBegan(engine::Touch* touch) {
    // The tick is 0 until the first touch, and both the flick speed and its deceleration are
    // derived from it.
    tick_ = kTick;
    if (getDisabled() || getState() != State::Waiting || !isRunning() || !isVisibleWithAncestors()) {
        return false;
    }
    const engine::Point location = touch->getLocation();
    if (outsideTouchArea(location)) {
        return false;
    }
    setMoving(false);
    dragTotal_ = 0;
    if (getEnableFlick()) {
        // Touching a coasting strip catches it where it is. A snap still running on the items goes
        // on until the first drag move stops it.
        stopFlick();
        touchStartX_ = location.x;
        flickClock_ = timeOfDay();
    }
    // The qualified call sets the base menu's pressed item. The carousel's own SelectedItem is a
    // separate index, that of the centred item.
    Menu::setSelectedItem(itemForTouch(location));
    setState(State::TrackingTouch);
    return true;
}

void LoopingMenu::onTouchMoved(engine::Touch* touch) {
    if (getState() != State::TrackingTouch) {
        return;
    }
    const engine::Point previous = touch->getPreviousLocation();
    const engine::Point current = touch->getLocation();
    const float dx = std::fabs(current.x - previous.x);
    const float dy = std::fabs(current.y - previous.y);
    // Moves close to the starting point restart the clock, so a slow start does not dilute the
    // speed of the swipe that follows. The distance is still measured from the first touch.
    if (getEnableFlick() && std::fabs(current.x - touchStartX_) < kFlickStartZone) {
        flickClock_ = timeOfDay();
    }
    // Only a move that is mainly along the axis drags the strip. Moves across it, or exactly
    // diagonal ones, fall through to the base menu's tracking.
    if (!vertical_ && dy < dx && previous.x != current.x) {
        dragAlongRow(dx, previous.x > current.x ? -1 : 1);
        return;
    }
    if (vertical_ && dx < dy && previous.y != current.y) {
        dragAlongColumn(dy, previous.y < current.y);
        return;
    }
    // Once the strip counts as dragged, the base menu no longer tracks the finger, so its tracking
    // cannot pick out another item.
    if (!getMoving()) {
        Menu::onTouchMoved(touch);
    }
}

void LoopingMenu::dragAlongRow(float distance, int direction) {
    if (getAnimateJoystick()) {
        tellShopJoystick(direction);
    }
    // The strip follows the finger from the first move; the threshold only decides whether the
    // touch counts as a drag. The sign of the angle follows the direction, so a drag to the left
    // swings to -15.
    countDrag(distance, direction * kSwingAngle);
    if (direction < 0) {
        moveItemsLeftBy(-distance);
    } else {
        moveItemsRightBy(distance);
    }
}

void LoopingMenu::dragAlongColumn(float distance, bool up) {
    countDrag(distance, 0);
    if (up) {
        moveItemsUpBy(distance);
    } else {
        moveItemsDownBy(-distance);
    }
}

void LoopingMenu::countDrag(float distance, float swingAngle) {
    // Adds up path length, not net displacement: 12 to the right and 12 back make 24, which passes
    // the threshold of 20 although the strip is back where it began.
    dragTotal_ += distance;
    if (dragTotal_ <= kDragThreshold) {
        return;
    }
    // Runs before the moving flag is set, so the swing starts once per touch, at the move that
    // crosses the threshold. Columns pass 0 and never swing.
    if (swingAngle != 0 && getAnimateSwing() && !getMoving()) {
        swingItems(swingAngle);
    }
    setMoving(true);
}

void LoopingMenu::swingItems(float angle) {
    for (engine::MenuItem* item : items()) {
        engine::Action* swing = engine::RotateTo::create(kSwingDuration, angle);
        // Without this an earlier rotation would still run and compete with the new one for the
        // item's angle.
        item->stopActionByTag(kSwingTag);
        swing->setTag(kSwingTag);
        item->runAction(swing);
    }
}

void LoopingMenu::onTouchEnded(engine::Touch* touch) {
    if (getState() != State::TrackingTouch) {
        return;
    }
    // Item callbacks and shop hooks run below and may release the carousel, while updateVisibilty
    // still needs it afterwards.
    engine::RefPtr<LoopingMenu> keepAlive(this);
    if (getDisabled()) {
        // Disabled during the touch: let go without acting.
        Menu::onTouchCancelled(touch);
        return;
    }
    if (getAnimateJoystick()) {
        tellShopJoystick(0);
    }
    engine::MenuItem* pressed = Menu::getSelectedItem();
    if (!getMoving() && pressed) {
        // Even a small drag has unselected the pressed item, so it is selected again before the
        // base menu handles the release as a press.
        pressed->selected();
    }
    // Settling comes before the base menu's release. When the strip snaps at once, an item's
    // callback thus finds the centred index already updated.
    settleAfterRelease(touch->getLocation().x);
    if (getMoving()) {
        // A drag ends as a cancelled touch, so the item under the finger is not activated.
        Menu::onTouchCancelled(touch);
    } else {
        Menu::onTouchEnded(touch);
    }
    updateVisibilty();
}

void LoopingMenu::onTouchCancelled(engine::Touch* touch) {
    if (getState() != State::TrackingTouch) {
        return;
    }
    if (getAnimateJoystick()) {
        tellShopJoystick(0);
    }
    // Neither a snap nor a flick follows a cancelled touch; the strip rests where the drag left
    // it.
    Menu::onTouchCancelled(touch);
}

// One release snaps at most once: a flick snaps when it ends, otherwise a
// drag with the snap on, or any release with flicks on, snaps now.
void LoopingMenu::settleAfterRelease(float releaseX) {
    const bool snap = (getMoving() && getEaseToSlotActive()) || getEnableFlick();
    if (getEnableFlick() && startFlickFrom(releaseX)) {
        return;
    }
    if (snap) {
        easeToSlot();
    }
}

bool LoopingMenu::startFlickFrom(float releaseX) {
    const double dt = timeOfDay() - flickClock_;
    // Positive when the finger went left. From x 300 to 200 in 0.1 s the slide is 100 and the
    // velocity 1000, which gives a speed of 10 per tick toward smaller x.
    const float slide = touchStartX_ - releaseX;
    if (dt <= kFlickMinDuration || std::fabs(slide) <= kFlickMinSlide) {
        return false;
    }
    const float velocity =
        std::clamp(static_cast<float>(slide / dt), -kFlickMaxVelocity, kFlickMaxVelocity);
    flickSpeed_ = tick_ * velocity;
    flickTowardLargerX_ = flickSpeed_ < 0;
    // The direction is kept in its own flag, so the speed can be counted down to the stop limit
    // without regard to sign.
    flickSpeed_ = std::fabs(flickSpeed_);
    beginFlick();
    return true;
}

// Snap and flick.

void LoopingMenu::stopSnap(engine::MenuItem* item) {
    item->stopActionByTag(kSnapTag);
}

// Picks the item nearest the centre among those within padding plus half their size, and shifts
// the whole strip by its offset. With half width 50 and padding 20, items at -30 and 90 give the
// first one an offset of -30, so everything moves by +30. If nothing is in reach, the offset stays
// 0 and the old index is kept, but the shop is still told.
void LoopingMenu::easeToSlot() {
    const std::vector<engine::MenuItem*> all = items();
    int chosen = -1;
    float offset = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        const float p = vertical_ ? all[i]->getPositionY() : all[i]->getPositionX();
        const float reach = padding_ + (vertical_ ? halfHeight(all[i]) : halfWidth(all[i]));
        // The strict comparison leaves a tie with the earlier item.
        if (std::fabs(p) < reach && (chosen < 0 || std::fabs(p) < std::fabs(offset))) {
            chosen = static_cast<int>(i);
            offset = p;
        }
    }
    if (chosen >= 0) {
        setSelectedItem(chosen);
    }
    const engine::Point delta = vertical_ ? engine::Point(0, -offset) : engine::Point(-offset, 0);
    for (engine::MenuItem* item : all) {
        // The snap is a relative move, so one left running would add its remaining distance to the
        // new one.
        stopSnap(item);
        engine::Action* move = engine::EaseOut::create(engine::MoveBy::create(kSnapDuration, delta), kSnapEaseRate);
        move->setTag(kSnapTag);
        item->runAction(move);
        if (!vertical_) {
            // Turns back the swing that a row drag gave the items.
            item->stopActionByTag(kSwingTag);
            engine::Action* straighten = engine::RotateTo::create(kSwingDuration, 0);
            straighten->setTag(kSwingTag);
            item->runAction(straighten);
        }
    }
    tellShopItemChanged();
}

void LoopingMenu::beginFlick() {
    flickDeceleration_ = kFlickDecelerationTicks * tick_;
    for (engine::MenuItem* item : items()) {
        // A running snap would keep moving the items on top of the flick's steps.
        stopSnap(item);
    }
    // Each round takes one step and then waits a tick.
    engine::Action* flick = engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([this] { updateFlick(); }), engine::DelayTime::create(tick_)));
    if (!flick) {
        return;
    }
    stopActionByTag(kFlickTag);
    flick->setTag(kFlickTag);
    runAction(flick);
}

void LoopingMenu::updateFlick() {
    const std::vector<engine::MenuItem*> all = items();
    if (all.empty()) {
        stopFlick();
        return;
    }
    if (getDisabled()) {
        // Locked under a dialog: the items stop at once and settle on the
        // selected one, so what the dialog offers stays in the middle.
        engine::RefPtr<LoopingMenu> keepAlive(this);
        stopFlick();
        easeToSlot();
        return;
    }
    const float step = flickTowardLargerX_ ? flickSpeed_ : -flickSpeed_;
    for (engine::MenuItem* item : all) {
        item->setPositionX(item->getPositionX() + step);
    }
    for (size_t i = 0; i < all.size(); ++i) {
        // The zone is half the padding plus half the item's width, which is half the spacing
        // between equal items. With width 100 and padding 20 it reaches 60 to each side of the
        // centre. The shop is told on each step that finds an item there, even if it is the same
        // one as before.
        if (std::fabs(all[i]->getPositionX()) < (padding_ + 2 * halfWidth(all[i])) / 2) {
            setSelectedItem(static_cast<int>(i));
            tellShopItemChanged();
        }
    }
    flickSpeed_ -= flickDeceleration_;
    // Also ends the flick once the first item is more than 40 right of the centre or the last more
    // than 40 left of it; the snap then pulls the strip back.
    if (flickSpeed_ <= kFlickStopSpeed || all.front()->getPositionX() > kFlickOvershoot ||
        all.back()->getPositionX() < -kFlickOvershoot) {
        // The flick's own action is removed from inside its callback and the shop is told
        // afterwards, so the carousel is held for the rest of the block.
        engine::RefPtr<LoopingMenu> keepAlive(this);
        stopFlick();
        easeToSlot();
    }
}

void LoopingMenu::stopFlick() {
    // Drops every action on the carousel, not just the flick. Snaps and swings run on the items
    // and are not affected.
    stopAllActions();
    flickSpeed_ = 0;
}

// Moves.

void LoopingMenu::unselectPressedItem() {
    // Takes the highlight off as soon as the strip moves; onTouchEnded puts it back if the touch
    // still counts as a press.
    if (engine::MenuItem* pressed = Menu::getSelectedItem()) {
        pressed->unselected();
    }
}

void LoopingMenu::moveItemsBy(const engine::Point& delta) {
    for (engine::MenuItem* item : items()) {
        // Otherwise the snap would go on shifting the item against the move made here.
        stopSnap(item);
        item->setPosition(item->getPosition() + delta);
    }
}

engine::MenuItem* LoopingMenu::endItem(const std::vector<engine::MenuItem*>& all) const {
    const int last = static_cast<int>(all.size()) - 1;
    // The last item that may come to the centre: with 10 items and 2 extra shown it is index 7, so
    // two remain beyond it. The list must not be empty, or the clamp's range would be invalid.
    return all[std::clamp(last - getExtraItemsShown(), 0, last)];
}

void LoopingMenu::moveItemsLeftBy(float dx) {
    unselectPressedItem();
    const std::vector<engine::MenuItem*> all = items();
    if (!all.empty()) {
        const engine::MenuItem* end = endItem(all);
        if (!getLoop() && end->getPositionX() + dx < 0) {
            // Shortens the step so that the end item lands on the centre: at 30 with a step of
            // -50, the strip moves by -30.
            dx = -end->getPositionX();
        }
        moveItemsBy(engine::Point(dx, 0));
        // At most one item changes ends per call.
        if (getLoop()) {
            wrapFirstToBack();
        }
    }
    updateAnimation();
}

void LoopingMenu::moveItemsRightBy(float dx) {
    unselectPressedItem();
    const std::vector<engine::MenuItem*> all = items();
    if (!all.empty()) {
        if (!getLoop() && all.front()->getPositionX() + dx > 0) {
            // On this side the step is dropped whole, not shortened: with the first item at -10, a
            // step of 15 leaves the row at -10.
            dx = 0;
        }
        moveItemsBy(engine::Point(dx, 0));
        if (getLoop()) {
            wrapLastToFront();
        }
    }
    updateAnimation();
}

// Columns never wrap: they keep their clamps with or without the loop flag.
void LoopingMenu::moveItemsUpBy(float dy) {
    unselectPressedItem();
    const std::vector<engine::MenuItem*> all = items();
    if (!all.empty()) {
        const engine::MenuItem* end = endItem(all);
        if (end->getPositionY() + dy > 0) {
            // As in a row, the step is shortened to bring the end item exactly to the centre.
            dy = -end->getPositionY();
        }
        moveItemsBy(engine::Point(0, dy));
    }
    updateAnimation();
}

void LoopingMenu::moveItemsDownBy(float dy) {
    unselectPressedItem();
    const std::vector<engine::MenuItem*> all = items();
    if (!all.empty()) {
        if (all.front()->getPositionY() + dy < 0) {
            dy = 0;
        }
        moveItemsBy(engine::Point(0, dy));
    }
    updateAnimation();
}

void LoopingMenu::wrapFirstToBack() {
    const std::vector<engine::MenuItem*> all = items();
    engine::MenuItem* first = all.front();
    engine::MenuItem* last = all.back();
    // Adding the carousel's own position gives the item's place in the parent, and the item wraps
    // only when its right edge is left of 0 there. A single item has no other end to go to.
    if (first == last || first->getPositionX() + getPositionX() + halfWidth(first) >= 0) {
        return;
    }
    // Keeps the usual gap: behind a last item at 400, with half widths of 50 and padding 20, the
    // first goes to 520.
    first->setPositionX(last->getPositionX() + halfWidth(last) + halfWidth(first) + padding_);
    // The child order has to follow the strip order, because the first and last entries of the
    // list are taken as its two ends.
    reorderChild(first, last->getZOrder());
}

void LoopingMenu::wrapLastToFront() {
    const std::vector<engine::MenuItem*> all = items();
    engine::MenuItem* first = all.front();
    engine::MenuItem* last = all.back();
    // The mirror of the left edge test: the last item wraps once its left edge is past this line,
    // which grows with the tablet scale.
    const float farEdge = kFarEdgeWidth * ScreenMetrics::tabletScale();
    if (first == last || last->getPositionX() + getPositionX() - halfWidth(last) <= farEdge) {
        return;
    }
    last->setPositionX(first->getPositionX() - (halfWidth(first) + halfWidth(last) + padding_));
    reorderChild(last, first->getZOrder() - 1);
}

void LoopingMenu::moveItemsLeftToStart(float x) {
    unselectPressedItem();
    const std::vector<engine::MenuItem*> all = items();
    if (!all.empty()) {
        // One shift for all items puts the first at x and keeps the spacing. No end clamp applies
        // here.
        moveItemsBy(engine::Point(x - all.front()->getPositionX(), 0));
    }
    updateAnimation();
}

void LoopingMenu::moveItemsDownToStart(float y) {
    unselectPressedItem();
    const std::vector<engine::MenuItem*> all = items();
    if (!all.empty()) {
        moveItemsBy(engine::Point(0, y - all.front()->getPositionY()));
    }
    updateAnimation();
}

void LoopingMenu::moveItemsLeftToItem(int index) {
    unselectPressedItem();
    const std::vector<engine::MenuItem*> all = items();
    // An index out of range leaves the strip where it is, though the pressed item has already lost
    // its highlight.
    if (index < 0 || index >= static_cast<int>(all.size())) {
        engine::log("LoopingMenu: no item %d to move to", index);
        return;
    }
    // Brings the item to the centre without changing the selected index or telling the shop.
    moveItemsBy(engine::Point(-all[static_cast<size_t>(index)]->getPositionX(), 0));
    updateAnimation();
}

void LoopingMenu::updateAnimation() {
    updateVisibilty();
    for (engine::MenuItem* item : items()) {
        if (vertical_) {
            item->setPositionX(getYOffset() - (firstItemHalfSize_ - halfWidth(item)));
        } else {
            // Gives all items the same lower edge as the first. With no offset, a first half
            // height of 40 and an item's of 30, the item goes to -10 and its lower edge to -40,
            // like the first one's. Columns do the same with x, using the same offset property.
            item->setPositionY(getYOffset() - (firstItemHalfSize_ - halfHeight(item)));
        }
    }
}

void LoopingMenu::updateVisibilty() {
    const std::vector<engine::MenuItem*> all = items();
    // Rows and shorter columns are left alone, so the visibility their items already have is not
    // changed.
    if (!vertical_ || all.size() < kHidingListSize) {
        return;
    }
    for (engine::MenuItem* item : all) {
        const float y = item->getPositionY();
        // With touch bounds of 0 and 320, items from -1600 to 520 stay visible and the rest of a
        // long column is not drawn.
        item->setVisible(y >= getTouchYmin() - kHideBelow && y <= getTouchYmax() + kHideAbove);
    }
}

// Shop hooks.

void LoopingMenu::tellShopJoystick(int direction) {
    // The shop is optional; without one the hooks do nothing.
    if (LoopingMenuShop* shop = getVornShop()) {
        shop->moveJoystick(direction);
    }
}

void LoopingMenu::tellShopItemChanged() {
    if (LoopingMenuShop* shop = getVornShop()) {
        shop->loopingMenuItemChanged();
    }
}
