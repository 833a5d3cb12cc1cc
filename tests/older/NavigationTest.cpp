/*
 * Follows the player's ways between screens by pressing real buttons and then asking which scene
 * runs. The director's scene count tells a replaced scene from a pushed one: replacing keeps the
 * count, pushing adds one and going back takes it away. Scene changes may take several frames, so
 * some tests settle or step the rig before looking. The loading tests read the level from
 * LoadingScene, and one lets time pass until the race itself is requested.
 */
#include <gtest/gtest.h>

#include "Classes/app/GameApplication.h"
#include "Classes/menus/CutScene.h"
#include "Classes/menus/FinalScene.h"
#include "Classes/menus/LevelMenuItem.h"
#include "Classes/menus/LoadingScene.h"
#include "Classes/menus/MenuScene.h"
#include "Classes/menus/SelectLevelWorld.h"
#include "Classes/menus/SelectWorldScene.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/shop/BuyScene.h"
#include "Classes/shop/ShopScene.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "tests/older/OlderFixture.h"

namespace {

using NavigationTest = OlderFixture;

TEST_F(NavigationTest, TitleMenuPlayOpensTheWorldCarousel) {
    show(MenuScene::scene());
    press(running<MenuScene>()->getPlayButton());
    EXPECT_NE(running<SelectWorldScene>(), nullptr);
    // A count of one means the carousel replaced the title menu, so there is no menu below to pop
    // back to.
    EXPECT_EQ(engine::Director::shared()->getSceneCount(), 1u);
}

TEST_F(NavigationTest, TitleMenuShopPushesTheSkinShopAndBackReturns) {
    show(MenuScene::scene());
    press(running<MenuScene>()->getShopButton());
    ShopScene* shop = running<ShopScene>();
    ASSERT_NE(shop, nullptr);
    // The shop lies on top of the title menu, which stays on the stack and is what the back button
    // uncovers.
    EXPECT_EQ(engine::Director::shared()->getSceneCount(), 2u);
    EXPECT_EQ(engine::Director::shared()->getRunningScene()->getChildByTag(ShopScene::kSceneTag), shop);

    press(shop->getControl("btn-back-normal.png"));
    EXPECT_NE(running<MenuScene>(), nullptr);
    EXPECT_EQ(engine::Director::shared()->getSceneCount(), 1u);
}

TEST_F(NavigationTest, WorldCarouselBackOpensTheTitleMenu) {
    show(SelectWorldScene::scene());
    press(running<SelectWorldScene>()->getBackButton());
    EXPECT_NE(running<MenuScene>(), nullptr);
}

TEST_F(NavigationTest, EachWorldOpensItsLevelGridAndIsRemembered) {
    for (int world = 1; world <= SelectWorldScene::kWorldCount; ++world) {
        SCOPED_TRACE(world);
        // Opens the carousel on this world, so its button is in the middle and can be pressed.
        app().setSelectWorldItem(world);
        show(SelectWorldScene::scene());
        SelectWorldScene* worlds = running<SelectWorldScene>();
        ASSERT_NE(worlds, nullptr);
        // Cleared after the scene has opened, so that the final check can pass only if the press
        // itself stored the world.
        app().setSelectWorldItem(0);
        press(worlds->getWorldButton(world));
        SelectLevelWorld* grid = running<SelectLevelWorld>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->getWorld(), world);
        EXPECT_EQ(grid->getLevelBase(), 15 * (world - 1));
        EXPECT_EQ(app().getSelectWorldItem(), world);
    }
}

TEST_F(NavigationTest, LevelGridBackOpensTheWorldCarousel) {
    show(SelectLevelWorld::scene(2));
    press(running<SelectLevelWorld>()->getBackButton());
    EXPECT_NE(running<SelectWorldScene>(), nullptr);
}

TEST_F(NavigationTest, LevelButtonLoadsThatLevelOfTheWorld) {
    // The level is 15 * (world - 1) + button: world 3, button 7 gives 30 + 7 = 37, and world 5,
    // button 15 gives the highest, 75.
    const struct {
        int world;
        int button;
        int level;
    } cases[] = {{1, 1, 1}, {1, 15, 15}, {3, 7, 37}, {5, 15, 75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        racesMade.clear();
        show(SelectLevelWorld::scene(c.world));
        press(running<SelectLevelWorld>()->getLevelButton(c.button));
        LoadingScene* loading = running<LoadingScene>();
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->getLevel(), c.level);
        // The loading screen first has to run for a while; the race is requested only after that,
        // once and for the same level.
        rig->stepSeconds(1);
        EXPECT_EQ(racesMade, std::vector<int>{c.level});
    }
}

TEST_F(NavigationTest, ShopCoinButtonsPushTheCoinStoreWhichPopsBack) {
    show(MenuScene::scene());
    // The stack is title menu, shop and then coin store, hence three scenes while the store is
    // open and two after it closes. The second pass starts from the shop the first one returned
    // to.
    engine::Director::shared()->pushScene(ShopScene::scene(nullptr));
    for (const char* control : {"getmorecoins39.png", "balance.png"}) {
        SCOPED_TRACE(control);
        ShopScene* shop = running<ShopScene>();
        ASSERT_NE(shop, nullptr);
        press(shop->getControl(control));
        ASSERT_NE(running<BuyScene>(), nullptr);
        EXPECT_EQ(engine::Director::shared()->getSceneCount(), 3u);
        // Takes the first SoundMenuItem found in the coin store as its back button, so the order
        // in which the store adds its items matters here.
        press(rig->findAll<SoundMenuItem>(engine::Director::shared()->getRunningScene()).front());
        EXPECT_NE(running<ShopScene>(), nullptr);
        EXPECT_EQ(engine::Director::shared()->getSceneCount(), 2u);
    }
}

TEST_F(NavigationTest, WhitePopFadesThroughWhiteToTheSceneBelow) {
    show(MenuScene::scene());
    // Kept to prove that the pop returns to this very scene object and not to a new title menu.
    engine::Scene* below = engine::Director::shared()->getRunningScene();
    engine::Director::shared()->pushScene(BuyScene::scene(nullptr));
    // Lets the push finish first, so the transition seen further down can only be the one started
    // by the pop.
    settle();
    BuyScene::popSceneWithWhiteTransition(BuyScene::kWhiteFade);
    rig->step();
    EXPECT_TRUE(engine::Director::shared()->isInTransition());
    settle();
    EXPECT_EQ(engine::Director::shared()->getRunningScene(), below);
    EXPECT_EQ(engine::Director::shared()->getSceneCount(), 1u);
}

// With nothing below there is no scene to fade to: after one frame the director has no running
// scene and an empty stack.
TEST_F(NavigationTest, WhitePopOfTheLastSceneEndsTheDirector) {
    show(BuyScene::scene(nullptr));
    BuyScene::popSceneWithWhiteTransition(BuyScene::kWhiteFade);
    rig->step();
    EXPECT_EQ(engine::Director::shared()->getRunningScene(), nullptr);
    EXPECT_EQ(engine::Director::shared()->getSceneCount(), 0u);
}

TEST_F(NavigationTest, CutSceneSkipLoadsLevelOne) {
    show(CutScene::scene());
    CutScene* cut = running<CutScene>();
    ASSERT_NE(cut, nullptr);
    cut->nextLevel(nullptr);
    LoadingScene* loading = running<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLevel(), 1);
}

TEST_F(NavigationTest, CutSceneWaitsForTheTouchThenLoadsLevelOne) {
    show(CutScene::scene());
    CutScene* cut = running<CutScene>();
    ASSERT_NE(cut, nullptr);
    // The tap menu does not exist until the crystal has arrived, so an early touch has nothing to
    // land on.
    EXPECT_EQ(cut->getTapMenu(), nullptr);
    EXPECT_FALSE(testing_support::EngineTestRig::isShown(cut->getHint()));

    rig->stepSeconds(6);
    ASSERT_NE(cut->getTapMenu(), nullptr) << "the crystal has reached the hero";
    // On arrival the crystal becomes a child of the hero and from then on moves with it.
    EXPECT_EQ(cut->getCrystal()->getParent(), cut->getHero());
    EXPECT_TRUE(testing_support::EngineTestRig::isShown(cut->getHint()));
    // Five more seconds with no touch must not move the story on.
    rig->stepSeconds(5);
    EXPECT_EQ(running<CutScene>(), cut) << "the story waits for the touch";

    // The point lies away from the centre of the screen, and the tap still starts the fall; the
    // menu then goes away, so it cannot be started twice.
    rig->tap(engine::Point(100, 250));
    rig->step();
    EXPECT_EQ(cut->getTapMenu(), nullptr);
    EXPECT_FALSE(testing_support::EngineTestRig::isShown(cut->getCrystal()));
    rig->stepSeconds(3.4f);  // the 3.25 s fall, before the loading screen moves on
    LoadingScene* loading = running<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLevel(), 1);
}

TEST_F(NavigationTest, FinalSceneBackPopsIt) {
    show(MenuScene::scene());
    // The same scene object must be running again after the back button, which shows that the
    // final scene was popped and not replaced by a new menu.
    engine::Scene* below = engine::Director::shared()->getRunningScene();
    engine::Director::shared()->pushScene(FinalScene::scene());
    FinalScene* final = running<FinalScene>();
    ASSERT_NE(final, nullptr);
    press(final->getBackButton());
    settle();
    EXPECT_EQ(engine::Director::shared()->getRunningScene(), below);
}

}  // namespace
