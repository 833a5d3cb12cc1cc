#pragma once

#include <functional>

#include "engine/Node.h"

namespace engine {

// A press-able node inside a Menu. The menu selects it while a finger is on
// it and activates it on release; activation calls the callback with the
// item as sender.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback);
    virtual bool initWithCallback(Callback callback);

    // Calls the callback when enabled. The item stays alive while it runs.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // Whether a point in world coordinates falls on the item, tested in the
    // item's own (transformed) space.
    bool containsWorldPoint(const Point& worldPoint) const;
    // The item's rectangle in its parent's coordinates.
    Rect rect() const { return boundingBox(); }

protected:
    MenuItem() = default;

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
