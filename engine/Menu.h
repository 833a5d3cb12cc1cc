#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/RefPtr.h"

namespace engine {

// A layer of menu items. It is a targeted touch delegate that swallows the
// touches it claims, at a priority ahead of the game's own touch handlers.
// Waiting, a touch on an enabled, visible item (with the menu and all its
// ancestors visible) is claimed and the item selected; moving selects the
// item under the finger; releasing unselects and activates it. The released
// item stays the pressed item until the next touch begins on the menu.
class Menu : public Layer {
public:
    enum class State { Waiting, TrackingTouch };
    static constexpr int kTouchPriority = -128;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    virtual bool initWithItems(const std::vector<MenuItem*>& items);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    // A disabled menu claims no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    // Layout of the items around the menu's origin.
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    // Rows from top to bottom with the given number of items each; items
    // beyond the listed rows are left where they are.
    void alignItemsInColumns(const std::vector<int>& itemsPerRow);

    // The topmost enabled, visible item under a world point, or null.
    MenuItem* itemForTouch(const Point& worldPoint) const;

protected:
    void setState(State state) { state_ = state; }
    void setSelectedItem(MenuItem* item) { selectedItem_ = item; }
    bool isVisibleWithAncestors() const;
    std::vector<MenuItem*> items() const;

private:
    State state_ = State::Waiting;
    RefPtr<MenuItem> selectedItem_;
    bool enabled_ = true;
};

}  // namespace engine
