#pragma once

#include "engine/Renderer.h"
#include "engine/TexturedVertex.h"

#include <box2d/b2_draw.h>

#include <vector>

// Draws the physics engine's debug shapes through the renderer in vertex
// colours, metres scaled to node units.
class PhysicsDebugDrawer : public b2Draw {
public:
    explicit PhysicsDebugDrawer(float unitsPerMetre);

    // The renderer to draw into while the world is drawn (null: draw nothing).
    void setRenderer(engine::Renderer* renderer) { renderer_ = renderer; }

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    // A line one unit wide as two triangles.
    void addLine(const b2Vec2& from, const b2Vec2& to, const b2Color& color);
    void addFan(const std::vector<b2Vec2>& points, const b2Color& color);
    void addVertex(const b2Vec2& p, const b2Color& color);
    void flush();
    static std::vector<b2Vec2> circlePoints(const b2Vec2& center, float radius);

    engine::Renderer* renderer_ = nullptr;
    float unitsPerMetre_;
    std::vector<engine::TexturedVertex> vertices_;
};
