/*
 * Builds the two halves of a dropped mine, its physics body and its fuse emitter, and leaves
 * joining them to the caller. Each method logs a line and returns null when it cannot deliver, so
 * both results need a check.
 */
#include "Classes/race/MineDrop.h"

#include <cmath>

#include "Classes/app/GameApplication.h"
#include "Classes/hud/InfiniteParticles.h"
#include "Classes/hud/VornHUD.h"
#include "engine/Log.h"

b2Body* MineDrop::createBody(b2World* world, const b2Vec2& position, const b2Vec2& velocity)
{
    // Box2D creates no bodies while the world is locked, that is during a step and its contact
    // callbacks, and IsValid refuses NaN and infinite coordinates.
    if (!world || world->IsLocked() || !position.IsValid() || !velocity.IsValid()) {
        engine::log("Mine not dropped");
        return nullptr;
    }
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(position.x - kBehind, position.y + kAbove);
    definition.angle = kAngle;
    definition.awake = true;
    definition.allowSleep = false;
    b2Body* body = world->CreateBody(&definition);

    b2PolygonShape box;
    box.SetAsBox(kHalfWidth, kHalfHeight);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 0.1f;
    fixture.friction = 0.4f;
    fixture.restitution = 0.1f;
    // Box2D clones the shape, so the local box may go out of scope.
    body->CreateFixture(&fixture);
    // Half of the horizontal speed is kept and the vertical part dropped: (12, 5) becomes (6, 0).
    body->SetLinearVelocity(b2Vec2(velocity.x * 0.5f, 0));
    return body;
}

engine::ParticleSystem* MineDrop::createFuse(engine::Node* raceLayer)
{
    InfiniteParticles* fuse = raceLayer ? InfiniteParticles::particleWithFile("sparkler.plist") : nullptr;
    if (!fuse) {
        engine::log("Mine fuse missing");
        return nullptr;
    }
    GameApplication* app = GameApplication::sharedApplication();
    // Without an application object the scale is 1 and the offset 40; a scale of 2 would give 80.
    const float s = app ? app->getTabletScale() : 1;
    fuse->setSourcePosition(engine::Point(40 * s, 0));
    fuse->setPositionType(engine::ParticleSystem::PositionType::Grouped);
    fuse->setDuration(engine::ParticleSystem::kDurationInfinity);
    VornHUD::doubleEmitter(fuse);
    raceLayer->addChild(fuse, 100);
    return fuse;
}
