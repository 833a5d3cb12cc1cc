#pragma once

#include <initializer_list>
#include <vector>

#include "Classes/app/GameProperty.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"

// The standard menu. It can be disabled (it then claims no touches) and can
// delay its click: the released item is activated 0.3 s after the release.
// A press runs its item once: no touch is claimed while a click is pending,
// while the menu itself is moving (a slide) or while the screen is being
// replaced, and a release during a scene switch activates nothing.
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
    void cleanup() override;

    // Activates the item released before the delay, if the click still stands.
    virtual void delayedActivate();
    bool hasPendingClick() const { return pendingClick_.get() != nullptr; }

protected:
    MenuPlus() = default;

private:
    static bool isSceneSwitching();
    void startDelayedClick(engine::MenuItem* item);
    void cancelPendingClick();

    engine::RefPtr<engine::MenuItem> pendingClick_;
};
