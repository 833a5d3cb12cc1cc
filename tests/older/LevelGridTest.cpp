/*
 * Checks the level grid and the world carousel: which stars, gifts and backgrounds they show, how
 * the buttons are laid out, and how the carousel remembers, snaps and locks. Pictures are
 * recognised by comparing each sprite with a named frame in the cache, which the small helpers
 * turn into strings and counts. Scores and the remembered world are stored first and the scene is
 * made afterwards, since the screens are expected to show what was stored when they opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/app/CommonScoreManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/menus/LevelMenuItem.h"
#include "Classes/menus/LoopingMenu.h"
#include "Classes/menus/SelectLevelWorld.h"
#include "Classes/menus/SelectWorldScene.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "tests/older/OlderFixture.h"

namespace {

using LevelGridTest = OlderFixture;

// Gives false for a null node, for a node that is not a sprite and for a frame name the cache does
// not hold.
bool shows(const engine::Node* node, const char* frame) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    engine::SpriteFrame* wanted = engine::SpriteFrameCache::shared()->spriteFrameByName(frame);
    return sprite && wanted && sprite->isFrameDisplayed(wanted);
}

// The button's stars, left to right, as "+" lit and "-" unlit.
std::string starsOn(const engine::Node* button) {
    // The order comes from the child list, so the stars must have been added from left to right. A
    // button without stars gives an empty string, which differs from three unlit ones.
    std::string stars;
    for (const engine::Node* child : button->getChildren()) {
        if (shows(child, "smallstar-on.png")) {
            stars += '+';
        } else if (shows(child, "smallstar-off.png")) {
            stars += '-';
        }
    }
    return stars;
}

int giftsOn(const engine::Node* button) {
    int gifts = 0;
    for (const engine::Node* child : button->getChildren()) {
        gifts += shows(child, "gift1.png") ? 1 : 0;
    }
    return gifts;
}

TEST_F(LevelGridTest, StarsFollowTheHighScoreAndMask) {
    // A score of zero or less shows three unlit stars whatever the mask. Above zero, bits 1, 2 and
    // 4 light the first, second and third star, so 5 gives "+-+". A mask that is not zero but
    // lacks bit 1 hides the stars altogether, while a mask of 0 leaves them unlit.
    const struct {
        int score;
        int mask;
        const char* stars;
    } cases[] = {{0, 7, "---"}, {1, 0, "---"}, {1, 1, "+--"}, {9, 2, ""},    {9, 3, "++-"}, {9, 4, ""},
                 {9, 5, "+-+"}, {9, 6, ""},    {9, 7, "+++"}, {-5, 7, "---"}, {0, 6, "---"}};
    for (const auto& c : cases) {
        const SelectLevelWorld::Stars stars = SelectLevelWorld::starsFor(c.score, c.mask);
        const std::string shown = !stars.shown ? ""
                                               : std::string(stars.first ? "+" : "-") + (stars.second ? "+" : "-") +
                                                     (stars.third ? "+" : "-");
        EXPECT_EQ(shown, c.stars) << "score " << c.score << " mask " << c.mask;
    }
}

TEST_F(LevelGridTest, ButtonsShowTheStoredStarsOfTheirWorld) {
    CommonScoreManager* scores = CommonScoreManager::sharedManager();
    // The arguments are score, world, level and star mask. Levels are numbered through all worlds,
    // so 16 is the first level of world 2 and appears on button 1.
    scores->submitLocalScore(300, 2, 16, 7);
    scores->submitLocalScore(200, 2, 17, 5);
    scores->submitLocalScore(100, 2, 18, 6);
    show(SelectLevelWorld::scene(2));
    SelectLevelWorld* grid = running<SelectLevelWorld>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(starsOn(grid->getLevelButton(1)), "+++");
    EXPECT_EQ(starsOn(grid->getLevelButton(2)), "+-+");
    EXPECT_EQ(starsOn(grid->getLevelButton(3)), "") << "an even mask shows no stars";
    EXPECT_EQ(starsOn(grid->getLevelButton(4)), "---") << "a level never finished";
    EXPECT_EQ(app().getMatchType(), 0);
}

TEST_F(LevelGridTest, GiftsSitOnLevelsFiveTenAndFifteen) {
    show(SelectLevelWorld::scene(1));
    SelectLevelWorld* grid = running<SelectLevelWorld>();
    ASSERT_NE(grid, nullptr);
    for (int number = 1; number <= SelectLevelWorld::kLevelsPerWorld; ++number) {
        EXPECT_EQ(giftsOn(grid->getLevelButton(number)), number % 5 == 0 ? 1 : 0) << number;
    }
}

TEST_F(LevelGridTest, GridIsThreeRowsOfFiveAndEveryLevelIsOpen) {
    show(SelectLevelWorld::scene(4));
    SelectLevelWorld* grid = running<SelectLevelWorld>();
    ASSERT_NE(grid, nullptr);
    for (int number = 1; number <= SelectLevelWorld::kLevelsPerWorld; ++number) {
        const LevelMenuItem* button = grid->getLevelButton(number);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled()) << number;
        // Buttons are numbered from 1, row by row. Button 8 has row 1 and column 2, so it must
        // share its height with button 6 and its horizontal position with button 3.
        const int row = (number - 1) / 5;
        const int column = (number - 1) % 5;
        EXPECT_FLOAT_EQ(button->getPositionY(), grid->getLevelButton(row * 5 + 1)->getPositionY());
        EXPECT_FLOAT_EQ(button->getPositionX(), grid->getLevelButton(column + 1)->getPositionX());
    }
    EXPECT_GT(grid->getLevelButton(1)->getPositionY(), grid->getLevelButton(6)->getPositionY()) << "top row first";
}

TEST_F(LevelGridTest, WorldFiveUsesItsButtonsOverTheWorldOnePicture) {
    EXPECT_EQ(SelectLevelWorld::backgroundWorld(1), 1);
    EXPECT_EQ(SelectLevelWorld::backgroundWorld(4), 4);
    EXPECT_EQ(SelectLevelWorld::backgroundWorld(5), 1);
    show(SelectLevelWorld::scene(5));
    SelectLevelWorld* grid = running<SelectLevelWorld>();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(shows(grid->getLevelButton(1)->getNormalImage(), "levbutton5.png"));
    // Four worlds of 15 levels come before world 5, which makes its base 60.
    EXPECT_EQ(grid->getLevelBase(), 60);
}

TEST_F(LevelGridTest, OnlyWorldsOneToFiveHaveAGrid) {
    EXPECT_EQ(SelectLevelWorld::scene(0), nullptr);
    EXPECT_EQ(SelectLevelWorld::scene(6), nullptr);
}

TEST_F(LevelGridTest, WorldCarouselOpensOnTheRememberedWorld) {
    // A stored value outside 1 to 5 is brought to the nearest world: 0 opens on world 1 and 9 on
    // world 5.
    const struct {
        int stored;
        int centred;
    } cases[] = {{0, 1}, {1, 1}, {3, 3}, {5, 5}, {9, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        app().setSelectWorldItem(c.stored);
        show(SelectWorldScene::scene());
        SelectWorldScene* worlds = running<SelectWorldScene>();
        ASSERT_NE(worlds, nullptr);
        // The corrected number is also written back to the application, not just used for the
        // display.
        EXPECT_EQ(app().getSelectWorldItem(), c.centred);
        // Button positions are measured from the carousel's centre, so the centred world lies at
        // 0.
        EXPECT_NEAR(worlds->getWorldButton(c.centred)->getPositionX(), 0, 0.5f);
    }
}

TEST_F(LevelGridTest, WorldCarouselShowsScoresAndNoLocks) {
    CommonScoreManager* scores = CommonScoreManager::sharedManager();
    scores->submitLocalScore(300, 1, 1, 7);
    scores->submitLocalScore(200, 1, 2, 1);
    show(SelectWorldScene::scene());
    SelectWorldScene* worlds = running<SelectWorldScene>();
    ASSERT_NE(worlds, nullptr);
    for (int world = 1; world <= SelectWorldScene::kWorldCount; ++world) {
        for (const engine::Node* child : worlds->getWorldButton(world)->getChildren()) {
            EXPECT_FALSE(shows(child, "worldlock.png")) << world;
        }
        EXPECT_TRUE(worlds->getWorldButton(world)->isEnabled());
    }
    // The world's figure is the sum of its levels' scores, 300 + 200, not the best single one.
    EXPECT_EQ(scores->getWorldHighScore(1), 500);
}

TEST_F(LevelGridTest, DraggedCarouselSnapsAWorldToTheCentre) {
    show(SelectWorldScene::scene());
    SelectWorldScene* worlds = running<SelectWorldScene>();
    ASSERT_NE(worlds, nullptr);
    rig->touchBegan(0, engine::Point(300, 160));
    // Seventeen moves of 10 points carry the finger from 300 to 130. A frame runs after each, so
    // the carousel follows a drag spread over time and not one jump.
    for (float x = 290; x >= 130; x -= 10) {
        rig->touchMoved(0, engine::Point(x, 160));
        rig->step();
    }
    rig->touchEnded(0, engine::Point(130, 160));
    // Gives the carousel time to come to rest before the positions are read.
    rig->stepSeconds(3);
    EXPECT_NE(running<SelectWorldScene>(), nullptr) << "a drag opens no world";
    int centred = 0;
    for (int world = 1; world <= SelectWorldScene::kWorldCount; ++world) {
        if (std::abs(worlds->getWorldButton(world)->getPositionX()) < 0.5f) {
            centred = world;
        }
    }
    // The value stays 0 if no button ended within half a point of the centre, so being above 1
    // proves both that a world snapped into place and that it is not the first.
    EXPECT_GT(centred, 1) << "the carousel moved on and snapped";
}

TEST_F(LevelGridTest, MessagePopupDisablesTheCarouselUntilOk) {
    show(SelectWorldScene::scene());
    SelectWorldScene* worlds = running<SelectWorldScene>();
    ASSERT_NE(worlds, nullptr);
    worlds->showMessage("Complete World 1 to\n Unlock World 2");
    EXPECT_TRUE(worlds->isShowingMessage());
    EXPECT_TRUE(worlds->getCarousel()->getDisabled());
    // Relies on the popup's button being the last SoundMenuItem found under the scene; another one
    // added after it would be pressed in its place.
    press(rig->findAll<SoundMenuItem>(worlds).back());
    EXPECT_FALSE(worlds->isShowingMessage());
    EXPECT_FALSE(worlds->getCarousel()->getDisabled());
}

}  // namespace
