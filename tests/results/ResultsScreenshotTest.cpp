#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/live/WinnersVorn.h"
#include "engine/Director.h"
#include "engine/EGLOffscreenContext.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "tests/results/ResultsFixture.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

// A headless picture of the results screen drawn with GL, kept in the build
// folder as "screen-results.png", and the shared snapshot "raceshot.jpg".
class ResultsScreenshotTest : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        if (!context().isValid() && !context().create(kWidth, kHeight)) {
            GTEST_SKIP() << "no EGL display can be opened on this machine";
        }
        renderer.setFramebufferSize(kWidth, kHeight);
        engine::Director::shared()->setRenderer(&renderer);
    }

    void TearDown() override {
        ResultsFixture::TearDown();
        engine::Director::shared()->setRenderer(nullptr);
    }

    static engine::EGLOffscreenContext& context() {
        static engine::EGLOffscreenContext* shared = new engine::EGLOffscreenContext();
        return *shared;
    }

    engine::GLRenderer renderer;

    // The running scene as drawn now, also kept as a PNG in the build folder.
    bool picture(engine::Image& image, const std::string& name) {
        engine::RenderTexture* texture = engine::RenderTexture::create(kWidth, kHeight);
        return texture && texture->renderNode() && texture->readImage(image) &&
               image.saveToFile(std::string(VORN_BINARY_DIR "/") + name, engine::Image::FileFormat::PNG);
    }
};

TEST_F(ResultsScreenshotTest, PodiumIsDrawnAndTheSnapshotIsARealJpeg) {
    roomWithMyPlace(2);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    rig->stepSeconds(0.5f);

    engine::RenderTexture* texture = engine::RenderTexture::create(kWidth, kHeight);
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->renderNode());
    engine::Image picture;
    ASSERT_TRUE(texture->readImage(picture));
    EXPECT_TRUE(picture.saveToFile(std::string(VORN_BINARY_DIR "/") + "screen-results.png",
                                   engine::Image::FileFormat::PNG));
    // The winner's row stands at (175, 155): its pixels are not all one colour.
    const unsigned char* data = picture.getData().data();
    auto at = [&](int x, int y) { return &data[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4]; };
    bool varied = false;
    for (int y = 140; y < 190 && !varied; ++y) {
        for (int x = 130; x < 220 && !varied; ++x) {
            varied = std::abs(at(x, y)[0] - at(130, 140)[0]) > 40 || std::abs(at(x, y)[2] - at(130, 140)[2]) > 40;
        }
    }
    EXPECT_TRUE(varied);

    ASSERT_TRUE(screen->takeSnapshot());
    std::vector<unsigned char> bytes;
    const std::string path = engine::FileUtils::shared()->getWritablePath() + WinnersVorn::kSnapshotName;
    ASSERT_TRUE(engine::FileUtils::shared()->getFileData(path, bytes));
    ASSERT_GT(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    EXPECT_EQ(bytes[2], 0xFF);
}

TEST_F(ResultsScreenshotTest, MedalPopupDimsTheScreenAroundTheMedal) {
    roomWithMyPlace(1);
    app().setCashForWin(0);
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
        return sum / ((x1 - x0) * (y1 - y0));
    };
    EXPECT_LT(brightness(after, 0, 0, 40, 40), brightness(before, 0, 0, 40, 40));
    EXPECT_NE(brightness(after, 220, 215, 260, 255), brightness(before, 220, 215, 260, 255));
}

}  // namespace
