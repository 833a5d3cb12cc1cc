#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Something that changes a node over frames. The action manager steps it
// once a frame with the frame's delta until isDone(), then calls stop().
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Called when the action finishes; the target is dropped.
    virtual void stop();
    virtual bool isDone() const { return true; }
    virtual void step(float dt) {}
    // Progress 0..1 for timed actions.
    virtual void update(float t) {}

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

}  // namespace engine
