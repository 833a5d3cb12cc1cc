/*
 * Drags a DragLayer with simulated touches and checks how far its y position follows. Panels and
 * buttons are put into the fixture's scene, and touches go through the rig so that a menu can
 * claim them first; one test calls the touch handlers directly to pass two touches in one set.
 */
#include <gtest/gtest.h>

#include "Classes/menus/DragLayer.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "tests/menus/MenuFixture.h"

namespace {

using engine::Point;

class DragLayerTest : public MenuFixture {
protected:
    DragLayer* addPanel(float height, float y) {
        DragLayer* panel = DragLayer::layerWithColor(engine::Color4B(0, 0, 0, 200), 200, height);
        panel->setPosition(Point(0, y));
        scene->addChild(panel);
        rig.step();
        return panel;
    }

    // Makes a single move over the whole distance, so the panel is expected to shift by toY -
    // fromY before the bounds apply. The default x of 100 is the middle of the 200 wide panel.
    void drag(float fromY, float toY, float x = 100) {
        rig.touchBegan(0, Point(x, fromY));
        rig.touchMoved(0, Point(x, toY));
        rig.touchEnded(0, Point(x, toY));
    }
};

TEST_F(DragLayerTest, DragStaysWithinTheBounds) {
    // The window is 320 high: an 800 panel runs from y -480 (top edge at the
    // window's top) to 0 (bottom edge at the window's bottom).
    const struct {
        // The lower bound is 320 minus the height, and the upper one is 0. From -400, a drag down
        // by 200 would give -600 and stops at -480. For the 200 high panel the lower bound is 120,
        // above the upper one: up by 10 gives 130, which is over 0 and becomes 0, while down by 10
        // gives 110 and goes back to 120.
        const char* what;
        float height, startY, fromY, toY, expectedY;
    } cases[] = {
        {"up by 100", 800, -480, 100, 200, -380},
        {"up by 300", 800, -480, 10, 310, -180},
        {"up beyond the end stops at 0", 800, -100, 10, 310, 0},
        {"down past the top edge", 800, -400, 300, 100, -480},
        {"short panel: up goes to 0", 200, 120, 100, 110, 0},
        {"short panel: down goes to the lower bound", 200, 120, 110, 100, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DragLayer* panel = addPanel(c.height, c.startY);
        drag(c.fromY, c.toY);
        EXPECT_FLOAT_EQ(panel->getPositionY(), c.expectedY);
        EXPECT_FLOAT_EQ(panel->getPositionX(), 0);
        panel->removeFromParent();
    }
}

TEST_F(DragLayerTest, FollowsOnlyTheFirstTouchOfEachSet) {
    DragLayer* panel = addPanel(800, -480);
    engine::RefPtr<engine::Touch> first(new engine::Touch(0, Point(50, 100)));
    engine::RefPtr<engine::Touch> second(new engine::Touch(1, Point(150, 100)));
    // Gives up the reference from new, so that the RefPtr alone owns the touch.
    first->release();
    second->release();
    panel->onTouchesBegan({first.get(), second.get()});
    first->moveTo(Point(50, 130));
    // The second touch moves 100 and the first 30. The panel goes from -480 to -450; following the
    // second would give -380.
    second->moveTo(Point(150, 200));
    panel->onTouchesMoved({first.get(), second.get()});
    EXPECT_FLOAT_EQ(panel->getPositionY(), -450);
}

TEST_F(DragLayerTest, TouchesAMenuClaimsOrAHiddenPanelDoNotDrag) {
    DragLayer* panel = addPanel(800, -480);
    SoundMenuItem* button = SoundMenuItem::itemFromNormalSpriteFrameName("resume.png", "restart.png", nullptr);
    // The button lies over the panel but beside x 100, so drags at the default x miss it.
    button->setPosition(Point(140, 100));
    scene->addChild(MenuPlus::menuWithItems({button}));
    rig.step();
    drag(100, 200);
    EXPECT_FLOAT_EQ(panel->getPositionY(), -380) << "a drag on free space moves it";
    drag(100, 150);
    const Point onButton = centreOf(button);
    // The same 50 upwards as the drag before, but starting on the button. The menu claims the
    // touch, so the panel stays at -330 instead of reaching -280.
    drag(onButton.y, onButton.y + 50, onButton.x);
    EXPECT_FLOAT_EQ(panel->getPositionY(), -330);

    panel->setVisible(false);
    drag(100, 200);
    EXPECT_FLOAT_EQ(panel->getPositionY(), -330);
}

TEST_F(DragLayerTest, CreateLeavesTouchesOff) {
    // create() only makes the coloured layer; layerWithColor() also switches touches on, which
    // dragging needs.
    DragLayer* plain = DragLayer::create(engine::Color4B(10, 20, 30, 40), 120, 90);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isTouchEnabled());
    EXPECT_EQ(plain->getContentSize().width, 120);
    EXPECT_EQ(plain->getColor4B().a, 40);
    EXPECT_TRUE(DragLayer::layerWithColor(engine::Color4B(), 10, 10)->isTouchEnabled());
}

}  // namespace
