/*
 * A began event creates a Touch in activeTouches_; later events find it by id, and ended or
 * cancelled removes it. dispatch() runs the targeted list and then, unless a delegate swallowed
 * the touch, the standard list. While dispatchDepth_ is above zero, adds and removals are queued,
 * and the outermost dispatch applies them when it finishes. activeTouches_ owns the creation
 * reference of each Touch.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/StandardTouchDelegate.h"
#include "engine/TargetedTouchDelegate.h"
#include "engine/Touch.h"

namespace engine {

// One registration. Either targeted or standard is set, which also tells the list it belongs to;
// owner is the same object as a Ref, or null when it is not one.
struct TouchDispatcher::Handler {
    TargetedTouchDelegate* targeted = nullptr;
    StandardTouchDelegate* standard = nullptr;
    Ref* owner = nullptr;
    int priority = 0;
    bool swallows = false;
    std::vector<Touch*> claimed;

    // The identity used to find duplicates and removals. It is the address of the interface part,
    // so an object implementing both interfaces counts as two delegates, each removed through its
    // own interface.
    const void* delegate() const
    {
        return targeted ? static_cast<const void*>(targeted) : static_cast<const void*>(standard);
    }
    bool hasClaimed(const Touch* touch) const
    {
        return std::find(claimed.begin(), claimed.end(), touch) != claimed.end();
    }
    void unclaim(const Touch* touch) { claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end()); }
};

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher()
{
    removeAllDelegates();
    for (Touch* touch : activeTouches_) {
        touch->release();
    }
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate) {
        return;
    }
    auto handler = std::make_shared<Handler>();
    handler->targeted = delegate;
    // A cross-cast to another base of the delegate; when it gives null, the dispatcher does not
    // keep the delegate alive.
    handler->owner = dynamic_cast<Ref*>(delegate);
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    insertHandler(targeted_, std::move(handler));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority)
{
    if (!delegate) {
        return;
    }
    auto handler = std::make_shared<Handler>();
    handler->standard = delegate;
    handler->owner = dynamic_cast<Ref*>(delegate);
    handler->priority = priority;
    insertHandler(standard_, std::move(handler));
}

void TouchDispatcher::insertHandler(std::vector<std::shared_ptr<Handler>>& list, std::shared_ptr<Handler> handler)
{
    if (dispatchDepth_ > 0) {
        // An add withdraws a removal queued for the same delegate, just as a removal drops a
        // queued add, so the last call decides whether it stays registered.
        pendingRemovals_.erase(std::remove(pendingRemovals_.begin(), pendingRemovals_.end(), handler->delegate()),
                               pendingRemovals_.end());
        pendingAdds_.push_back(std::move(handler));
        return;
    }
    // Adding a registered delegate again changes nothing: the first priority and swallow flag
    // stay, and it is not retained twice.
    for (const auto& existing : list) {
        if (existing->delegate() == handler->delegate()) {
            return;
        }
    }
    if (handler->owner) {
        handler->owner->retain();
    }
    // upper_bound goes past equal priorities, which keeps the order of adding: with 0, 5, 5 in the
    // list, a new 0 lands at index 1 and a new 5 at the end.
    auto at = std::upper_bound(list.begin(), list.end(), handler->priority,
                               [](int priority, const std::shared_ptr<Handler>& h) { return priority < h->priority; });
    list.insert(at, std::move(handler));
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate)
{
    removeHandler(delegate);
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* delegate)
{
    removeHandler(delegate);
}

void TouchDispatcher::removeHandler(const void* delegate)
{
    if (!delegate) {
        return;
    }
    if (dispatchDepth_ > 0) {
        pendingAdds_.erase(std::remove_if(pendingAdds_.begin(), pendingAdds_.end(),
                                          [delegate](const auto& h) { return h->delegate() == delegate; }),
                           pendingAdds_.end());
        pendingRemovals_.push_back(delegate);
        return;
    }
    for (auto* list : {&targeted_, &standard_}) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if ((*it)->delegate() == delegate) {
                // Held past the erase so that owner can still be read; the release comes last
                // because it may destroy the delegate.
                std::shared_ptr<Handler> handler = *it;
                list->erase(it);
                if (handler->owner) {
                    handler->owner->release();
                }
                return;
            }
        }
    }
}

void TouchDispatcher::removeAllDelegates()
{
    if (dispatchDepth_ > 0) {
        pendingAdds_.clear();
        for (const auto* list : {&targeted_, &standard_}) {
            for (const auto& handler : *list) {
                pendingRemovals_.push_back(handler->delegate());
            }
        }
        return;
    }
    std::vector<std::shared_ptr<Handler>> all;
    all.insert(all.end(), targeted_.begin(), targeted_.end());
    all.insert(all.end(), standard_.begin(), standard_.end());
    targeted_.clear();
    standard_.clear();
    for (const auto& handler : all) {
        if (handler->owner) {
            handler->owner->release();
        }
    }
}

// Looks at the live list, so during a dispatch a queued add is not seen yet and a queued removal
// still counts as registered.
bool TouchDispatcher::hasDelegate(const TargetedTouchDelegate* delegate) const
{
    return std::any_of(targeted_.begin(), targeted_.end(), [delegate](const auto& h) { return h->targeted == delegate; });
}

bool TouchDispatcher::hasDelegate(const StandardTouchDelegate* delegate) const
{
    return std::any_of(standard_.begin(), standard_.end(), [delegate](const auto& h) { return h->standard == delegate; });
}

Touch* TouchDispatcher::findActive(int id) const
{
    for (Touch* touch : activeTouches_) {
        if (touch->getId() == id) {
            return touch;
        }
    }
    return nullptr;
}

void TouchDispatcher::removeActive(Touch* touch)
{
    activeTouches_.erase(std::remove(activeTouches_.begin(), activeTouches_.end(), touch), activeTouches_.end());
    // Claims are unretained pointers compared by address, so one left behind could match a later
    // Touch allocated at the same place.
    for (auto* list : {&targeted_, &standard_}) {
        for (const auto& handler : *list) {
            handler->unclaim(touch);
        }
    }
    touch->release();
}

void TouchDispatcher::touchBegan(int id, const Point& location)
{
    // No Touch is made while events are off, so the rest of that finger's events are ignored even
    // if dispatching resumes before it lifts.
    if (!dispatchEvents_) {
        return;
    }
    if (Touch* stale = findActive(id)) {
        // The host lost this finger's end: close the old touch first.
        log("TouchDispatcher: touch %d began again; the earlier one is cancelled", id);
        touchCancelled(id, stale->getLocation());
    }
    Touch* touch = new Touch(id, location);
    activeTouches_.push_back(touch);
    dispatch(Phase::Began, touch);
}

void TouchDispatcher::touchMoved(int id, const Point& location)
{
    Touch* touch = findActive(id);
    if (!dispatchEvents_ || !touch) {
        return;
    }
    touch->moveTo(location);
    dispatch(Phase::Moved, touch);
}

void TouchDispatcher::touchEnded(int id, const Point& location)
{
    Touch* touch = findActive(id);
    if (!touch) {
        return;
    }
    touch->moveTo(location);
    // Dispatching may have been turned off since the began. The touch is removed either way, or
    // its id would stay down.
    if (dispatchEvents_) {
        dispatch(Phase::Ended, touch);
    }
    removeActive(touch);
}

void TouchDispatcher::touchCancelled(int id, const Point& location)
{
    Touch* touch = findActive(id);
    if (!touch) {
        return;
    }
    touch->moveTo(location);
    if (dispatchEvents_) {
        dispatch(Phase::Cancelled, touch);
    }
    removeActive(touch);
}

void TouchDispatcher::cancelAllTouches()
{
    // A copy, because each cancel erases from activeTouches_.
    std::vector<Touch*> touches = activeTouches_;
    for (Touch* touch : touches) {
        touchCancelled(touch->getId(), touch->getLocation());
    }
}

void TouchDispatcher::dispatch(Phase phase, Touch* touch)
{
    // Keeps the touch valid to the end of this call even if a callback ends it through a nested
    // dispatch.
    touch->retain();
    ++dispatchDepth_;
    bool swallowed = false;
    dispatchTargeted(phase, touch, swallowed);
    if (!swallowed) {
        dispatchStandard(phase, touch);
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0) {
        applyPendingChanges();
    }
    touch->release();
}

// Began asks the delegates in turn until one both claims and swallows; later phases reach just
// those that claimed. If A claims and swallows, B is never asked, so B gets no move or end for
// that touch either.
void TouchDispatcher::dispatchTargeted(Phase phase, Touch* touch, bool& swallowed)
{
    // A snapshot: the list changes only after the dispatch, but handlers
    // stay alive here even if a nested dispatch finishes first.
    std::vector<std::shared_ptr<Handler>> handlers = targeted_;
    for (const auto& handler : handlers) {
        bool claimed = false;
        if (phase == Phase::Began) {
            claimed = handler->targeted->onTouchBegan(touch);
            if (claimed) {
                handler->claimed.push_back(touch);
            }
        } else if (handler->hasClaimed(touch)) {
            claimed = true;
            if (phase == Phase::Moved) {
                handler->targeted->onTouchMoved(touch);
            } else if (phase == Phase::Ended) {
                // Unclaimed before the call, so a nested event for the same touch does not reach
                // this delegate again.
                handler->unclaim(touch);
                handler->targeted->onTouchEnded(touch);
            } else {
                handler->unclaim(touch);
                handler->targeted->onTouchCancelled(touch);
            }
        }
        if (claimed && handler->swallows) {
            swallowed = true;
            return;
        }
    }
}

// Claims play no part here: an unswallowed touch goes to each standard delegate in every phase, as
// a vector holding that one touch.
void TouchDispatcher::dispatchStandard(Phase phase, Touch* touch)
{
    std::vector<std::shared_ptr<Handler>> handlers = standard_;
    std::vector<Touch*> touches{touch};
    for (const auto& handler : handlers) {
        switch (phase) {
        case Phase::Began:
            handler->standard->onTouchesBegan(touches);
            break;
        case Phase::Moved:
            handler->standard->onTouchesMoved(touches);
            break;
        case Phase::Ended:
            handler->standard->onTouchesEnded(touches);
            break;
        case Phase::Cancelled:
            handler->standard->onTouchesCancelled(touches);
            break;
        }
    }
}

void TouchDispatcher::applyPendingChanges()
{
    // Both queues are moved to locals first, so a callback set off by a release cannot change a
    // vector being walked. A delegate is never in both queues, and a removal queued twice finds
    // nothing the second time.
    std::vector<const void*> removals;
    removals.swap(pendingRemovals_);
    std::vector<std::shared_ptr<Handler>> adds;
    adds.swap(pendingAdds_);
    for (const void* delegate : removals) {
        removeHandler(delegate);
    }
    for (auto& handler : adds) {
        auto& list = handler->targeted ? targeted_ : standard_;
        insertHandler(list, std::move(handler));
    }
}

}  // namespace engine
