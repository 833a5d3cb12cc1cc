/*
 * Delivers named callbacks synchronously, in the order the observers were added. Each post walks a
 * copy of the list whose records are shared with it, so a removal marks the record before dropping
 * it and a post under way sees the mark. An observer added during a post is first called by the
 * next one.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::shared()
{
    static NotificationCenter* center = new NotificationCenter();
    return center;
}

void NotificationCenter::addObserver(const void* owner, Callback callback, const std::string& name, Ref* object)
{
    if (!callback) {
        return;
    }
    // An owner has at most one observer per name; a second add is ignored, even with another
    // callback or object.
    for (const auto& observer : observers_) {
        if (!observer->removed && observer->owner == owner && observer->name == name) {
            return;
        }
    }
    auto observer = std::make_shared<Observer>();
    observer->owner = owner;
    observer->callback = std::move(callback);
    observer->name = name;
    observer->object = object;
    observers_.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name)
{
    for (auto it = observers_.begin(); it != observers_.end(); ++it) {
        if ((*it)->owner == owner && (*it)->name == name) {
            (*it)->removed = true;
            // Erasing invalidates the iterator, so the loop must end here; addObserver leaves no
            // second match to look for.
            observers_.erase(it);
            return;
        }
    }
}

void NotificationCenter::removeAllObservers(const void* owner)
{
    for (const auto& observer : observers_) {
        if (observer->owner == owner) {
            observer->removed = true;
        }
    }
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const auto& o) { return o->removed; }),
                     observers_.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // A snapshot: observers may come and go while the notification is delivered.
    std::vector<std::shared_ptr<Observer>> observers = observers_;
    for (const auto& observer : observers) {
        if (observer->removed || observer->name != name) {
            continue;
        }
        // An observer without an object hears every post of its name; one with an object also
        // skips posts that carry null.
        if (observer->object && observer->object != object) {
            continue;
        }
        // The snapshot keeps this record, and so the running callback, alive even if the callback
        // removes its own observer.
        observer->callback(object);
    }
}

size_t NotificationCenter::observerCount(const std::string& name) const
{
    return static_cast<size_t>(
        std::count_if(observers_.begin(), observers_.end(), [&name](const auto& o) { return o->name == name; }));
}

}  // namespace engine
