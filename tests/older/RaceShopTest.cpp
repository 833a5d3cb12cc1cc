#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/CommonScoreManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/menus/LevelMenuItem.h"
#include "Classes/menus/LoadingScene.h"
#include "Classes/menus/SelectLevelWorld.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/LevelSceneFactory.h"
#include "Classes/shop/ShopScene.h"
#include "engine/Director.h"
#include "tests/older/OlderFixture.h"

namespace {

constexpr int kLevel = 3;

// The skin shop pushed over a real race of level 3.
class RaceShopTest : public OlderFixture {
protected:
    // Returns null after a recorded failure, because the fatal ASSERT macros can only be used in
    // functions returning void. Callers therefore assert on the result before using it.
    GameNode* startRace() {
        engine::Scene* scene = LevelSceneFactory::sceneForLevel(kLevel);
        EXPECT_NE(scene, nullptr);
        if (!scene) {
            return nullptr;
        }
        show(scene);
        raceScene = scene;
        const std::vector<GameNode*> races = testing_support::EngineTestRig::findAll<GameNode>(scene);
        return races.empty() ? nullptr : races.front();
    }

    ShopScene* openShop(GameNode* race) {
        // Pushing keeps the race scene on the stack below the shop, so it is there to return to
        // when the shop closes.
        engine::Director::shared()->pushScene(ShopScene::scene(race));
        return running<ShopScene>();
    }

    engine::Scene* raceScene = nullptr;
};

TEST_F(RaceShopTest, ControlsOfARaceShop) {
    GameNode* race = startRace();
    ASSERT_NE(race, nullptr);
    ShopScene* shop = openShop(race);
    ASSERT_NE(shop, nullptr);
    // The vectors are compared element by element, so the order of the controls counts as well as
    // their names.
    EXPECT_EQ(shop->getControlNames(), (std::vector<std::string>{"nextlevel-big.png", "btn-back-normal.png",
                                                                 "balance.png", "getmorecoins39.png",
                                                                 "levelselect.png"}));
}

// Neither condition is enough alone: a score of 100 during a race keeps the button hidden, and so
// does a finished race with a score of 0. Only the last row has both.
TEST_F(RaceShopTest, NextLevelShowsOnlyAfterAFinishedRaceWithAScore) {
    const struct {
        GameState state;
        int highScore;
        bool shown;
    } cases[] = {{GameStateRacing, 100, false}, {GameStateFinished, 0, false}, {GameStateFinished, 100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.highScore);
        // Rebuilding the game drops the score of the row before; otherwise the 100 from the first
        // row could still count in the second, which needs 0. The framework's own SetUp and
        // TearDown still pair up around the loop.
        TearDown();
        SetUp();
        if (c.highScore > 0) {
            CommonScoreManager::sharedManager()->submitLocalScore(c.highScore, 1, kLevel, 1);
        }
        GameNode* race = startRace();
        ASSERT_NE(race, nullptr);
        // The state is set before the shop is built, as the shop receives the race when it is
        // created.
        race->setGameState(c.state);
        ShopScene* shop = openShop(race);
        ASSERT_NE(shop, nullptr);
        std::vector<LevelMenuItem*> next = testing_support::EngineTestRig::findAll<LevelMenuItem>(shop);
        // The button exists in every case and only its visibility changes, so the count stays at
        // one.
        ASSERT_EQ(next.size(), 1u);
        EXPECT_EQ(next.front()->isVisible(), c.shown);
    }
}

// Back in the race, the flags the shop set take the player on: to the level
// grid, or through the loading screen to the next level.
TEST_F(RaceShopTest, LevelSelectAndNextLevelLeaveTheRaceForTheGridOrTheNextLevel) {
    app().setItemBurn(true);
    GameNode* race = startRace();
    ASSERT_NE(race, nullptr);
    ShopScene* shop = openShop(race);
    ASSERT_NE(shop, nullptr);
    press(shop->getControl("levelselect.png"));
    EXPECT_NE(running<SelectLevelWorld>(), nullptr);

    race = startRace();
    ASSERT_NE(race, nullptr);
    shop = openShop(race);
    ASSERT_NE(shop, nullptr);
    // Drops anything recorded earlier, so the final check sees only the level that nextLevel
    // opens.
    racesMade.clear();
    shop->nextLevel(nullptr);
    settle();
    // The loading screen waits kLoadDelay seconds before it asks for the race; the extra 0.1
    // carries the clock past that moment. Level 3 then leads to a single entry, 4.
    rig->stepSeconds(LoadingScene::kLoadDelay + 0.1f);
    EXPECT_EQ(racesMade, std::vector<int>{kLevel + 1});
}

}  // namespace
