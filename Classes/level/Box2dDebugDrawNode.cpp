/*
 * Turns a physics world into an on-screen debug picture: the node is built around a world, owns
 * the drawer that makes the triangles, and runs Box2D's debug pass through it on every draw.
 */
#include "Classes/level/Box2dDebugDrawNode.h"

#include "Classes/app/GameApplication.h"
#include "engine/Director.h"

#include <box2d/b2_world.h>

Box2dDebugDrawNode* Box2dDebugDrawNode::nodeWithWorld(b2World* world) {
    auto* node = new Box2dDebugDrawNode();
    return engine::autoreleased(node, node->initWithWorld(world));
}

bool Box2dDebugDrawNode::initWithWorld(b2World* world) {
    if (!world || !init()) {
        return false;
    }
    const GameApplication* application = GameApplication::sharedApplication();
    const float tabletScale = application && application->getTabletScale() > 0 ? application->getTabletScale() : 1.0f;
    world_ = world;
    // 40 node units to the metre, grown by both scales: a tablet scale of 2 and a content scale
    // factor of 2 give 160.
    drawer_ = std::make_unique<PhysicsDebugDrawer>(40 * tabletScale * engine::Director::shared()->getContentScaleFactor());
    drawer_->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
    return true;
}

void Box2dDebugDrawNode::draw(engine::Renderer& renderer) {
    // The drawer is attached only while drawing, so the world never keeps a
    // pointer to it.
    drawer_->setRenderer(&renderer);
    world_->SetDebugDraw(drawer_.get());
    world_->DebugDraw();
    world_->SetDebugDraw(nullptr);
    drawer_->setRenderer(nullptr);
}
