/*
 * Feeds each level's drawing to the game's SVGParser and compares the resulting Box2D bodies with
 * the same file read by TrackDrawing. SetUp parses the track into a fresh world, with a
 * RecordingFactory collecting the bodies and a log sink collecting the messages, so the tests only
 * inspect results. The ground test goes furthest: it rebuilds the outline from a body's edges,
 * matches it with the drawn points and then triangulates it.
 */
#include "Classes/app/GameConfiguration.h"
#include "Classes/level/ConstrainedTriangulation.h"
#include "Classes/level/SVGParser.h"
#include "Classes/level/SVGParserDelegate.h"
#include "Classes/level/TerrainGeometry.h"
#include "Classes/race/LevelTable.h"
#include "engine/Log.h"
#include "tests/tracks/TrackDrawing.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

// Keeps what the reader hands to the object factory.
class RecordingFactory : public SVGParserDelegate {
public:
    void physicsCallbackWithBody(b2Body* body, const std::string& gameData) override {
        // Bodies are kept in the order of the calls, which the ground test relies on. The pointers
        // are not owned here.
        made.emplace_back(body, gameData);
    }

    std::vector<b2Body*> bodiesOf(const std::string& prefix) const {
        std::vector<b2Body*> found;
        for (const auto& entry : made) {
            // The game data has to begin with "object=" in exactly this spelling; a body with
            // another key in front is not found.
            if (entry.second.rfind("object=" + prefix, 0) == 0) found.push_back(entry.first);
        }
        return found;
    }

    std::vector<std::pair<b2Body*, std::string>> made;
};

// The ground outline the terrain node builds from a body's edges, in metres.
std::vector<engine::Point> terrainOutline(b2Body* body) {
    std::vector<TerrainGeometry::Segment> edges;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        EXPECT_EQ(fixture->GetType(), b2Shape::e_edge);
        // The cast below is only valid for edge shapes, so anything else is reported and then
        // skipped.
        if (fixture->GetType() != b2Shape::e_edge) continue;
        const b2EdgeShape* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
        b2Vec2 a = body->GetWorldPoint(edge->m_vertex1), b = body->GetWorldPoint(edge->m_vertex2);
        // The fixture list runs from the newest fixture to the oldest.
        edges.insert(edges.begin(), {engine::Point(a.x, a.y), engine::Point(b.x, b.y)});
    }
    return TerrainGeometry::thinOutline(TerrainGeometry::outlineFromEdges(edges));
}

// Sums the cross products of neighbouring corners, with the last corner joined to the first. The
// unit square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, halved to 1. A clockwise outline
// gives a negative area, which is why the caller takes the absolute value.
double area(const std::vector<engine::Point>& outline) {
    double twice = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const engine::Point& a = outline[i];
        const engine::Point& b = outline[(i + 1) % outline.size()];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return twice / 2;
}

double triangleArea(const std::vector<engine::Point>& corners) {
    double total = 0;
    // Three corners in a row make one triangle. Writing i + 2 < size, not i < size - 2, avoids
    // unsigned wrap-around for an empty list.
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const engine::Point &a = corners[i], &b = corners[i + 1], &c = corners[i + 2];
        // Each triangle counts as positive whatever its winding, so overlapping triangles raise
        // the total instead of cancelling out.
        total += std::fabs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) / 2;
    }
    return total;
}

class TrackThroughTheReader : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // The sink must be in place before the parser is created, or messages from loading would
        // be missed. It captures this, so TearDown has to remove it before the fixture is
        // destroyed.
        engine::setLogSink([this](const std::string&, const std::string& line) { logLines.push_back(line); });
        path = std::string(VORN_ASSET_DIR) + "/" + LevelTable::shared().level(GetParam())->svgFileName;
        parser = SVGParser::parserWithSVGFilename(path, &world, SVGParserSettings(), &factory);
    }
    void TearDown() override {
        // The world and the factory are members and still exist at this point, so the parser is
        // released before the objects it was given.
        if (parser) parser->release();
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
    }

    std::string path;
    b2World world{b2Vec2(0, -10)};
    RecordingFactory factory;
    SVGParser* parser = nullptr;
    std::vector<std::string> logLines;
};

TEST_P(TrackThroughTheReader, BuildsEveryShapeWithoutComplaint) {
    ASSERT_TRUE(parser->didParse()) << path;
    TrackDrawing drawing;
    ASSERT_TRUE(drawing.loadFile(path));
    EXPECT_EQ(parser->getBodies().size(), drawing.shapes().size());
    EXPECT_EQ(factory.made.size(), drawing.shapes().size());
    for (const std::string& line : logLines) {
        // One kind of message is expected for every file; any other line counts as a complaint and
        // fails the test.
        if (line.rfind("Reading reg svg ", 0) != 0) ADD_FAILURE() << "reader logged: " << line;
    }
}

TEST_P(TrackThroughTheReader, HasOneDynamicStartLeftOfOneGoal) {
    ASSERT_TRUE(parser->didParse()) << path;
    std::vector<b2Body*> starts = factory.bodiesOf("heroround"), goals = factory.bodiesOf("goal");
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(starts[0]->GetType(), b2_dynamicBody);
    // The goal has to be more than 100 m to the right of the start; the sizes are asserted first
    // so that index 0 exists.
    EXPECT_GT(goals[0]->GetPosition().x, starts[0]->GetPosition().x + 100);
}

TEST_P(TrackThroughTheReader, SetsTouchControlsWithBothButtons) {
    ASSERT_TRUE(parser->didParse()) << path;
    // This object is shared by the whole process, and it is read after SetUp has parsed the track.
    GameConfiguration* configuration = GameConfiguration::sharedConfiguration();
    EXPECT_EQ(configuration->getControlDirection(), ControlDirectionTouch);
    EXPECT_EQ(configuration->getControlButton(), ControlButtonTwo);
    EXPECT_EQ(configuration->getGravity(), engine::Point(0, -10));
}

TEST_P(TrackThroughTheReader, GroundMatchesTheDrawingAndFillsWithoutGaps) {
    ASSERT_TRUE(parser->didParse()) << path;
    TrackDrawing drawing;
    ASSERT_TRUE(drawing.loadFile(path));
    auto drawn = drawing.shapesOfKind("texturedpath");
    std::vector<b2Body*> bodies = factory.bodiesOf("texturedpath");
    // Bodies and drawn shapes are paired by index below, so both lists must have the same length
    // and order.
    ASSERT_EQ(bodies.size(), drawn.size());
    for (size_t i = 0; i < bodies.size(); ++i) {
        std::vector<engine::Point> outline = terrainOutline(bodies[i]);
        // The node's outline starts after the move-to point and ends with it.
        const std::vector<engine::Point>& points = drawn[i]->contours.at(0).points;
        // Equal sizes also show that thinning the outline removed none of the drawn points.
        ASSERT_EQ(outline.size(), points.size());
        for (size_t k = 0; k < outline.size(); ++k) {
            // The shift by one wraps around: with four points, outline 0, 1, 2, 3 is compared with
            // points 1, 2, 3, 0.
            const engine::Point& expected = points[(k + 1) % points.size()];
            ASSERT_NEAR(outline[k].x, expected.x, 1e-3) << k;
            ASSERT_NEAR(outline[k].y, expected.y, 1e-3) << k;
        }
        std::vector<engine::Point> corners;
        ASSERT_TRUE(ConstrainedTriangulation::triangulate(outline, corners));
        // Triangles that leave a gap would add up to less than the outline's area and overlapping
        // ones to more; one part in 10000 is allowed for rounding.
        EXPECT_NEAR(triangleArea(corners), std::fabs(area(outline)), std::fabs(area(outline)) * 1e-4);
        TerrainGeometry geometry;
        ASSERT_TRUE(geometry.build(outline, 1, 512));
        EXPECT_FALSE(geometry.getStripPositions().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, TrackThroughTheReader, ::testing::Range(1u, LevelTable::kLevelCount + 1),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             // The suffix makes a failing test show its level number, such as
                             // Level12, in place of a position in the range.
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
