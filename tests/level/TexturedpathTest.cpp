/*
 * Tests Texturedpath, the node that draws a piece of ground from a physics body or from cached
 * point lists. The fixture writes flat-coloured textures to a temporary folder, makes it the
 * resource root and collects log lines; readHill parses an SVG drawing into the Box2D world and
 * returns the body with the given game data. The tests then check texture choice, vertex data,
 * refused input, switching the body by position and, where EGL is available, the drawn pixels.
 */
#include "Classes/level/SVGParser.h"
#include "Classes/level/SVGParserDelegate.h"
#include "Classes/level/Texturedpath.h"
#include "engine/EGLOffscreenContext.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/TextureCache.h"
#include "tests/support/TempFolder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

// SetUp writes a file for each name, so a texture added to the level table below has to be added
// here too.
const char* const kTextureNames[] = {"testvorn6.png", "testvorn7.png", "testvorn8.png", "beachfill.png",
                                     "testvornedge1.png", "testvornedge2.png", "vornsand2.png", "beachedge.png"};

// Keeps the bodies of the drawing by their game data.
class BodyCollector : public SVGParserDelegate {
public:
    // Bodies belong to the world; a later body with the same game data replaces the earlier entry.
    void physicsCallbackWithBody(b2Body* body, const std::string& gameData) override { bodies[gameData] = body; }
    std::map<std::string, b2Body*> bodies;
};

// A node made and owned by the test.
struct NodeOwner {
    // Nodes are reference counted. The test gives back the reference it got from new instead of
    // deleting the node.
    void operator()(Texturedpath* node) const { node->release(); }
};
using PathPtr = std::unique_ptr<Texturedpath, NodeOwner>;

class TexturedpathTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // The sink captures this, so TearDown has to remove it before the fixture is destroyed.
        engine::setLogSink([this](const std::string&, const std::string& line) { logLines.push_back(line); });
        previousRoot = engine::FileUtils::shared()->getResourceRoot();
        engine::FileUtils::shared()->setResourceRoot(textures.path());
        // Red fills 256 pixels wide, green strips 64 wide.
        for (const char* name : kTextureNames) {
            // vornsand2.png is a strip texture without "edge" in its name, so it needs its own
            // test.
            const bool edge = std::string(name).find("edge") != std::string::npos || std::string(name) == "vornsand2.png";
            const int width = edge ? 64 : 256;
            std::vector<unsigned char> pixels;
            // One flat colour per texture lets the drawing test tell fill from strip whatever the
            // texture coordinates are. The sides 256, 64 and 16 are powers of two, which OpenGL ES
            // 2.0 requires for repeat wrapping.
            for (int i = 0; i < width * 16; ++i) {
                pixels.insert(pixels.end(), {static_cast<unsigned char>(edge ? 0 : 255), static_cast<unsigned char>(edge ? 255 : 0), 0, 255});
            }
            engine::Image image;
            ASSERT_TRUE(image.initWithRGBA(width, 16, pixels));
            ASSERT_TRUE(image.saveToFile(textures.path(name)));
        }
    }
    // The nodes are locals of the test body and are gone by now. The cache is shared between
    // tests, so it is emptied before the folder with the files disappears; otherwise textures
    // would carry over into the next test.
    void TearDown() override {
        engine::TextureCache::shared()->removeAllTextures();
        engine::FileUtils::shared()->setResourceRoot(previousRoot);
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
    }

    // The parser can be released at once because the bodies stay in the world. An unknown key
    // yields null through the map's operator[], which is why callers check the result. Each call
    // parses the drawing again and adds its bodies to the same world.
    b2Body* readHill(const std::string& key) {
        SVGParser* parser = SVGParser::parserWithSVGFilename(VORN_TEST_DATA_DIR "/level/hill.svg", &world, SVGParserSettings(), &collector);
        EXPECT_TRUE(parser->didParse());
        parser->release();
        return collector.bodies[key];
    }

    static PathPtr makePath() { return PathPtr(new Texturedpath()); }

    // Looks through the lines since SetUp, so a match doesn't tell which call wrote it.
    bool logged(const std::string& text) const {
        for (const std::string& line : logLines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    testing_support::TempFolder textures;
    std::string previousRoot;
    b2World world{b2Vec2(0, -10)};
    BodyCollector collector;
    std::vector<std::string> logLines;
};

std::string fileName(const engine::Texture2D* texture) {
    if (!texture) {
        return "(none)";
    }
    const std::string& path = texture->getPath();
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

TEST_F(TexturedpathTest, TexturesFollowTheLevelGroup) {
    struct Case {
        int level;
        const char* fill;
        const char* edge;
    };
    // The rows sit at the borders of the groups: the textures change between levels 3 and 4 and
    // again between 9 and 10.
    const Case cases[] = {
        {1, "testvorn7.png", "testvornedge1.png"}, {3, "testvorn7.png", "testvornedge1.png"},
        {4, "testvorn8.png", "vornsand2.png"},     {7, "testvorn6.png", "testvornedge2.png"},
        {9, "testvorn6.png", "testvornedge2.png"}, {10, "beachfill.png", "beachedge.png"},
        {75, "beachfill.png", "beachedge.png"},
    };
    b2Body* ground = readHill("object=texturedpath_grass");
    ASSERT_NE(ground, nullptr);
    for (const Case& c : cases) {
        // Each node is built from the same body, so initWithBody must leave the body's edges in
        // place.
        PathPtr path = makePath();
        ASSERT_TRUE(path->initWithBody(ground, c.level, "texturedpath_grass"));
        EXPECT_EQ(fileName(path->getTexture()), c.fill) << "level " << c.level;
        EXPECT_EQ(fileName(path->getEdgetexture()), c.edge) << "level " << c.level;
        EXPECT_TRUE(path->getTexture()->isRepeatWrapping());
    }
}

TEST_F(TexturedpathTest, GroundOfADrawnTrackIsFilledAndEdged) {
    b2Body* ground = readHill("object=texturedpath_grass");
    ASSERT_NE(ground, nullptr);
    PathPtr path = makePath();
    ASSERT_TRUE(path->initWithBody(ground, 1, "texturedpath_grass"));
    // The material is the part of the name after the underscore.
    EXPECT_EQ(path->getMaterialString(), "grass");
    EXPECT_EQ(path->getAnchorPoint().x, 0);
    EXPECT_EQ(path->getAnchorPoint().y, 1);

    // The point lists are emptied once the buffers hold their data.
    for (const Texturedpath::PointList& list : path->getAsArrayObject()) {
        EXPECT_TRUE(list.empty());
    }
    ASSERT_GT(path->getFillVertexCount(), 0u);
    // Three vertices per fill triangle and six per strip quad. Positions and texture coordinates
    // both use two floats per vertex, so their arrays must be equally long.
    EXPECT_EQ(path->getFillVertexCount() % 3, 0u);
    EXPECT_EQ(path->getFillTextureData().size(), path->getFillPositionData().size());
    ASSERT_GT(path->getStripVertexCount(), 0u);
    EXPECT_EQ(path->getStripVertexCount() % 6, 0u);
    EXPECT_EQ(path->getStripTextureData().size(), path->getStripPositionData().size());

    // The fill covers the drawn area: the block under the hill plus the hill.
    const std::vector<float>& fill = path->getFillPositionData();
    double area = 0;
    // Six floats make one triangle: x and y of three corners.
    for (size_t i = 0; i + 5 < fill.size(); i += 6) {
        area += std::fabs((fill[i + 2] - fill[i]) * (fill[i + 5] - fill[i + 1]) - (fill[i + 4] - fill[i]) * (fill[i + 3] - fill[i + 1])) / 2;
    }
    // The curved hill has no simple exact area, so it is enclosed between a 480 x 200 block
    // (96000) and the full 480 x 280 bounds (134400).
    EXPECT_GT(area, 480 * 200);
    EXPECT_LT(area, 480 * 280);

    // Strip corners stay inside the ground's bounds (x 0-480, y 0-280 pixels).
    const std::vector<float>& strip = path->getStripPositionData();
    for (size_t i = 0; i + 1 < strip.size(); i += 2) {
        EXPECT_GE(strip[i], -0.01f);
        EXPECT_LE(strip[i], 480.01f);
        EXPECT_GE(strip[i + 1], -0.02f);
        EXPECT_LE(strip[i + 1], 280.01f);
    }
    // The last strip quad runs towards larger x (drawn over the others); the
    // first does not.
    EXPECT_LE(strip[2], strip[0]);
    // One quad is 6 vertices of 2 floats, so its first x is 12 floats before the end and the x of
    // its second vertex two further on.
    const size_t last = strip.size() - 12;
    EXPECT_GT(strip[last + 2], strip[last]);
    // Near corners are at v 0.01, far corners at v 0.99.
    const std::vector<float>& uv = path->getStripTextureData();
    EXPECT_FLOAT_EQ(uv[1], 0.01f);
    EXPECT_FLOAT_EQ(uv[5], 0.99f);

    engine::NullRenderer renderer;
    // Nothing is asserted: drawing has to run through without a GL context, which this test
    // doesn't create.
    path->draw(renderer);
}

TEST_F(TexturedpathTest, BodyWithOtherShapesDrawsNothing) {
    b2Body* box = readHill("object=star");
    ASSERT_NE(box, nullptr);
    PathPtr path = makePath();
    EXPECT_FALSE(path->initWithBody(box, 1, "texturedpath"));
    EXPECT_EQ(path->getFillVertexCount(), 0u);
    EXPECT_EQ(path->getStripVertexCount(), 0u);
    EXPECT_EQ(path->getMaterialString(), "");

    PathPtr without = makePath();
    EXPECT_FALSE(without->initWithBody(nullptr, 1, "texturedpath_grass"));
}

TEST_F(TexturedpathTest, CachedListsBuildANodeThatSwitchesItsBody) {
    b2Body* ground = readHill("object=texturedpath_grass");
    ASSERT_NE(ground, nullptr);
    // The lists are passed as fill positions, fill texture coordinates, strip positions and strip
    // texture coordinates. The fill spans x 100 to 500, which sets the range tested below; the
    // strip is a single quad whose place doesn't matter.
    const Texturedpath::PointList fill{{100, 0}, {500, 0}, {500, 200}};
    const Texturedpath::PointList strip(6, engine::Point{0, 0});

    PathPtr mismatched = makePath();
    // Three fill positions meet one texture coordinate here, and six strip positions meet none in
    // the next call. Each pair is checked on its own and logs its own message.
    EXPECT_FALSE(mismatched->initWithTexturedPathObject({fill, {{0, 0}}, strip, strip}, "ground", 1, ground));
    EXPECT_TRUE(logged("ERROR PATH COORDS SIZE DON'T MATCH"));
    EXPECT_FALSE(mismatched->initWithTexturedPathObject({fill, fill, strip, {}}, "ground", 1, ground));
    EXPECT_TRUE(logged("ERROR EDGE COORDS SIZE DON'T MATCH"));

    PathPtr path = makePath();
    ASSERT_TRUE(path->initWithTexturedPathObject({fill, fill, strip, strip}, "ground", 10, ground));
    EXPECT_EQ(path->getPathName(), "ground");
    EXPECT_EQ(fileName(path->getTexture()), "beachfill.png");
    EXPECT_EQ(path->getFillVertexCount(), 3u);
    EXPECT_FALSE(path->isActive());

    struct Step {
        float x;
        bool active;
        bool enabled;
    };
    // The steps depend on one another. At -50 the node is inactive but has not been active yet, so
    // the body is still enabled. At 601 it passes the upper limit of 600, 100 beyond the end of
    // the fill at 500, and the body is disabled; at 599 both are switched on again.
    const Step steps[] = {{-50, false, true}, {300, true, true}, {590, true, true}, {601, false, false}, {650, false, false}, {599, true, true}};
    for (const Step& s : steps) {
        path->updatePhysicsForX(s.x);
        EXPECT_EQ(path->isActive(), s.active) << "x " << s.x;
        EXPECT_EQ(ground->IsEnabled(), s.enabled) << "x " << s.x;
    }
    EXPECT_TRUE(logged("Destroyed Path"));
    EXPECT_TRUE(logged("Created Path"));

    path->destroyAllFixturesFromBody(ground);
    EXPECT_EQ(ground->GetFixtureList(), nullptr);
}

TEST_F(TexturedpathTest, DrawsFillAndStripWithGL) {
    // Declared before the node and the renderer, so it is destroyed after them and their GL
    // objects go while the context still exists.
    engine::EGLOffscreenContext context;
    if (!context.create(320, 240)) {
        GTEST_SKIP() << "no EGL display can be opened on this machine";
    }
    // An 8 x 5 m block drawn clockwise, as the tracks are.
    b2BodyDef bodyDef;
    b2Body* body = world.CreateBody(&bodyDef);
    // At 40 pixels per metre the block covers 320 x 200 pixels, leaving the top 40 rows of the 240
    // empty. The modulo in the loop adds the closing edge from (8, 0) back to (0, 0).
    const b2Vec2 corners[] = {{0, 0}, {0, 5}, {8, 5}, {8, 0}};
    for (int i = 0; i < 4; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(corners[i], corners[(i + 1) % 4]);
        body->CreateFixture(&edge, 0);
    }
    PathPtr path = makePath();
    ASSERT_TRUE(path->initWithBody(body, 1, "texturedpath_grass"));

    engine::GLRenderer renderer;
    renderer.setFramebufferSize(320, 240);
    context.bindFramebuffer();
    renderer.beginFrame(engine::Size(320, 240));
    path->visit(renderer);
    // Fill and strip are separate geometry but count as one draw.
    EXPECT_EQ(renderer.getDrawCount(), 1u) << "one draw counted for the node";
    renderer.endFrame();
    std::vector<unsigned char> rgba;
    ASSERT_TRUE(context.readPixels(rgba));
    const auto pixel = [&](int x, int yUp) {
        // The rows in rgba run from the top down, so y is flipped: yUp 180 is row 59. Each pixel
        // takes 4 bytes, and alpha is left out of the comparison.
        const unsigned char* p = &rgba[(static_cast<size_t>(239 - yUp) * 320 + x) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // (160, 100) is the centre of the block, 100 pixels from top and bottom, where the strip must
    // not reach. The two strip points lie 20 pixels inside the surface at y 200 and the left side
    // at x 0.
    EXPECT_EQ(pixel(160, 100), (std::vector<int>{255, 0, 0})) << "deep inside: fill";
    EXPECT_EQ(pixel(160, 180), (std::vector<int>{0, 255, 0})) << "below the surface: strip";
    EXPECT_EQ(pixel(20, 100), (std::vector<int>{0, 255, 0})) << "inside the left side: strip";
    EXPECT_EQ(pixel(160, 220), (std::vector<int>{0, 0, 0})) << "above the ground: nothing";
    // GL object names mean nothing in another context, so state kept beyond this renderer has to
    // be dropped before a later test creates a new one.
    engine::GLRenderer::contextLost();
}
