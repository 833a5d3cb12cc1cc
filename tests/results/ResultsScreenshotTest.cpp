#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

}  // namespace
