#pragma once

#include <initializer_list>
#include <vector>

#include "Classes/app/GameProperty.h"
#include "engine/Menu.h"

// A menu that fires on touch-down: the item under a landing finger is
// activated at once. When the finger slides from one item to another, the one
// it leaves is released and activated and the one it enters is pressed and
// activated; the release activates the pressed item again.
class TouchMenu : public engine::Menu {
public:
    // The items up to the first null; null when the menu's set-up fails.
    static TouchMenu* menuWithItems(std::initializer_list<engine::MenuItem*> items);

    VORN_PROPERTY(bool, Disabled)

public:
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;

protected:
    TouchMenu() = default;
};
