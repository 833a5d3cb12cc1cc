/*
 * Checks the geometry of a terrain piece, from outline to textured triangles.
 * ConstrainedTriangulation is tested for covered area and refused input, then the steps of
 * TerrainGeometry one by one: edges to outline, thinning, texture coordinates and the strip along
 * the border. The last tests run build, which takes an outline in metres and gives fill and strip
 * in pixels. Expected values come from small shapes whose areas and corners can be worked out by
 * hand.
 */
#include "Classes/level/ConstrainedTriangulation.h"
#include "Classes/level/TerrainGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Point;
using Quad = TerrainGeometry::StripQuad;

// Half the cross product of two sides. The absolute value makes the result independent of the
// winding.
double triangleArea(const Point& a, const Point& b, const Point& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

// Takes three corners per triangle. Areas add up unsigned, so triangles that overlap or reach
// outside the outline make the sum too large instead of cancelling out.
double totalArea(const std::vector<Point>& corners) {
    double area = 0;
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        area += triangleArea(corners[i], corners[i + 1], corners[i + 2]);
    }
    return area;
}

// Whether p lies inside the axis-aligned box [minX, maxX] x [minY, maxY].
bool inBox(const Point& p, float minX, float maxX, float minY, float maxY) {
    // Must stay above 0.01, the distance by which the near strip corners are moved down.
    const float slack = 0.02f;
    return p.x >= minX - slack && p.x <= maxX + slack && p.y >= minY - slack && p.y <= maxY + slack;
}

void expectPoint(const Point& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-3) << "x of (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, y, 1e-3) << "y of (" << actual.x << ", " << actual.y << ")";
}

// A 10 x 6 m block, counter-clockwise with y up.
const std::vector<Point> kBlock{{0, 0}, {10, 0}, {10, 6}, {0, 6}};

}  // namespace

// A simple outline of n corners splits into n - 2 triangles, so the L shape with 6 gives 4. The
// concave shapes show that notches stay open: the valley is a 6 x 4 box of 24 less a notch of 6 x
// 3 / 2 = 9, which leaves 15.
TEST(ConstrainedTriangulationTest, FillsConvexAndConcaveOutlinesWithTheirArea) {
    struct Case {
        const char* name;
        std::vector<Point> outline;
        double area;
        size_t triangles;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 16, 2},
        {"clockwise square", {{0, 0}, {0, 4}, {4, 4}, {4, 0}}, 16, 2},
        {"L shape", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}, 7, 4},
        {"valley", {{0, 0}, {6, 0}, {6, 4}, {3, 1}, {0, 4}}, 15, 3},
    };
    for (const Case& c : cases) {
        std::vector<Point> corners;
        ASSERT_TRUE(ConstrainedTriangulation::triangulate(c.outline, corners)) << c.name;
        EXPECT_EQ(corners.size(), 3 * c.triangles) << c.name;
        EXPECT_NEAR(totalArea(corners), c.area, 1e-4) << c.name;
    }
}

// Covers too few points, points on one line, coinciding points and coordinates that are not
// finite. On refusal the output list must stay empty.
TEST(ConstrainedTriangulationTest, RefusesOutlinesWithoutArea) {
    const std::vector<std::vector<Point>> outlines{
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 1}, {2, 2}},
        {{0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {1, 0}, {NAN, 1}},
        {{0, 0}, {INFINITY, 0}, {1, 1}},
    };
    for (const std::vector<Point>& outline : outlines) {
        std::vector<Point> corners;
        EXPECT_FALSE(ConstrainedTriangulation::triangulate(outline, corners)) << outline.size() << " points";
        EXPECT_TRUE(corners.empty());
    }
}

TEST(ConstrainedTriangulationTest, SelfCrossingOutlineFillsBothLobes) {
    // A bow tie: the two triangles meet at (2, 2).
    const std::vector<Point> bowTie{{0, 0}, {4, 4}, {4, 0}, {0, 4}};
    std::vector<Point> corners;
    ASSERT_TRUE(ConstrainedTriangulation::triangulate(bowTie, corners));
    // Each lobe has base 4 and height 2, so area 4. They wind in opposite directions and the
    // signed area of the outline is 0, so an area check on the outline must not reject it.
    EXPECT_NEAR(totalArea(corners), 8, 1e-3);
}

TEST(TerrainOutlineTest, EdgesGiveTheCornersOfTheShape) {
    using Segment = TerrainGeometry::Segment;
    struct Case {
        const char* name;
        std::vector<Segment> edges;
        std::vector<Point> outline;
    };
    const Point a{0, 0}, b{4, 0}, c{4, 3};
    const Case cases[] = {
        // Returns to its first point, then a zero-length closing edge.
        {"closed by a line", {{a, b}, {b, c}, {c, a}, {a, a}}, {b, c, a}},
        // A closing edge of real length would list c twice.
        {"closed by its closing edge", {{a, b}, {b, c}, {c, a}}, {b, c, a}},
        // An open path lists b twice and never a.
        {"open", {{a, b}, {b, c}}, {b, c}},
        {"none", {}, {}},
    };
    for (const Case& cs : cases) {
        // Both steps are tested together because outlineFromEdges may repeat a corner, which
        // thinOutline then drops. The outline begins at the end of the first edge, so a comes last
        // in a closed path.
        const std::vector<Point> outline = TerrainGeometry::thinOutline(TerrainGeometry::outlineFromEdges(cs.edges));
        EXPECT_EQ(outline, cs.outline) << cs.name;
    }
}

// Distance counts from the last kept point, not from the sample before: (0.3, 0.1) is 0.1 away
// from the dropped (0.2, 0.1) and still stays. The end of the list is also compared with its
// start, since the outline is closed.
TEST(TerrainOutlineTest, ThinningDropsPointsCloseInBothAxes) {
    const std::vector<Point> sampled{
        {0, 0}, {0, 0},        // a curve's first sample repeats the point before it
        {0.2f, 0.1f},          // close in both axes: dropped
        {0.3f, 0.1f},          // 0.3 from (0, 0) in x: kept
        {0.35f, 1.0f},         // close in x only: kept
        {0.4f, 1.2f},          // close to the last kept point: dropped
        {5, 1}, {5, 0},
        {0.1f, -0.1f},         // repeats the first point at the end: dropped
    };
    const std::vector<Point> expected{{0, 0}, {0.3f, 0.1f}, {0.35f, 1.0f}, {5, 1}, {5, 0}};
    EXPECT_EQ(TerrainGeometry::thinOutline(sampled), expected);
}

// One whole number per axis is taken from the three corners of a triangle, so their differences
// stay and a repeating texture looks the same. The number is the smallest coordinate cut towards
// zero: -1.5 gives -1 and so -0.5, not 0.5, while 7.9 gives 7 and so 0.9.
TEST(TerrainTextureTest, TriangleShiftKeepsCoordinatesSmall) {
    // u of 2.15, 2.54 and 3.1 become 0.15, 0.54 and 1.1; v shifts on its own.
    std::vector<Point> uv{{2.15f, -1.5f}, {2.54f, -0.2f}, {3.1f, 0.7f}, {0.5f, 7.9f}, {1.5f, 8.1f}, {0.2f, 9}};
    TerrainGeometry::shiftTriangles(uv, true);
    const std::vector<Point> expected{{0.15f, -0.5f}, {0.54f, 0.8f}, {1.1f, 1.7f}, {0.5f, 0.9f}, {1.5f, 1.1f}, {0.2f, 2}};
    ASSERT_EQ(uv.size(), expected.size());
    for (size_t i = 0; i < uv.size(); ++i) {
        expectPoint(uv[i], expected[i].x, expected[i].y);
    }
}

// Pixels are divided by the width, then the triangle is shifted: x 512 and 768 give u 2 and 3,
// which become 0 and 1. The v values 0.5 and 1.5 have a smallest whole part of 0 and stay.
TEST(TerrainTextureTest, FillCoordinatesUseTheTextureWidthForBothAxes) {
    const std::vector<Point> positions{{512, 128}, {768, 128}, {768, 384}};
    const std::vector<Point> uv = TerrainGeometry::fillTextureCoordinates(positions, 256);
    ASSERT_EQ(uv.size(), 3u);
    expectPoint(uv[0], 0, 0.5f);
    expectPoint(uv[1], 1, 0.5f);
    expectPoint(uv[2], 1, 1.5f);

    // A width of 0 must not be divided by; the result keeps one zero point per position.
    const std::vector<Point> withoutTexture = TerrainGeometry::fillTextureCoordinates(positions, 0);
    EXPECT_EQ(withoutTexture, std::vector<Point>(3));
}

TEST(TerrainStripTest, BlockStripIsMitredAndLiesInside) {
    // A 400 x 240 pixel block, strip 80 pixels deep.
    std::vector<Point> block;
    for (const Point& p : kBlock) {
        block.push_back(p * 40);
    }
    // The strip has to lie inside for both windings, so its side must follow from the direction of
    // the outline.
    for (bool clockwise : {false, true}) {
        std::vector<Point> outline = block;
        if (clockwise) {
            std::reverse(outline.begin(), outline.end());
        }
        const std::vector<Quad> quads = TerrainGeometry::stripQuads(outline, 80, 1);
        ASSERT_EQ(quads.size(), 4u) << "clockwise " << clockwise;
        for (const Quad& q : quads) {
            // Far corners are the mitre points 80 pixels inside both sides.
            for (const Point& far : {q.farA, q.farB}) {
                EXPECT_TRUE(inBox(far, 80, 320, 80, 160)) << far.x << ", " << far.y;
            }
            // Near corners sit 0.01 pixels below the outline, whose own y values are whole numbers
            // here. Texture v runs from 0.01 to 0.99, which keeps sampling off the border between
            // two repeats.
            EXPECT_NEAR(q.nearA.y, std::round(q.nearA.y) - 0.01f, 1e-4);
            EXPECT_FLOAT_EQ(q.uvNearA.y, 0.01f);
            EXPECT_FLOAT_EQ(q.uvFarB.y, 0.99f);
        }
    }
}

// Later quads cover earlier ones where they overlap. With this counter-clockwise block the bottom
// side is the one that runs towards larger x, so it moves from first in the outline to last in the
// list.
TEST(TerrainStripTest, SegmentsTowardsLargerXAreDrawnLast) {
    std::vector<Point> outline;
    for (const Point& p : kBlock) {
        outline.push_back(p * 40);
    }
    const std::vector<Quad> quads = TerrainGeometry::stripQuads(outline, 80, 1);
    ASSERT_EQ(quads.size(), 4u);
    // Outline order: bottom (to +x), right side, top (to -x), left side.
    // Groups: right side, top, left side; then the bottom.
    expectPoint(quads[0].nearA, 400, -0.01f);
    expectPoint(quads[1].nearA, 400, 239.99f);
    expectPoint(quads[2].nearA, 0, 239.99f);
    expectPoint(quads[3].nearA, 0, -0.01f);
    EXPECT_GT(quads[3].nearB.x, quads[3].nearA.x);
}

// The mitre point is where the two shifted sides cross. Collinear sides give parallel lines
// without a crossing, and dividing by their zero determinant would give infinite or NaN corners.
// The far corner must then be the outline point moved straight inwards, here (200, 0) to (200,
// 80).
TEST(TerrainStripTest, CollinearCornerUsesTheOffsetPoint) {
    // (200, 0) lies on the bottom side: its two segments are collinear.
    const std::vector<Point> outline{{0, 0}, {200, 0}, {400, 0}, {400, 240}, {0, 240}};
    const std::vector<Quad> quads = TerrainGeometry::stripQuads(outline, 80, 1);
    ASSERT_EQ(quads.size(), 5u);
    for (const Quad& q : quads) {
        for (const Point& corner : {q.nearA, q.nearB, q.farA, q.farB, q.uvNearA, q.uvFarA}) {
            EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y));
        }
    }
    // The right side, top and left side take places 0 to 2; the two halves of the bottom follow in
    // outline order.
    const Quad& firstOfBottom = quads[3];
    expectPoint(firstOfBottom.nearB, 200, -0.01f);
    expectPoint(firstOfBottom.farB, 200, 80);
}

TEST(TerrainStripTest, DropsRepeatedPointsAndQuadsOutOfBounds) {
    // Repeats at the start, in the middle and at the closing point would give segments without
    // length or direction. Seven points reduce to the four corners.
    const std::vector<Point> repeated{{0, 0}, {0, 0}, {400, 0}, {400, 240}, {400, 240}, {0, 240}, {0, 0}};
    EXPECT_EQ(TerrainGeometry::stripQuads(repeated, 80, 1).size(), 4u);

    // A tall block: every corner above 6000 pixels is out of bounds.
    const std::vector<Point> tall{{0, 0}, {400, 0}, {400, 7000}, {0, 7000}};
    const std::vector<Quad> kept = TerrainGeometry::stripQuads(tall, 80, 1);
    // The right side, top and left side touch a corner at y 7000 and are dropped whole, not cut;
    // the bottom remains.
    EXPECT_EQ(kept.size(), 1u);
    // The bound grows with the last argument, so 7000 is inside it here.
    EXPECT_EQ(TerrainGeometry::stripQuads(tall, 80, 2).size(), 4u);

    EXPECT_TRUE(TerrainGeometry::stripQuads({{0, 0}, {1, 0}}, 80, 1).empty());
}

TEST(TerrainStripTest, StripTextureRepeatsEveryFourMetres) {
    TerrainGeometry geometry;
    ASSERT_TRUE(geometry.build(kBlock, 1, 256));
    const std::vector<Point>& positions = geometry.getStripPositions();
    const std::vector<Point>& uv = geometry.getStripTextureCoordinates();
    ASSERT_EQ(positions.size(), 24u);
    ASSERT_EQ(uv.size(), positions.size());
    // The bottom side (drawn last) runs 10 m: u grows by 2.5 along it.
    const size_t bottom = 18;
    EXPECT_NEAR(uv[bottom + 1].x - uv[bottom].x, 2.5f, 1e-4);
    // The smallest u of a triangle is tested, as the shift is made per triangle. It may be
    // negative because the shift cuts towards zero; the other corners may exceed 1.
    for (size_t i = 0; i < uv.size(); i += 3) {
        EXPECT_GE(std::min({uv[i].x, uv[i + 1].x, uv[i + 2].x}), -1.0f);
        EXPECT_LT(std::min({uv[i].x, uv[i + 1].x, uv[i + 2].x}), 1.0f);
    }
}

TEST(TerrainGeometryTest, BuildsFillAndStripOfABlock) {
    struct Case {
        float tabletScale;
        float pixels;
    };
    for (const Case c : {Case{1, 40}, Case{2, 80}}) {
        TerrainGeometry geometry;
        ASSERT_TRUE(geometry.build(kBlock, c.tabletScale, 256));
        EXPECT_EQ(geometry.getFillPositions().size(), 6u);
        EXPECT_EQ(geometry.getFillTextureCoordinates().size(), 6u);
        // The block has 60 square metres. At 40 pixels per metre that is 60 * 1600 = 96000 square
        // pixels, at 80 it is 384000.
        EXPECT_NEAR(totalArea(geometry.getFillPositions()), 60 * c.pixels * c.pixels, 1e-1);
        EXPECT_EQ(geometry.getStripPositions().size(), 24u);
        for (const Point& p : geometry.getStripPositions()) {
            EXPECT_TRUE(inBox(p, 0, 10 * c.pixels, -0.01f, 6 * c.pixels)) << p.x << ", " << p.y;
        }
    }
}

// The third outline has three points, but they lie so close together that thinning leaves one. The
// fourth has three well spaced points on one line, so there is no area to fill.
TEST(TerrainGeometryTest, TooFewPointsBuildNothing) {
    const std::vector<std::vector<Point>> outlines{
        {},
        {{0, 0}, {5, 0}},
        {{0, 0}, {0.1f, 0.1f}, {0.2f, 0}},
        {{0, 0}, {5, 0}, {10, 0}},
    };
    for (const std::vector<Point>& outline : outlines) {
        TerrainGeometry geometry;
        EXPECT_FALSE(geometry.build(outline, 1, 256)) << outline.size() << " points";
        EXPECT_TRUE(geometry.getFillPositions().empty());
        EXPECT_TRUE(geometry.getStripPositions().empty());
    }
}
