#include <gtest/gtest.h>

#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/live/WinnersHardSell.h"
#include "Classes/live/WinnersHints.h"
#include "Classes/live/WinnersVorn.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "tests/results/ResultsFixture.h"
#include "tests/support/HeadlessPicture.h"

namespace {

using testing_support::HeadlessPicture;

constexpr int kWidth = HeadlessPicture::kWidth;
constexpr int kHeight = HeadlessPicture::kHeight;

// Headless pictures of the results screen's hint and deal popup drawn with
// GL, kept in the build folder.
class ResultsHintsScreenshot : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        if (!shot.open()) GTEST_SKIP() << "no EGL display can be opened on this machine";
        app().setCashForWin(0);
        app().setRanking(150);
        app().setStingers(5);
        app().setSupers(5);
    }

    void TearDown() override {
        ResultsFixture::TearDown();
        shot.close();
    }

    // The running scene as drawn now, also kept as a PNG in the build folder.
    bool picture(engine::Image& image, const std::string& name) {
        return shot.takeOfSceneInto(image, std::string(VORN_BINARY_DIR "/") + name);
    }

    // Mean of red, green and blue over a box (x0, y0 to x1, y1, y up).
    static long brightness(const engine::Image& image, int x0, int y0, int x1, int y1) {
        const unsigned char* data = image.getData().data();
        long sum = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* pixel = &data[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
                sum += pixel[0] + pixel[1] + pixel[2];
            }
        }
        return sum / ((x1 - x0) * (y1 - y0));
    }

    static bool differs(const engine::Image& a, const engine::Image& b, int x0, int y0, int x1, int y1) {
        const unsigned char* pa = a.getData().data();
        const unsigned char* pb = b.getData().data();
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const size_t at = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4;
                if (std::abs(pa[at] - pb[at]) + std::abs(pa[at + 1] - pb[at + 1]) + std::abs(pa[at + 2] - pb[at + 2]) >
                    60) {
                    return true;
                }
            }
        }
        return false;
    }

    HeadlessPicture shot;
};

TEST_F(ResultsHintsScreenshot, ShopHintDimsTheScreenAndDrawsTheArrowAndTheText) {
    app().setPlays(1);
    roomWithMyPlace(2);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    rig->stepSeconds(3);
    engine::Image before;
    ASSERT_TRUE(picture(before, "screen-results-before-hint.png"));
    rig->stepSeconds(1.5f);
    ASSERT_TRUE(screen->hints().arrow()->isVisible());
    engine::Image after;
    ASSERT_TRUE(picture(after, "screen-results-shop-hint.png"));

    // A corner away from the hint is darker; the text at the centre and the
    // arrow above the shop button are drawn.
    EXPECT_LT(brightness(after, 0, 0, 40, 40), brightness(before, 0, 0, 40, 40));
    EXPECT_TRUE(differs(after, before, 200, 140, 280, 180));
    EXPECT_TRUE(differs(after, before, 480 - 50, 75, 480 - 20, 110));
}

TEST_F(ResultsHintsScreenshot, StingerDealPopupIsDrawnOverTheScreen) {
    app().setPlays(5);
    app().setStingers(0);
    roomWithMyPlace(2);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    rig->stepSeconds(3);
    engine::Image before;
    ASSERT_TRUE(picture(before, "screen-results-before-deal.png"));
    rig->stepSeconds(1.5f);
    ASSERT_NE(screen->getChildByTag(WinnersHardSell::kTag), nullptr);
    engine::Image after;
    ASSERT_TRUE(picture(after, "screen-results-stinger-deal.png"));
    EXPECT_TRUE(differs(after, before, 200, 150, 280, 190));
}

}  // namespace
