#pragma once

#include <initializer_list>
#include <vector>

#include "Classes/app/GameProperty.h"
#include "engine/Menu.h"

// A menu that fires on touch-down: the item under a landing finger is
// activated at once, and so is every item the finger slides onto. Each item
// fires once per landing; the release only lets go of it.
class TouchMenu : public engine::Menu {
public:
    // The items up to the first null; null when the menu's set-up fails.
    static TouchMenu* menuWithItems(std::initializer_list<engine::MenuItem*> items);

    VORN_PROPERTY(bool, Disabled)

public:
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    TouchMenu() = default;
};
