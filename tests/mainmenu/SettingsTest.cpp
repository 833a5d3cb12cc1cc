/*
 * Works the settings column of the main menu: its opening and closing, the sound, music and tilt
 * switches, and two buttons that call the host. The switches act on the shared AudioEngine or on
 * app(), and the menu shows their state by changing the sprite frame of the button. Most tests
 * call the handlers directly, so the column need not be open; only the first one presses the
 * settings button and lets the move run.
 */
#include <gtest/gtest.h>

#include "Classes/app/GameApplication.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenu.h"
#include "engine/AudioEngine.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "tests/mainmenu/MainMenuFixture.h"

namespace {

using Kind = engine::RecordingAudioBackend::Kind;

class SettingsTest : public MainMenuFixture {
protected:
    // Both the normal and the pressed image must show the frame, or the button would flip to the
    // old state under a finger. A frame name that is not in the cache gives false, so a misspelt
    // name cannot pass.
    static bool shows(const SoundMenuItem* button, const char* frame) {
        auto* normal = dynamic_cast<engine::Sprite*>(button->getNormalImage());
        auto* selected = dynamic_cast<engine::Sprite*>(button->getSelectedImage());
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::shared()->spriteFrameByName(frame);
        return normal && selected && wanted && normal->isFrameDisplayed(wanted) && selected->isFrameDisplayed(wanted);
    }

    // The column's buttons, bottom to top, with their y (in TabletScale units) open and closed.
    struct Place {
        SoundMenuItem* button;
        float openY;
        float closedY;
    };

    std::vector<Place> column(VornMenu* menu) const {
        // The buttons stand 35 apart and all move by 140: help goes from -120 to 20, for example.
        // When closed, only the settings button, at y 20, lies above the window's bottom edge.
        return {{menu->getSettingsButton(), 160, 20},
                {menu->getSoundButton(), 125, -15},
                {menu->getMusicButton(), 90, -50},
                {menu->getTiltButton(), 55, -85},
                {menu->getHelpButton(), 20, -120}};
    }

    void expectColumnAt(VornMenu* menu, bool open) {
        for (const Place& place : column(menu)) {
            // Compares exact positions, so it holds only once the move has ended.
            EXPECT_EQ(place.button->getPosition(), engine::Point(460, open ? place.openY : place.closedY));
        }
    }
};

TEST_F(SettingsTest, SettingsButtonOpensAndClosesTheColumn) {
    setUpReturningPlayer();
    VornMenu* menu = showMenu();
    expectColumnAt(menu, false);

    press(menu->getSettingsButton());
    EXPECT_TRUE(menu->isSettingsOpen());
    rig->stepSeconds(VornMenu::kSettingsMoveDuration / 2);
    EXPECT_GT(menu->getHelpButton()->getPositionY(), -120) << "the column moves";
    EXPECT_LT(menu->getHelpButton()->getPositionY(), 20);
    // With the half step before, this makes one and a half durations, enough to be sure that the
    // move has finished.
    rig->stepSeconds(VornMenu::kSettingsMoveDuration);
    expectColumnAt(menu, true);

    press(menu->getSettingsButton());
    EXPECT_FALSE(menu->isSettingsOpen());
    rig->stepSeconds(VornMenu::kSettingsMoveDuration + 0.05f);
    expectColumnAt(menu, false);
}

TEST_F(SettingsTest, SoundToggle) {
    // Any volume above 0 is switched to 0, and 0 is switched to a fixed 0.4. The former level is
    // not remembered: 1 goes to 0, and the next press gives 0.4.
    const struct {
        float before;
        float after;
        const char* frame;
    } cases[] = {{0.2f, 0, "sound-off.png"}, {1, 0, "sound-off.png"}, {0, 0.4f, "sound.png"}};
    setUpReturningPlayer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // Set before the menu is made, because the menu picks the button's frame from the volume
        // while it is built.
        engine::AudioEngine::shared()->setEffectsVolume(c.before);
        VornMenu* menu = showMenu();
        menu->onSound(nullptr);
        EXPECT_FLOAT_EQ(engine::AudioEngine::shared()->getEffectsVolume(), c.after);
        EXPECT_TRUE(shows(menu->getSoundButton(), c.frame));
    }
}

TEST_F(SettingsTest, MusicToggleRestartsTheTitleMusic) {
    setUpReturningPlayer();
    engine::AudioEngine::shared()->setBackgroundMusicVolume(0.7f);
    VornMenu* menu = showMenu();
    // Drops what showing the menu has recorded, so that the music events below come from the
    // switch alone.
    rig->clearRecordings();

    menu->onMusic(nullptr);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared()->getBackgroundMusicVolume(), 0);
    EXPECT_TRUE(shows(menu->getMusicButton(), "music-off.png"));
    EXPECT_TRUE(rig->sounds()->eventsOf(Kind::PlayMusic).empty());

    menu->onMusic(nullptr);
    // Music returns at a fixed 0.5, not at the 0.7 it had before.
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared()->getBackgroundMusicVolume(), 0.5f);
    EXPECT_TRUE(shows(menu->getMusicButton(), "music.png"));
    const auto music = rig->sounds()->eventsOf(Kind::PlayMusic);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].name, "vorn-title.mp3");
    EXPECT_TRUE(music[0].loop);
}

TEST_F(SettingsTest, TiltToggleTellsThePlayer) {
    setUpReturningPlayer();
    VornMenu* menu = showMenu();
    ASSERT_TRUE(shows(menu->getTiltButton(), "tilt-on.png"));

    menu->onTilt(nullptr);
    // The flag is negative: true means that tilt is off.
    EXPECT_TRUE(app().getNoTilt());
    EXPECT_TRUE(shows(menu->getTiltButton(), "tilt-off.png"));
    menu->onTilt(nullptr);
    EXPECT_FALSE(app().getNoTilt());
    EXPECT_TRUE(shows(menu->getTiltButton(), "tilt-on.png"));

    // One box for each press, in order. The space at the end of the texts is part of what is
    // compared.
    ASSERT_EQ(rig->messageBoxes().size(), 2u);
    EXPECT_EQ(rig->messageBoxes()[0].title, "Accelerometer OFF");
    EXPECT_EQ(rig->messageBoxes()[0].text, "Tilt has been disabled. ");
    EXPECT_EQ(rig->messageBoxes()[1].title, "Accelerometer ON");
    EXPECT_EQ(rig->messageBoxes()[1].text, "Tilt has been enabled. ");
}

TEST_F(SettingsTest, ButtonsShowTheOffFramesOfMutedSettings) {
    setUpReturningPlayer();
    engine::AudioEngine::shared()->setEffectsVolume(0);
    engine::AudioEngine::shared()->setBackgroundMusicVolume(0);
    app().setNoTilt(true);
    // Building is enough, as the frames are chosen then and not when the menu is shown.
    VornMenu* menu = buildMenu();
    EXPECT_TRUE(shows(menu->getSoundButton(), "sound-off.png"));
    EXPECT_TRUE(shows(menu->getMusicButton(), "music-off.png"));
    EXPECT_TRUE(shows(menu->getTiltButton(), "tilt-off.png"));
}

TEST_F(SettingsTest, LeaderboardsAndMoreAppsReachTheHost) {
    setUpReturningPlayer();
    VornMenu* menu = showMenu();
    menu->gameCenterShowLeaderboard(nullptr);
    menu->moreApps(nullptr);
    // Compares the whole record, so neither showing the menu nor the handlers may make another
    // host call.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"showLeaderboard()", "openURL(V4VC)"}));
}

}  // namespace
