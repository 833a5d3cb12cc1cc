/*
 * Builds a Box2D world from a track drawing and steps a simple car through it until it reaches the
 * goal, fails or runs out of time. The world owns the bodies and Car only points at them, so those
 * pointers are good only while drive runs. Each step pushes the car if a wheel has ground contact,
 * advances the world, then checks the chassis for goal, fall, tilt and lack of progress, in that
 * order. Timers local to the loop decide when to turn the car back, set it upright or give up.
 */
#include "tests/tracks/AutoDriver.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kRaceGravity = -16.5f;
constexpr float kPush = 24.5f;             // drive force at cruising speed (N)
constexpr float kLowSpeedBoost = 4;        // the push is stronger when nearly stopped
constexpr float kTopSpeed = 24;            // no push at or above this x speed (m/s)
constexpr float kTilt = 1.3962634f;        // 80 degrees
constexpr float kTurnBack = 10;           // angular impulse on a tilted car
constexpr float kImpulseInterval = 0.15f;
constexpr float kStuckSeconds = 6;
// Metres the chassis must gain beyond its last mark to restart the stuck timer.
constexpr float kStuckProgress = 1;

struct Car {
    b2Body* chassis = nullptr;
    b2Body* wheels[2] = {nullptr, nullptr};
};

bool isCarPart(const b2Body* body, const Car& car) {
    return body == car.chassis || body == car.wheels[0] || body == car.wheels[1];
}

bool wheelOnGround(const Car& car) {
    for (b2Body* wheel : car.wheels) {
        for (b2ContactEdge* edge = wheel->GetContactList(); edge; edge = edge->next) {
            // The contact list also holds pairs whose bounding boxes merely overlap, hence
            // IsTouching. Anything that is not the car itself counts as ground, bridge planks
            // included.
            if (edge->contact->IsTouching() && !isCarPart(edge->other, car)) return true;
        }
    }
    return false;
}

void addGround(b2World& world, const TrackDrawing& drawing) {
    b2BodyDef definition;
    b2Body* ground = world.CreateBody(&definition);
    for (const TrackDrawing::Shape* shape : drawing.shapesOfKind("texturedpath")) {
        for (const TrackDrawing::Contour& contour : shape->contours) {
            const auto& p = contour.points;
            // A closed contour gets one more edge, from the last point back to the first: four
            // points give four edges when closed and three when open. An empty contour gives none,
            // so the modulo below never divides by zero.
            for (size_t i = 0; i + 1 < p.size() + (contour.closed ? 1 : 0); ++i) {
                const engine::Point& a = p[i];
                const engine::Point& b = p[(i + 1) % p.size()];
                // Repeated points would make an edge of no length. This also drops the single edge
                // of a closed one-point contour.
                if (a == b) continue;
                b2EdgeShape edge;
                // Two-sided edges collide from both sides, so the winding of the contour does not
                // matter.
                edge.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
                b2FixtureDef fixture;
                fixture.shape = &edge;
                fixture.friction = 0.2f;
                ground->CreateFixture(&fixture);
            }
        }
    }
}

// Planks hang from the box's left edge, 1.5 m each, as the game's bridge makes them.
void addBridges(b2World& world, const TrackDrawing& drawing) {
    for (const TrackDrawing::Shape* box : drawing.shapesOfKind("bridge")) {
        float halfWidth = box->size.width / 2 + b2_polygonRadius;
        float halfHeight = box->size.height / 2 + b2_polygonRadius;
        float x0 = box->position.x, y = box->position.y - 4 * halfHeight;
        // A box 3 wide has halfWidth 1.51, and 1.51 * 4 / 1.5 = 4.03 gives 4 planks, reaching 6 m
        // from x0. A box too narrow for one plank gets no bridge.
        int count = static_cast<int>(double(halfWidth) * 4 / 1.5);
        if (count < 1) continue;
        b2BodyDef anchorDefinition;
        anchorDefinition.position.Set(x0, box->position.y);
        b2Body* anchor = world.CreateBody(&anchorDefinition);
        b2PolygonShape plank;
        plank.SetAsBox(0.75f, 0.1875f);
        // The chain starts at the static anchor and each plank is hinged to the one before it. The
        // joint after the loop ties the last plank to the same anchor, so both ends hold while the
        // middle can sag.
        b2Body* previous = anchor;
        for (int i = 0; i < count; ++i) {
            b2BodyDef definition;
            definition.type = b2_dynamicBody;
            definition.position.Set(x0 + 0.75f + 1.5f * i, y);
            b2Body* body = world.CreateBody(&definition);
            b2FixtureDef fixture;
            fixture.shape = &plank;
            fixture.density = 1;
            fixture.friction = 0.6f;
            body->CreateFixture(&fixture);
            b2RevoluteJointDef joint;
            // The hinge sits at the plank's left end: plank 2 is centred at x0 + 3.75 and hinged
            // at x0 + 3.
            joint.Initialize(previous, body, b2Vec2(x0 + 1.5f * i, y));
            world.CreateJoint(&joint);
            previous = body;
        }
        b2RevoluteJointDef last;
        last.Initialize(previous, anchor, b2Vec2(x0 + 1.5f * count, y));
        world.CreateJoint(&last);
    }
}

b2Body* addPart(b2World& world, const b2Vec2& at, const b2Shape& shape, float density, float friction) {
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = at;
    b2Body* body = world.CreateBody(&definition);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = density;
    fixture.friction = friction;
    // Fixtures sharing a negative group index never collide with each other, so the wheels can
    // overlap the chassis.
    fixture.filter.groupIndex = -1;
    body->CreateFixture(&fixture);
    return body;
}

// The default car: chassis 2 m x 0.2 m, wheels of radius 0.4 m on springs of 3.25 Hz.
Car addCar(b2World& world, const b2Vec2& head) {
    Car car;
    b2PolygonShape box;
    box.SetAsBox(1.0f, 0.1f);
    car.chassis = addPart(world, b2Vec2(head.x + 0.23f, head.y - 0.65f), box, 1, 0.2f);
    b2CircleShape round;
    round.m_radius = 0.4f;
    const float offsets[2] = {-0.7f, 1.1f};
    for (int i = 0; i < 2; ++i) {
        car.wheels[i] = addPart(world, b2Vec2(head.x + offsets[i], head.y - 1.07f), round, 1.2f, 1.9f);
        b2WheelJointDef joint;
        joint.Initialize(car.chassis, car.wheels[i], car.wheels[i]->GetPosition(), b2Vec2(0, 1));
        // Turns frequency and damping ratio into stiffness and damping using the masses of both
        // bodies, so both must have their fixtures by now.
        b2LinearStiffness(joint.stiffness, joint.damping, 3.25f, 0.7f, car.chassis, car.wheels[i]);
        world.CreateJoint(&joint);
    }
    return car;
}

void push(const Car& car) {
    b2Body* chassis = car.chassis;
    b2Vec2 v = chassis->GetLinearVelocity();
    float degrees = std::fmod(chassis->GetAngle() * 57.29578f, 360.0f);
    // Brings the angle into the range above 0 up to 360: -30 becomes 330 and 0 becomes 360, both
    // of which allow a push, while 100 falls in the blocked range below.
    if (degrees <= 0) degrees += 360;
    if ((degrees >= 80 && degrees <= 280) || v.x >= kTopSpeed) return;
    // A squared speed below 8 means slower than about 2.8 m/s, where the force is 98 N instead of
    // 24.5 N.
    float force = v.LengthSquared() < 8 ? kPush * kLowSpeedBoost : kPush;
    b2Rot turn(chassis->GetAngle());
    // The force turns with the chassis and acts 2 m behind its centre. Its downward part of 2.5 N
    // there gives a torque of 5 N m that tends to raise the nose.
    chassis->ApplyForce(b2Mul(turn, b2Vec2(force, -2.5f)), chassis->GetWorldPoint(b2Vec2(-2, 0)), true);
}

void setUpright(const Car& car) {
    // The car is lifted by 2.5 m so that it drops back onto the track. The wheel offsets match
    // those of addCar (-0.7 - 0.23 = -0.93, 1.1 - 0.23 = 0.87), so the springs start unstretched.
    b2Vec2 at = car.chassis->GetPosition() + b2Vec2(0, 2.5f);
    car.chassis->SetTransform(at, 0);
    car.wheels[0]->SetTransform(at + b2Vec2(-0.93f, -0.42f), 0);
    car.wheels[1]->SetTransform(at + b2Vec2(0.87f, -0.42f), 0);
    // SetTransform leaves velocities as they are, so the old spin would otherwise carry on after
    // the reset.
    for (b2Body* body : {car.chassis, car.wheels[0], car.wheels[1]}) {
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(0);
    }
}

float wrapped(float radians) {
    // Box2D angles keep adding up over full turns. This maps them to between -pi and pi, so 350
    // degrees becomes -10 and a car that has looped is not taken for a tilted one.
    return std::remainder(radians, 2 * b2_pi);
}

}  // namespace

AutoDriver::Result AutoDriver::drive(const TrackDrawing& drawing, float maxSeconds) {
    Result result;
    auto starts = drawing.shapesOfKind("heroround");
    auto goals = drawing.shapesOfKind("goal");
    // Several starts or goals are refused as well as none, since the code below uses only the
    // first of each.
    if (starts.size() != 1 || goals.size() != 1) {
        result.failure = "no single start and goal";
        return result;
    }
    b2World world(b2Vec2(0, kRaceGravity));
    addGround(world, drawing);
    addBridges(world, drawing);
    // The game lifts the start body 2 m and builds the car around it as the driver's head.
    Car car = addCar(world, b2Vec2(starts[0]->position.x, starts[0]->position.y + 2));
    float goalX = goals[0]->position.x;
    // lastImpulse starts at -1 so that the first tilt can be answered at once, even at time 0.
    float tiltedFor = 0, lastImpulse = -1, lastProgressTime = 0, lastProgressX = car.chassis->GetPosition().x;
    for (result.seconds = 0; result.seconds < maxSeconds; result.seconds += kStep) {
        // Box2D clears applied forces after each step, so the push is repeated every time and must
        // come before Step. Contacts date from the previous step, so there is no push on the first
        // one.
        if (wheelOnGround(car)) push(car);
        world.Step(kStep, 16, 6);
        b2Vec2 at = car.chassis->GetPosition();
        // A NaN position makes each comparison with it false, so neither the goal test nor the
        // fall test below would catch it.
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
            result.failure = "the car left the world";
            return result;
        }
        result.reachedX = std::max(result.reachedX, at.x);
        if (at.x >= goalX) {
            result.finished = true;
            return result;
        }
        if (at.y < -5) {
            result.failure = "the car fell through the ground";
            return result;
        }
        float angle = wrapped(car.chassis->GetAngle());
        if (std::fabs(angle) <= kTilt) {
            tiltedFor = 0;
        } else if ((tiltedFor += kStep) > 1) {
            setUpright(car);
            ++result.recoveries;
            tiltedFor = 0;
        } else if (result.seconds - lastImpulse > kImpulseInterval) {
            // The game turns a car past 80 degrees back with angular impulses.
            car.chassis->ApplyAngularImpulse(angle > 0 ? -kTurnBack : kTurnBack, true);
            lastImpulse = result.seconds;
        }
        // Only forward gain counts. With the mark at x = 50, the car must pass 51 before more than
        // 6 seconds go by; rocking back and forth below that still ends as stuck.
        if (at.x > lastProgressX + kStuckProgress) {
            lastProgressX = at.x;
            lastProgressTime = result.seconds;
        } else if (result.seconds - lastProgressTime > kStuckSeconds) {
            char text[96];
            std::snprintf(text, sizeof text, "stuck at x = %.1f m", at.x);
            result.failure = text;
            return result;
        }
    }
    result.failure = "out of time";
    return result;
}
