/*
 * Draws a small Box2D world through the debug node into a recording renderer and checks the outer
 * bounds of all vertices, which proves the scale from metres to node units.
 */
#include "Classes/level/Box2dDebugDrawNode.h"
#include "engine/AutoreleasePool.h"
#include "engine/Renderer.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Keeps every triangle vertex drawn.
class TriangleRecorder : public engine::Renderer {
public:
    void drawTriangles(engine::Texture2D* texture, const engine::TexturedVertex* v, size_t count, bool strip,
                       const engine::BlendFunc&) override {
        // Shapes must come as untextured, separate triangles, so the vertex count has to be a
        // multiple of three.
        EXPECT_EQ(texture, nullptr);
        EXPECT_FALSE(strip);
        EXPECT_EQ(count % 3, 0u);
        vertices.insert(vertices.end(), v, v + count);
    }
    std::vector<engine::TexturedVertex> vertices;
};

}  // namespace

TEST(Box2dDebugDrawNodeTest, DrawsShapesInNodeUnits) {
    b2World world(b2Vec2(0, -10));
    b2BodyDef boxDef;
    boxDef.position.Set(2, 2);
    b2PolygonShape box;
    // SetAsBox takes half sizes: the box covers 1 to 3 metres on both axes.
    box.SetAsBox(1, 1);
    world.CreateBody(&boxDef)->CreateFixture(&box, 0);
    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    ballDef.position.Set(10, 5);
    b2CircleShape ball;
    ball.m_radius = 1;
    // The world is never stepped, so gravity does not move the ball.
    world.CreateBody(&ballDef)->CreateFixture(&ball, 1);

    Box2dDebugDrawNode* node = Box2dDebugDrawNode::nodeWithWorld(&world);
    ASSERT_NE(node, nullptr);
    TriangleRecorder renderer;
    node->draw(renderer);
    ASSERT_FALSE(renderer.vertices.empty());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const engine::TexturedVertex& v : renderer.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // 40 units a metre: the box spans 40-120, the ball 360-440 by 160-240.
    EXPECT_NEAR(minX, 40, 1);
    // The ball sets both upper bounds: (10 + 1) * 40 = 440 and (5 + 1) * 40 = 240.
    EXPECT_NEAR(maxX, 440, 1);
    EXPECT_NEAR(minY, 40, 1);
    EXPECT_NEAR(maxY, 240, 1);

    EXPECT_EQ(Box2dDebugDrawNode::nodeWithWorld(nullptr), nullptr);
    // Empties the pool while the world the node was made for still exists.
    engine::AutoreleasePool::shared()->drain();
}
