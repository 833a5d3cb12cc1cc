/*
 * Pure decisions about flight times and hits, computed from the arguments and the racer's flags
 * without changing either. The local car and ghosts share deflects() but differ in how they treat
 * immunity.
 */
#include "Classes/race/WeaponRules.h"

#include "Classes/live/LivePlayer.h"

float WeaponRules::flightTimeToGhost(float dx, float tabletScale)
{
    // The limits scale, not the result: at scale 2 a dx of 600 is past 500 but under 1000, giving
    // 1 s. A negative dx gives 0.5 s.
    if (dx < 250 * tabletScale) {
        return 0.5f;
    }
    if (dx < 500 * tabletScale) {
        return 1;
    }
    if (dx < 2500 * tabletScale) {
        return 2;
    }
    return 3;
}

float WeaponRules::flightTimeToLocalCar(float dx)
{
    if (dx < 500) {
        return 0.5f;
    }
    if (dx < 1000) {
        return 1;
    }
    if (dx < 5000) {
        return 2;
    }
    return 3;
}

bool WeaponRules::deflects(const LivePlayer* racer, bool stinger)
{
    if (!racer) {
        return false;
    }
    return racer->getSuperShield() || (racer->getActiveShield() && !stinger);
}

WeaponRules::Hit WeaponRules::localHit(const LivePlayer* localRacer, bool engineKilled, bool carInvincible,
                                       bool stinger)
{
    // Tested before the knock-out flags, so a shielded car that is already stopped reports
    // Deflected, not Ignored.
    if (localRacer && (deflects(localRacer, stinger) || localRacer->getIsInvincible())) {
        return Hit::Deflected;
    }
    if (engineKilled || carInvincible) {
        return Hit::Ignored;
    }
    return Hit::KnockedOut;
}

bool WeaponRules::knocksOutGhost(const LivePlayer* racer, bool stinger)
{
    return racer && !deflects(racer, stinger) && !racer->getVornEngineKilled() && !racer->getIsInvincible() &&
           racer->getBoardSprite();
}

int WeaponRules::nextStinger(int current)
{
    // Anything outside 1 and 2 restarts at 1, including the initial 0.
    return current >= 1 && current < 3 ? current + 1 : 1;
}
