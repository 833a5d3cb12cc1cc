#pragma once

class LivePlayer;

// The rules every weapon shares: flight times by distance, which shields stop
// which projectile, and who a hit can knock out.
class WeaponRules {
public:
    // Action tags of the shield timers.
    static constexpr int kBubbleTimerTag = 444;
    static constexpr int kSuperTimerTag = 447;
    static constexpr float kBubbleSeconds = 7;
    static constexpr float kSuperSeconds = 3;
    // A hit stops a car, then leaves it immune; it blinks through both.
    static constexpr float kStoppedSeconds = 2;
    static constexpr float kImmuneSeconds = 2;
    static constexpr unsigned kBlinks = 16;
    // A projectile with nobody to aim at flies this far (times TabletScale for the
    // local car's shots) in kFlyAheadSeconds and is removed.
    static constexpr float kLocalFlyAhead = 5000;
    static constexpr float kRemoteFlyAhead = 10000;
    static constexpr float kFlyAheadSeconds = 3;

    enum class Hit {
        Deflected,   // a shield or immunity: only the deflect sound
        Ignored,     // the car is already stopped or immune
        KnockedOut,
    };

    // Flight of a projectile aimed at a ghost, dx in points (scaled by TabletScale).
    static float flightTimeToGhost(float dx, float tabletScale);
    // Flight of a projectile aimed at the local car, dx in points.
    static float flightTimeToLocalCar(float dx);
    // Whether the racer's shields bounce the projectile off: the bubble stops
    // missiles, the super shield everything.
    static bool deflects(const LivePlayer* racer, bool stinger);
    // A hit on the local car; localRacer may be missing (no shields then).
    static Hit localHit(const LivePlayer* localRacer, bool engineKilled, bool carInvincible, bool stinger);
    // Whether a hit on another racer's ghost knocks it out.
    static bool knocksOutGhost(const LivePlayer* racer, bool stinger);
    // The stinger counter runs 1, 2, 3, 1, ...
    static int nextStinger(int current);
};
