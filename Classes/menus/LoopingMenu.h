#pragma once

#include <initializer_list>
#include <vector>

#include "Classes/app/GameProperty.h"
#include "Classes/menus/LoopingMenuShop.h"
#include "engine/Menu.h"

// The drag-and-flick carousel: items in one row (or one column) that move
// together under the finger. Item positions are in the carousel's own
// coordinates, the centre slot at 0 along the axis; touch positions are in
// window coordinates. Optional: a flick that coasts and slows down, a snap
// that eases the item nearest the centre onto it, wrap-around of a row, a
// swing of the items while a row is dragged, and the shop hooks.
class LoopingMenu : public engine::Menu {
public:
    // Ahead of every menu; touches are claimed but not swallowed.
    static constexpr int kTouchPriority = -2147483647;
    // Tags of the items' snap move and of their swing rotation, and of the
    // carousel's own flick.
    static constexpr int kSnapTag = 0x5a1;
    static constexpr int kSwingTag = 0x5a2;
    static constexpr int kFlickTag = 0x5a3;
    static constexpr float kTick = 0.01f;
    static constexpr float kDragThreshold = 20;

    // The items up to the first null; null when the menu's set-up fails.
    static LoopingMenu* menuWithItems(std::initializer_list<engine::MenuItem*> items);
    // Every item added in order at z order 0.
    static LoopingMenu* menuWithItemArray(const std::vector<engine::MenuItem*>& items);

    virtual void alignItemsVerticallyWithPadding(float padding);
    virtual void alignItemsHorizontallyWithPadding(float padding);
    // Eases the item nearest the centre onto it.
    virtual void easeToSlot();
    // Drag moves: dx < 0 left, dx > 0 right, dy > 0 up, dy < 0 down.
    virtual void moveItemsLeftBy(float dx);
    virtual void moveItemsRightBy(float dx);
    virtual void moveItemsUpBy(float dy);
    virtual void moveItemsDownBy(float dy);
    // Visibility, then the items lined up by one edge across the axis.
    virtual void updateAnimation();

    VORN_PROPERTY(bool, AnimateJoystick)
    VORN_PROPERTY(bool, AnimateSwing)
    VORN_PROPERTY(LoopingMenuShop*, VornShop)
    VORN_PROPERTY(bool, Moving)
    VORN_PROPERTY(float, YOffset)
    VORN_PROPERTY(float, TouchXmin)
    VORN_PROPERTY(float, TouchXmax)
    VORN_PROPERTY(float, TouchYmin)
    VORN_PROPERTY(float, TouchYmax)
    VORN_PROPERTY(bool, Loop)
    VORN_PROPERTY(bool, EaseToSlotActive)
    VORN_PROPERTY(int, ExtraItemsShown)
    VORN_PROPERTY(int, SelectedItem)
    VORN_PROPERTY(bool, Disabled)
    VORN_PROPERTY(bool, EnableFlick)

public:
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    void beginFlick();
    void stopFlick();
    void updateFlick();
    void updateVisibilty();
    void moveItemsLeftToItem(int index);
    void moveItemsLeftToStart(float x);
    void moveItemsDownToStart(float y);

    bool isVertical() const { return vertical_; }
    // Pixels per tick; 0 when no flick runs.
    float getFlickSpeed() const { return flickSpeed_; }
    // Whether the flick moves the items toward larger x.
    bool getFlickDirection() const { return flickTowardLargerX_; }

protected:
    LoopingMenu() = default;

private:
    void dragAlongRow(float distance, int direction);
    void dragAlongColumn(float distance, bool up);
    void countDrag(float distance, float swingAngle);
    void swingItems(float angle);
    void settleAfterRelease(float releaseX);
    bool startFlickFrom(float releaseX);
    void tellShopJoystick(int direction);
    void tellShopItemChanged();
    bool outsideTouchArea(const engine::Point& location) const;
    void unselectPressedItem();
    void moveItemsBy(const engine::Point& delta);
    void wrapFirstToBack();
    void wrapLastToFront();
    engine::MenuItem* endItem(const std::vector<engine::MenuItem*>& items) const;
    static void stopSnap(engine::MenuItem* item);
    static double timeOfDay();

    bool vertical_ = false;
    float padding_ = 0;
    float firstItemHalfSize_ = 0;
    float dragTotal_ = 0;
    float flickSpeed_ = 0;
    bool flickTowardLargerX_ = false;
    float flickDeceleration_ = 0;
    float tick_ = 0;
    float touchStartX_ = 0;
    double flickClock_ = 0;
};
