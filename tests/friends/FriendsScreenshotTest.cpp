#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Classes/live/VornMatch.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/LabelBMFont.h"
#include "engine/Director.h"
#include "engine/EGLOffscreenContext.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "tests/friends/FriendsScreenFixture.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

// A headless picture of the friends screen with Bob online and Cy offline,
// drawn with GL into an offscreen texture and kept in the build folder as
// "screen-friends.png".
class FriendsScreenshotTest : public FriendsScreenFixture {
protected:
    void SetUp() override {
        FriendsScreenFixture::SetUp();
        if (!context().isValid() && !context().create(kWidth, kHeight)) {
            GTEST_SKIP() << "no EGL display can be opened on this machine";
        }
        renderer.setFramebufferSize(kWidth, kHeight);
        engine::Director::shared()->setRenderer(&renderer);
    }

    void TearDown() override {
        FriendsScreenFixture::TearDown();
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

    // Whether the node's box on screen holds more than the background colour.
    bool drawn(const engine::Node* node, const unsigned char* background) const {
        const engine::Point origin = node->getParent()->convertToWorldSpace(node->boundingBox().origin);
        const engine::Size size = node->boundingBox().size;
        const int x0 = std::max(0, static_cast<int>(origin.x));
        const int y0 = std::max(0, static_cast<int>(origin.y));
        const int x1 = std::min(kWidth, static_cast<int>(origin.x + size.width));
        const int y1 = std::min(kHeight, static_cast<int>(origin.y + size.height));
        return x0 < x1 && y0 < y1 && differsFrom(background, x0, y0, x1, y1);
    }

    bool takePicture() {
        engine::RenderTexture* texture = engine::RenderTexture::create(kWidth, kHeight);
        return texture && texture->renderNode() && texture->readImage(picture) && picture.getWidth() == kWidth;
    }

    engine::GLRenderer renderer;
    engine::Image picture;
};

TEST_F(FriendsScreenshotTest, ShowsTheTopBarTheButtonsAndTheRowsBehindTheBackground) {
    VornMatch* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    answerWithBobAndCy(screen);
    frames(2);
    ASSERT_TRUE(takePicture());
    EXPECT_TRUE(picture.saveToFile(std::string(VORN_BINARY_DIR "/") + "screen-friends.png",
                                   engine::Image::FileFormat::PNG));
    unsigned char background[3];
    std::copy(pixel(300, 60), pixel(300, 60) + 3, background);
    EXPECT_TRUE(drawn(screen->getCloseButton(), background)) << "the close button";
    EXPECT_TRUE(drawn(screen->getLoginButton(), background)) << "the login button";
    EXPECT_TRUE(drawn(screen->getCoinLabel(), background)) << "the coin count";
    EXPECT_TRUE(drawn(screen->getCashLabel(), background)) << "the Bucks count";

    // The list lies behind the background's window: drawn without it.
    for (engine::Node* child : screen->getChildren()) {
        if (child->getZOrder() == -10) child->setVisible(false);
    }
    ASSERT_TRUE(takePicture());
    std::copy(pixel(300, 60), pixel(300, 60) + 3, background);
    for (size_t k = 1; k < screen->getItems().size(); ++k) {
        EXPECT_TRUE(drawn(screen->getItems()[k], background)) << "row " << k;
    }
}

}  // namespace
