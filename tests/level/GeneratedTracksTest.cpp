/*
 * Loads the .svg files of the asset folder through the SVG reader into a Box2D world and measures
 * what comes out. One test turns the edges of the terrain bodies back into outlines, has the
 * terrain geometry built from them, and compares areas, vertex counts and strip corners. The other
 * compares file size, counts and extents with the reader's limits. The collector holds plain body
 * pointers into the world of the current track, so they must be used before that world goes out of
 * scope.
 */
#include "Classes/level/SVGParser.h"
#include "Classes/level/SVGParserDelegate.h"
#include "Classes/level/TerrainGeometry.h"
#include "engine/Log.h"

#include <box2d/b2_body.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Keeps the terrain bodies of a drawing.
class TerrainCollector : public SVGParserDelegate {
public:
    void physicsCallbackWithBody(b2Body* body, const std::string& gameData) override {
        // A substring match, so "object=texturedpath_grass" counts as terrain as well as the bare
        // name.
        if (gameData.find("texturedpath") != std::string::npos) {
            terrain.push_back(body);
        }
    }
    std::vector<b2Body*> terrain;
};

std::vector<std::string> generatedTracks() {
    std::vector<std::string> tracks;
    // With an error code passed in, a folder that cannot be opened gives an empty range instead of
    // an exception, and the caller sees an empty list.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(VORN_ASSET_DIR, error)) {
        if (entry.path().extension() == ".svg") {
            tracks.push_back(entry.path().string());
        }
    }
    // The order of a directory listing is unspecified; sorting makes runs repeatable.
    std::sort(tracks.begin(), tracks.end());
    return tracks;
}

std::vector<engine::Point> outlineOf(b2Body* body) {
    std::vector<TerrainGeometry::Segment> edges;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        // The cast is unchecked: a body passed here must carry edge shapes and nothing else.
        const auto* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
        const b2Vec2 from = body->GetWorldPoint(edge->m_vertex1);
        const b2Vec2 to = body->GetWorldPoint(edge->m_vertex2);
        edges.emplace_back(engine::Point{from.x, from.y}, engine::Point{to.x, to.y});
    }
    // Box2D puts a new fixture at the head of the list, so the walk above meets the last edge
    // first. Reversing restores drawing order before the edges are joined.
    std::reverse(edges.begin(), edges.end());
    return TerrainGeometry::thinOutline(TerrainGeometry::outlineFromEdges(edges));
}

// Shoelace formula: the unit square sums to 2 and yields 1. Taking the absolute value after the
// sum makes the winding irrelevant.
double outlineArea(const std::vector<engine::Point>& outline) {
    double twiceArea = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const engine::Point& p = outline[i];
        const engine::Point& q = outline[(i + 1) % outline.size()];
        twiceArea += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::fabs(twiceArea) / 2;
}

// The absolute value is taken per triangle, so overlapping triangles add up and show as too much
// area instead of cancelling out.
double fillArea(const std::vector<engine::Point>& corners) {
    double area = 0;
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const engine::Point& a = corners[i];
        const engine::Point& b = corners[i + 1];
        const engine::Point& c = corners[i + 2];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// Even-odd test against the closed outline.
bool inside(const engine::Point& p, const std::vector<engine::Point>& outline) {
    bool in = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const engine::Point& a = outline[i];
        const engine::Point& b = outline[j];
        // The first condition is false for a horizontal edge, which keeps the division by b.y -
        // a.y away from zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

}  // namespace

// Every generated track loads through the reader, and the ground of each
// fills exactly its outline and carries its strip inside.
TEST(GeneratedTracksTest, EveryTrackLoadsWithItsGround) {
    engine::setLogToStderr(false);
    const std::vector<std::string> tracks = generatedTracks();
    // Without this check an empty list would skip the loop and the test would pass without reading
    // a track.
    ASSERT_FALSE(tracks.empty()) << "no tracks in " VORN_ASSET_DIR;
    for (const std::string& track : tracks) {
        b2World world(b2Vec2(0, -10));
        TerrainCollector collector;
        SVGParser* parser = SVGParser::parserWithSVGFilename(track, &world, SVGParserSettings(), &collector);
        const bool parsed = parser->didParse();
        parser->release();
        ASSERT_TRUE(parsed) << track;
        ASSERT_FALSE(collector.terrain.empty()) << track;
        for (b2Body* body : collector.terrain) {
            const std::vector<engine::Point> outline = outlineOf(body);
            TerrainGeometry geometry;
            ASSERT_TRUE(geometry.build(outline, 1, 256)) << track;
            // The outline is in metres and the fill is 40 times larger in each direction, so areas
            // differ by 40 * 40 = 1600: 2 square metres become 3200.
            EXPECT_NEAR(fillArea(geometry.getFillPositions()), outlineArea(outline) * 1600, outlineArea(outline) * 1600 * 1e-4)
                << track;
            // A closed outline has as many edges as points, and each edge gets a quad of two
            // triangles, six vertices.
            EXPECT_EQ(geometry.getStripPositions().size(), 6 * outline.size()) << track;
            // The far corners of every strip quad (the third to fifth vertex
            // of its two triangles) lie inside the ground.
            const std::vector<engine::Point>& strip = geometry.getStripPositions();
            int outside = 0;
            for (size_t quad = 0; quad + 5 < strip.size(); quad += 6) {
                for (size_t corner = quad + 2; corner <= quad + 4; ++corner) {
                    outside += inside(strip[corner], geometry.getOutlinePixels()) ? 0 : 1;
                }
            }
            EXPECT_EQ(outside, 0) << track;
        }
    }
    engine::setLogToStderr(true);
}

// The content budgets of the reader stand far above every track we ship, so
// a track can grow a lot before it meets one.
TEST(GeneratedTracksTest, EveryTrackStaysFarWithinTheContentBudgets) {
    engine::setLogToStderr(false);
    // Measured values are multiplied by this, so a track passes while it stays below a quarter of
    // a limit.
    constexpr size_t kHeadroom = 4;
    for (const std::string& track : generatedTracks()) {
        EXPECT_LT(std::filesystem::file_size(track) * kHeadroom, SVGParser::kMaxFileBytes) << track;
        b2World world(b2Vec2(0, -10));
        SVGParser* parser = SVGParser::parserWithSVGFilename(track, &world, SVGParserSettings(), nullptr);
        EXPECT_TRUE(parser->didParse()) << track;
        // Has to be read before release(), after which the parser may be gone.
        EXPECT_LT(parser->getOverlappingPairs() * kHeadroom, SVGParser::kMaxOverlappingPairs) << track;
        parser->release();
        size_t fixtures = 0, longestOutline = 0;
        float farthest = 0;
        for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
            size_t edges = 0;
            for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
                ++fixtures;
                // Other shapes count towards the fixture total but not towards the outline length.
                edges += fixture->GetType() == b2Shape::e_edge ? 1 : 0;
                const b2AABB box = fixture->GetAABB(0);
                // The box is in world coordinates, so the body's position and angle are included.
                // A box from (-3, 1) to (2, 2) gives 3.
                farthest = std::max({farthest, std::fabs(box.lowerBound.x), std::fabs(box.lowerBound.y),
                                     std::fabs(box.upperBound.x), std::fabs(box.upperBound.y)});
            }
            longestOutline = std::max(longestOutline, edges);
        }
        EXPECT_LT(static_cast<size_t>(world.GetBodyCount()) * kHeadroom, SVGParser::kMaxBodies) << track;
        EXPECT_LT(fixtures * kHeadroom, SVGParser::kMaxFixtures) << track;
        EXPECT_LT(longestOutline * kHeadroom, SVGParser::kMaxOutlineVertices) << track;
        EXPECT_LT(farthest * kHeadroom, SVGParser::kMaxCoordinate) << track;
    }
    engine::setLogToStderr(true);
}
