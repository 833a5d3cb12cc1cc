/*
 * Stops the process at the first physics body whose motion has become NaN or infinite, so that a
 * fuzzer records the input as a crash. requireAll walks the world's linked body list and hands
 * each body to require.
 */
#include "fuzz/support/FiniteBodies.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

void FiniteBodies::require(const b2Body* body, const char* what) {
    // Having no body counts as passing.
    if (!body) {
        return;
    }
    const b2Vec2& p = body->GetPosition();
    const b2Vec2& v = body->GetLinearVelocity();
    const float angle = body->GetAngle();
    const float spin = body->GetAngularVelocity();
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) && std::isfinite(v.y) &&
        std::isfinite(angle) && std::isfinite(spin)) {
        return;
    }
    // Printed before abort, which does not return; what tells the reader which check failed.
    std::fprintf(stderr, "%s body not finite: position %g %g angle %g velocity %g %g spin %g\n", what, p.x, p.y,
                 angle, v.x, v.y, spin);
    std::abort();
}

void FiniteBodies::requireAll(const b2World& world, const char* what) {
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        require(body, what);
    }
}
