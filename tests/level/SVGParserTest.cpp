/*
 * Writes small SVG drawings to a temporary folder, reads them into a Box2D world and checks the
 * bodies, fixtures, gravity, game configuration, delegate calls and log lines that result. The
 * string helpers wrap shapes in a physics layer and a root element; read() stores the text, runs
 * the parser and keeps its body list for the test to inspect. With default settings 40 drawing
 * units make a metre and y is turned round, so in a drawing 400 units high y = 0 lands at 10 m and
 * y = 400 at 0. World, factory records and log lines last for a whole test, so a test with several
 * cases must reset whatever it compares.
 */
#include "Classes/app/GameConfiguration.h"
#include "Classes/level/SVGParser.h"
#include "Classes/level/SVGParserDelegate.h"
#include "engine/Log.h"
#include "tests/support/TempFolder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records what the reader hands to the object factory.
class RecordingFactory : public SVGParserDelegate {
public:
    // Calls are kept in the order they arrive, with the text copied, so tests can compare them
    // after the parser is released.
    void physicsCallbackWithBody(b2Body* body, const std::string& gameData) override {
        calls.emplace_back(body, gameData);
    }
    void pathRead(const std::vector<Edge>& worldEdges, const std::string& gameData) override {
        paths.emplace_back(worldEdges, gameData);
    }
    std::vector<std::pair<b2Body*, std::string>> calls;
    std::vector<std::pair<std::vector<Edge>, std::string>> paths;
};

// The drawings use inkscape: and sodipodi: attributes, and a prefix has to be declared in the root
// for the XML to be namespace-correct.
const std::string kNamespaces = "xmlns:inkscape=\"urn:layers\" xmlns:sodipodi=\"urn:shapes\"";

// A root element `height` units high holding `content`.
std::string root(const std::string& content, const std::string& height = "400", const std::string& extra = "") {
    return "<svg " + kNamespaces + " width=\"800\" height=\"" + height + "\" " + extra + ">\n" + content + "\n</svg>\n";
}

// A drawing 400 units high; `shapes` sit inside one physics layer.
std::string drawing(const std::string& shapes, const std::string& rootExtra = "") {
    // The fixed height of 400 units is what the expected y values build on: a shape at y = 10
    // lands at (400 - 10) / 40 = 9.75 m.
    return root("<g inkscape:label=\"physics:track\">\n" + shapes + "\n</g>", "400", rootExtra);
}

// Box2D lists the newest fixture first; inserting at the front turns that round, so index i is the
// i-th fixture made.
std::vector<b2Fixture*> fixturesInOrderMade(b2Body* body) {
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        fixtures.insert(fixtures.begin(), f);
    }
    return fixtures;
}

class SVGParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // The sink captures this fixture, so TearDown() has to remove it before the object is
        // destroyed.
        engine::setLogSink([this](const std::string&, const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
    }

    // Reads `text` as a track file; true when the parser reported success.
    bool read(const std::string& text, const SVGParserSettings& settings = SVGParserSettings()) {
        const std::string path = folder.write("track.svg", text);
        SVGParser* parser = SVGParser::parserWithSVGFilename(path, world.get(), settings, &factory);
        const bool parsed = parser->didParse();
        // Copied before release(), since the parser may not survive it. The bodies belong to the
        // world and stay valid until the world is replaced.
        bodies = parser->getBodies();
        parser->release();
        return parsed;
    }

    // ASSERT macros need a function returning void, so a wrong count is reported with EXPECT and
    // an empty list gives null. Callers stop on null before they use the body.
    b2Body* onlyBody() {
        EXPECT_EQ(bodies.size(), 1u);
        return bodies.empty() ? nullptr : bodies.front();
    }

    // Searches the lines gathered since the test began or last cleared them, so a test with
    // several cases must clear logLines to tell whose message it found.
    bool logged(const std::string& fragment) const {
        for (const std::string& line : logLines) {
            if (line.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Replacing the world destroys its bodies, so the pointers to them are dropped in the same
    // step. Factory records are left alone and may then hold dangling body pointers; clear them
    // too where they are looked at.
    void resetWorld() {
        world = std::make_unique<b2World>(b2Vec2(0, -10));
        bodies.clear();
    }

    testing_support::TempFolder folder;
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, -10));
    RecordingFactory factory;
    std::vector<b2Body*> bodies;
    std::vector<std::string> logLines;
};

// Both axes are checked with EXPECT, so a wrong x does not hide a wrong y. For positions the
// tolerance is a tenth of a millimetre.
void expectVec(const b2Vec2& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-4) << "x of (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, y, 1e-4) << "y of (" << actual.x << ", " << actual.y << ")";
}

}  // namespace

TEST_F(SVGParserTest, RectangleHangsBelowItsTopLeftCornerOnEveryDevice) {
    for (float tabletScale : {1.0f, 2.0f}) {
        resetWorld();
        SVGParserSettings settings;
        settings.tabletScale = tabletScale;
        // Both settings double together, so the scale cancels out and the expected metres are the
        // same on either device.
        settings.pixelsPerMetre = 40 * tabletScale;
        ASSERT_TRUE(read(root("<g inkscape:label=\"physics:a\"><rect x=\"100\" y=\"200\" width=\"80\" height=\"40\"/></g>", "2000"),
                         settings));
        b2Body* body = onlyBody();
        ASSERT_NE(body, nullptr);
        // x is 100 / 40 = 2.5 m; y is measured from the bottom of the 2000 unit drawing, (2000 -
        // 200) / 40 = 45 m.
        expectVec(body->GetPosition(), 2.5f, 45);
        EXPECT_EQ(body->GetType(), b2_staticBody);
        const auto* box = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
        ASSERT_EQ(box->m_count, 4);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (int i = 0; i < box->m_count; ++i) {
            minX = std::min(minX, box->m_vertices[i].x);
            maxX = std::max(maxX, box->m_vertices[i].x);
            minY = std::min(minY, box->m_vertices[i].y);
            maxY = std::max(maxY, box->m_vertices[i].y);
        }
        // The body's origin is the rectangle's top left corner, so the 2 m by 1 m box spans 0 to 2
        // in x and -1 to 0 in y. A box centred on the body would give -1 to 1 and -0.5 to 0.5.
        EXPECT_NEAR(minX, 0, 1e-5);
        EXPECT_NEAR(maxX, 2, 1e-5);
        EXPECT_NEAR(minY, -1, 1e-5);
        EXPECT_NEAR(maxY, 0, 1e-5);
    }
}

TEST_F(SVGParserTest, GroupTransformsApplyInnermostFirstAndPopAtGroupEnd) {
    // In the other order the first rectangle would land at (10 + 100) * 2 = 220 units, 5.5 m
    // instead of 3 m, so its position tells the two orders apart.
    ASSERT_TRUE(read(drawing("<g transform=\"translate(100,0)\">"
                             "  <g transform=\"scale(2,2)\"><rect x=\"10\" y=\"10\" width=\"40\" height=\"40\"/></g>"
                             "  <rect x=\"10\" y=\"10\" width=\"40\" height=\"40\"/>"
                             "</g>"
                             "<rect x=\"10\" y=\"10\" width=\"40\" height=\"40\"/>"
                             "<rect transform=\"translate(40,0) rotate(90)\" x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>")));
    ASSERT_EQ(bodies.size(), 4u);
    // Scaled to (20, 20) first, then moved by 100.
    expectVec(bodies[0]->GetPosition(), 3, 9.5f);
    // The scale has ended with its group but the outer translation still holds: (10 + 100) / 40 =
    // 2.75 m.
    expectVec(bodies[1]->GetPosition(), 2.75f, 9.75f);
    // Both groups are closed, so the plain position is back: 10 / 40 = 0.25 m.
    expectVec(bodies[2]->GetPosition(), 0.25f, 9.75f);
    // Only the first function of a list counts: no rotation.
    expectVec(bodies[3]->GetPosition(), 1, 10);
    EXPECT_FLOAT_EQ(bodies[3]->GetAngle(), 0);
}

TEST_F(SVGParserTest, TransformFunctionsSetPositionAndAngle) {
    struct Case {
        const char* transform;
        float x, y, angle;
    };
    // The translation moves (0, 0) to 40 / 40 = 1 m and (400 - 80) / 40 = 8 m. The expected angles
    // equal atan2(c, d) of the SVG matrix: rotate(90) has c = -1 and d = 0, giving minus a quarter
    // turn; skewX(45) has c = d = 1, giving an eighth; skewY(45) has c = 0, giving none. An
    // unknown function leaves the shape where it is.
    const Case cases[] = {
        {"translate(40,80)", 1, 8, 0},
        {"rotate(90)", 0, 10, -1.5707964f},
        {"matrix(1,0,0,1,80,40)", 2, 9, 0},
        {"skewX(45)", 0, 10, 0.7853982f},
        {"skewY(45)", 0, 10, 0},
        {"bogus(1,2)", 0, 10, 0},
    };
    for (const Case& c : cases) {
        // The world is not reset here, so bodies of earlier cases remain in it. The checks go
        // through the list of the latest read instead of the world's body count.
        bodies.clear();
        ASSERT_TRUE(read(drawing(std::string("<path transform=\"") + c.transform + "\" d=\"M 0,0 L 40,0\"/>"))) << c.transform;
        b2Body* body = onlyBody();
        ASSERT_NE(body, nullptr);
        expectVec(body->GetPosition(), c.x, c.y);
        EXPECT_NEAR(body->GetAngle(), c.angle, 1e-5) << c.transform;
    }
}

TEST_F(SVGParserTest, OnlyShapesInPhysicsLayersBecomeBodies) {
    // The three that count are the first rectangle in "physics:ground", the one in its unlabelled
    // group and the one in "physics:more". The rectangle after "trees" does not, although it still
    // sits inside the "physics:ground" element.
    ASSERT_TRUE(read(root(
                     "<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>"
                     "<g inkscape:label=\"decor\"><rect x=\"0\" y=\"0\" width=\"40\" height=\"40\"/></g>"
                     "<g inkscape:label=\"physics:ground\">"
                     "  <rect x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>"
                     "  <g><rect x=\"0\" y=\"0\" width=\"40\" height=\"40\"/></g>"
                     "  <g inkscape:label=\"trees\"><rect x=\"0\" y=\"0\" width=\"40\" height=\"40\"/></g>"
                     "  <rect x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>"
                     "  <circle cx=\"0\" cy=\"0\" r=\"10\"/>"
                     "</g>"
                     "<g inkscape:label=\"physics:more\"><rect x=\"0\" y=\"0\" width=\"40\" height=\"40\"/></g>")));
    // The plain group keeps the layer; "trees" ends it until the next physics label.
    EXPECT_EQ(bodies.size(), 3u);
}

TEST_F(SVGParserTest, DrawingWithoutPhysicsLayerStillSetsTheConfiguration) {
    // No shape qualifies here, so the gravity can come only from the root's attribute and not as a
    // by-product of making a body.
    ASSERT_TRUE(read(root("<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>", "400", "game_config=\"gravity_y=-20\"")));
    EXPECT_TRUE(bodies.empty());
    EXPECT_EQ(world->GetBodyCount(), 0);
    expectVec(world->GetGravity(), 0, -20);
}

TEST_F(SVGParserTest, PathCommandsMakeEdgesInMetres) {
    struct Case {
        const char* d;
        std::vector<std::pair<b2Vec2, b2Vec2>> edges;
    };
    // Edges are in metres relative to the body, with y turned round: the point (80, 40) becomes
    // (2, -1). Further pairs after M draw nothing, while further pairs after L go on drawing. The
    // lower case l and h are skipped with their numbers, so the L after them starts from (0, 0)
    // still. Z returns to the start point, numbers behind it are skipped, and the next L starts
    // there.
    const Case cases[] = {
        {"M 0,0 40,0", {}},
        {"M 0,0 L 40,0 80,40", {{{0, 0}, {1, 0}}, {{1, 0}, {2, -1}}}},
        {"M 40,0 L 80,0 L 80,40 Z", {{{1, 0}, {2, 0}}, {{2, 0}, {2, -1}}, {{2, -1}, {1, 0}}}},
        {"M 0,0 l 40,0 h 10 L 40,40", {{{0, 0}, {1, -1}}}},
        {"M 0,0 L 40,0 Z 1 2 L 80,0", {{{0, 0}, {1, 0}}, {{1, 0}, {0, 0}}, {{0, 0}, {2, 0}}}},
        {"M 0,0\n L 40,0\t\r", {{{0, 0}, {1, 0}}}},
    };
    for (const Case& c : cases) {
        bodies.clear();
        ASSERT_TRUE(read(drawing(std::string("<path d=\"") + c.d + "\"/>"))) << c.d;
        b2Body* body = onlyBody();
        ASSERT_NE(body, nullptr);
        const std::vector<b2Fixture*> fixtures = fixturesInOrderMade(body);
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(fixtures.size(), c.edges.size()) << c.d;
        for (size_t i = 0; i < fixtures.size(); ++i) {
            // The cast below is valid for edge shapes only, so the type is settled first.
            ASSERT_EQ(fixtures[i]->GetType(), b2Shape::e_edge);
            const auto* edge = static_cast<const b2EdgeShape*>(fixtures[i]->GetShape());
            expectVec(edge->m_vertex1, c.edges[i].first.x, c.edges[i].first.y);
            expectVec(edge->m_vertex2, c.edges[i].second.x, c.edges[i].second.y);
            // A path without a physics attribute gets friction 0.2, category 1 and a full mask,
            // which are also Box2D's own defaults.
            EXPECT_FLOAT_EQ(fixtures[i]->GetFriction(), 0.2f);
            EXPECT_EQ(fixtures[i]->GetFilterData().categoryBits, 1);
            EXPECT_EQ(fixtures[i]->GetFilterData().maskBits, 0xFFFF);
        }
    }
}

TEST_F(SVGParserTest, CubicCurveIsSampledIntoTwentyEdges) {
    ASSERT_TRUE(read(drawing("<path d=\"M 0,0 C 10,0 20,0 30,0\"/>")));
    b2Body* body = onlyBody();
    ASSERT_NE(body, nullptr);
    const std::vector<b2Fixture*> fixtures = fixturesInOrderMade(body);
    ASSERT_EQ(fixtures.size(), 20u);
    const auto* first = static_cast<const b2EdgeShape*>(fixtures.front()->GetShape());
    const auto* last = static_cast<const b2EdgeShape*>(fixtures.back()->GetShape());
    // The curve gives 20 samples and the first is its start point, so the first edge joins that
    // point to itself and has no length. That is why the loop below begins at index 1. The last
    // sample is the curve's end, 30 / 40 = 0.75 m.
    EXPECT_FLOAT_EQ((first->m_vertex2 - first->m_vertex1).Length(), 0);
    expectVec(last->m_vertex2, 0.75f, 0);
    // The samples run along the curve without going back.
    for (size_t i = 1; i < fixtures.size(); ++i) {
        const auto* edge = static_cast<const b2EdgeShape*>(fixtures[i]->GetShape());
        EXPECT_GT(edge->m_vertex2.x, edge->m_vertex1.x);
    }
}

TEST_F(SVGParserTest, ArcsBecomeCirclesScaledByTheMatrixColumns) {
    struct Case {
        const char* transform;
        float radius;
    };
    // An arc of 40 units has a radius of 1 m. The rotations show that the scale is the length of a
    // matrix column and not a diagonal entry: for rotate(45) the column length is sqrt(0.5 + 0.5)
    // = 1, while the diagonal entry alone would shrink the circle to 0.707, and for rotate(90) to
    // 0.
    const Case cases[] = {{"", 1}, {"scale(2,2)", 2}, {"rotate(90)", 1}, {"rotate(45)", 1}};
    for (const Case& c : cases) {
        bodies.clear();
        ASSERT_TRUE(read(drawing(std::string("<g transform=\"") + c.transform +
                                 "\"><path sodipodi:type=\"arc\" sodipodi:cx=\"40\" sodipodi:cy=\"0\" "
                                 "sodipodi:rx=\"40\" sodipodi:ry=\"40\" d=\"M 80,0 A 40,40 0 1 1 0,0\"/></g>")))
            << c.transform;
        b2Body* body = onlyBody();
        ASSERT_NE(body, nullptr);
        ASSERT_EQ(body->GetFixtureList()->GetType(), b2Shape::e_circle);
        EXPECT_NEAR(body->GetFixtureList()->GetShape()->m_radius, c.radius, 1e-5) << c.transform;
    }
}

TEST_F(SVGParserTest, PhysicsAttributeSetsFixtureAndBody) {
    struct Case {
        const char* physics;
        b2BodyType type;
        float density, friction, restitution;
        bool sensor, fixedRotation;
    };
    // A density above zero makes the body dynamic even against type=static. Negative density and
    // friction become 0, and that density leaves the body static. Unknown types, unknown keys,
    // entries without "=", a nan and a number too large for a float are passed over, so the
    // default stays. A sensor needs the word "true"; "yes" is not enough.
    const Case cases[] = {
        {"", b2_staticBody, 0, 0.2f, 0, false, false},
        {"density=1", b2_dynamicBody, 1, 0.2f, 0, false, false},
        {"density=1,type=static", b2_dynamicBody, 1, 0.2f, 0, false, false},
        {"type=kinematic,friction=0.5,restitution=0.3", b2_kinematicBody, 0, 0.5f, 0.3f, false, false},
        {"type=dynamic,isSensor=true,fixedRotation=true", b2_dynamicBody, 0, 0.2f, 0, true, true},
        {"type=wobbly,isSensor=yes,colour=red", b2_staticBody, 0, 0.2f, 0, false, false},
        {"density=-3,friction=-1", b2_staticBody, 0, 0, 0, false, false},
        {"density,friction:1,=,type", b2_staticBody, 0, 0.2f, 0, false, false},
        {"density=nan,friction=1e99", b2_staticBody, 0, 0.2f, 0, false, false},
    };
    for (const Case& c : cases) {
        bodies.clear();
        ASSERT_TRUE(read(drawing(std::string("<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\" physics=\"") + c.physics + "\"/>")))
            << c.physics;
        b2Body* body = onlyBody();
        ASSERT_NE(body, nullptr);
        const b2Fixture* fixture = body->GetFixtureList();
        EXPECT_EQ(body->GetType(), c.type) << c.physics;
        EXPECT_FLOAT_EQ(fixture->GetDensity(), c.density) << c.physics;
        EXPECT_FLOAT_EQ(fixture->GetFriction(), c.friction) << c.physics;
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), c.restitution) << c.physics;
        EXPECT_EQ(fixture->IsSensor(), c.sensor) << c.physics;
        EXPECT_EQ(body->IsFixedRotation(), c.fixedRotation) << c.physics;
    }
}

TEST_F(SVGParserTest, GameConfigSetsGravityAndControls) {
    struct Case {
        const char* config;
        float gravityX, gravityY;
        ControlDirection direction;
        ControlButton buttons;
    };
    // A key that is missing, malformed, not finite or has an unknown value falls back to its
    // default: gravity (0, -10), four-way control, one button. Keys are judged one by one, so
    // gravity_x=2 alone gives (2, -10).
    const Case cases[] = {
        {"gravity_y=-20,controls=touch", 0, -20, ControlDirectionTouch, ControlButtonOne},
        {"", 0, -10, ControlDirection4Way, ControlButtonOne},
        {"speed=3", 0, -10, ControlDirection4Way, ControlButtonOne},
        {"gravity_x=2,controls=2way,buttons=2", 2, -10, ControlDirection2Way, ControlButtonTwo},
        {"controls=4waycar,buttons=0", 0, -10, ControlDirection4WayCar, ControlButtonNone},
        {"controls=sideways,buttons=7", 0, -10, ControlDirection4Way, ControlButtonOne},
        {"gravity_y,controls:touch,gravity_x=inf", 0, -10, ControlDirection4Way, ControlButtonOne},
    };
    GameConfiguration* configuration = GameConfiguration::sharedConfiguration();
    for (const Case& c : cases) {
        // The configuration is one shared object that keeps its values between cases. Presetting
        // it, with a gravity no case expects, shows that even an empty game_config writes the
        // defaults instead of leaving old values in place.
        configuration->setControlDirection(ControlDirection2Way);
        configuration->setControlButton(ControlButtonNone);
        configuration->setGravity({5, 5});
        world->SetGravity({5, 5});
        ASSERT_TRUE(read(drawing("", std::string("game_config=\"") + c.config + "\""))) << c.config;
        EXPECT_EQ(configuration->getControlDirection(), c.direction) << c.config;
        EXPECT_EQ(configuration->getControlButton(), c.buttons) << c.config;
        EXPECT_FLOAT_EQ(configuration->getGravity().x, c.gravityX) << c.config;
        EXPECT_FLOAT_EQ(configuration->getGravity().y, c.gravityY) << c.config;
        // The same gravity has to arrive in the world, not just in the configuration.
        expectVec(world->GetGravity(), c.gravityX, c.gravityY);
    }
}

TEST_F(SVGParserTest, ShapesWithGameDataReachTheFactoryInDrawingOrder) {
    ASSERT_TRUE(read(drawing("<path d=\"M 0,0 L 40,0\" game_data=\"object=texturedpath_grass\"/>"
                             "<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>"
                             "<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\" game_data=\"object=star\"/>")));
    ASSERT_EQ(bodies.size(), 3u);
    // The middle rectangle has no game data: it becomes a body but makes no call. So the second
    // call belongs to bodies[2], not bodies[1].
    ASSERT_EQ(factory.calls.size(), 2u);
    EXPECT_EQ(factory.calls[0].first, bodies[0]);
    EXPECT_EQ(factory.calls[0].second, "object=texturedpath_grass");
    EXPECT_EQ(factory.calls[1].first, bodies[2]);
    EXPECT_EQ(factory.calls[1].second, "object=star");
}

// Whoever starts drawing a path from its edges as read must get, bit for bit,
// what its body's edges give in world coordinates once it is made.
TEST_F(SVGParserTest, PathsWithGameDataAreHandedOverAsReadInTheirBodiesWorldCoordinates) {
    ASSERT_TRUE(read(drawing("<g transform=\"translate(30,-20)\">"
                             "  <path transform=\"rotate(30)\" d=\"M 0,0 L 40,10 C 60,30 80,-10 120,5 L 130,90 Z\""
                             "        game_data=\"object=texturedpath_grass\"/>"
                             "</g>"
                             "<path d=\"M 0,0 L 40,0\"/>"
                             "<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\" game_data=\"object=star\"/>")));
    ASSERT_EQ(bodies.size(), 3u);
    // Of the three shapes only the first is both a path and has game data; the plain path and the
    // rectangle with game data are not handed over here.
    ASSERT_EQ(factory.paths.size(), 1u);
    EXPECT_EQ(factory.paths[0].second, "object=texturedpath_grass");
    const std::vector<SVGParserDelegate::Edge>& edges = factory.paths[0].first;
    const std::vector<b2Fixture*> fixtures = fixturesInOrderMade(bodies[0]);
    ASSERT_EQ(edges.size(), fixtures.size());
    // With a zero angle the rotation would hardly add any rounding, and the exact comparison below
    // would prove little.
    ASSERT_NE(bodies[0]->GetAngle(), 0);
    for (size_t i = 0; i < edges.size(); ++i) {
        const auto* edge = static_cast<const b2EdgeShape*>(fixtures[i]->GetShape());
        const b2Vec2 from = bodies[0]->GetWorldPoint(edge->m_vertex1);
        const b2Vec2 to = bodies[0]->GetWorldPoint(edge->m_vertex2);
        // Comparing bytes is stricter than ==, which would take 0 and -0 for equal.
        EXPECT_TRUE(std::memcmp(&from, &edges[i].first, sizeof from) == 0 && std::memcmp(&to, &edges[i].second, sizeof to) == 0)
            << "edge " << i;
    }
}

TEST_F(SVGParserTest, SecondStartObjectIsIgnored) {
    // The second rectangle spells its game data with capitals and still counts as a second start
    // object, so the comparison ignores case. It loses its body as well as its call, which leaves
    // two bodies in the world.
    ASSERT_TRUE(read(drawing("<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\" game_data=\"object=heroround\"/>"
                             "<rect x=\"40\" y=\"0\" width=\"40\" height=\"40\" game_data=\"Object=HeroRound\"/>"
                             "<rect x=\"80\" y=\"0\" width=\"40\" height=\"40\" game_data=\"object=goal\"/>")));
    ASSERT_EQ(factory.calls.size(), 2u);
    EXPECT_EQ(factory.calls[0].second, "object=heroround");
    EXPECT_EQ(factory.calls[1].second, "object=goal");
    EXPECT_EQ(world->GetBodyCount(), 2);
    EXPECT_TRUE(logged("second heroround ignored"));
}

TEST_F(SVGParserTest, FileThatFailsToParseBuildsNothing) {
    // A value found neither in the drawing nor among the defaults, so any write to the
    // configuration by the failed read would show below.
    GameConfiguration::sharedConfiguration()->setGravity({5, 5});
    // The drawing itself is complete and valid; the element left open after it spoils the file.
    // Nothing may therefore be built or configured before the whole text has been read.
    const std::string broken = drawing("<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\" game_data=\"object=heroround\"/>",
                                       "game_config=\"gravity_y=-20\"") +
                               "<unclosed>";
    EXPECT_FALSE(read(broken));
    EXPECT_EQ(world->GetBodyCount(), 0);
    EXPECT_TRUE(factory.calls.empty());
    // The world still has the gravity it was created with and the configuration still has the
    // preset, so the -20 in the file reached neither.
    expectVec(world->GetGravity(), 0, -10);
    EXPECT_FLOAT_EQ(GameConfiguration::sharedConfiguration()->getGravity().y, 5);

    // A track cut off before its end (the start object is already read), a
    // missing file and a missing world: the parser comes back every time,
    // with nothing built.
    const auto expectNothingBuilt = [this](const std::string& path, b2World* into) {
        // An ASSERT leaves only this lambda, so the remaining inputs are still tried after a
        // failure.
        SVGParser* parser = SVGParser::parserWithSVGFilename(path, into, SVGParserSettings(), &factory);
        ASSERT_NE(parser, nullptr) << path;
        EXPECT_FALSE(parser->didParse()) << path;
        EXPECT_TRUE(parser->getBodies().empty()) << path;
        parser->release();
    };
    expectNothingBuilt(VORN_TEST_DATA_DIR "/level/broken.svg", world.get());
    expectNothingBuilt(folder.path("nothing-here.svg"), world.get());
    // The file is valid here, which leaves the missing world as the sole reason for the refusal.
    expectNothingBuilt(folder.write("ok.svg", drawing("")), nullptr);
    EXPECT_EQ(world->GetBodyCount(), 0);
    EXPECT_TRUE(factory.calls.empty());
}

// A marker drawn too thin or without radius keeps its body and its object:
// only the fixture the physics engine cannot take is left out.
TEST_F(SVGParserTest, DegenerateMarkersKeepTheirBodiesAndObjects) {
    // The goal has no width and the star no radius. The ordinary rectangle at the end shows that
    // reading goes on after both.
    ASSERT_TRUE(read(drawing("<rect x=\"400\" y=\"0\" width=\"0\" height=\"400\" game_data=\"object=goal\"/>"
                             "<path sodipodi:type=\"arc\" sodipodi:cx=\"80\" sodipodi:cy=\"200\" sodipodi:rx=\"0\" "
                             "sodipodi:ry=\"0\" game_data=\"object=star\"/>"
                             "<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\" game_data=\"object=perfect\"/>")));
    ASSERT_EQ(factory.calls.size(), 3u);
    EXPECT_EQ(factory.calls[0].second, "object=goal");
    EXPECT_EQ(factory.calls[1].second, "object=star");
    ASSERT_EQ(bodies.size(), 3u);
    // A position is set even without a fixture: the goal stands at 400 / 40 = 10 m and (400 - 0) /
    // 40 = 10 m, the star below at 80 / 40 = 2 m and (400 - 200) / 40 = 5 m.
    expectVec(bodies[0]->GetPosition(), 10, 10);
    EXPECT_EQ(bodies[0]->GetFixtureList(), nullptr);
    expectVec(bodies[1]->GetPosition(), 2, 5);
    EXPECT_EQ(bodies[1]->GetFixtureList(), nullptr);
    EXPECT_NE(bodies[2]->GetFixtureList(), nullptr);
    EXPECT_TRUE(logged("without its box"));
    EXPECT_TRUE(logged("without its circle"));
}

TEST_F(SVGParserTest, BadInputReturnsWithoutAbortOrHang) {
    // More groups than the reader keeps transforms for, with one rectangle at the bottom and one
    // after all groups have closed, so both the opening and the closing side are run through.
    std::string deep;
    for (int i = 0; i < 40; ++i) {
        deep += "<g transform=\"translate(40,0)\">";
    }
    deep += "<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>";
    for (int i = 0; i < 40; ++i) {
        deep += "</g>";
    }
    deep += "<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>";

    struct Case {
        const char* name;
        std::string shapes;
        int bodies;
    };
    // The last column is the number of bodies. A single shape still yields its body however little
    // of it can be read; the nested groups hold two rectangles and so yield two.
    const Case cases[] = {
        {"40 nested groups", deep, 2},
        {"zero-size rectangle", "<rect x=\"0\" y=\"0\" width=\"0\" height=\"40\"/>", 1},
        {"tiny rectangle", "<rect x=\"0\" y=\"0\" width=\"0.1\" height=\"0.1\"/>", 1},
        {"negative rectangle", "<rect x=\"0\" y=\"0\" width=\"-40\" height=\"40\"/>", 1},
        {"rectangle without numbers", "<rect/>", 1},
        {"arc of radius 0", "<path sodipodi:type=\"arc\" sodipodi:cx=\"0\" sodipodi:cy=\"0\" sodipodi:rx=\"0\" sodipodi:ry=\"0\"/>", 1},
        {"arc of negative radius", "<path sodipodi:type=\"arc\" sodipodi:rx=\"-5\" sodipodi:ry=\"-5\"/>", 1},
        {"nan coordinate", "<rect x=\"nan\" y=\"0\" width=\"40\" height=\"40\"/>", 1},
        {"infinite path point", "<path d=\"M 0,0 L 1e999,0 L 40,0\"/>", 1},
        {"infinite transform", "<rect transform=\"translate(1e999,0)\" x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>", 1},
        {"close followed by numbers", "<path d=\"M 0,0 L 40,0 Z 1 2 3 z 4\"/>", 1},
        {"numbers before any command", "<path d=\"1 2 3 M 0,0 L 40,0\"/>", 1},
        {"truncated path", "<path d=\"M 0,0 L 40\"/>", 1},
        {"truncated curve", "<path d=\"M 0,0 C 10,0 20\"/>", 1},
        {"lone signs", "<path d=\"M - - L -,- C\"/>", 1},
        {"empty path", "<path d=\"\"/>", 1},
        {"separators only", "<path d=\",,, ,\"/>", 1},
        {"transform without parentheses", "<rect transform=\"translate\" x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>", 1},
        {"transform without close", "<rect transform=\"rotate(30\" x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>", 1},
        {"transform with too few arguments", "<rect transform=\"matrix(1,2)\" x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>", 1},
        {"physics without =", "<rect physics=\"density,type\" x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>", 1},
        {"game data without =", "<rect game_data=\"object\" x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>", 1},
    };
    for (const Case& c : cases) {
        // A world per case keeps the body count exact and keeps the shapes of one case from
        // colliding with those of another.
        b2World fresh(b2Vec2(0, -10));
        const std::string path = folder.write("bad.svg", drawing(c.shapes));
        SVGParser* parser = SVGParser::parserWithSVGFilename(path, &fresh, SVGParserSettings(), &factory);
        ASSERT_NE(parser, nullptr) << c.name;
        EXPECT_EQ(fresh.GetBodyCount(), c.bodies) << c.name;
        parser->release();
        // Reading alone does not run the collision and solver code. A few steps do, so a shape the
        // engine cannot handle would show up here.
        for (int step = 0; step < 3; ++step) {
            fresh.Step(1.0f / 60, 8, 3);
        }
    }
}

// `count` copies of `shape`.
std::string copies(const std::string& shape, size_t count) {
    std::string shapes;
    for (size_t i = 0; i < count; ++i) {
        shapes += shape;
    }
    return shapes;
}

// A path of `edges` straight edges, a metre each.
std::string pathOfEdges(size_t edges) {
    std::string d = "M 0,0";
    for (size_t i = 1; i <= edges; ++i) {
        // Edge i ends at 40 * i units, so three edges give "M 0,0 L 40,0 L 80,0 L 120,0". The
        // edges meet only at their ends.
        d += " L " + std::to_string(40 * i) + ",0";
    }
    return "<path d=\"" + d + "\"/>";
}

// `count` boxes a metre wide, two metres apart.
std::string rowOfBoxes(size_t count) {
    std::string boxes;
    for (size_t i = 0; i < count; ++i) {
        // A step of 80 units with a width of 40 leaves a metre between neighbours, so the boxes do
        // not overlap and do not add to the overlap budget.
        boxes += "<rect x=\"" + std::to_string(80 * i) + "\" y=\"0\" width=\"40\" height=\"40\"/>";
    }
    return boxes;
}

// `text` padded with a comment to exactly `bytes` bytes.
std::string paddedTo(std::string text, size_t bytes) {
    // `bytes` must be at least the length of the text plus 7 for the comment marks, or the
    // unsigned subtraction wraps round. A text of 100 bytes padded to 150 gets 43 spaces: 100 + 4
    // + 43 + 3.
    const std::string open = "<!--", close = "-->";
    text += open + std::string(bytes - text.size() - open.size() - close.size(), ' ') + close;
    return text;
}

TEST_F(SVGParserTest, DrawingsNoRaceCanUseAreRefusedWhole) {
    // A good shape that goes into every case: an empty world afterwards shows that the whole
    // drawing was refused and not just the offending part.
    const std::string goal = "<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\" game_data=\"object=finish\"/>";
    struct Case {
        const char* name;
        std::string text;
    };
    // The goal is itself a body, so a row of kMaxBodies boxes is one too many. The fixture case
    // rounds up: with a limit of 10 and paths of 4 edges it would take 10 / 4 + 1 = 3 paths, 12
    // edges. The pile has 200 paths of 4 edges on one segment, and 800 edges make 800 * 799 / 2 =
    // 319,600 pairs.
    const Case cases[] = {
        {"file over the size limit", paddedTo(drawing(goal), SVGParser::kMaxFileBytes + 1)},
        {"bodies over the budget", drawing(goal + rowOfBoxes(SVGParser::kMaxBodies))},
        // Half-sized outlines, so that only the fixture total is over.
        {"fixtures over the budget",
         drawing(goal + copies(pathOfEdges(SVGParser::kMaxOutlineVertices / 2),
                               SVGParser::kMaxFixtures / (SVGParser::kMaxOutlineVertices / 2) + 1))},
        {"outline over the budget", drawing(goal + pathOfEdges(SVGParser::kMaxOutlineVertices + 1))},
        // Within the fixture budget, but every edge overlaps every other one.
        {"fixtures piled on one spot", drawing(goal + copies("<path d=\"M 0,0 L 1,1 L 0,0 L 1,1 L 0,0\"/>", 200))},
        // A coordinate of 1e11 used to drop the ground alone: the race never ended.
        {"coordinate beyond the limit", drawing(goal + "<path d=\"M 0,0 L 1e11,0\" game_data=\"object=texturedpath\"/>")},
        {"huge matrix", drawing(goal + "<rect transform=\"matrix(1e30,0,0,1e30,0,0)\" x=\"1\" y=\"1\" width=\"40\" height=\"40\"/>")},
        {"infinite rectangle corner", drawing(goal + "<rect x=\"1e999\" y=\"0\" width=\"40\" height=\"40\"/>")},
        {"infinite arc centre",
         drawing(goal + "<path sodipodi:type=\"arc\" sodipodi:cx=\"1e999\" sodipodi:cy=\"0\" sodipodi:rx=\"5\" sodipodi:ry=\"5\"/>")},
    };
    for (const Case& c : cases) {
        // World, calls and log lines all start empty, so the checks below cannot be met or spoiled
        // by what an earlier case left behind.
        resetWorld();
        factory.calls.clear();
        logLines.clear();
        EXPECT_FALSE(read(c.text)) << c.name;
        EXPECT_EQ(world->GetBodyCount(), 0) << c.name;
        EXPECT_TRUE(factory.calls.empty()) << c.name;
        EXPECT_TRUE(logged("no bodies made")) << c.name;
    }
}

TEST_F(SVGParserTest, DrawingsAtTheBudgetsAreRead) {
    const std::string box = "<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>";
    struct Case {
        const char* name;
        std::string text;
        int bodies;
    };
    // The limits are inclusive: the file, body and outline cases stop exactly one short of what
    // the test above has refused. The coordinate is multiplied by 40 because the limit is in
    // metres and the path in drawing units.
    const Case cases[] = {
        {"file at the size limit", paddedTo(drawing(box), SVGParser::kMaxFileBytes), 1},
        {"bodies at the budget", drawing(rowOfBoxes(SVGParser::kMaxBodies)), static_cast<int>(SVGParser::kMaxBodies)},
        {"outline at the budget", drawing(pathOfEdges(SVGParser::kMaxOutlineVertices)), 1},
        {"coordinate at the limit", drawing("<path d=\"M 0,0 L " + std::to_string(SVGParser::kMaxCoordinate * 40) + ",0\"/>"), 1},
    };
    for (const Case& c : cases) {
        // A new world makes the count below that of this drawing alone.
        resetWorld();
        EXPECT_TRUE(read(c.text)) << c.name;
        EXPECT_EQ(world->GetBodyCount(), c.bodies) << c.name;
    }
}

TEST_F(SVGParserTest, DeepGroupsKeepTheTopTransformAndPopSymmetrically) {
    std::string deep;
    // With the physics layer around them the 35 groups reach a depth of 36, five more than the 31
    // that keep a transform of their own.
    for (int i = 0; i < 35; ++i) {
        deep += "<g transform=\"translate(40,0)\">";
    }
    deep += "<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>";
    for (int i = 0; i < 35; ++i) {
        deep += "</g>";
        // At i = 32 the 33rd group has just been closed, which leaves 35 - 33 = 2 open.
        if (i == 34 - 2) {
            // Two groups deep: translated by 2 m.
            deep += "<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>";
        }
    }
    ASSERT_TRUE(read(drawing(deep)));
    ASSERT_EQ(bodies.size(), 2u);
    // 31 nested groups fit, the physics layer among them; the deeper ones
    // keep the transform of the 31st.
    expectVec(bodies[0]->GetPosition(), 30, 10);
    // Closing a group that was too deep to be kept must not take a transform away. The first 5 of
    // the 33 closings therefore change nothing and the other 28 leave 30 - 28 = 2 translations. If
    // all 33 removed one, none would be left and the rectangle would stand at 0.
    expectVec(bodies[1]->GetPosition(), 2, 10);
}
