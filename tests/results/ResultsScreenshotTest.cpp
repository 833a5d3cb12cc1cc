/*
 * Renders the results screen with GL without a window and checks the pixels, so these tests need a
 * working EGL display and are skipped without one. HeadlessPicture supplies the picture and the
 * screen itself writes the snapshot. Image lines are stored from the top while scene coordinates
 * start at the bottom, so pixel lookups turn y round. Differences are tested within regions
 * instead of exact colours.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/live/WinnersVorn.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "tests/results/ResultsFixture.h"
#include "tests/support/HeadlessPicture.h"

namespace {

using testing_support::HeadlessPicture;

// Counts how often the renderer draws it.
class DrawProbe : public engine::Node {
public:
    // The probe is handed to autoreleased together with init's result, so a test adds it to a
    // parent and does not delete it.
    static DrawProbe* create() {
        auto* probe = new DrawProbe();
        return engine::autoreleased(probe, probe->init());
    }
    // Counts the visit and paints nothing, so a probe leaves the picture as it was.
    void draw(engine::Renderer&) override { ++draws; }
    int draws = 0;
};

constexpr int kWidth = HeadlessPicture::kWidth;
constexpr int kHeight = HeadlessPicture::kHeight;

// A headless picture of the results screen drawn with GL, kept in the build
// folder as "screen-results.png", and the shared snapshot "raceshot.jpg".
class ResultsScreenshotTest : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        // A skip in SetUp keeps the test body from running, but TearDown still follows, so closing
        // has to cope with a picture that did not open.
        if (!shot.open()) GTEST_SKIP() << "no EGL display can be opened on this machine";
    }

    void TearDown() override {
        // The reverse of SetUp: the fixture lets go of its scene while the GL context still
        // exists.
        ResultsFixture::TearDown();
        shot.close();
    }

    // The running scene as drawn now, also kept as a PNG in the build folder.
    bool picture(engine::Image& image, const std::string& name) {
        return shot.takeOfSceneInto(image, std::string(VORN_BINARY_DIR "/") + name);
    }

    HeadlessPicture shot;
};

TEST_F(ResultsScreenshotTest, PodiumIsDrawnAndTheSnapshotIsARealJpeg) {
    roomWithMyPlace(2);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    rig->stepSeconds(0.5f);

    ASSERT_TRUE(shot.takeOfScene());
    EXPECT_TRUE(shot.save(std::string(VORN_BINARY_DIR "/") + "screen-results.png"));
    const engine::Image& picture = shot.image();
    // The winner's row stands at (175, 155): its pixels are not all one colour.
    const unsigned char* data = picture.getData().data();
    // Four bytes per pixel, with y counted from the bottom: y 0 is the last line of the image,
    // kHeight - 1. The cast keeps the index arithmetic in size_t.
    auto at = [&](int x, int y) { return &data[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4]; };
    bool varied = false;
    for (int y = 140; y < 190 && !varied; ++y) {
        for (int x = 130; x < 220 && !varied; ++x) {
            // Compares the first and third colour bytes with the corner pixel of the region. A gap
            // above 40 is more than slight shading, and the loops stop at the first one.
            varied = std::abs(at(x, y)[0] - at(130, 140)[0]) > 40 || std::abs(at(x, y)[2] - at(130, 140)[2]) > 40;
        }
    }
    EXPECT_TRUE(varied);

    ASSERT_TRUE(screen->takeSnapshot());
    std::vector<unsigned char> bytes;
    const std::string path = engine::FileUtils::shared()->getWritablePath() + WinnersVorn::kSnapshotName;
    ASSERT_TRUE(engine::FileUtils::shared()->getFileData(path, bytes));
    // Stops the test before the three index reads below if the file is too short.
    ASSERT_GT(bytes.size(), 3u);
    // A JPEG file starts with FF D8 FF, so this tells a real JPEG from another format saved under
    // a .jpg name.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    EXPECT_EQ(bytes[2], 0xFF);
}

TEST_F(ResultsScreenshotTest, TheSnapshotLeavesOutTheChatAndMainMenus) {
    roomWithMyPlace(2);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->chatButton(), nullptr);
    DrawProbe* chat = DrawProbe::create();
    DrawProbe* main = DrawProbe::create();
    // The probes hang inside the two menus. Hiding a node also keeps its children from being
    // drawn, so their counters show whether each menu was hidden.
    screen->chatButton()->getParent()->addChild(chat);
    screen->mainMenu()->addChild(main);
    ASSERT_TRUE(screen->takeSnapshot());
    EXPECT_EQ(chat->draws, 0);
    EXPECT_EQ(main->draws, 0);
    // An ordinary frame after the snapshot; both counters must rise now, which proves the zeros
    // above came from hiding.
    ASSERT_TRUE(shot.takeOfScene());
    EXPECT_GT(chat->draws, 0) << "both menus are shown again";
    EXPECT_GT(main->draws, 0);
}

TEST_F(ResultsScreenshotTest, MedalPopupDimsTheScreenAroundTheMedal) {
    roomWithMyPlace(1);
    app().setCashForWin(0);
    // The win adds 25 and gives 2515, which reaches level 25 and brings up the medal. The pictures
    // at 4.5 and 6 seconds lie on either side of it.
    app().setRanking(2490);
    ASSERT_NE(showResults(), nullptr);
    rig->stepSeconds(4.5f);
    engine::Image before;
    ASSERT_TRUE(picture(before, "screen-results-before-medal.png"));
    rig->stepSeconds(1.5f);
    engine::Image after;
    ASSERT_TRUE(picture(after, "screen-results-medal.png"));

    // Away from the popup the screen is darker; the popup itself is drawn.
    auto brightness = [](const engine::Image& image, int x0, int y0, int x1, int y1) {
        const unsigned char* data = image.getData().data();
        long sum = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* pixel = &data[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
                sum += pixel[0] + pixel[1] + pixel[2];
            }
        }
        // Average per pixel of three colour bytes, from 0 to 765. The region must not be empty, or
        // this divides by zero.
        return sum / ((x1 - x0) * (y1 - y0));
    };
    EXPECT_LT(brightness(after, 0, 0, 40, 40), brightness(before, 0, 0, 40, 40));
    // The middle region must only differ, since the medal may make it lighter or darker; the
    // corner above has to be darker.
    EXPECT_NE(brightness(after, 220, 215, 260, 255), brightness(before, 220, 215, 260, 255));
}

}  // namespace
