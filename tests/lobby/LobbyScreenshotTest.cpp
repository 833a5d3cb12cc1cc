#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/live/LoadingLive.h"
#include "engine/Director.h"
#include "engine/EGLOffscreenContext.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

// A headless picture of the lobby of a bot race, drawn with GL into an
// offscreen texture and kept in the build folder as "screen-lobby.png".
class LobbyScreenshotTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        if (!context().isValid() && !context().create(kWidth, kHeight)) {
            GTEST_SKIP() << "no EGL display can be opened on this machine";
        }
        renderer.setFramebufferSize(kWidth, kHeight);
        engine::Director::shared()->setRenderer(&renderer);
    }

    void TearDown() override {
        LobbyFixture::TearDown();
        engine::Director::shared()->setRenderer(nullptr);
    }

    // One context for the run, never torn down (the GL driver stays loaded).
    static engine::EGLOffscreenContext& context() {
        static engine::EGLOffscreenContext* shared = new engine::EGLOffscreenContext();
        return *shared;
    }

    // The pixel at design coordinates (y up); the image rows run from the top.
    const unsigned char* pixel(int x, int y) const {
        return &picture.getData()[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
    }

    // Whether some pixel of the rectangle differs clearly from the given colour.
    bool differsFrom(const unsigned char* colour, int x0, int y0, int x1, int y1) const {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = pixel(x, y);
                for (int c = 0; c < 3; ++c) {
                    if (std::abs(p[c] - colour[c]) > 40) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    engine::GLRenderer renderer;
    engine::Image picture;
};

TEST_F(LobbyScreenshotTest, ShowsTheFourCardsTheStatusAndTheCloseButton) {
    app().setBotGamePercentage(1.0f);
    ASSERT_NE(openLobby(LobbyModePublic), nullptr);
    seconds(0.5f);
    engine::RenderTexture* texture = engine::RenderTexture::create(kWidth, kHeight);
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->renderNode());
    ASSERT_TRUE(texture->readImage(picture));
    ASSERT_EQ(picture.getWidth(), kWidth);
    EXPECT_TRUE(picture.saveToFile(std::string(VORN_BINARY_DIR "/") + "screen-lobby.png",
                                   engine::Image::FileFormat::PNG));

    unsigned char background[3];
    std::copy(pixel(240, 240), pixel(240, 240) + 3, background);
    EXPECT_TRUE(differsFrom(background, 100, 125, 180, 150)) << "first card";
    EXPECT_TRUE(differsFrom(background, 300, 125, 380, 150)) << "second card";
    EXPECT_TRUE(differsFrom(background, 100, 250, 180, 275)) << "third card";
    EXPECT_TRUE(differsFrom(background, 300, 250, 380, 275)) << "fourth card";
    EXPECT_TRUE(differsFrom(background, 150, 40, 330, 60)) << "the status line";
    EXPECT_TRUE(differsFrom(background, 455, 295, 475, 315)) << "the close button";
}

}  // namespace
