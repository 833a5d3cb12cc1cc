/*
 * Computes the size and height of a plank row from a level box and builds it as dynamic bodies
 * joined by revolute joints. The anchor body serves as both ends of the chain, so it must outlast
 * the joints.
 */
#include "Classes/race/BridgePlanks.h"

#include <box2d/box2d.h>

int BridgePlanks::plankCount(float halfWidth)
{
    // A half-width of 3 m gives 3 * 4 / 1.5 = 8 planks, 12 m in all or twice the box's width.
    // Fractions are cut off, and a result below 1 becomes 0.
    const double count = double(halfWidth) * 4 / kPlankLength;
    return count >= 1 ? static_cast<int>(count) : 0;
}

float BridgePlanks::plankHeight(float anchorY, float halfHeight)
{
    // An anchor at 10 m with a half-height of 0.5 m puts the planks at 8 m.
    return static_cast<float>(double(anchorY) - 4 * double(halfHeight));
}

std::vector<b2Body*> BridgePlanks::build(b2World* world, b2Body* anchor, float halfWidth, float halfHeight)
{
    std::vector<b2Body*> planks;
    const int count = plankCount(halfWidth);
    if (!world || !anchor || count < 1) {
        return planks;
    }
    const float x0 = anchor->GetPosition().x;
    const float y = plankHeight(anchor->GetPosition().y, halfHeight);

    b2PolygonShape shape;
    shape.SetAsBox(kPlankLength / 2, kPlankHalfHeight);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1;
    fixture.friction = 0.6f;
    fixture.restitution = 0;

    b2Body* previous = anchor;
    for (int i = 0; i < count; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(x0 + kPlankLength / 2 + kPlankLength * i, y);
        def.allowSleep = true;
        b2Body* plank = world->CreateBody(&def);
        plank->CreateFixture(&fixture);

        b2RevoluteJointDef hinge;
        // The hinge sits on the plank's left edge, where the plank before it ends.
        hinge.Initialize(previous, plank, b2Vec2(x0 + kPlankLength * i, y));
        world->CreateJoint(&hinge);
        planks.push_back(plank);
        previous = plank;
    }
    b2RevoluteJointDef closing;
    closing.Initialize(previous, anchor, b2Vec2(x0 + kPlankLength * count, y));
    world->CreateJoint(&closing);
    return planks;
}
