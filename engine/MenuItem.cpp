/*
 * Adds a callback and the enabled and selected flags to a node, along with the hit test that Menu
 * uses to find the item under a finger.
 */
#include "engine/MenuItem.h"

#include "engine/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback)
{
    MenuItem* item = new MenuItem();
    return autoreleased(item, item->initWithCallback(std::move(callback)));
}

bool MenuItem::initWithCallback(Callback callback)
{
    if (!Node::init()) {
        return false;
    }
    // Menu's layouts place items by their centres and rely on this anchor.
    setAnchorPoint(Point(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_) {
        return;
    }
    RefPtr<MenuItem> keepAlive(this);
    Callback callback = callback_;  // the callback may replace itself
    callback(this);
}

void MenuItem::selected()
{
    selected_ = true;
}

void MenuItem::unselected()
{
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
}

bool MenuItem::containsWorldPoint(const Point& worldPoint) const
{
    // Bringing the point into local space lets an upright rectangle serve for rotated and scaled
    // items too.
    Point local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

}  // namespace engine
