#include "Classes/menus/MenuPlus.h"

#include "Classes/menus/MenuAssert.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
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

bool MenuPlus::isSceneSwitching() {
    const engine::Director* director = engine::Director::shared();
    return director->getNextScene() != nullptr || director->isInTransition();
}

bool MenuPlus::onTouchBegan(engine::Touch* touch) {
    if (getDisabled()) {
        return false;
    }
    if (pendingClick_) {
        // A touch off every item withdraws the pending click; none is claimed.
        if (!itemForTouch(touch->getLocation())) {
            cancelPendingClick();
        }
        return false;
    }
    if (isSceneSwitching() || numberOfRunningActions() > 0) {
        return false;
    }
    return Menu::onTouchBegan(touch);
}

void MenuPlus::onTouchEnded(engine::Touch* touch) {
    if (getState() != State::TrackingTouch) {
        MenuAssert::report("Classes/MenuPlus", "onTouchEnded", 47);
        return;
    }
    engine::RefPtr<MenuPlus> keepAlive(this);
    engine::RefPtr<engine::MenuItem> item(getSelectedItem());
    setState(State::Waiting);
    if (!item) {
        return;
    }
    item->unselected();
    if (isSceneSwitching()) {
        return;
    }
    if (getDelayedClick()) {
        startDelayedClick(item.get());
    } else {
        item->activate();
    }
}

void MenuPlus::startDelayedClick(engine::MenuItem* item) {
    engine::Action* click = engine::Sequence::create(engine::DelayTime::create(kClickDelay),
                                                     engine::CallFunc::create([this] { delayedActivate(); }));
    if (!click) {
        return;
    }
    pendingClick_ = item;
    click->setTag(kDelayedClickTag);
    runAction(click);
}

void MenuPlus::delayedActivate() {
    engine::RefPtr<engine::MenuItem> item = pendingClick_;
    pendingClick_ = nullptr;
    if (item && !isSceneSwitching()) {
        engine::RefPtr<MenuPlus> keepAlive(this);
        item->activate();
    }
}

void MenuPlus::cancelPendingClick() {
    stopActionByTag(kDelayedClickTag);
    pendingClick_ = nullptr;
}

void MenuPlus::cleanup() {
    cancelPendingClick();
    Menu::cleanup();
}
