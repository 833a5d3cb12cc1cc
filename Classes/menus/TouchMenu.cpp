/*
 * A menu that activates an item as soon as a touch lands on it, and again when the finger slides
 * off it or onto another.
 */
#include "Classes/menus/TouchMenu.h"

#include "Classes/menus/MenuAssert.h"
#include "engine/RefPtr.h"
#include "engine/Touch.h"

TouchMenu* TouchMenu::menuWithItems(std::initializer_list<engine::MenuItem*> items) {
    std::vector<engine::MenuItem*> given;
    for (engine::MenuItem* item : items) {
        // The first null ends the list: {a, null, b} makes a menu of a alone.
        if (!item) {
            break;
        }
        given.push_back(item);
    }
    TouchMenu* menu = new TouchMenu();
    return engine::autoreleased(menu, menu->initWithItems(given));
}

bool TouchMenu::onTouchBegan(engine::Touch* touch) {
    if (getDisabled() || !Menu::onTouchBegan(touch)) {
        return false;
    }
    // The item's callback may drop the menu, so this reference keeps it alive until the method
    // returns.
    engine::RefPtr<TouchMenu> keepAlive(this);
    if (engine::MenuItem* item = getSelectedItem()) {
        item->activate();
    }
    return true;
}

// A move the menu was not tracking is reported and then handled as any other.
void TouchMenu::onTouchMoved(engine::Touch* touch) {
    if (getState() != State::TrackingTouch) {
        MenuAssert::report("Classes/TouchMenu", "onTouchMoved", 69);
    }
    engine::RefPtr<engine::MenuItem> current(itemForTouch(touch->getLocation()));
    engine::RefPtr<engine::MenuItem> left(getSelectedItem());
    if (current.get() == left.get()) {
        return;
    }
    engine::RefPtr<TouchMenu> keepAlive(this);
    // Sliding from one item to another runs the callback of the one left, then that of the one
    // entered; both are held above, so the first callback cannot free the second.
    if (left) {
        left->unselected();
        left->activate();
    }
    setSelectedItem(current.get());
    if (current) {
        current->selected();
        current->activate();
    }
}
