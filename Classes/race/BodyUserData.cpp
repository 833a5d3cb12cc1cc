/*
 * Stores a node pointer as the integer in a Box2D body's user data and casts it back, so that code
 * holding just the body can reach its node.
 */
#include "Classes/race/BodyUserData.h"

#include <box2d/box2d.h>

#include <cstdint>

BodyNode* BodyUserData::node(const b2Body* body)
{
    if (!body) {
        return nullptr;
    }
    // The library only hands out the user data of a mutable body.
    b2Body* mutableBody = const_cast<b2Body*>(body);
    return reinterpret_cast<BodyNode*>(mutableBody->GetUserData().pointer);
}

void BodyUserData::setNode(b2Body* body, BodyNode* node)
{
    if (body) {
        body->GetUserData().pointer = reinterpret_cast<uintptr_t>(node);
    }
}

void BodyUserData::clearNode(b2Body* body, const BodyNode* node)
{
    if (body && BodyUserData::node(body) == node) {
        // Zero is what node() reads back as a null pointer.
        body->GetUserData().pointer = 0;
    }
}
