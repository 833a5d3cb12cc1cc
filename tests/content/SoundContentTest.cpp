/*
 * Checks the audio files from their raw bytes, without playing them. Effects pass through a small
 * RIFF reader that extracts the format fields and samples, while music is only tested for an MP3
 * beginning. Each test keeps a set of what it has seen, so two names with the same sound are
 * caught.
 */
#include <cstdint>
#include <set>
#include <string>

#include "tests/content/ContentFixture.h"
#include "tests/content/ContentNames.h"

namespace {

class SoundContentTest : public ContentFixture {};

// Reads a little-endian number from its highest byte down: bytes 0x22 0x56 give 0x5622, which is
// 22050. The caller must make sure that all width bytes exist, and width may be at most 4.
uint32_t readLE(const std::vector<unsigned char>& bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + i];
    }
    return value;
}

struct WaveInfo {
    uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    std::string samples;
};

// Walks the RIFF chunks of a .wav file; false when it is not a well-formed WAVE file.
bool readWave(const std::vector<unsigned char>& bytes, WaveInfo& info) {
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
        return false;
    }
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + at, bytes.begin() + at + 4);
        const uint32_t size = readLE(bytes, at + 4, 4);
        // Compares with the bytes left instead of adding to the position, so a huge size cannot
        // overflow. The loop condition keeps the subtraction from going below zero.
        if (size > bytes.size() - at - 8) {
            return false;
        }
        if (id == "fmt " && size >= 16) {
            info.format = readLE(bytes, at + 8, 2);
            info.channels = readLE(bytes, at + 10, 2);
            info.rate = readLE(bytes, at + 12, 4);
            info.bits = readLE(bytes, at + 22, 2);
            haveFormat = true;
        } else if (id == "data") {
            info.samples.assign(bytes.begin() + at + 8, bytes.begin() + at + 8 + size);
        }
        // RIFF pads chunks to an even length without counting the pad byte: size 5 advances 8 + 5
        // + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return haveFormat && !info.samples.empty();
}

TEST_P(SoundContentTest, EffectsAreDistinctShortMonoPCM) {
    std::set<std::string> seen;
    for (const std::string& name : ContentNames::soundEffects()) {
        SCOPED_TRACE(name);
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(readBytes(name, bytes));
        WaveInfo wave;
        ASSERT_TRUE(readWave(bytes, wave));
        EXPECT_EQ(wave.format, 1u);
        EXPECT_EQ(wave.channels, 1u);
        EXPECT_EQ(wave.rate, 22050u);
        EXPECT_EQ(wave.bits, 16u);
        // 22050 samples of 2 bytes for 2 seconds is 88200 bytes.
        EXPECT_LE(wave.samples.size(), 22050u * 2 * 2) << "longer than two seconds";
        EXPECT_TRUE(seen.insert(wave.samples).second) << "sounds the same as another effect";
    }
}

TEST_P(SoundContentTest, MusicIsDistinctMP3) {
    std::set<std::vector<unsigned char>> seen;
    for (const std::string& name : ContentNames::music()) {
        SCOPED_TRACE(name);
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(readBytes(name, bytes));
        ASSERT_GT(bytes.size(), 1000u);
        const bool tagged = std::string(bytes.begin(), bytes.begin() + 3) == "ID3";
        // An MP3 frame starts with eleven set bits: all of the first byte and the top three of the
        // second.
        const bool frameSync = bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
        EXPECT_TRUE(tagged || frameSync);
        EXPECT_TRUE(seen.insert(bytes).second) << "same bytes as another tune";
    }
}

CONTENT_TEST_AT_BOTH_SCALES(SoundContentTest);

}  // namespace
