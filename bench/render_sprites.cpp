// Sprites drawn per frame through the GL ES backend (software rendering on
// Mesa), one draw call per sprite versus one sprite batch, at 480x320.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include <GLES2/gl2.h>

#include "engine/EGLOffscreenContext.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/TextureCache.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

// Makes a 64x64 opaque RGBA texture with a red gradient. The index moves by 4 bytes per pixel, so
// pixel 62 has red 248 and pixel 63, at index 252, wraps to 1. The pixels are moved into the
// image, and the cache holds the texture under a fixed key.
engine::Texture2D* sheet()
{
    std::vector<unsigned char> pixels(64 * 64 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<unsigned char>(i % 251);
        pixels[i + 1] = 128;
        pixels[i + 2] = 200;
        pixels[i + 3] = 255;
    }
    engine::Image image;
    image.initWithRGBA(64, 64, std::move(pixels));
    return engine::TextureCache::shared()->addImage(image, "bench-sheet");
}

// Builds the same picture for both modes. Only the parent differs, a plain node or a batch node,
// so a difference in time comes from how the sprites are submitted.
engine::Scene* sceneWithSprites(int count, bool batched)
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(30, 30, 60, 255)));
    engine::Texture2D* texture = sheet();
    engine::Node* parent = batched ? static_cast<engine::Node*>(engine::SpriteBatchNode::createWithTexture(texture))
                                   : engine::Node::create();
    // A fixed seed repeats the same positions and angles on each call, so both modes draw the same
    // layout for a given count.
    srand48(1);
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture, engine::Rect(0, 0, 32, 32));
        sprite->setPosition(engine::Point(static_cast<float>(lrand48() % kWidth), static_cast<float>(lrand48() % kHeight)));
        sprite->setRotation(static_cast<float>(lrand48() % 360));
        parent->addChild(sprite);
    }
    scene->addChild(parent);
    return scene;
}

// The order of the locals matters: GL calls need the context, so it comes before the renderer, and
// being declared first it is also destroyed last.
void drawSprites(benchmark::State& state, bool batched)
{
    engine::EGLOffscreenContext context;
    if (!context.create(kWidth, kHeight)) {
        state.SkipWithError("no EGL display");
        return;
    }
    engine::GLRenderer renderer;
    renderer.setFramebufferSize(kWidth, kHeight);
    engine::Director* director = engine::Director::shared();
    director->setDesignResolutionSize(kWidth, kHeight);
    director->setFrameSize(kWidth, kHeight);
    director->setRenderer(&renderer);
    const int count = static_cast<int>(state.range(0));
    director->runWithScene(sceneWithSprites(count, batched));
    // One frame is drawn before the clock starts, which keeps first-use costs out of the average.
    director->mainLoop(1.0f / 60);
    // One RGBA pixel of unsigned bytes fills exactly these four bytes.
    std::vector<unsigned char> pixel(4);
    auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());  // waits for the frame
    }
    double totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    double frameMs = totalMs / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = renderer.getDrawCount();
    state.counters["frame_ms"] = frameMs;
    // How many such sprites fit in one frame of a 60 fps budget.
    state.counters["sprites_per_60fps_frame"] = count * (1000.0 / 60.0) / frameMs;
    // The teardown finishes before the locals go out of scope, so the context still exists while
    // the scene and the cached textures are dropped.
    director->end();
    director->setRenderer(nullptr);
    engine::AutoreleasePool::shared()->drain();
    engine::TextureCache::shared()->removeAllTextures();
}

void BM_SpritesOneCallEach(benchmark::State& state) { drawSprites(state, false); }
void BM_SpritesBatched(benchmark::State& state) { drawSprites(state, true); }

}  // namespace

// Wall time is used because software rendering can work on other threads, whose time the main
// thread's CPU clock would miss.
BENCHMARK(BM_SpritesOneCallEach)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpritesBatched)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
