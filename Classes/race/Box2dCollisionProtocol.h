#pragma once

class b2Contact;
struct b2ContactImpulse;
struct b2Manifold;

// The contact events a physics node can receive from the race's contact
// listener, each only when its report mask asks for it.
class Box2dCollisionProtocol {
public:
    virtual ~Box2dCollisionProtocol();

    virtual void beginContact(b2Contact* contact) = 0;
    virtual void endContact(b2Contact* contact) = 0;
    virtual void preSolveContact(b2Contact* contact, const b2Manifold* oldManifold) = 0;
    virtual void postSolveContact(b2Contact* contact, const b2ContactImpulse* impulse) = 0;
};
