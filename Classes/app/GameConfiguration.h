/*
 * Keeps the steering mode, touch buttons and gravity in one shared object that one part of the
 * game fills and another reads later. The setters overwrite without checks, so a value left unset
 * for a new level is still the one from the level before.
 */
#pragma once

#include "engine/Ref.h"
#include "engine/Types.h"

enum ControlType { ControlTypeDefault = 0 };

enum ControlDirection {
    ControlDirection2Way = 0,
    ControlDirection4Way = 1,
    ControlDirection4WayCar = 2,
    ControlDirectionTouch = 3,
};

// 0 disables both touch buttons, 1 the second one.
enum ControlButton {
    ControlButtonNone = 0,
    ControlButtonOne = 1,
    ControlButtonTwo = 2,
};

// The control settings of the level being raced, carried from the level
// reader to the vehicle and the HUD.
class GameConfiguration : public engine::Ref {
public:
    static GameConfiguration* sharedConfiguration();

    virtual bool init();
    virtual ControlType getControlType() const { return controlType_; }
    virtual void setControlType(ControlType type) { controlType_ = type; }
    virtual ControlDirection getControlDirection() const { return controlDirection_; }
    virtual void setControlDirection(ControlDirection direction) { controlDirection_ = direction; }
    virtual ControlButton getControlButton() const { return controlButton_; }
    virtual void setControlButton(ControlButton button) { controlButton_ = button; }
    // Returns a copy: changing the result leaves the stored gravity as it was until setGravity is
    // called.
    virtual engine::Point getGravity() const { return gravity_; }
    virtual void setGravity(const engine::Point& gravity) { gravity_ = gravity; }

private:
    // Until a setter runs, readers get two-way steering with no touch buttons.
    ControlType controlType_ = ControlTypeDefault;
    ControlDirection controlDirection_ = ControlDirection2Way;
    ControlButton controlButton_ = ControlButtonNone;
    engine::Point gravity_;
};
