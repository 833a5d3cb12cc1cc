/*
 * Draws the garage twice, without and with the tutorial's first step, and compares the pixels of
 * the two pictures. picture() shows a new garage, lets it settle and returns the framebuffer's
 * bytes; the static helpers then measure brightness and change inside rectangles given in window
 * coordinates. Both pictures use the same balances and the same waiting time, so the differences
 * come from the tutorial.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/shop/ShopTutorial.h"
#include "Classes/shop/VornShop.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/HeadlessPicture.h"

namespace {

using testing_support::HeadlessPicture;

constexpr int kWidth = HeadlessPicture::kWidth;
constexpr int kHeight = HeadlessPicture::kHeight;

// Headless pictures of the garage with and without its tutorial's first
// step, drawn with GL into an offscreen framebuffer; the step is kept in the
// build folder as "screen-shop-tutorial.png".
class ShopTutorialScreenshotTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // The skip leaves SetUp before the test body runs. TearDown still runs after a skip, so
        // close() is also reached when open() failed.
        if (!shot.open()) GTEST_SKIP() << "no EGL display can be opened on this machine";
    }

    void TearDown() override {
        // Taken down in the reverse of the opening order: the fixture goes first, while the GL
        // picture is still open.
        ShopFixture::TearDown();
        shot.close();
    }

    std::vector<unsigned char> picture(bool tutorial) {
        // 5000 coins are well above the 199 the tutorial asks for, so the flag alone decides
        // whether it runs.
        setBalances(5000, 10);
        app().setShowShopTutorial(tutorial);
        shop = showShop();
        rig->stepSeconds(0.5f);
        EXPECT_TRUE(shot.takeOfFramebuffer());
        // Returned by value, so the first picture stays intact when the second one is taken.
        return shot.image().getData();
    }

    static const unsigned char* pixel(const std::vector<unsigned char>& rgba, int x, int y) {
        // Rows are stored from the top while y counts from the bottom, so y 0 reads row kHeight -
        // 1. Each pixel takes four bytes. Nothing checks the range, so callers must stay inside
        // the picture.
        return &rgba[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
    }

    // The mean brightness of a rectangle.
    static double brightness(const std::vector<unsigned char>& rgba, int x0, int y0, int x1, int y1) {
        double sum = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = pixel(rgba, x, y);
                sum += p[0] + p[1] + p[2];
            }
        }
        // Averages red, green and blue and leaves alpha out. The right and top edges are
        // exclusive, and the rectangle must not be empty, as its area is the divisor.
        return sum / (3.0 * (x1 - x0) * (y1 - y0));
    }

    // How many pixels of a rectangle differ clearly between two pictures.
    static int changedPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int x0, int y0,
                             int x1, int y1) {
        int changed = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = pixel(a, x, y);
                const unsigned char* q = pixel(b, x, y);
                // The differences of the three colours are summed, and a pixel counts above 120:
                // 40 in each channel makes 120 and does not count, 41 makes 123 and does.
                changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 120 ? 1 : 0;
            }
        }
        return changed;
    }

    HeadlessPicture shot;
    // The garage shown last. After the second picture it is the one with the tutorial, whose arrow
    // and buttons the test looks up.
    VornShop* shop = nullptr;
};

TEST_F(ShopTutorialScreenshotTest, FirstStepDimsTheShopUnderItsTextArrowAndButtons) {
    const std::vector<unsigned char> plain = picture(false);
    const std::vector<unsigned char> step = picture(true);
    ASSERT_EQ(shop->getTutorialStep(), ShopTutorial::kCarUpgrade);
    engine::Image image;
    ASSERT_TRUE(image.initWithRGBA(kWidth, kHeight, step));
    EXPECT_TRUE(image.saveToFile(std::string(VORN_BINARY_DIR "/") + "screen-shop-tutorial.png",
                                 engine::Image::FileFormat::PNG));

    EXPECT_LT(brightness(step, 250, 120, 330, 200), 0.75 * brightness(plain, 250, 120, 330, 200))
        << "the carousel is dimmed";
    EXPECT_GT(changedPixels(plain, step, 140, 240, 340, 275), 200) << "the text over the shop";
    // The arrow bobs, so its place is read from the node. No time passes after the picture was
    // taken, so it still stands where it was drawn. Of the 900 pixels around it more than 100 must
    // change.
    const engine::Point arrow = shop->tutorial().arrow()->getPosition();
    const int x = static_cast<int>(arrow.x);
    const int y = static_cast<int>(arrow.y);
    EXPECT_GT(changedPixels(plain, step, x - 15, y - 15, x + 15, y + 15), 100) << "the arrow";
    const engine::Point button = shop->tutorial().button(ShopTutorial::kSpeedButton)->getPosition();
    // A 12 by 12 patch around the button's middle has to stay within 20 of its brightness in the
    // plain picture, which a button under the dim layer would not be expected to do.
    EXPECT_NEAR(brightness(step, static_cast<int>(button.x) - 6, static_cast<int>(button.y) - 6,
                           static_cast<int>(button.x) + 6, static_cast<int>(button.y) + 6),
                brightness(plain, static_cast<int>(button.x) - 6, static_cast<int>(button.y) - 6,
                           static_cast<int>(button.x) + 6, static_cast<int>(button.y) + 6),
                20)
        << "the tutorial's upgrade button is drawn above the dimming";
}

}  // namespace
