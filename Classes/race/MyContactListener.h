#pragma once

#include <box2d/b2_world_callbacks.h>

// Hands each contact event of the world step to the nodes of both bodies,
// node A first, each only when its report mask has the event's bit. Bodies
// without a node (the terrain) are skipped.
class MyContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
};
