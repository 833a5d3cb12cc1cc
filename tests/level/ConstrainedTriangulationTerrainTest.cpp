// Ground outlines as the tracks make them: a long sampled surface closed by
// two corners far below, in either winding.
#include "Classes/level/ConstrainedTriangulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Point;

double shoelaceArea(const std::vector<Point>& outline) {
    double twiceArea = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Point& p = outline[i];
        const Point& q = outline[(i + 1) % outline.size()];
        twiceArea += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::fabs(twiceArea) / 2;
}

double trianglesArea(const std::vector<Point>& corners) {
    double area = 0;
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const Point& a = corners[i];
        const Point& b = corners[i + 1];
        const Point& c = corners[i + 2];
        area += std::fabs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                          (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y)) / 2;
    }
    return area;
}

// A wavy surface of `samples` points from x = 0 to x = 600 m, above two
// corners 50 m below the lowest point.
std::vector<Point> groundOutline(int samples, float wave) {
    std::vector<Point> outline;
    for (int i = 0; i < samples; ++i) {
        const float x = 600.0f * static_cast<float>(i) / static_cast<float>(samples - 1);
        outline.push_back({x, wave * std::sin(x / 7.0f) + 0.5f * wave * std::sin(x / 1.3f)});
    }
    outline.push_back({600, -50});
    outline.push_back({0, -50});
    return outline;
}

}  // namespace

TEST(ConstrainedTriangulationTerrainTest, LongGroundFillsExactlyItsOutline) {
    struct Case {
        const char* name;
        int samples;
        float wave;
        bool reversed;
    };
    const Case cases[] = {
        {"flat", 400, 0, false},
        {"gentle hills", 1500, 4, false},
        {"steep hills, other winding", 1500, 20, true},
    };
    for (const Case& c : cases) {
        std::vector<Point> outline = groundOutline(c.samples, c.wave);
        if (c.reversed) {
            std::reverse(outline.begin(), outline.end());
        }
        std::vector<Point> corners;
        ASSERT_TRUE(ConstrainedTriangulation::triangulate(outline, corners)) << c.name;
        // Any triangulation of a simple polygon of n corners has n - 2 triangles.
        EXPECT_EQ(corners.size(), 3 * (outline.size() - 2)) << c.name;
        const double area = shoelaceArea(outline);
        EXPECT_NEAR(trianglesArea(corners), area, area * 1e-5) << c.name;
        for (const Point& corner : corners) {
            ASSERT_GE(corner.y, -50.0f) << c.name;
            ASSERT_LE(corner.y, 1.5f * c.wave + 1e-3f) << c.name;
        }
    }
}
