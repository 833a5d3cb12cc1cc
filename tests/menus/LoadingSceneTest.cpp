/*
 * Runs the loading screen against a substitute race maker and checks what it asks for, when it
 * asks, and which scene ends up running. SetUp installs a maker that notes the requested level and
 * returns an empty scene holding a tagged marker node, so a test can recognise the race without
 * building a real one. The helpers raceIsRunning, menuIsRunning and musicStarted read the outcome
 * back from the rig. The maker and the music volume are shared by the whole process, which is why
 * TearDown puts both back.
 */
#include <gtest/gtest.h>

#include "Classes/menus/LoadingScene.h"
#include "Classes/menus/RaceSceneFactory.h"
#include "Classes/menus/VornMenu.h"
#include "engine/AudioEngine.h"
#include "engine/LabelBMFont.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionScene.h"
#include "tests/menus/ScreenFixture.h"

namespace {

using Kind = engine::RecordingAudioBackend::Kind;
constexpr int kRaceMarkerTag = 4242;

class LoadingSceneTest : public ScreenFixture {
protected:
    void SetUp() override {
        startWith({480, 320});
        // The lambda captures this fixture, so it must not stay installed after the test ends;
        // TearDown replaces it with nullptr.
        RaceSceneFactory::setMaker([this](int level) {
            requested.push_back(level);
            engine::Scene* race = engine::Scene::create();
            engine::Node* marker = engine::Node::create();
            marker->setTag(kRaceMarkerTag);
            race->addChild(marker);
            return race;
        });
        rig->clearRecordings();
    }
    void TearDown() override {
        RaceSceneFactory::setMaker(nullptr);
        // One test sets the shared volume to 0, which would otherwise silence the music expected
        // by tests that run later.
        engine::AudioEngine::shared()->setBackgroundMusicVolume(1);
        ScreenFixture::TearDown();
    }

    // A running transition counts as no race, even if the marker could already be found below it,
    // so true means the fade has finished.
    bool raceIsRunning() const {
        return !isTransition() && testing_support::EngineTestRig::findByTag(rig->runningScene(), kRaceMarkerTag);
    }
    bool menuIsRunning() const {
        return !isTransition() && !testing_support::EngineTestRig::findAll<VornMenu>(rig->runningScene()).empty();
    }
    bool isTransition() const { return dynamic_cast<engine::TransitionScene*>(rig->runningScene()) != nullptr; }
    std::vector<std::string> musicStarted() const {
        std::vector<std::string> names;
        for (const auto& event : rig->sounds()->eventsOf(Kind::PlayMusic)) {
            names.push_back(event.name + (event.loop ? " looped" : ""));
        }
        return names;
    }

    std::vector<int> requested;
};

TEST_F(LoadingSceneTest, MusicByLevelBand) {
    // The rows hold the first and last level of each band of 15, where an off-by-one would show:
    // 15 still belongs to the first band and 16 opens the second.
    const struct {
        int level;
        const char* music;
    } cases[] = {
        {1, "forestSFX.mp3"},       {15, "forestSFX.mp3"},      {16, "music-world2-1.mp3"},
        {30, "music-world2-1.mp3"}, {31, "music-world3-1.mp3"}, {45, "music-world3-1.mp3"},
        {46, "music-world4-1.mp3"}, {60, "music-world4-1.mp3"}, {61, "music-world5-1.mp3"},
        {75, "music-world5-1.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_STREQ(LoadingScene::worldMusicForLevel(c.level), c.music);
    }
}

TEST_F(LoadingSceneTest, ShowsLoadingThenFadesToTheRaceWithItsMusic) {
    engine::Scene* scene = rig->show(LoadingScene::scene(20));
    auto labels = testing_support::EngineTestRig::findAll<engine::LabelBMFont>(scene);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), "Loading...");
    EXPECT_EQ(labels[0]->getZOrder(), LoadingScene::kLabelDepth);
    // With the anchor at the lower right corner, (470, 10) leaves a 10 px margin to the right and
    // bottom edges of the 480x320 window.
    EXPECT_EQ(labels[0]->getAnchorPoint(), engine::Point(1, 0));
    EXPECT_EQ(labels[0]->getPosition(), engine::Point(470, 10));

    // The race is requested between 0.2 s and 0.3 s. The music is checked before the extra step
    // that makes the transition the running scene, so it starts no later than the fade.
    rig->stepSeconds(0.2f);
    EXPECT_TRUE(requested.empty());
    rig->stepSeconds(0.1f);
    EXPECT_EQ(requested, std::vector<int>{20});
    EXPECT_EQ(musicStarted(), std::vector<std::string>{"music-world2-1.mp3 looped"}) << "while the fade runs";
    rig->step();
    EXPECT_TRUE(isTransition());
    rig->stepSeconds(0.35f);
    EXPECT_FALSE(raceIsRunning());
    rig->stepSeconds(0.15f);
    EXPECT_TRUE(raceIsRunning());
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(LoadingSceneTest, SilentMusicLeavesTheMusicAlone) {
    engine::AudioEngine::shared()->setBackgroundMusicVolume(0);
    rig->clearRecordings();
    rig->show(LoadingScene::scene(3));
    rig->stepSeconds(1);
    EXPECT_TRUE(raceIsRunning());
    EXPECT_TRUE(musicStarted().empty());
    EXPECT_TRUE(rig->sounds()->eventsOf(Kind::StopMusic).empty());
}

TEST_F(LoadingSceneTest, LevelWithoutARaceReturnsToTheMainMenu) {
    // These levels lie just outside or well outside 1 to 75. The recording maker is still
    // installed, so an empty list shows that it was not even asked.
    for (int level : {0, 76, -3}) {
        SCOPED_TRACE(level);
        rig->show(LoadingScene::scene(level));
        rig->stepSeconds(0.9f);
        EXPECT_TRUE(menuIsRunning());
        EXPECT_TRUE(requested.empty());
        EXPECT_TRUE(musicStarted().empty());
    }
    // Level 5 is valid, so here the fallback to the menu is caused by the null scene alone.
    RaceSceneFactory::setMaker([](int) { return static_cast<engine::Scene*>(nullptr); });
    rig->show(LoadingScene::scene(5));
    rig->stepSeconds(0.9f);
    EXPECT_TRUE(menuIsRunning()) << "a level whose race cannot be made";
    RaceSceneFactory::setMaker(nullptr);
    rig->show(LoadingScene::scene(76));
    rig->stepSeconds(0.9f);
    EXPECT_TRUE(menuIsRunning()) << "through the level classes";
}

TEST_F(LoadingSceneTest, SecondLoadRequestStillLoadsOnce) {
    engine::Scene* scene = rig->show(LoadingScene::scene(9));
    LoadingScene* loading = testing_support::EngineTestRig::findAll<LoadingScene>(scene).at(0);
    EXPECT_EQ(loading->getLevel(), 9);
    // The second request comes at 0.1 s and restarts the wait. At 0.3 s in total only 0.2 s of the
    // new wait have passed, so nothing is requested until the next 0.1 s.
    rig->stepSeconds(0.1f);
    loading->adFinished();
    rig->stepSeconds(0.2f);
    EXPECT_TRUE(requested.empty()) << "the wait starts again";
    rig->stepSeconds(0.1f);
    EXPECT_EQ(requested, std::vector<int>{9});
    // A late callback after the load has begun must not request the race again, so the list keeps
    // its single 9.
    loading->loadingCallback();
    rig->stepSeconds(1);
    EXPECT_EQ(requested, std::vector<int>{9});
}

TEST_F(LoadingSceneTest, UnusedFramesAreFreed) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::shared();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("vornsprites.plist"));
    ASSERT_GT(frames->count(), 0u);
    rig->step();  // frames loaded in an earlier frame are held by the cache alone
    rig->show(LoadingScene::scene(2));
    EXPECT_EQ(frames->count(), 0u);
}

}  // namespace
