#pragma once

#include <initializer_list>
#include <vector>

#include "Classes/app/GameProperty.h"
#include "engine/Menu.h"

// The standard menu. It can be disabled (it then claims no touches) and can
// delay its click: 0.3 s after a release it activates the item it holds as
// pressed at that moment. The engine menu keeps the released item as pressed
// until the next touch begins on the menu, so a touch off every item within
// the delay cancels the click and a touch on another item takes it over.
class MenuPlus : public engine::Menu {
public:
    static constexpr float kClickDelay = 0.3f;
    static constexpr int kDelayedClickTag = 0x3e1;

    // The items up to the first null; null when the menu's set-up fails.
    static MenuPlus* menuWithItems(std::initializer_list<engine::MenuItem*> items);
    static MenuPlus* menuWithItems(const std::vector<engine::MenuItem*>& items);
    // The items before the first null, as callers end their item lists.
    static std::vector<engine::MenuItem*> itemsBeforeNull(const std::vector<engine::MenuItem*>& items);

    VORN_PROPERTY(bool, Disabled)
    VORN_PROPERTY(bool, DelayedClick)

public:
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // Activates the item the menu holds as pressed now, if any.
    virtual void delayedActivate();
    bool hasPendingClick() const;

protected:
    MenuPlus() = default;

private:
    void startDelayedClick();
};
