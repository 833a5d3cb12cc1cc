#pragma once

#include "Classes/level/PhysicsDebugDrawer.h"
#include "engine/Node.h"

#include <memory>

class b2World;

// Draws a physics world's shapes and joints for debugging (nothing in the
// race creates it). The world must outlive the node.
class Box2dDebugDrawNode : public engine::Node {
public:
    static Box2dDebugDrawNode* nodeWithWorld(b2World* world);

    bool initWithWorld(b2World* world);
    void draw(engine::Renderer& renderer) override;

private:
    b2World* world_ = nullptr;
    std::unique_ptr<PhysicsDebugDrawer> drawer_;
};
