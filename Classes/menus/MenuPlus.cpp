/*
 * Turns a finished touch into a click, either at once or through a delayed action run on the menu
 * itself. The delayed path carries no item: delayedActivate asks the menu for its selected item
 * when the delay is over.
 */
#include "Classes/menus/MenuPlus.h"

#include "Classes/menus/MenuAssert.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Sequence.h"
#include "engine/Touch.h"

std::vector<engine::MenuItem*> MenuPlus::itemsBeforeNull(const std::vector<engine::MenuItem*>& items) {
    std::vector<engine::MenuItem*> found;
    for (engine::MenuItem* item : items) {
        if (!item) {
            break;
        }
        found.push_back(item);
    }
    return found;
}

MenuPlus* MenuPlus::menuWithItems(std::initializer_list<engine::MenuItem*> items) {
    return menuWithItems(std::vector<engine::MenuItem*>(items));
}

MenuPlus* MenuPlus::menuWithItems(const std::vector<engine::MenuItem*>& items) {
    MenuPlus* menu = new MenuPlus();
    return engine::autoreleased(menu, menu->initWithItems(itemsBeforeNull(items)));
}

bool MenuPlus::onTouchBegan(engine::Touch* touch) {
    // The disabled test comes first, so a disabled menu never reaches the engine's touch handling.
    return !getDisabled() && Menu::onTouchBegan(touch);
}

// A release the menu was not tracking is reported and then handled as any other.
void MenuPlus::onTouchEnded(engine::Touch*) {
    if (getState() != State::TrackingTouch) {
        MenuAssert::report("Classes/MenuPlus", "onTouchEnded", 47);
    }
    // The item's callback may drop the last other reference to this menu or to the item, so both
    // are held until the handler returns.
    engine::RefPtr<MenuPlus> keepAlive(this);
    engine::RefPtr<engine::MenuItem> item(getSelectedItem());
    setState(State::Waiting);
    if (item) {
        item->unselected();
    }
    if (getDelayedClick()) {
        startDelayedClick();
    } else if (item) {
        item->activate();
    }
}

void MenuPlus::startDelayedClick() {
    engine::Action* click = engine::Sequence::create(engine::DelayTime::create(kClickDelay),
                                                     engine::CallFunc::create([this] { delayedActivate(); }));
    if (click) {
        // The tag is how hasPendingClick finds the waiting click.
        click->setTag(kDelayedClickTag);
        runAction(click);
    }
}

bool MenuPlus::hasPendingClick() const {
    return getActionByTag(kDelayedClickTag) != nullptr;
}

void MenuPlus::delayedActivate() {
    // The selection may be empty by now, and then nothing is activated.
    engine::RefPtr<engine::MenuItem> item(getSelectedItem());
    if (item) {
        engine::RefPtr<MenuPlus> keepAlive(this);
        item->activate();
    }
}
