// Reads arbitrary bytes as a track drawing into a fresh physics world, steps
// the world and fails when any body ends up at a position that is not finite.
#include "Classes/level/SVGParser.h"
#include "Classes/level/SVGParserDelegate.h"
#include "engine/Log.h"
#include "fuzz/support/ScratchFolder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSteps = 10;
constexpr float kStep = 1.0f / 60;

// Takes the bodies of "game_data" shapes without making game objects.
class IgnoringFactory : public SVGParserDelegate {
public:
    void physicsCallbackWithBody(b2Body*, const std::string&) override {}
};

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
    IgnoringFactory factory;
    SVGParser* parser = SVGParser::parserWithSVGFilename(path, &world, SVGParserSettings(), &factory);
    if (!parser) {
        return 0;
    }
    for (int i = 0; i < kSteps; ++i) {
        world.Step(kStep, 8, 3);
    }
    requireFinitePositions(world);
    parser->release();
    return 0;
}
