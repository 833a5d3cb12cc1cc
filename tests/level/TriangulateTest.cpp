/*
 * Tests Triangulate, which splits a simple polygon into triangles by cutting off ears. Signed area
 * and the point-in-triangle test are checked first, then Process, which puts three corners per
 * triangle into its result or returns false and leaves it empty.
 */
#include "Classes/level/Triangulate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Point;

// Sums unsigned areas, so a triangle outside the contour raises the total.
double areaOfTriangles(const std::vector<Point>& corners) {
    double area = 0;
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const Point& a = corners[i];
        const Point& b = corners[i + 1];
        const Point& c = corners[i + 2];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

}  // namespace

// Counter-clockwise is positive with y up: 4 * 3 / 2 = 6. Swapping two corners turns the sign.
TEST(TriangulateTest, AreaIsSignedByWinding) {
    EXPECT_FLOAT_EQ(Triangulate::Area({{0, 0}, {4, 0}, {4, 3}}), 6);
    EXPECT_FLOAT_EQ(Triangulate::Area({{0, 0}, {4, 3}, {4, 0}}), -6);
    EXPECT_FLOAT_EQ(Triangulate::Area({}), 0);
}

TEST(TriangulateTest, InsideTriangleIncludesTheBoundary) {
    const Point a{0, 0}, b{4, 0}, c{0, 4};
    struct Case {
        Point p;
        bool inside;
    };
    // (2, 2) lies on the slanted side, where x + y = 4, and counts as inside; (3, 3) is beyond it.
    // Swapping b and c in the second check shows that the winding doesn't matter.
    const Case cases[] = {{{1, 1}, true}, {{2, 0}, true}, {{0, 0}, true}, {{2, 2}, true}, {{3, 3}, false}, {{-1, 1}, false}};
    for (const Case& k : cases) {
        EXPECT_EQ(Triangulate::InsideTriangle(a, b, c, k.p), k.inside) << k.p.x << ", " << k.p.y;
        EXPECT_EQ(Triangulate::InsideTriangle(a, c, b, k.p), k.inside) << "clockwise " << k.p.x << ", " << k.p.y;
    }
}

TEST(TriangulateTest, ClipsEarsOfSimplePolygons) {
    struct Case {
        const char* name;
        std::vector<Point> contour;
        size_t triangles;
        double area;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 2, 16},
        {"clockwise square", {{0, 0}, {0, 4}, {4, 4}, {4, 0}}, 2, 16},
        {"L shape", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}, 4, 7},
        {"valley", {{0, 0}, {6, 0}, {6, 4}, {3, 1}, {0, 4}}, 3, 15},
    };
    for (const Case& c : cases) {
        std::vector<Point> result;
        ASSERT_TRUE(Triangulate::Process(c.contour, result)) << c.name;
        // Cutting n - 2 ears gives 3 * (n - 2) corners, so 12 for the L shape. The area check
        // catches ears cut across a notch, which the count would miss.
        EXPECT_EQ(result.size(), 3 * c.triangles) << c.name;
        EXPECT_NEAR(areaOfTriangles(result), c.area, 1e-4) << c.name;
    }
}

TEST(TriangulateTest, GivesUpOnDegenerateContours) {
    // The four points on one line have no ear with area, so Process must give up instead of
    // searching on.
    const std::vector<std::vector<Point>> contours{{}, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
    for (const std::vector<Point>& contour : contours) {
        std::vector<Point> result;
        EXPECT_FALSE(Triangulate::Process(contour, result)) << contour.size() << " points";
        EXPECT_TRUE(result.empty());
    }
}
