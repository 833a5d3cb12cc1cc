/*
 * Runs the whole overlay at three design sizes and measures where its labels and pause items end
 * up on screen. SetUp starts the engine rig and a real application, showHud puts a fresh overlay
 * in a new scene, and windowBox gives the boxes the checks compare. The resource root, lookup
 * resolver, tablet scale and frame cache are shared by the whole process, so TearDown resets them
 * for later tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/app/TabletAssetResolver.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/menus/MenuPlus.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/EngineTestRig.h"

namespace hud_test {
namespace {

// The overlay with our own art as a phone or tablet runs it: the window is
// the design size, and the application works out its layout values and serves
// the tablet art from its own set-up.
class OverlayFitTest : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override
    {
        rig = std::make_unique<testing_support::EngineTestRig>(GetParam(), GetParam());
        // Read before the next line replaces it, so that TearDown can restore it.
        previousRoot = engine::FileUtils::shared()->getResourceRoot();
        engine::FileUtils::shared()->setResourceRoot(VORN_ASSET_DIR);
        // Phone and tablet atlases share frame names: start from an empty cache.
        engine::SpriteFrameCache::shared()->removeSpriteFrames();
        app = std::make_unique<GameApplication>();
        app->initInstance();
    }

    void TearDown() override
    {
        // The overlay's scene is replaced while the application it registered with still exists.
        // The rig goes last because the steps before it still use the engine.
        rig->show(engine::Scene::create());
        app.reset();
        TabletAssetResolver::setTabletScale(1);
        engine::FileUtils::shared()->setLookupResolver(nullptr);
        engine::FileUtils::shared()->setResourceRoot(previousRoot);
        engine::SpriteFrameCache::shared()->removeSpriteFrames();
        rig.reset();
    }

    VornHUD* showHud()
    {
        engine::Scene* scene = engine::Scene::create();
        VornHUD* hud = VornHUD::VornHUDWithGameNode(&race);
        // A failed build still shows the empty scene and returns null for the caller to assert on.
        if (hud) {
            scene->addChild(hud);
        }
        rig->show(scene);
        return hud;
    }

    // The node's box in window points.
    static engine::Rect windowBox(const engine::Node* node)
    {
        // Only the origin is converted and the size is kept, so the result holds for parents that
        // are neither scaled nor rotated.
        const engine::Rect box = node->boundingBox();
        return engine::Rect(node->getParent()->convertToWorldSpace(box.origin), box.size);
    }

    std::unique_ptr<testing_support::EngineTestRig> rig;
    std::unique_ptr<GameApplication> app;
    FakeRace race;
    std::string previousRoot;
};

TEST_P(OverlayFitTest, TrophyCountEndsAtItsPlaceClearOfTheLevelNumber)
{
    for (int ranking : {1234, 123456, 98765432}) {
        SCOPED_TRACE(ranking);
        app->setRanking(ranking);
        VornHUD* hud = showHud();
        ASSERT_NE(hud, nullptr);
        const engine::Rect trophies = windowBox(hud->getTrophyLabel());
        const engine::Rect level = windowBox(hud->getLevelLabel());
        EXPECT_GT(trophies.getMinX(), level.getMaxX());
        // The right edge is fixed and longer counts grow leftwards: at 480 wide with ratio and
        // scale 1 it is 480 - 70 + 40 = 450.
        EXPECT_FLOAT_EQ(trophies.getMaxX(), GetParam().width - 70 * app->getTabletRatio().x + 40 * app->getTabletScale());
        EXPECT_LE(hud->getTrophyLabel()->getScale(), 1);
    }
}

TEST_P(OverlayFitTest, PauseItemsOpenWhollyOnScreen)
{
    VornHUD* hud = showHud();
    ASSERT_NE(hud, nullptr);
    hud->buttonPause(nullptr);
    rig->stepSeconds(0.2f);
    ASSERT_NE(hud->getPauseMenu(), nullptr);
    const engine::Size window = GetParam();
    const engine::Point r = app->getTabletRatio();
    const float margin = 4 * app->getTabletScale();
    const float placeY[] = {20 * r.y, 90 * r.y};
    const auto& items = hud->getPauseMenu()->getChildren();
    ASSERT_EQ(items.size(), 2u);
    for (unsigned i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Rect box = windowBox(items[i]);
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_LE(box.getMaxX(), window.width);
        EXPECT_GE(box.getMinY(), 0);
        EXPECT_LE(box.getMaxY(), window.height);
        // At -210 r.x, or moved in no further than the margin from the edge.
        const float x = items[i]->getPositionX();
        // An exact comparison: a position that differs even by rounding takes this branch and must
        // then sit at the margin.
        if (x != -210 * r.x) {
            EXPECT_GT(x, -210 * r.x);
            EXPECT_FLOAT_EQ(box.getMinX(), margin);
        }
        EXPECT_FLOAT_EQ(items[i]->getPositionY(), placeY[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(DesignSizes, OverlayFitTest,
                         ::testing::Values(engine::Size(480, 320), engine::Size(960, 640), engine::Size(1280, 720)),
                         [](const auto& info) {
                             // The casts give names such as 480x320; a decimal point is not
                             // allowed in a GoogleTest name.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
}  // namespace hud_test
