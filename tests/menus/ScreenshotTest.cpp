#include <gtest/gtest.h>

#include <vector>

#include "Classes/menus/IntroScene.h"
#include "Classes/menus/LoadingScene.h"
#include "engine/AutoreleasePool.h"
#include "engine/BitmapFontConfiguration.h"
#include "engine/Director.h"
#include "engine/EGLOffscreenContext.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "tests/support/EngineTestRig.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

// Headless pictures of the two screens, drawn with GL into an offscreen
// framebuffer and kept in the build folder.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!context.isValid() && !context.create(kWidth, kHeight)) {
            GTEST_SKIP() << "no EGL display can be opened on this machine";
        }
        engine::FileUtils::shared()->setResourceRoot(VORN_ASSET_DIR);
        clearCaches();
        renderer.setFramebufferSize(kWidth, kHeight);
        engine::Director::shared()->setRenderer(&renderer);
    }

    void TearDown() override {
        rig.show(engine::Scene::create());
        engine::Director::shared()->setRenderer(&rig.renderer());
        clearCaches();
    }

    // Each picture starts from empty caches.
    static void clearCaches() {
        engine::AutoreleasePool::shared()->drain();
        engine::SpriteFrameCache::shared()->removeSpriteFrames();
        engine::BitmapFontConfiguration::purgeCache();
        engine::TextureCache::shared()->removeAllTextures();
    }

    // Draws the scene for a few frames, saves the picture and returns its pixels.
    std::vector<unsigned char> shoot(engine::Scene* scene, const std::string& fileName) {
        rig.show(scene);
        rig.step(3);
        std::vector<unsigned char> rgba;
        EXPECT_TRUE(context.readPixels(rgba));
        engine::Image picture;
        EXPECT_TRUE(picture.initWithRGBA(kWidth, kHeight, rgba));
        EXPECT_TRUE(picture.saveToFile(std::string(VORN_BINARY_DIR "/") + fileName, engine::Image::FileFormat::PNG));
        return rgba;
    }

    // Whether any pixel in the rectangle (design coordinates, y up) is not black.
    static bool drawnIn(const std::vector<unsigned char>& rgba, int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &rgba[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
                if (p[0] > 24 || p[1] > 24 || p[2] > 24) {
                    return true;
                }
            }
        }
        return false;
    }

    // One context for the whole run, never torn down: the GL driver stays
    // loaded until the process ends, so what it keeps is accounted to it.
    static engine::EGLOffscreenContext& sharedContext() {
        static engine::EGLOffscreenContext* context = new engine::EGLOffscreenContext();
        return *context;
    }

    testing_support::EngineTestRig rig{engine::Size(kWidth, kHeight), engine::Size(kWidth, kHeight)};
    engine::EGLOffscreenContext& context = sharedContext();
    engine::GLRenderer renderer;
};

TEST_F(ScreenshotTest, IntroShowsTheSplashAcrossTheWindow) {
    const std::vector<unsigned char> rgba = shoot(IntroScene::scene(), "screen-intro.png");
    EXPECT_TRUE(drawnIn(rgba, 230, 150, 250, 170)) << "the middle";
    EXPECT_TRUE(drawnIn(rgba, 2, 2, 12, 12)) << "the turned portrait picture reaches the corners";
    EXPECT_TRUE(drawnIn(rgba, 468, 308, 478, 318));
}

TEST_F(ScreenshotTest, LoadingShowsItsLabelInTheLowerRightCorner) {
    const std::vector<unsigned char> rgba = shoot(LoadingScene::scene(1), "screen-loading.png");
    EXPECT_TRUE(drawnIn(rgba, 380, 10, 470, 40)) << "\"Loading...\"";
    EXPECT_FALSE(drawnIn(rgba, 0, 100, 480, 320)) << "nothing else";
}

}  // namespace
