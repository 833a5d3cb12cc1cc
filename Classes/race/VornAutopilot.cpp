#include "Classes/race/VornAutopilot.h"

#include <algorithm>

VornAutopilot::Input VornAutopilot::decide(const Car& car) const
{
    Input input;
    input.fire = car.holdsWeapon;
    if (!car.onGround) {
        // The tilt sets the turn rate: ask for a rate that closes the angle gap.
        const float tilt = (kLandingAngle - car.angle) * kTurnGain;
        input.tilt = true;
        input.tiltX = std::clamp(tilt, -kMaxTilt, kMaxTilt);
    }
    return input;
}
