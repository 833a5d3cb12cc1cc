#pragma once

namespace engine {

class Touch;

// Receives touches one at a time. A touch reaches onTouchMoved/Ended/Cancelled
// only when onTouchBegan claimed it by answering true.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool onTouchBegan(Touch* touch) { return false; }
    virtual void onTouchMoved(Touch* touch) {}
    virtual void onTouchEnded(Touch* touch) {}
    virtual void onTouchCancelled(Touch* touch) {}
};

}  // namespace engine
