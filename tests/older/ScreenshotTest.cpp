/*
 * Renders the single-player screens without a window, saves each as a picture and checks that
 * chosen areas are not blank. A test builds a scene, capture shows it, lets it settle and run for
 * a set time, then reads the framebuffer, and differsFrom compares a rectangle with one reference
 * pixel of that same picture. The checks prove that something is drawn in a place, not that it
 * looks right.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/menus/CutScene.h"
#include "Classes/menus/FinalScene.h"
#include "Classes/menus/MenuScene.h"
#include "Classes/menus/SelectLevelWorld.h"
#include "Classes/menus/SelectWorldScene.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/shop/BuyScene.h"
#include "Classes/shop/ShopScene.h"
#include "Classes/shop/SkinShopRules.h"
#include "tests/older/OlderFixture.h"
#include "tests/support/HeadlessPicture.h"

namespace {

using testing_support::HeadlessPicture;

// Headless pictures of each single-player screen, drawn with GL into an
// offscreen framebuffer and kept in the build folder as "screen-<name>.png".
class ScreenshotTest : public OlderFixture {
protected:
    void SetUp() override {
        // The base set-up runs before the display is tried, so a skipped test still has a rig for
        // TearDown, which the framework calls even after a skip.
        OlderFixture::SetUp();
        if (!shot.open()) GTEST_SKIP() << "no EGL display can be opened on this machine";
    }

    void TearDown() override {
        // The scene and rig go first, and the picture's display is closed only after nothing is
        // left to draw.
        OlderFixture::TearDown();
        shot.close();
    }

    // Draws the scene for a while and saves the picture.
    void capture(engine::Scene* scene, const std::string& name, float seconds) {
        show(scene);
        // Waiting for transitions first means the seconds that follow are spent on the scene
        // itself, not on a half-finished change of screens.
        settle();
        rig->stepSeconds(seconds);
        // A failure here leaves only this function; the calling test goes on to its pixel checks.
        ASSERT_TRUE(shot.takeOfFramebuffer());
        EXPECT_TRUE(shot.save(std::string(VORN_BINARY_DIR "/") + "screen-" + name + ".png"));
    }

    // Whether the rectangle holds something other than the colour at the reference point.
    bool differsFrom(int refX, int refY, int x0, int y0, int x1, int y1) const {
        // The reference pixel should lie on plain background. If it fell on a drawn item, an empty
        // rectangle could pass as different.
        return shot.differsFrom(shot.pixel(refX, refY), x0, y0, x1, y1);
    }

    HeadlessPicture shot;
};

TEST_F(ScreenshotTest, TitleMenu) {
    capture(MenuScene::scene(), "title-menu", 0.5f);
    EXPECT_TRUE(differsFrom(240, 300, 200, 100, 280, 125)) << "play and the match button";
    EXPECT_TRUE(differsFrom(240, 300, 380, 40, 420, 65)) << "shop";
}

TEST_F(ScreenshotTest, WorldCarousel) {
    capture(SelectWorldScene::scene(), "worlds", 0.5f);
    EXPECT_TRUE(differsFrom(5, 160, 200, 120, 280, 200)) << "world 1 in the middle";
    EXPECT_TRUE(differsFrom(100, 200, 5, 280, 60, 315)) << "back";
}

TEST_F(ScreenshotTest, LevelGrid) {
    capture(SelectLevelWorld::scene(2), "levels-w2", 0.5f);
    EXPECT_TRUE(differsFrom(10, 10, 210, 140, 270, 180)) << "the middle row";
}

TEST_F(ScreenshotTest, SkinShopWithItemPopup) {
    // Dash has to be owned, as the other items, Fly Dash among them, are locked without it.
    app().setItemBurn(true);
    app().setCoins(250);
    show(MenuScene::scene());
    engine::Director::shared()->pushScene(ShopScene::scene(nullptr));
    ShopScene* shop = running<ShopScene>();
    ASSERT_NE(shop, nullptr);
    capture(engine::Director::shared()->getRunningScene(), "skin-shop", 0.2f);
    // The row opens shifted 800 right of its centred layout: the first of the
    // 23 60-wide buttons stands 140 right of the carousel at x 120.
    EXPECT_TRUE(differsFrom(240, 300, 230, 130, 290, 190)) << "the first item";
    // Calls the item handler with its button as sender, so the button need not be scrolled into
    // view for the popup to open.
    shop->ShopItem(shop->getItemButton(SkinShopRules::kFlyDash));
    capture(engine::Director::shared()->getRunningScene(), "skin-shop-item", 0.2f);
    EXPECT_TRUE(differsFrom(20, 300, 160, 70, 320, 100)) << "buy and cancel";
}

TEST_F(ScreenshotTest, CoinStoreWithDealBanner) {
    // Set before the scene is built, so that the store opens with its deal banner.
    app().setMultiplier(2);
    capture(BuyScene::scene(nullptr), "coin-store", 0.2f);
    EXPECT_TRUE(differsFrom(240, 60, 220, 140, 280, 200)) << "the chest";
    EXPECT_TRUE(differsFrom(240, 60, 100, 2, 380, 18)) << "the banner";
}

TEST_F(ScreenshotTest, CutSceneAtTheTouch) {
    // The touch prompt is expected only late in the scene, so this capture runs for 6.5 seconds
    // where the others need one second or less.
    capture(CutScene::scene(), "cut-scene", 6.5f);
    EXPECT_TRUE(differsFrom(5, 315, 200, 260, 280, 300)) << "Touch Now!!";
}

TEST_F(ScreenshotTest, FinalScreen) {
    capture(FinalScene::scene(), "final", 1.0f);
    EXPECT_TRUE(differsFrom(5, 5, 140, 245, 340, 275)) << "CONGRATULATIONS!";
}

}  // namespace
