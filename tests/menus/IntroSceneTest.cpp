/*
 * Drives the opening screen through the test rig and checks its splash picture, its title music
 * and its timed change to the main menu. Each test sets the window up with startWith before
 * showIntro builds the scene and digs the IntroScene node out of it. From there simulated time is
 * stepped forward and the running scene is examined by type, so a transition can be told apart
 * from the screens on either side of it.
 */
#include <gtest/gtest.h>

#include "Classes/menus/IntroScene.h"
#include "Classes/menus/VornMenu.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TransitionScene.h"
#include "tests/menus/ScreenFixture.h"

namespace {

using Kind = engine::RecordingAudioBackend::Kind;

class IntroSceneTest : public ScreenFixture {
protected:
    IntroScene* showIntro() {
        engine::Scene* scene = rig->show(IntroScene::scene());
        return testing_support::EngineTestRig::findAll<IntroScene>(scene).at(0);
    }
};

TEST_F(IntroSceneTest, SplashSuitsTheWindow) {
    // The last row shows how the scale is chosen: 1280 / 1024 is 1.25 while 800 / 768 is about
    // 1.04, and the larger ratio is expected.
    const struct {
        const char* what;
        engine::Size design;
        float contentScale;
        const char* file;
        float scale;
        float rotation;
    } cases[] = {
        {"phone", {480, 320}, 1, "sDefault", 1, -90},
        {"retina phone", {480, 320}, 2, "sDefault@2x", 1, -90},
        {"wide retina phone", {568, 320}, 2, "sDefault-568h@2x", 1, -90},
        {"1024x768 tablet", {1024, 768}, 1, "sDefault-Landscape", 1.0f, 0},
        {"1280x800 tablet", {1280, 800}, 1, "sDefault-Landscape", 1.25f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startWith(c.design, c.contentScale);
        IntroScene* intro = showIntro();
        EXPECT_EQ(IntroScene::splashFileName(), std::string(c.file) + ".png");
        engine::Sprite* splash = intro->getSplash();
        ASSERT_NE(splash, nullptr);
        ASSERT_NE(splash->getTexture(), nullptr);
        EXPECT_NE(splash->getTexture()->getPath().find(std::string("/") + c.file), std::string::npos)
            << splash->getTexture()->getPath();
        EXPECT_NEAR(splash->getScale(), c.scale, 1e-4f);
        EXPECT_FLOAT_EQ(splash->getRotation(), c.rotation);
        EXPECT_EQ(splash->getPosition(), engine::Point(c.design.width / 2, c.design.height / 2));
    }
}

TEST_F(IntroSceneTest, PlaysTheTitleMusicAndFadesToTheMainMenu) {
    startWith({480, 320});
    // Cleared before the scene is shown, so the single PlayMusic event counted below can come only
    // from the intro.
    rig->clearRecordings();
    showIntro();
    const auto music = rig->sounds()->eventsOf(Kind::PlayMusic);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].name, "vorn-title.mp3");
    EXPECT_TRUE(music[0].loop);

    // The checks sit on both sides of two deadlines: 0.95 s and 1.05 s around the start of the
    // fade, then 1.95 s and 2.1 s around its end.
    rig->stepSeconds(0.95f);
    EXPECT_FALSE(testing_support::EngineTestRig::findAll<IntroScene>(rig->runningScene()).empty());
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(rig->runningScene()), nullptr);
    rig->stepSeconds(0.1f);
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(rig->runningScene()), nullptr) << "the 1 s fade runs";
    rig->stepSeconds(0.9f);
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(rig->runningScene()), nullptr);
    rig->stepSeconds(0.15f);
    EXPECT_FALSE(testing_support::EngineTestRig::findAll<VornMenu>(rig->runningScene()).empty());
    EXPECT_TRUE(rig->sounds()->eventsOf(Kind::StopMusic).empty()) << "the title music plays on";
}

}  // namespace
