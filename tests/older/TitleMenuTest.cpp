/*
 * Opens the title menu through the fixture, works its switches and buttons, and checks the volume,
 * button picture, played sounds, platform calls or user group that result. The audio engine and
 * the application are shared and outlive a menu scene, so a test that depends on one of their
 * values sets it before showing the scene. The sound switch is driven through its handler, the
 * other buttons through the fixture's press.
 */
#include <gtest/gtest.h>

#include "Classes/app/GameApplication.h"
#include "Classes/menus/MenuScene.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/AudioEngine.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "tests/older/OlderFixture.h"

namespace {

using TitleMenuTest = OlderFixture;

// Gives false when the button's image is not a sprite or the cache does not know the frame name,
// so a missing picture fails the test instead of slipping through.
bool showsFrame(const SoundMenuItem* button, const char* frame) {
    const auto* image = dynamic_cast<const engine::Sprite*>(button->getNormalImage());
    engine::SpriteFrame* wanted = engine::SpriteFrameCache::shared()->spriteFrameByName(frame);
    return image && wanted && image->isFrameDisplayed(wanted);
}

TEST_F(TitleMenuTest, SoundSwitchTogglesTheEffectsVolumeAndItsPicture) {
    // Switching on sets 0.25 and does not bring back the earlier volume: 1 goes to 0, 0 goes to
    // 0.25, and 0.25 goes to 0 again.
    const struct {
        float before;
        float after;
        const char* frame;
    } cases[] = {{1.0f, 0.0f, "sound-off.png"}, {0.0f, 0.25f, "sound.png"}, {0.25f, 0.0f, "sound-off.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        engine::AudioEngine::shared()->setEffectsVolume(c.before);
        show(MenuScene::scene());
        MenuScene* menu = running<MenuScene>();
        ASSERT_NE(menu, nullptr);
        menu->onSound(nullptr);
        EXPECT_FLOAT_EQ(engine::AudioEngine::shared()->getEffectsVolume(), c.after);
        EXPECT_TRUE(showsFrame(menu->getSoundButton(), c.frame));
    }
}

TEST_F(TitleMenuTest, MusicSwitchStartsTheTitleMusicWhenTurnedOn) {
    engine::AudioEngine::shared()->setBackgroundMusicVolume(0);
    show(MenuScene::scene());
    MenuScene* menu = running<MenuScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(showsFrame(menu->getMusicButton(), "music-off.png")) << "off at volume 0";
    // Drops the sounds made while the menu opened, so the single PlayMusic event below can only
    // come from the press.
    rig->sounds()->clear();
    press(menu->getMusicButton());
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared()->getBackgroundMusicVolume(), 0.5f);
    EXPECT_TRUE(showsFrame(menu->getMusicButton(), "music.png"));
    const auto played = rig->sounds()->eventsOf(engine::RecordingAudioBackend::Kind::PlayMusic);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played.front().name, "music-title.mp3");
    EXPECT_TRUE(played.front().loop);
    press(menu->getMusicButton());
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared()->getBackgroundMusicVolume(), 0);
    EXPECT_TRUE(showsFrame(menu->getMusicButton(), "music-off.png"));
}

TEST_F(TitleMenuTest, AchievementAndLeaderboardButtonsAskThePlatform) {
    show(MenuScene::scene());
    MenuScene* menu = running<MenuScene>();
    ASSERT_NE(menu, nullptr);
    press(menu->getAchievementsButton());
    press(menu->getLeaderboardsButton());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"showAchievements()", "showLeaderboard()"}));
}

TEST_F(TitleMenuTest, FacebookButtonOnlyHidesItsBadge) {
    show(MenuScene::scene());
    MenuScene* menu = running<MenuScene>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getFacebookBadge(), nullptr);
    // Shown first, because a badge that was hidden from the start would pass the check without the
    // press doing anything.
    menu->getFacebookBadge()->setVisible(true);
    press(menu->getFacebookButton());
    EXPECT_FALSE(menu->getFacebookBadge()->isVisible());
    EXPECT_EQ(running<MenuScene>(), menu);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(TitleMenuTest, EnteringMarksThePlayerAsHavingSeenIt) {
    // Entering lifts a group below 10 to 10 and leaves higher ones alone: 9 becomes 10, 14 stays
    // 14.
    const struct {
        int before;
        int after;
    } cases[] = {{0, 10}, {9, 10}, {10, 10}, {14, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        app().setUserGroup(c.before);
        show(MenuScene::scene());
        EXPECT_EQ(app().getUserGroup(), c.after);
    }
}

}  // namespace
