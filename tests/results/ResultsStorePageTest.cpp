/*
 * Checks which address StorePage::address() gives for various contents of its setting file, and
 * that this address closes both texts shared from the results screen. The tests write the file
 * into the engine's writable folder first and call the game code afterwards, so they rely on the
 * file being read again after each write.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Classes/live/StorePage.h"
#include "Classes/live/WinnersVorn.h"
#include "engine/FileUtils.h"
#include "tests/results/ResultsFixture.h"

namespace {

class ResultsStorePage : public ResultsFixture {
protected:
    std::string settingPath() const { return engine::FileUtils::shared()->getWritablePath() + StorePage::kFile; }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it. Opening truncates the file, and binary mode keeps "\r\n" as written.
    void writeSetting(const std::string& text) const { std::ofstream(settingPath(), std::ios::binary) << text; }
};

TEST_F(ResultsStorePage, ASettingFileReplacesTheDefaultOnlyWithAPlainHttpsAddress) {
    EXPECT_EQ(StorePage::address(), StorePage::kDefaultAddress);
    const struct {
        std::string file;
        std::string address;
    } cases[] = {
        {"https://shop.example/vorn\n", "https://shop.example/vorn"},
        {"https://shop.example/vorn \r\nsecond line", "https://shop.example/vorn"},
        {"http://shop.example/vorn", StorePage::kDefaultAddress},
        {"javascript:alert(1)", StorePage::kDefaultAddress},
        {"https://shop.example/a b", StorePage::kDefaultAddress},
        {"https://shop.example/\xC3\xA9", StorePage::kDefaultAddress},
        {"https://", StorePage::kDefaultAddress},
        {"https://" + std::string(StorePage::kMaxLength, 'x'), StorePage::kDefaultAddress},
        {"", StorePage::kDefaultAddress},
    };
    for (const auto& c : cases) {
        writeSetting(c.file);
        EXPECT_EQ(StorePage::address(), c.address) << c.file;
    }
    std::remove(settingPath().c_str());
}

TEST_F(ResultsStorePage, SharedResultsEndWithTheSetAddress) {
    writeSetting("https://shop.example/vorn");
    roomWithMyPlace(3);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    // Drops whatever was recorded while the screen opened, so entries 0 and 1 are the two shares.
    platform.calls.clear();
    screen->share(nullptr);
    screen->sharePopup(nullptr);
    ASSERT_EQ(platform.calls.size(), 2u);
    EXPECT_EQ(platform.calls[0], "share(I just got 3rd place in #VornRace ! https://shop.example/vorn)");
    EXPECT_EQ(platform.calls[1], std::string("share(") + WinnersVorn::kMedalShare + "https://shop.example/vorn)");
}

}  // namespace
