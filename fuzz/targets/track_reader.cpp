// Reads arbitrary bytes as a track drawing into a fresh physics world,
// builds the ground geometry of every textured path as the race scene does,
// steps the world and fails when any body ends up at a position, or any
// ground vertex at a place, that is not finite.
#include "Classes/level/SVGParser.h"
#include "Classes/level/SVGParserDelegate.h"
#include "Classes/level/TerrainGeometry.h"
#include "Classes/race/LevelObjectFactory.h"
#include "engine/Log.h"
#include "fuzz/support/ScratchFolder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSteps = 10;
constexpr float kStep = 1.0f / 60;

constexpr float kFillTextureWidth = 512;

// Keeps the bodies of textured paths; makes no game objects.
class GroundCollector : public SVGParserDelegate {
public:
    void physicsCallbackWithBody(b2Body* body, const std::string& gameData) override {
        std::string value = gameData;
        const size_t equals = value.find("object=");
        value = equals == std::string::npos ? value : value.substr(equals + 7);
        std::transform(value.begin(), value.end(), value.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (LevelObjectFactory::kindForValue(value) == LevelObjectFactory::Kind::TexturedPath) {
            grounds.push_back(body);
        }
    }
    std::vector<b2Body*> grounds;
};

// The body's edges in the order made, in world coordinates; false when it has
// another kind of fixture (the ground then draws nothing).
bool edgesOf(const b2Body* body, std::vector<TerrainGeometry::Segment>& edges) {
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->GetType() != b2Shape::e_edge) {
            return false;
        }
        const auto* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
        const b2Vec2 from = body->GetWorldPoint(edge->m_vertex1);
        const b2Vec2 to = body->GetWorldPoint(edge->m_vertex2);
        edges.emplace_back(engine::Point{from.x, from.y}, engine::Point{to.x, to.y});
    }
    std::reverse(edges.begin(), edges.end());
    return true;
}

void requireFinite(const std::vector<engine::Point>& points, const char* what) {
    for (const engine::Point& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            std::fprintf(stderr, "%s vertex that is not finite: %g %g\n", what, p.x, p.y);
            std::abort();
        }
    }
}

void buildGround(const b2Body* body) {
    std::vector<TerrainGeometry::Segment> edges;
    TerrainGeometry geometry;
    if (!edgesOf(body, edges) || !geometry.build(TerrainGeometry::outlineFromEdges(edges), 1, kFillTextureWidth)) {
        return;
    }
    requireFinite(geometry.getFillPositions(), "fill");
    requireFinite(geometry.getStripPositions(), "strip");
    requireFinite(geometry.getFillTextureCoordinates(), "fill texture");
    requireFinite(geometry.getStripTextureCoordinates(), "strip texture");
}

void requireFinitePositions(const b2World& world) {
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        const b2Vec2& p = body->GetPosition();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(body->GetAngle())) {
            std::fprintf(stderr, "body at a position that is not finite: %g %g angle %g\n", p.x, p.y,
                         body->GetAngle());
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScratchFolder folder;
    const std::string path = folder.write("track.svg", data, size);
    b2World world(b2Vec2(0, -10));
    GroundCollector factory;
    SVGParser* parser = SVGParser::parserWithSVGFilename(path, &world, SVGParserSettings(), &factory);
    if (!parser->didParse()) {
        parser->release();
        return 0;
    }
    for (const b2Body* ground : factory.grounds) {
        buildGround(ground);
    }
    for (int i = 0; i < kSteps; ++i) {
        world.Step(kStep, 8, 3);
    }
    requireFinitePositions(world);
    parser->release();
    return 0;
}
