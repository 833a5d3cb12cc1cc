/*
 * Receives Box2D's debug callbacks and turns what they describe into coloured triangles. Outlines
 * become thin quads and filled shapes become fans, gathered in vertices_ as positions already
 * scaled to node units. Each callback ends in a flush, which hands the batch to the current
 * renderer and empties it, so no shape waits for the next callback.
 */
#include "Classes/level/PhysicsDebugDrawer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCircleSegments = 16;
constexpr float kFillAlpha = 0.5f;
constexpr float kAxisLength = 0.4f;

uint8_t channel(float value) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5, then 128. The clamp
    // keeps the cast within a byte.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

PhysicsDebugDrawer::PhysicsDebugDrawer(float unitsPerMetre) : unitsPerMetre_(unitsPerMetre) {}

void PhysicsDebugDrawer::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    for (int32 i = 0; i < vertexCount; ++i) {
        addLine(vertices[i], vertices[(i + 1) % vertexCount], color);
    }
    flush();
}

void PhysicsDebugDrawer::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    // The fill goes in before the outline and is not flushed here, so both leave in one batch with
    // the outline on top.
    addFan(std::vector<b2Vec2>(vertices, vertices + vertexCount), b2Color(color.r, color.g, color.b, color.a * kFillAlpha));
    DrawPolygon(vertices, vertexCount, color);
}

void PhysicsDebugDrawer::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    const std::vector<b2Vec2> points = circlePoints(center, radius);
    DrawPolygon(points.data(), static_cast<int32>(points.size()), color);
}

void PhysicsDebugDrawer::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) {
    const std::vector<b2Vec2> points = circlePoints(center, radius);
    addFan(points, b2Color(color.r, color.g, color.b, color.a * kFillAlpha));
    addLine(center, center + radius * axis, color);
    DrawPolygon(points.data(), static_cast<int32>(points.size()), color);
}

void PhysicsDebugDrawer::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    addLine(p1, p2, color);
    flush();
}

void PhysicsDebugDrawer::DrawTransform(const b2Transform& xf) {
    addLine(xf.p, xf.p + kAxisLength * xf.q.GetXAxis(), b2Color(1, 0, 0));
    addLine(xf.p, xf.p + kAxisLength * xf.q.GetYAxis(), b2Color(0, 1, 0));
    flush();
}

void PhysicsDebugDrawer::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    // The size is in node units, so it is divided here and multiplied back in addVertex: 8 at 40
    // units a metre gives a half of 0.1 m.
    const float half = size / unitsPerMetre_ / 2;
    const b2Vec2 square[4] = {p + b2Vec2(-half, -half), p + b2Vec2(half, -half), p + b2Vec2(half, half), p + b2Vec2(-half, half)};
    addFan(std::vector<b2Vec2>(square, square + 4), color);
    flush();
}

void PhysicsDebugDrawer::addLine(const b2Vec2& from, const b2Vec2& to, const b2Color& color) {
    // A vector at right angles to the line, later cut to half a unit; the quad reaches that far to
    // both sides. Normalize returns 0 for ends that coincide, and such a line adds nothing.
    b2Vec2 side(from.y - to.y, to.x - from.x);
    const float length = side.Normalize();
    if (length == 0) {
        return;
    }
    side *= 0.5f / unitsPerMetre_;
    const b2Vec2 corners[6] = {from - side, to - side, to + side, to + side, from + side, from - side};
    for (const b2Vec2& corner : corners) {
        addVertex(corner, color);
    }
}

void PhysicsDebugDrawer::addFan(const std::vector<b2Vec2>& points, const b2Color& color) {
    // A fan fills convex outlines only. n points give n - 2 triangles, so 16 circle points give
    // 14, and fewer than three points give none.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        addVertex(points[0], color);
        addVertex(points[i], color);
        addVertex(points[i + 1], color);
    }
}

void PhysicsDebugDrawer::addVertex(const b2Vec2& p, const b2Color& color) {
    engine::TexturedVertex vertex;
    vertex.x = p.x * unitsPerMetre_;
    vertex.y = p.y * unitsPerMetre_;
    vertex.color = engine::Color4B(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    vertices_.push_back(vertex);
}

void PhysicsDebugDrawer::flush() {
    if (renderer_ && !vertices_.empty()) {
        renderer_->drawTriangles(nullptr, vertices_.data(), vertices_.size(), false, engine::BlendFunc::alphaBlended());
    }
    // Cleared even without a renderer, so shapes drawn then do not pile up or appear later.
    vertices_.clear();
}

std::vector<b2Vec2> PhysicsDebugDrawer::circlePoints(const b2Vec2& center, float radius) {
    std::vector<b2Vec2> points;
    points.reserve(kCircleSegments);
    for (int i = 0; i < kCircleSegments; ++i) {
        const float angle = 2 * b2_pi * i / kCircleSegments;
        points.push_back(center + radius * b2Vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}
