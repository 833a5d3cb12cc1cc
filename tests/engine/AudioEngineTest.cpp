/*
 * Sends sound commands through an audio engine and reads back the events its recording backend has
 * logged, so nothing has to be played. Each test issues commands and then checks the kind, order
 * and values of the events. File names go in short and are logged with their full path under the
 * resource root.
 */
#include "engine/AudioEngine.h"

#include "engine/FileUtils.h"
#include "engine/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::AudioEngine;
using engine::RecordingAudioBackend;
using Kind = RecordingAudioBackend::Kind;

class AudioEngineTest : public ::testing::Test {
protected:
    // The root just has to be a known prefix for the expected paths. It is shared state, so
    // TearDown resets it.
    void SetUp() override { engine::FileUtils::shared()->setResourceRoot("/content"); }
    void TearDown() override { engine::FileUtils::shared()->setResourceRoot(""); }

    // This dereferences the pointer directly, so it needs a recording backend to be installed in
    // the engine.
    RecordingAudioBackend& recorder() { return *audio.recorder(); }

    AudioEngine audio;
};

TEST_F(AudioEngineTest, EffectsAreResolvedAndRecordedWithTheirSettings) {
    audio.preloadEffect("whoosh.wav");
    unsigned id = audio.playEffect("teleport2.wav", true, 2.0f, -0.5f, 0.85f);
    audio.stopEffect(id);

    const auto& events = recorder().events();
    // The count is asserted first because the lines below index into the list.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::PreloadEffect);
    EXPECT_EQ(events[0].name, "whoosh.wav");
    EXPECT_EQ(events[0].path, "/content/whoosh.wav");
    EXPECT_EQ(events[1].kind, Kind::PlayEffect);
    EXPECT_EQ(events[1].name, "teleport2.wav");
    EXPECT_EQ(events[1].path, "/content/teleport2.wav");
    EXPECT_EQ(events[1].id, id);
    EXPECT_TRUE(events[1].loop);
    EXPECT_FLOAT_EQ(events[1].pitch, 2.0f);
    EXPECT_FLOAT_EQ(events[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(events[1].gain, 0.85f);
    EXPECT_EQ(events[2].kind, Kind::StopEffect);
    EXPECT_EQ(events[2].id, id);
}

TEST_F(AudioEngineTest, EveryPlayGetsAFreshNonZeroId) {
    unsigned first = audio.playEffect("pop.wav");
    unsigned second = audio.playEffect("pop.wav");
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    auto plays = recorder().eventsOf(Kind::PlayEffect);
    ASSERT_EQ(plays.size(), 2u);
    // The call gave nothing but a name, so these are the defaults: played once, at normal pitch
    // and full gain.
    EXPECT_FALSE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(plays[0].gain, 1.0f);
}

TEST_F(AudioEngineTest, MusicCommandsAreRecordedInOrder) {
    audio.playBackgroundMusic("vorn-title.mp3", true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();
    std::vector<Kind> kinds;
    for (const auto& event : recorder().events()) kinds.push_back(event.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PlayMusic, Kind::PauseMusic, Kind::ResumeMusic, Kind::StopMusic}));
    EXPECT_EQ(recorder().events()[0].path, "/content/vorn-title.mp3");
    EXPECT_TRUE(recorder().events()[0].loop);
}

TEST_F(AudioEngineTest, VolumesAreKeptWithinRange) {
    struct Case {
        float asked;
        float kept;
    };
    // Values are clamped to 0 to 1. NaN needs its own case because every ordered comparison with
    // it is false, so a plain clamp may let it through; it must become 0.
    const Case cases[] = {{0.4f, 0.4f}, {0.0f, 0.0f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        audio.setEffectsVolume(c.asked);
        audio.setBackgroundMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.kept);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.kept);
        // The log grows with each round, so the last event of its kind is the one just caused. The
        // backend must receive the clamped value, not the one asked for.
        EXPECT_FLOAT_EQ(recorder().eventsOf(Kind::EffectsVolume).back().volume, c.kept);
        EXPECT_FLOAT_EQ(recorder().eventsOf(Kind::MusicVolume).back().volume, c.kept);
    }
}

TEST_F(AudioEngineTest, NewBackendGetsTheCurrentVolumes) {
    audio.setEffectsVolume(0.4f);
    // The new recorder starts with an empty log, so its single effects-volume event can come only
    // from being installed.
    audio.setBackend(std::make_unique<RecordingAudioBackend>());
    ASSERT_NE(audio.recorder(), nullptr);
    auto volumes = recorder().eventsOf(Kind::EffectsVolume);
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_FLOAT_EQ(volumes[0].volume, 0.4f);
    // A null backend is replaced by a recording one, so the engine is not left without any.
    audio.setBackend(nullptr);
    EXPECT_NE(audio.recorder(), nullptr);
}

TEST(AudioEngineShared, DefaultsToRecording) { EXPECT_NE(AudioEngine::shared()->recorder(), nullptr); }

}  // namespace
