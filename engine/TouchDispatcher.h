#pragma once

#include <memory>
#include <vector>

#include "engine/Types.h"

namespace engine {

class StandardTouchDelegate;
class TargetedTouchDelegate;
class Touch;

// Hands touches to targeted delegates first (lower priority value first;
// among equals the one added first), then to standard delegates. A targeted
// delegate claims a touch by answering true on began; a swallowing one keeps
// it from every later delegate. Delegates added or removed during a dispatch
// take effect after it. Delegates that are also Refs are retained while
// registered.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeDelegate(StandardTouchDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const TargetedTouchDelegate* delegate) const;
    bool hasDelegate(const StandardTouchDelegate* delegate) const;

    // When off, every event is dropped.
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Touch events with locations in design coordinates (y up). A began for
    // an id that is already down cancels the earlier touch first; moves and
    // ends of ids that are not down are ignored.
    void touchBegan(int id, const Point& location);
    void touchMoved(int id, const Point& location);
    void touchEnded(int id, const Point& location);
    void touchCancelled(int id, const Point& location);
    // Cancels every touch that is down (e.g. when the app goes to the background).
    void cancelAllTouches();
    size_t activeTouchCount() const { return activeTouches_.size(); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler;

    void dispatch(Phase phase, Touch* touch);
    void dispatchTargeted(Phase phase, Touch* touch, bool& swallowed);
    void dispatchStandard(Phase phase, Touch* touch);
    Touch* findActive(int id) const;
    void removeActive(Touch* touch);
    void applyPendingChanges();
    void insertHandler(std::vector<std::shared_ptr<Handler>>& list, std::shared_ptr<Handler> handler);
    void removeHandler(const void* delegate);

    std::vector<std::shared_ptr<Handler>> targeted_;
    std::vector<std::shared_ptr<Handler>> standard_;
    std::vector<std::shared_ptr<Handler>> pendingAdds_;
    std::vector<const void*> pendingRemovals_;
    std::vector<Touch*> activeTouches_;
    int dispatchDepth_ = 0;
    bool dispatchEvents_ = true;
};

}  // namespace engine
