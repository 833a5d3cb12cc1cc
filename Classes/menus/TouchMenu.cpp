#include "Classes/menus/TouchMenu.h"

#include "Classes/menus/MenuAssert.h"
#include "engine/RefPtr.h"
#include "engine/Touch.h"

TouchMenu* TouchMenu::menuWithItems(std::initializer_list<engine::MenuItem*> items) {
    std::vector<engine::MenuItem*> given;
    for (engine::MenuItem* item : items) {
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
    engine::RefPtr<TouchMenu> keepAlive(this);
    if (engine::MenuItem* item = getSelectedItem()) {
        item->activate();
    }
    return true;
}

void TouchMenu::onTouchMoved(engine::Touch* touch) {
    if (getState() != State::TrackingTouch) {
        MenuAssert::report("Classes/TouchMenu", "onTouchMoved", 69);
        return;
    }
    engine::MenuItem* current = itemForTouch(touch->getLocation());
    if (current == getSelectedItem()) {
        return;
    }
    engine::RefPtr<TouchMenu> keepAlive(this);
    if (engine::MenuItem* left = getSelectedItem()) {
        left->unselected();
    }
    setSelectedItem(current);
    if (current) {
        engine::RefPtr<engine::MenuItem> entered(current);
        entered->selected();
        entered->activate();
    }
}

void TouchMenu::onTouchEnded(engine::Touch* touch) {
    if (getState() != State::TrackingTouch) {
        return;
    }
    engine::RefPtr<TouchMenu> keepAlive(this);
    setState(State::Waiting);
    if (engine::MenuItem* item = getSelectedItem()) {
        item->unselected();
    }
}
