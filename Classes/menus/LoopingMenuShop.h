#pragma once

// What a carousel tells the shop screen it sits on: the joystick knob
// direction during horizontal drags (-1 left, +1 right, 0 released) and
// that the centred item changed.
class LoopingMenuShop {
public:
    virtual ~LoopingMenuShop() = default;
    virtual void moveJoystick(int direction) = 0;
    virtual void loopingMenuItemChanged() = 0;
};
