/*
 * Assembles a car in a physics world, placing its parts at fixed offsets from the start body's
 * position. The order matters: bodies get their fixtures before the springs are tuned, because the
 * tuning reads their masses, and a joint can only be made once both of its bodies exist. The world
 * owns the bodies and joints; the members merely point at them.
 */
#include "Classes/race/VornCarBodies.h"

#include <box2d/box2d.h>

#include "Classes/race/SuspensionSpring.h"
#include "engine/Log.h"

namespace {

constexpr int16 kCarGroup = -1;

void addFixture(b2Body* body, const b2Shape& shape, float density, float friction, float restitution)
{
    b2FixtureDef fixture;
    // CreateFixture clones the shape, so callers may pass one from their stack.
    fixture.shape = &shape;
    fixture.density = density;
    fixture.friction = friction;
    fixture.restitution = restitution;
    fixture.filter.groupIndex = kCarGroup;
    body->CreateFixture(&fixture);
}

}  // namespace

bool VornCarBodies::build(b2World* world, b2Body* levelBody, bool isGhost, const Shape& shape)
{
    if (!world || !levelBody) {
        engine::log("VornCarBodies: no world or start body");
        return false;
    }
    const b2Vec2 start = levelBody->GetPosition();
    const float x = start.x;
    const float y = start.y;
    const float a = shape.driverXDiff;

    head = makeHead(world, levelBody, isGhost);
    b2CircleShape headShape;
    headShape.m_radius = kHeadRadius;
    addFixture(head, headShape, 0.01f, 0.4f, 0.3f);

    torso = makeBody(world, x + 0.09f, y - 0.45f, 0.2f, false);
    b2PolygonShape torsoShape;
    torsoShape.SetAsBox(0.18f, 0.225f);
    addFixture(torso, torsoShape, 0.01f, 0.4f, 0.1f);
    torso->SetAwake(true);

    b2WeldJointDef neckDef;
    neckDef.Initialize(torso, head, b2Vec2(x + 0.045f, y - 0.207f));
    // Zero stiffness makes the weld rigid in rotation, not loose.
    neckDef.stiffness = 0;
    neckDef.damping = 0;
    neck = static_cast<b2WeldJoint*>(world->CreateJoint(&neckDef));

    // With driverXDiff 0 the chassis centre is 0.23 m right of the start; with 5 it is 0.27 m left
    // of it.
    chassis = makeBody(world, x + ((1 - a) + 1.3f) * 0.1f, y - 0.65f, 0, true);
    b2PolygonShape chassisShape;
    chassisShape.SetAsBox(shape.chassisDiff + 1.0f, 0.1f);
    // A longer chassis gets a lower density: chassisDiff 0 gives 1, 0.5 gives 0.5. The value must
    // stay above -0.5 to keep the divisor positive.
    const float chassisDensity = 1.0f / (2 * shape.chassisDiff + 1);
    engine::log("CHASSIS DENSITY %f", chassisDensity);
    addFixture(chassis, chassisShape, chassisDensity, 0.2f, 0);

    const float wheelY = y - 1.07f;
    // With both differences 0 the wheels sit at -0.7 and +1.1 m from the start; a wheelDiff of 2
    // moves each 0.2 m further out.
    rearWheel = makeBody(world, x + ((1 - a) - 8 - shape.wheelDiff) * 0.1f, wheelY, 0, true);
    frontWheel = makeBody(world, x + ((1 - a) + 10 + shape.wheelDiff) * 0.1f, wheelY, 0, true);
    b2CircleShape wheelShape;
    wheelShape.m_radius = shape.wheelSizeDiff + 0.4f;
    addFixture(rearWheel, wheelShape, 1.2f, 1.9f, 0);
    addFixture(frontWheel, wheelShape, 1.2f, 1.9f, 0);

    rearSpring = makeSpring(world, rearWheel, shape.springFrequency);
    frontSpring = makeSpring(world, frontWheel, shape.springFrequency);

    b2RevoluteJointDef hingeDef;
    // The limits count from the pose at this moment, so the torso's initial lean of 0.2 is the
    // hinge's zero.
    hingeDef.Initialize(torso, chassis, torso->GetPosition());
    hingeDef.enableLimit = true;
    hingeDef.lowerAngle = kTorsoLowerLimit;
    hingeDef.upperAngle = kTorsoUpperLimit;
    hingeDef.enableMotor = false;
    torsoJoint = static_cast<b2RevoluteJoint*>(world->CreateJoint(&hingeDef));
    return true;
}

b2Body* VornCarBodies::makeHead(b2World* world, b2Body* levelBody, bool isGhost)
{
    const b2Vec2 start = levelBody->GetPosition();
    if (isGhost) {
        b2Body* ghostHead = makeBody(world, start.x + 0.09f, start.y, 0, false);
        // This puts the ghost head exactly on the start body, replacing the position given at
        // creation, and copies its angle. The start body itself is left as it was.
        ghostHead->SetTransform(start, levelBody->GetAngle());
        return ghostHead;
    }
    // Whatever the drawing made of the start body, the head must move and turn freely.
    levelBody->SetType(b2_dynamicBody);
    levelBody->SetFixedRotation(false);
    levelBody->SetSleepingAllowed(false);
    levelBody->SetAwake(true);
    return levelBody;
}

b2Body* VornCarBodies::makeBody(b2World* world, float x, float y, float angle, bool sleepAllowed)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(x, y);
    def.angle = angle;
    def.awake = true;
    def.allowSleep = sleepAllowed;
    return world->CreateBody(&def);
}

b2WheelJoint* VornCarBodies::makeSpring(b2World* world, b2Body* wheel, float frequencyHz)
{
    b2WheelJointDef def;
    // The axis is 1.4 long, and that length enters the levers in effectiveMass; changing it
    // changes the stiffness derived for the same frequency.
    def.Initialize(chassis, wheel, wheel->GetPosition(), b2Vec2(0, 1.4f));
    def.enableMotor = false;
    def.maxMotorTorque = 10;
    def.motorSpeed = 0;
    b2WheelJoint* joint = static_cast<b2WheelJoint*>(world->CreateJoint(&def));
    SuspensionSpring::setSpring(joint, frequencyHz, kSpringDampingRatio);
    return joint;
}
