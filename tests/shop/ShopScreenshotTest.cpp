#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/shop/VornShop.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/HeadlessPicture.h"

namespace {

using testing_support::HeadlessPicture;

// A headless picture of the garage, drawn with GL into an offscreen
// framebuffer and kept in the build folder as "screen-shop.png".
class ShopScreenshotTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        if (!shot.open()) GTEST_SKIP() << "no EGL display can be opened on this machine";
    }

    void TearDown() override {
        ShopFixture::TearDown();
        shot.close();
    }

    // Whether the rectangle holds more than one colour.
    bool hasDetail(int x0, int y0, int x1, int y1) const {
        return shot.differsFrom(shot.pixel(x0, y0), x0, y0, x1, y1);
    }

    HeadlessPicture shot;
};

TEST_F(ShopScreenshotTest, ShowsCarouselPreviewPanelAndBalances) {
    setBalances(12345, 67, 850);
    showShop();
    rig->stepSeconds(0.5f);
    ASSERT_TRUE(shot.takeOfFramebuffer());
    EXPECT_TRUE(shot.save(std::string(VORN_BINARY_DIR "/") + "screen-shop.png"));

    EXPECT_TRUE(hasDetail(40, 295, 140, 315)) << "the coin balance";
    EXPECT_TRUE(hasDetail(250, 120, 330, 200)) << "the carousel's selected car";
    EXPECT_TRUE(hasDetail(260, 90, 340, 140)) << "the car preview";
    EXPECT_TRUE(hasDetail(125, 70, 200, 150)) << "the stat panel";
    EXPECT_TRUE(hasDetail(30, 40, 90, 260)) << "the tabs";
}

}  // namespace
