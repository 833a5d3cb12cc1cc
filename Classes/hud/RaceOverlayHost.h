#pragma once

class JoystickTouch;

// What the race overlay needs from the race it is drawn over: the level, the
// local vehicle and the local racer's standing. The race scene answers these
// from its vehicle and the live manager.
class RaceOverlayHost {
public:
    virtual ~RaceOverlayHost() = default;

    virtual int getLevelNumber() const = 0;
    // The local vehicle's x position in points and its running race clock.
    virtual float getVehicleX() const = 0;
    virtual float getElapsedTime() const = 0;
    virtual void setVehicleJoystick(JoystickTouch* joystick) = 0;
    // The vehicle's stock weapons; fireSuper answers false when it refuses.
    virtual bool fireStingers() = 0;
    virtual bool fireSuper() = 0;
    // The local racer's place in the live standings (4 also when missing).
    virtual int getLocalStandingsPlace() const = 0;
    virtual bool getLocalGotNuke() const = 0;
    virtual void setLocalGotNuke(bool got) = 0;
    // Whether some racer is ahead of the local vehicle.
    virtual bool isRacerAheadOfMe() const = 0;
};
