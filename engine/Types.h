/*
 * Defines small value types for geometry, colours and sensor readings, which own nothing and can
 * be copied freely. A Rect is a Point with a Size, and AffineTransform maps all three. Colours
 * widen from three bytes to four, and from bytes to floats. The equality operators compare member
 * by member with no tolerance.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Serves both as a position and as a vector.
struct Point {
    float x = 0;
    float y = 0;

    Point() = default;
    Point(float px, float py) : x(px), y(py) {}

    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator-() const { return {-x, -y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
    // The divisor must not be zero; normalized checks for that before it divides.
    Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(const Point& o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(const Point& o) { x -= o.x; y -= o.y; return *this; }
    // Exact, so results that differ only by rounding are unequal; fuzzyEquals allows a tolerance.
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths, as long as the limit is squared too: (3,
    // 4) gives 25, to be held against 5 * 5.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Point& o) const { return (*this - o).length(); }
    // Zero for perpendicular vectors and negative when they point more than a quarter turn apart.
    float dot(const Point& o) const { return x * o.x + y * o.y; }
    Point normalized() const;
    bool fuzzyEquals(const Point& o, float variance) const;
};

struct Size {
    float width = 0;
    float height = 0;

    Size() = default;
    Size(float w, float h) : width(w), height(h) {}

    Size operator*(float s) const { return {width * s, height * s}; }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Point origin;
    // Meant to be non-negative. With a width of -5 getMaxX lies left of getMinX, and containsPoint
    // is then false for every point.
    Size size;

    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside.
    bool containsPoint(const Point& p) const;
    // Rectangles that only share an edge or a corner intersect as well.
    bool intersectsRect(const Rect& other) const;
    Rect unionWithRect(const Rect& other) const;
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    // (a, b) is where the unit x vector lands and (c, d) where the unit y vector does. The
    // defaults leave points where they are.
    float a = 1, b = 0, c = 0, d = 1;
    // Added after the linear part, so scaling and rotation in the same transform do not affect it.
    float tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform make(float a, float b, float c, float d, float tx, float ty)
    {
        AffineTransform t;
        t.a = a;
        t.b = b;
        t.c = c;
        t.d = d;
        t.tx = tx;
        t.ty = ty;
        return t;
    }
    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);
    // Counter-clockwise by radians (y up).
    static AffineTransform rotation(float radians);

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, since a size has no position. Sides may come out negative.
    Size applyToSize(const Size& s) const;
    // Bounding box of the transformed rectangle.
    Rect applyToRect(const Rect& r) const;
    // This transform first, then other.
    AffineTransform concat(const AffineTransform& o) const
    {
        // Order matters: scaling by 2 and then moving by 10 takes x = 1 to 12, while moving first
        // takes it to 22.
        return make(a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                    tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty);
    }
    // Undoes this transform up to rounding, or gives identity when the determinant is zero.
    AffineTransform inverted() const;
    // Exact as well, so a transform multiplied by its inverse may fail this test through rounding.
    bool isIdentity() const;
    bool operator==(const AffineTransform& o) const;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;

    Color3B() = default;
    Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }

    static Color3B white() { return {255, 255, 255}; }
    static Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    // An alpha of 255 is opaque, so the default is solid white.
    uint8_t r = 255, g = 255, b = 255, a = 255;

    Color4B() = default;
    Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : r(red), g(green), b(blue), a(alpha) {}
    // Keeps the colour and adds the alpha, as when a fade starts from a clear layer with alpha 0.
    Color4B(const Color3B& c, uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }
};

struct Color4F {
    // Here 1 is the full strength that 255 is in the byte colours.
    float r = 1, g = 1, b = 1, a = 1;

    Color4F() = default;
    Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    // Maps 0-255 to 0-1, so 128 becomes about 0.502. Being explicit, it keeps a byte colour from
    // turning into floats unnoticed.
    explicit Color4F(const Color4B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    // There is no alpha to take over, so the result is opaque.
    explicit Color4F(const Color3B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(1) {}
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// One accelerometer reading in g along the device axes; timestamp in seconds.
struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

// The factor is pi / 180, so 180 degrees give about 3.14159.
inline float degreesToRadians(float degrees) { return degrees * 0.01745329252f; }
// The factor is 180 / pi. A round trip through both functions can differ in the last digits.
inline float radiansToDegrees(float radians) { return radians * 57.29577951f; }

}  // namespace engine
