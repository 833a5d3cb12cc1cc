/*
 * Checks the SDL audio backend at two levels: resampleForPitch() as a pure function on small
 * arrays, and playback through a backend opened on SDL's dummy driver. The playback fixture writes
 * a generated WAV into a temporary folder, and the tests start sounds under numeric ids and ask
 * which are still playing. Those checks depend on the sound being long enough not to end by itself
 * during a test.
 */
#include "engine/SDLAudioBackend.h"

#include "engine/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <cstring>

namespace {

using engine::SDLAudioBackend;

// A mono 16-bit PCM WAV file of `frames` samples of a rising ramp.
std::vector<unsigned char> wav(int frames, int rate) {
    // WAV numbers are little-endian, so the low byte goes first: 22050 (hex 5622) is written as 22
    // 56 00 00.
    auto put32 = [](std::vector<unsigned char>& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto put16 = [](std::vector<unsigned char>& out, uint16_t v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    std::vector<unsigned char> out;
    uint32_t dataBytes = static_cast<uint32_t>(frames) * 2;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: the whole header takes 44 bytes, so 36 plus
    // the samples remain.
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    // Values wrap at 16 bits: sample 4681 is 32767 and the next reads as -32762, so a long file
    // holds a sawtooth.
    for (int i = 0; i < frames; ++i) put16(out, static_cast<uint16_t>(i * 7));
    return out;
}

TEST(SDLAudioBackendResample, PitchChangesLengthAndKeepsTheCurve) {
    const int16_t ramp[] = {0, 100, 200, 300, 400, 500, 600, 700};
    struct Case {
        float pitch;
        std::vector<int16_t> expected;
    };
    const Case cases[] = {
        {1.0f, {0, 100, 200, 300, 400, 500, 600, 700}},
        {2.0f, {0, 200, 400, 600}},
        {0.5f, {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 700}},
        {0.0f, {}},
        {-1.0f, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SDLAudioBackend::resampleForPitch(ramp, 8, 1, c.pitch), c.expected) << c.pitch;
}

TEST(SDLAudioBackendResample, KeepsChannelsInterleaved) {
    const int16_t stereo[] = {0, -10, 100, -20, 200, -30, 300, -40};
    // The length argument counts frames, not values: pitch 2 keeps frames 0 and 2 as whole
    // left-right pairs.
    EXPECT_EQ(SDLAudioBackend::resampleForPitch(stereo, 4, 2, 2.0f), (std::vector<int16_t>{0, -10, 200, -30}));
    EXPECT_TRUE(SDLAudioBackend::resampleForPitch(nullptr, 4, 2, 1.0f).empty());
}

class SDLAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // Must be set before create(), since SDL picks its driver when audio is opened.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = SDLAudioBackend::create();
        if (!backend) GTEST_SKIP() << "SDL could not open even its dummy audio driver";
        // Five seconds of sound; even at pitch 2 one pass lasts 2.5 seconds.
        effect = folder.write("pop.wav", wav(5 * 22050, 22050));
    }
    void TearDown() override {
        backend.reset();
        engine::setLogToStderr(true);
    }

    testing_support::TempFolder folder;
    std::unique_ptr<SDLAudioBackend> backend;
    std::string effect;
};

TEST_F(SDLAudioBackendTest, PlaysPitchedLoopsAndStopsById) {
    backend->preloadEffect("pop.wav", effect);
    backend->playEffect(1, "pop.wav", effect, true, 2.0f, -0.5f, 0.85f);
    backend->playEffect(2, "pop.wav", effect, false, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(backend->isEffectPlaying(1));
    EXPECT_TRUE(backend->isEffectPlaying(2));
    backend->stopEffect(1);
    EXPECT_FALSE(backend->isEffectPlaying(1));
    EXPECT_TRUE(backend->isEffectPlaying(2));
    backend->setEffectsVolume(0.4f);
    backend->stopEffect(99);
    EXPECT_TRUE(backend->isEffectPlaying(2));
}

TEST_F(SDLAudioBackendTest, MissingFilesAreLoggedNotFatal) {
    backend->playEffect(3, "none.wav", folder.path("none.wav"), false, 1.0f, 0.0f, 1.0f);
    EXPECT_FALSE(backend->isEffectPlaying(3));
    backend->playBackgroundMusic("none.mp3", folder.path("none.mp3"), true);
    // With no music loaded, the remaining calls must simply return.
    backend->pauseBackgroundMusic();
    backend->resumeBackgroundMusic();
    backend->setBackgroundMusicVolume(0.5f);
    backend->stopBackgroundMusic();
}

TEST_F(SDLAudioBackendTest, OddSettingsAreClamped) {
    backend->playEffect(4, "pop.wav", effect, false, 100.0f, std::nanf(""), -3.0f);
    backend->playEffect(5, "pop.wav", effect, false, std::nanf(""), 5.0f, 9.0f);
    EXPECT_TRUE(backend->isEffectPlaying(4));
    EXPECT_TRUE(backend->isEffectPlaying(5));
}

}  // namespace
