/*
 * Launches the application at given window sizes and checks the design resolution, the scales, the
 * startup log and the order of drawing-state calls. The first launch decides the sizes; a later
 * nativeInit call stands for a new drawing surface and reloads state without deciding them again.
 * The order is seen through a recording renderer which a second fixture plugs into the shared
 * director. As director, file lookup, texture format and notifications are shared by the whole
 * process, that fixture has to put them back after each test.
 */
#include "Classes/app/StartupEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/app/TabletAssetResolver.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/NullRenderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "tests/app/AppFixture.h"
#include "tests/support/EngineTestRig.h"

namespace {

// A window size in pixels and what the launch should make of it. In the rows with scale 1 the
// design height is 320 and the width follows the window's shape, so 800x480 gives 320 * 800 / 480,
// cut to 533. In the rows with scale 2 the window size is kept up to a width of 1280, so 1281x720
// gives 1280 by 719.4, cut to 719. The ratios are design width over 480 and design height over
// 320.
struct WindowCase {
    int width;
    int height;
    float designWidth;
    float designHeight;
    float ratioX;
    float ratioY;
    float tabletScale;
};

class StartupEntryTest : public AppFixture, public ::testing::WithParamInterface<WindowCase> {};

}  // namespace

TEST_P(StartupEntryTest, DesignResolutionAndUiScaleFollowTheWindow) {
    const WindowCase& c = GetParam();
    GameApplication* app = launch(c.width, c.height);
    ASSERT_NE(app, nullptr);
    const engine::Size design = engine::Director::shared()->getWinSize();
    // Sizes are whole numbers after the cut and can be compared exactly; the ratios below need a
    // tolerance because the table holds rounded values such as 2.6667.
    EXPECT_EQ(design.width, c.designWidth);
    EXPECT_EQ(design.height, c.designHeight);
    EXPECT_EQ(engine::Director::shared()->getFrameSize(), engine::Size(c.width, c.height));
    EXPECT_NEAR(app->getTabletRatio().x, c.ratioX, 1e-3);
    EXPECT_NEAR(app->getTabletRatio().y, c.ratioY, 1e-3);
    EXPECT_EQ(app->getTabletScale(), c.tabletScale);
    EXPECT_EQ(app->getRetinaScale(), c.tabletScale);
    // The resolver is asked through a static call, without the application object, so the launch
    // has to pass the scale on to it.
    EXPECT_EQ(TabletAssetResolver::getTabletScale(), c.tabletScale);
}

// The ratio is a 32-bit float: 672/480 is a hair under 1.4, so 447 rather than 448.
INSTANTIATE_TEST_SUITE_P(
    Windows, StartupEntryTest,
    ::testing::Values(WindowCase{800, 480, 533, 320, 533 / 480.0f, 1.0f, 1},
                      WindowCase{854, 480, 569, 320, 569 / 480.0f, 1.0f, 1},
                      WindowCase{672, 480, 447, 320, 447 / 480.0f, 1.0f, 1},
                      WindowCase{1920, 1080, 1280, 720, 2.6667f, 2.25f, 2},
                      WindowCase{2560, 1600, 1280, 800, 2.6667f, 2.5f, 2},
                      WindowCase{1280, 800, 1280, 800, 2.6667f, 2.5f, 2},
                      WindowCase{1024, 600, 1024, 600, 1024 / 480.0f, 1.875f, 2},
                      WindowCase{800, 500, 800, 500, 800 / 480.0f, 500 / 320.0f, 2},
                      WindowCase{1281, 720, 1280, 719, 2.6667f, 719 / 320.0f, 2},
                      WindowCase{720, 481, 479, 320, 479 / 480.0f, 1.0f, 1},
                      WindowCase{480, 320, 480, 320, 1.0f, 1.0f, 1}));

TEST_F(AppFixture, WindowSizeIsLoggedUnderTheStartupTag) {
    std::vector<std::pair<std::string, std::string>> tagged;
    // Must be in place before the launch, because the lines of interest are the first ones logged.
    engine::setLogSink([&](const std::string& tag, const std::string& line) { tagged.emplace_back(tag, line); });
    launch(800, 480);
    // Stops the test here if lines are missing, since the indexing below would run past the end.
    ASSERT_GE(tagged.size(), 2u);
    EXPECT_EQ(tagged[0], std::make_pair(std::string("main"), std::string("WIN SIZE 800 x 480")));
    EXPECT_EQ(tagged[1].first, "main");
    EXPECT_EQ(tagged[1].second, "WIN ratio 1.666667 new width 533");
}

TEST_F(AppFixture, LaterSurfaceOnlyReloadsDrawingState) {
    GameApplication* app = launch(800, 480);
    // On a first launch this size would give 1280x720 and scale 2. The expectations below show
    // that the values from 800x480 stay.
    StartupEntry::nativeInit(1920, 1080);
    EXPECT_EQ(GameApplication::sharedApplication(), app);
    EXPECT_EQ(engine::Director::shared()->getWinSize(), engine::Size(533, 320));
    EXPECT_EQ(app->getTabletScale(), 1.0f);
}

namespace {

// Records, in order, the drawing-state hooks reaching the renderer, the first
// frame drawn, and (through note) what else the test watches.
class DrawingStateRecorder : public engine::NullRenderer {
public:
    std::vector<std::string> events;

    void note(const std::string& event) {
        // Drops an event equal to the one just before it, so many frames in a row count as one
        // "frame". The same event after a different one is recorded again, which keeps changes of
        // order visible.
        if (events.empty() || events.back() != event) events.push_back(event);
    }
    void beginFrame(const engine::Size&) override { note("frame"); }
    void setProjection2D(const engine::Size& design) override {
        note("projection 2D " + std::to_string(static_cast<int>(design.width)) + "x" +
             std::to_string(static_cast<int>(design.height)));
    }
    void setDepthTest(bool on) override { note(on ? "depth test on" : "depth test off"); }
    void initPrimitiveDrawing() override { note("primitive drawing"); }
};

class DrawingStateTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The first screen's pictures come from the generated content.
        previousRoot = engine::FileUtils::shared()->getResourceRoot();
        engine::FileUtils::shared()->setResourceRoot(std::string(VORN_ASSET_DIR) + "/");
        // The director now points at a member of this fixture and the observer below captures it,
        // so both must be detached before the fixture is destroyed.
        engine::Director::shared()->setRenderer(&recorder);
        engine::NotificationCenter::shared()->addObserver(
            this, [this](engine::Ref*) { recorder.note("event_come_to_foreground"); }, "event_come_to_foreground");
    }
    // Undoes the shared state set by SetUp or by a test body before handing over to the base
    // class, the reverse of the order in SetUp.
    void TearDown() override {
        engine::NotificationCenter::shared()->removeObserver(this, "event_come_to_foreground");
        engine::Texture2D::setGLHooks({});
        engine::Director::shared()->setDepthTest(false);
        engine::Director::shared()->setRenderer(nullptr);
        engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::RGBA8888);
        engine::FileUtils::shared()->setResourceRoot(previousRoot);
        AppFixture::TearDown();
    }

    DrawingStateRecorder recorder;
    std::string previousRoot;
};

TEST_F(DrawingStateTest, LaunchSetsThe2DProjectionNoDepthTestAnd32BitTexturesBeforeTheFirstScreen) {
    // Starts from the opposite of what the launch should set, so that leftovers from an earlier
    // test cannot make the checks pass.
    engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::RGBA4444);
    engine::Director::shared()->setDepthTest(true);
    // Setting the depth test above may itself reach the recorder, so the list is emptied just
    // before the launch.
    recorder.events.clear();

    launch(800, 480);

    EXPECT_EQ(recorder.events, (std::vector<std::string>{"projection 2D 533x320", "depth test off", "frame"}));
    EXPECT_EQ(engine::Texture2D::getDefaultPixelFormat(), engine::PixelFormat::RGBA8888);
    const auto sprites = testing_support::EngineTestRig::findAll<engine::Sprite>(
        engine::Director::shared()->getRunningScene());
    ASSERT_FALSE(sprites.empty());
    ASSERT_NE(sprites.front()->getTexture(), nullptr);
    // The texture takes the default format in force when it is made. Had the first screen loaded
    // its pictures before the launch reset the format, this would still be RGBA4444.
    EXPECT_EQ(sprites.front()->getTexture()->getPixelFormat(), engine::PixelFormat::RGBA8888);
}

TEST_F(DrawingStateTest, ALostContextReloadsTheDrawingStateInOrder) {
    launch(800, 480);
    // Switched on so that the reload has something to switch off.
    engine::Director::shared()->setDepthTest(true);
    // The hook may run for many textures, but back-to-back notes merge into one entry, so the
    // expected list does not depend on how many are loaded.
    engine::Texture2D::setGLHooks({[this](engine::Texture2D&) {
                                       recorder.note("textures reloaded");
                                       return 0u;
                                   },
                                   nullptr});
    recorder.events.clear();

    StartupEntry::nativeInit(800, 480);

    // Textures come back before the foreground event goes out, so its observers can already draw
    // with them.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"primitive drawing", "textures reloaded",
                                                         "event_come_to_foreground", "depth test off",
                                                         "projection 2D 533x320"}));
}

}  // namespace
