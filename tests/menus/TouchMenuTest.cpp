/*
 * Drives a TouchMenu holding two items with separate touch steps and compares the whole list of
 * activations after each. The menu fires without waiting for the release, so one finger sliding
 * across it can activate several items, and the same item more than once.
 */
#include <gtest/gtest.h>

#include "Classes/menus/LevelMenuItem.h"
#include "Classes/menus/TouchMenu.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "tests/menus/MenuFixture.h"

namespace {

using engine::Point;

const Point kLeft(140, 160);
const Point kRight(340, 160);
const Point kEmpty(240, 40);

class TouchMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        left = LevelMenuItem::itemFromNormalSpriteFrameName("resume.png", "restart.png", recorder("left"));
        right = LevelMenuItem::itemFromNormalSpriteFrameName("resume.png", "restart.png", recorder("right"));
        // Item positions are relative to (240, 160), so kLeft at (140, 160) becomes (-100, 0)
        // while the touches keep using the full coordinates.
        left->setPosition(kLeft - Point(240, 160));
        right->setPosition(kRight - Point(240, 160));
        menu = TouchMenu::menuWithItems({left, right, nullptr});
        scene->addChild(menu);
        rig.step();
    }

    LevelMenuItem* left = nullptr;
    LevelMenuItem* right = nullptr;
    TouchMenu* menu = nullptr;
};

TEST_F(TouchMenuTest, FiresOnLandingOnEachItemLeftOrEnteredAndOnRelease) {
    rig.touchBegan(0, kLeft);
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
    rig.touchMoved(0, kLeft + Point(3, 0));
    EXPECT_EQ(activated, std::vector<std::string>{"left"}) << "a move within the item fires nothing";
    rig.touchMoved(0, kEmpty);
    EXPECT_FALSE(left->isSelected());
    EXPECT_EQ(activated, (std::vector<std::string>{"left", "left"})) << "the item left fires";
    rig.touchMoved(0, kRight);
    EXPECT_TRUE(right->isSelected());
    EXPECT_EQ(activated, (std::vector<std::string>{"left", "left", "right"}));
    // Landing on the right item has already fired it, so the release adds a second "right".
    rig.touchEnded(0, kRight);
    EXPECT_FALSE(right->isSelected());
    EXPECT_EQ(activated, (std::vector<std::string>{"left", "left", "right", "right"}));
}

TEST_F(TouchMenuTest, DisabledMenuClaimsNothing) {
    menu->setDisabled(true);
    rig.tap(kLeft);
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);
}

TEST_F(TouchMenuTest, MoveWithoutATrackedTouchShowsTheAssertionAndGoesOn) {
    // This touch never began on the menu. The move reports the failed check in a message box, then
    // still selects and fires the item under the point. The box's text is compared exactly, line
    // number included.
    engine::Touch stray(3, kLeft);
    menu->onTouchMoved(&stray);
    ASSERT_EQ(rig.messageBoxes().size(), 1u);
    EXPECT_EQ(rig.messageBoxes()[0].title, "Assert error");
    EXPECT_EQ(rig.messageBoxes()[0].text, "Classes/TouchMenu function:onTouchMoved line:69");
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
    EXPECT_TRUE(left->isSelected());
}

}  // namespace
