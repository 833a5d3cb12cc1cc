#pragma once

// The daily food box as the main menu drives it. The menu works without
// one; a box attached to the menu is told when the menu is shown, when the
// server time arrives and when the menu is left.
class MenuDailyBox {
public:
    virtual ~MenuDailyBox() = default;

    // The menu is shown: every box node hidden and its actions stopped.
    virtual void hideAll() = 0;
    // Collects an opened box whose collect button is showing; false when
    // none is waiting.
    virtual bool collectIfWaiting() = 0;
    virtual void stopTruckSounds() = 0;
    // A usable server time, in seconds: the truck comes or the clock shows.
    virtual void serverTimeArrived(double seconds) = 0;
};
