#pragma once

#include "engine/AccelerometerDelegate.h"
#include "engine/Node.h"
#include "engine/StandardTouchDelegate.h"
#include "engine/TargetedTouchDelegate.h"

namespace engine {

// A full-screen node that can take touches and tilt. Delegates are registered
// only while the layer is running and touch or tilt is enabled.
class Layer : public Node,
              public TargetedTouchDelegate,
              public StandardTouchDelegate,
              public AccelerometerDelegate {
public:
    static Layer* create();
    static Layer* node() { return create(); }
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

    // Registers this layer with the touch dispatcher; the default takes all
    // touches as a standard delegate. Override to register as targeted.
    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;
    void onAcceleration(const Acceleration& acceleration) override {}

private:
    void unregisterTouch();

    bool touchEnabled_ = false;
    bool accelerometerEnabled_ = false;
};

}  // namespace engine
