/*
 * Does the longer calculations of the 2D value types: normalising, rectangle tests and affine
 * transforms. The methods leave their object unchanged and return a new value. Transforms are
 * built through make, and applyToRect sends its corners through apply.
 */
#include "engine/Types.h"

#include <algorithm>

namespace engine {

// A zero vector has no direction, so it gives (1, 0) instead of dividing by zero.
Point Point::normalized() const
{
    float len = length();
    if (len == 0) {
        return {1, 0};
    }
    return {x / len, y / len};
}

// Each axis is tested by itself, so a variance of 1 accepts an offset of (1, 1) although that is
// about 1.41 away.
bool Point::fuzzyEquals(const Point& o, float variance) const
{
    return std::fabs(x - o.x) <= variance && std::fabs(y - o.y) <= variance;
}

bool Rect::containsPoint(const Point& p) const
{
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

// Looks for a gap on either axis. Touching counts: a rectangle ending at x = 10 meets one starting
// there.
bool Rect::intersectsRect(const Rect& other) const
{
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
             other.getMaxY() < getMinY());
}

// An empty rectangle still counts with its origin, so a union with a default Rect stretches to (0,
// 0).
Rect Rect::unionWithRect(const Rect& other) const
{
    float minX = std::min(getMinX(), other.getMinX());
    float minY = std::min(getMinY(), other.getMinY());
    float maxX = std::max(getMaxX(), other.getMaxX());
    float maxY = std::max(getMaxY(), other.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::translation(float x, float y)
{
    return make(1, 0, 0, 1, x, y);
}

AffineTransform AffineTransform::scaling(float sx, float sy)
{
    return make(sx, 0, 0, sy, 0, 0);
}

AffineTransform AffineTransform::rotation(float radians)
{
    float s = std::sin(radians);
    float c = std::cos(radians);
    return make(c, s, -s, c, 0, 0);
}

// Rotation can make a side negative: a quarter turn takes 2 x 1 to -1 x 2.
Size AffineTransform::applyToSize(const Size& s) const
{
    return {a * s.width + c * s.height, b * s.width + d * s.height};
}

Rect AffineTransform::applyToRect(const Rect& r) const
{
    // All four corners are needed, because after a rotation any of them may be the outermost.
    Point corners[4] = {
        apply({r.getMinX(), r.getMinY()}),
        apply({r.getMaxX(), r.getMinY()}),
        apply({r.getMinX(), r.getMaxY()}),
        apply({r.getMaxX(), r.getMaxY()}),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const
{
    float det = a * d - b * c;
    // A transform that flattens the plane cannot be undone; identity stands in for its inverse.
    if (det == 0) {
        return identity();
    }
    float inv = 1.0f / det;
    // For a scale of 2 with tx = 6, det is 4 and the result has a = 0.5 and tx = -3, so x = 8 goes
    // back to 1.
    return make(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv);
}

bool AffineTransform::isIdentity() const
{
    return *this == identity();
}

bool AffineTransform::operator==(const AffineTransform& o) const
{
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
}

}  // namespace engine
