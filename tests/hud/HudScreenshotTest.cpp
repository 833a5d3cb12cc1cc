/*
 * Draws the race overlay with real GL into an offscreen buffer, saves it as a PNG and checks that
 * chosen areas hold something or stay empty. SetUp swaps the rig's renderer for a GL one on the
 * shared Director, and TearDown must swap it back. The picture is tested by area and brightness
 * only, so small changes in the art do not fail it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/hud/VornHUD.h"
#include "engine/Director.h"
#include "engine/EGLOffscreenContext.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/EngineTestRig.h"

namespace hud_test {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

// A headless picture of the race overlay over an empty race, drawn with GL
// into an offscreen framebuffer and kept in the build folder.
class HudScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!context.create(kWidth, kHeight)) {
            GTEST_SKIP() << "no EGL display can be opened on this machine";
        }
        engine::FileUtils::shared()->setResourceRoot(VORN_ASSET_DIR);
        // The cache is shared, so frames left by earlier tests must not be reused with this
        // renderer.
        engine::SpriteFrameCache::shared()->removeSpriteFrames();
        renderer.setFramebufferSize(kWidth, kHeight);
        engine::Director::shared()->setRenderer(&renderer);
        app = std::make_unique<GameApplication>();
        app->setTabletRatio(engine::Point(1, 1));
        app->setTabletScale(1);
        app->setCoins(12345);
        app->setCash(67);
        app->setRanking(1234);
        app->setStingers(0);
        app->setSupers(2);
    }

    void TearDown() override
    {
        // The overlay's scene is replaced while the race and application still exist. The Director
        // then gets the rig's renderer back, because the one in this fixture is about to be
        // destroyed.
        rig.show(engine::Scene::create());
        engine::Director::shared()->setRenderer(&rig.renderer());
    }

    // Whether any pixel in the rectangle (design coordinates, y up) is not black.
    static bool drawnIn(const std::vector<unsigned char>& rgba, int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Rows are stored from the top while y counts from the bottom, so y = 0 is row 319
                // and its first pixel starts at byte 319 * 480 * 4 = 612480. The upper bounds x1
                // and y1 are excluded.
                const unsigned char* p = &rgba[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
                // Channels up to 24 of 255 still count as black, so faint traces are ignored.
                if (p[0] > 24 || p[1] > 24 || p[2] > 24) {
                    return true;
                }
            }
        }
        return false;
    }

    // Both sizes are equal, so one design unit is one pixel, as drawnIn assumes.
    testing_support::EngineTestRig rig{engine::Size(kWidth, kHeight), engine::Size(kWidth, kHeight)};
    // Declared before the renderer and therefore destroyed after it, since GL calls need a
    // context.
    engine::EGLOffscreenContext context;
    engine::GLRenderer renderer;
    std::unique_ptr<GameApplication> app;
    FakeRace race;
};

TEST_F(HudScreenshotTest, CountersAlongTheTopButtonsOnTheLeftTouchArtAtTheBottom)
{
    race.level = 4;
    engine::Scene* scene = engine::Scene::create();
    VornHUD* hud = VornHUD::VornHUDWithGameNode(&race);
    ASSERT_NE(hud, nullptr);
    scene->addChild(hud);
    rig.show(scene);
    hud->drawWeapon(0);
    hud->updateKill("Ann", "Bob", VornHUD::kWeaponMissile);
    rig.step(30);

    std::vector<unsigned char> rgba;
    // Must stop the test on failure, because drawnIn indexes the buffer without checking its size.
    ASSERT_TRUE(context.readPixels(rgba));
    engine::Image picture;
    ASSERT_TRUE(picture.initWithRGBA(kWidth, kHeight, rgba));
    // Saved before the area checks, so the picture is there to look at when one of them fails.
    EXPECT_TRUE(picture.saveToFile(std::string(VORN_BINARY_DIR "/") + "screen-hud.png", engine::Image::FileFormat::PNG));

    EXPECT_TRUE(drawnIn(rgba, 40, 295, 100, 312)) << "coin counter";
    EXPECT_TRUE(drawnIn(rgba, 215, 295, 265, 312)) << "Bucks counter";
    EXPECT_TRUE(drawnIn(rgba, 380, 295, 440, 312)) << "trophy counter";
    EXPECT_TRUE(drawnIn(rgba, 200, 225, 280, 255)) << "world title";
    EXPECT_TRUE(drawnIn(rgba, 0, 0, 30, 30)) << "weapon-button art";
    EXPECT_TRUE(drawnIn(rgba, 0, 105, 30, 140)) << "stinger button";
    // A single brighter pixel in this area of 180 by 100 is enough to fail.
    EXPECT_FALSE(drawnIn(rgba, 150, 100, 330, 200)) << "the middle stays clear";
}

}  // namespace
}  // namespace hud_test
