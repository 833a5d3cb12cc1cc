/*
 * Exercises the swipeable item carousel with scripted touches and a scripted clock. addCarousel
 * builds a row or column of equal items around the window's centre at (240, 160), and the drag
 * helpers feed it a touch as a series of small moves. Item positions are relative to that centre,
 * so an item at 0 is the one in the middle. Flick detection depends on the time of day, which the
 * fixture supplies from `now`; a test therefore sets `now` before the touch it should apply to.
 * Snaps and coasting advance only when the rig is stepped.
 */
#include <gtest/gtest.h>

#include <sys/time.h>

#include <cmath>

#include "Classes/menus/LoopingMenu.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TimeOfDay.h"
#include "engine/TouchDispatcher.h"
#include "tests/menus/MenuFixture.h"

namespace {

using engine::Point;

constexpr float kItemWidth = 60;
constexpr float kItemHeight = 40;
constexpr float kPadding = 10;
// Distance between neighbouring centres. Five items in a row start at -140, -70, 0, 70 and 140, so
// index 2 begins in the middle.
constexpr float kSpacing = kItemWidth + kPadding;

class FakeShop : public LoopingMenuShop {
public:
    void moveJoystick(int direction) override { joystick.push_back(direction); }
    void loopingMenuItemChanged() override { ++itemChanged; }
    std::vector<int> joystick;
    int itemChanged = 0;
};

class LoopingMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Splits `now` into whole seconds and microseconds on top of a base of 1000 s: 50.03
        // becomes 1050 s and 30000 us.
        engine::setTimeOfDaySource([this](struct timeval* out) {
            out->tv_sec = 1000 + static_cast<time_t>(std::floor(now));
            out->tv_usec = static_cast<suseconds_t>(std::lround((now - std::floor(now)) * 1e6));
            return true;
        });
    }
    void TearDown() override {
        // The clock lambda refers to this fixture, so it has to be removed before the fixture goes
        // away.
        engine::setTimeOfDaySource(nullptr);
        MenuFixture::TearDown();
    }

    // A carousel of `count` 60x40 items named "0", "1", ..., centred on the window.
    LoopingMenu* addCarousel(int count, bool vertical = false) {
        std::vector<engine::MenuItem*> items;
        for (int i = 0; i < count; ++i) {
            SoundMenuItem* item = SoundMenuItem::itemFromNormalSpriteFrameName("", "", recorder(std::to_string(i)));
            item->setContentSize(engine::Size(kItemWidth, kItemHeight));
            items.push_back(item);
        }
        LoopingMenu* menu = LoopingMenu::menuWithItemArray(items);
        if (vertical) {
            menu->alignItemsVerticallyWithPadding(kPadding);
        } else {
            menu->alignItemsHorizontallyWithPadding(kPadding);
        }
        scene->addChild(menu);
        rig.step();
        return menu;
    }

    // 300 px in 0.06 s to the right: a flick at 5000 px/s, clamped to 3000.
    void flickRightFast() {
        now = 50;
        rig.touchBegan(0, Point(100, 160));
        now = 50.03;
        rig.touchMoved(0, Point(400, 160));
        now = 50.06;
        rig.touchEnded(0, Point(400, 160));
    }

    // The index is the current place among the children, not the item's name: wrapping reorders
    // the children, so a test that follows one item keeps its pointer.
    static engine::MenuItem* item(LoopingMenu* menu, size_t index) {
        return static_cast<engine::MenuItem*>(menu->getChildren().at(index));
    }

    // A horizontal drag from x0 to x1 at the window's middle height in moves of `step`.
    void dragX(float x0, float x1, float step = 5) {
        rig.touchBegan(0, Point(x0, 160));
        const float direction = x1 > x0 ? 1.0f : -1.0f;
        // Multiplying by the direction lets one condition serve both ways, and the small tolerance
        // keeps the last move when rounding puts x slightly past x1. When the step does not divide
        // the distance, the moves stop short: 40 to 400 by 25 makes its last move at 390 and
        // releases at 400.
        for (float x = x0 + direction * step; direction * (x1 - x) > -0.001f; x += direction * step) {
            rig.touchMoved(0, Point(x, 160));
        }
        rig.touchEnded(0, Point(x1, 160));
    }

    void dragY(float y0, float y1, float step = 5) {
        rig.touchBegan(0, Point(240, y0));
        const float direction = y1 > y0 ? 1.0f : -1.0f;
        for (float y = y0 + direction * step; direction * (y1 - y) > -0.001f; y += direction * step) {
            rig.touchMoved(0, Point(240, y));
        }
        rig.touchEnded(0, Point(240, y1));
    }

    double now = 0;
};

TEST_F(LoopingMenuTest, TapPlaysThePressAtReleaseThenActivates) {
    LoopingMenu* menu = addCarousel(5);
    rig.touchBegan(0, Point(240, 160));
    EXPECT_TRUE(effectsPlayed().empty()) << "nothing plays at touch-down";
    EXPECT_FALSE(item(menu, 2)->isSelected());
    rig.touchMoved(0, Point(244, 160));
    rig.touchEnded(0, Point(244, 160));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{SoundMenuItem::kTapSound});
    EXPECT_EQ(activated, std::vector<std::string>{"2"});
    EXPECT_FALSE(menu->getMoving());
}

TEST_F(LoopingMenuTest, DragOverTwentyPixelsActivatesNothing) {
    LoopingMenu* menu = addCarousel(5);
    dragX(240, 215);
    EXPECT_TRUE(menu->getMoving());
    EXPECT_TRUE(activated.empty());
    EXPECT_FLOAT_EQ(item(menu, 2)->getPositionX(), -25) << "the items follow the finger from the first pixel";
    EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);
}

TEST_F(LoopingMenuTest, RowDragsClampAtTheEnds) {
    // In big moves the first item goes from -140 by 25 to -15; the next move would carry it to 10,
    // past the centre, so it is refused whole and the row stays at -15. Moves of 10 reach 0
    // exactly. With two extra items shown the left limit is index 4 - 2 = 2, which is already
    // centred, so that drag moves nothing.
    const struct {
        const char* what;
        float from, to, step;
        int extraShown;
        size_t centred;       // the item expected at x 0 (or nearest it)
        float centredX;
    } cases[] = {
        {"far left: the last item stops on the centre", 400, 40, 10, 0, 4, 0},
        {"far left with two extra items shown", 400, 40, 10, 2, 2, 0},
        {"far right: the first item reaches the centre", 40, 400, 10, 0, 0, 0},
        {"far right in big moves stops short by up to one move", 40, 400, 25, 0, 0, -15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopingMenu* menu = addCarousel(5);
        menu->setExtraItemsShown(c.extraShown);
        dragX(c.from, c.to, c.step);
        EXPECT_FLOAT_EQ(item(menu, c.centred)->getPositionX(), c.centredX);
        for (size_t i = 1; i < 5; ++i) {
            EXPECT_FLOAT_EQ(item(menu, i)->getPositionX() - item(menu, i - 1)->getPositionX(), kSpacing);
        }
        // Removed so that the next row's carousel is the only one taking touches.
        menu->removeFromParent();
    }
}

TEST_F(LoopingMenuTest, WrapAroundMovesTheOuterItemToTheOtherEnd) {
    LoopingMenu* menu = addCarousel(5);
    menu->setLoop(true);
    engine::MenuItem* first = item(menu, 0);
    // The first item's right edge is at 240 - 140 + 30 = 130 in the window.
    dragX(400, 275, 5);
    // The drag of 125 px leaves the right edge at 130 - 125 = 5. The next 10 px take it to -5, off
    // the screen, and the item moves behind the last one.
    EXPECT_EQ(item(menu, 0), first) << "edge still on screen";
    dragX(400, 390, 5);
    EXPECT_EQ(item(menu, 4), first);
    EXPECT_FLOAT_EQ(item(menu, 4)->getPositionX() - item(menu, 3)->getPositionX(), kSpacing);

    // It now sits at x 75; its left edge passes 480 after 200 px to the right.
    dragX(40, 235, 5);
    // At x 75 the left edge is at 240 + 75 - 30 = 285, so 195 px bring it to exactly 480, which is
    // not yet past the window. The following 5 px tip it over and the item returns to the front.
    EXPECT_EQ(item(menu, 4), first);
    dragX(40, 45, 5);
    EXPECT_EQ(item(menu, 0), first);
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_FLOAT_EQ(item(menu, i)->getPositionX() - item(menu, i - 1)->getPositionX(), kSpacing);
    }
}

TEST_F(LoopingMenuTest, SnapCentresTheNearestItemOnceAndStraightensTheSwing) {
    FakeShop shop;
    LoopingMenu* menu = addCarousel(5);
    menu->setEaseToSlotActive(true);
    menu->setEnableFlick(true);  // a release may snap through both rules: still once
    menu->setAnimateSwing(true);
    menu->setAnimateJoystick(true);
    menu->setVornShop(&shop);
    now = 10;
    rig.touchBegan(0, Point(300, 160));
    // The finger travels 50 px left, which puts item 2 at -50 and item 3 at 20. Item 3 is nearer
    // to the centre and must be the one selected.
    for (float x = 295; x >= 250; x -= 5) {
        rig.touchMoved(0, Point(x, 160));
    }
    rig.step(3);
    EXPECT_LT(item(menu, 2)->getRotation(), 0) << "swinging left";
    now = 10.01;  // too quick to flick
    rig.touchEnded(0, Point(250, 160));
    EXPECT_EQ(menu->getSelectedItem(), 3);
    EXPECT_EQ(shop.itemChanged, 1);
    // A second snap for the same release would show up here as extra actions, and as a second call
    // to the shop.
    EXPECT_EQ(item(menu, 3)->numberOfRunningActions(), 2u) << "one move and one rotation";
    rig.stepSeconds(0.6f);
    EXPECT_NEAR(item(menu, 3)->getPositionX(), 0, 0.01f);
    EXPECT_FLOAT_EQ(item(menu, 3)->getRotation(), 0);
    ASSERT_FALSE(shop.joystick.empty());
    EXPECT_EQ(shop.joystick.front(), -1);
    EXPECT_EQ(shop.joystick.back(), 0);
}

TEST_F(LoopingMenuTest, NewSnapReplacesTheRunningOne) {
    LoopingMenu* menu = addCarousel(5);
    menu->setEaseToSlotActive(true);
    dragX(300, 250);
    rig.step(5);
    dragX(300, 230);
    rig.stepSeconds(0.6f);
    // The second drag starts while the first snap is still easing, so the row's exact position is
    // not fixed in advance. The test asks only that some item ends in the middle and that no item
    // carries two moves at once.
    float nearest = 1e9f;
    for (size_t i = 0; i < 5; ++i) {
        nearest = std::min(nearest, std::fabs(item(menu, i)->getPositionX()));
        EXPECT_LE(item(menu, i)->numberOfRunningActions(), 1u);
    }
    EXPECT_NEAR(nearest, 0, 0.01f);
}

TEST_F(LoopingMenuTest, FlickCoastsSlowsAndSnaps) {
    // A hundred items leave room to coast. The first starts at -99 * 35 = -3465; the drag adds 300
    // and the coasting about 2250, so it never reaches the centre, where the row would be clamped.
    LoopingMenu* menu = addCarousel(100);
    menu->setEnableFlick(true);
    flickRightFast();
    const float before = item(menu, 0)->getPositionX();
    EXPECT_FLOAT_EQ(menu->getFlickSpeed(), 30);
    EXPECT_TRUE(menu->getFlickDirection());
    EXPECT_TRUE(activated.empty());

    int ticks = 0;
    float travelled = 0;
    // The speed is a distance per tick, so adding it up before each tick gives the path the items
    // should cover. The limit of 1000 keeps a flick that never ends from hanging the test.
    while (menu->numberOfRunningActions() > 0 && ticks < 1000) {
        travelled += menu->getFlickSpeed();
        rig.stepWithDelta(LoopingMenu::kTick);
        ++ticks;
    }
    EXPECT_NEAR(ticks, 140, 1) << "(30 - 2) / 0.2 ticks";
    EXPECT_NEAR(item(menu, 0)->getPositionX() - before, travelled, 0.5f);
    EXPECT_FLOAT_EQ(menu->getFlickSpeed(), 0);
    EXPECT_GT(item(menu, 0)->numberOfRunningActions(), 0u) << "the snap follows";
}

TEST_F(LoopingMenuTest, DisablingStopsAFlickOnTheItemItHadSelected) {
    LoopingMenu* menu = addCarousel(100);
    menu->setEnableFlick(true);
    flickRightFast();
    rig.stepWithDelta(LoopingMenu::kTick * 10);
    ASSERT_GT(menu->getFlickSpeed(), 0);
    menu->setDisabled(true);
    // Read after disabling but before the next tick, since the flick is stopped in that tick and
    // the choice must already be fixed by then.
    const int selected = menu->getSelectedItem();
    const float before = item(menu, 0)->getPositionX();
    rig.stepWithDelta(LoopingMenu::kTick);
    EXPECT_FLOAT_EQ(menu->getFlickSpeed(), 0);
    EXPECT_EQ(menu->getActionByTag(LoopingMenu::kFlickTag), nullptr);
    rig.stepSeconds(1);
    EXPECT_EQ(menu->getSelectedItem(), selected) << "no item passes the middle once locked";
    EXPECT_NEAR(item(menu, selected)->getPositionX(), 0, 0.5f) << "the selected item settles in the middle";
    EXPECT_LT(std::fabs(item(menu, 0)->getPositionX() - before), kSpacing);
}

TEST_F(LoopingMenuTest, FlickNeedsTimeAndSlideSinceTheFingerLeftItsStart) {
    // The first two rows differ only in release time, on either side of the minimum. In the last
    // row the clock goes back from 100.49 to 100.00, but 255 is within 20 px of the start, so that
    // move restarts the flick clock and just the 0.10 s up to the release counts.
    const struct {
        const char* what;
        float moveTo;
        double moveAt, releaseAt;
        bool flicks;
    } cases[] = {
        {"0.04 s after leaving the start zone", 300, 0.50, 0.54, false},
        {"0.06 s after leaving the start zone", 300, 0.50, 0.56, true},
        {"a short slide held long", 248, 0.50, 0.90, false},
        {"a tap that slid 15 px over 0.1 s", 255, 0.0, 0.10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        activated.clear();
        LoopingMenu* menu = addCarousel(5);
        menu->setEnableFlick(true);
        now = 100;
        rig.touchBegan(0, Point(240, 160));
        now = 100.49;
        rig.touchMoved(0, Point(245, 160));  // still within 20 px: the flick clock restarts
        now = 100 + c.moveAt;
        rig.touchMoved(0, Point(c.moveTo, 160));
        now = 100 + c.releaseAt;
        rig.touchEnded(0, Point(c.moveTo, 160));
        EXPECT_EQ(menu->getFlickSpeed() > 0, c.flicks);
        EXPECT_EQ(menu->getActionByTag(LoopingMenu::kFlickTag) != nullptr, c.flicks);
        // Activation depends on whether the touch became a drag, not on whether a flick began.
        EXPECT_EQ(activated.empty(), menu->getMoving());
        rig.stepSeconds(1);
        menu->removeFromParent();
    }
}

TEST_F(LoopingMenuTest, TouchAreaAndFlagsDecideWhatIsClaimed) {
    const struct {
        const char* what;
        std::function<void(LoopingMenu*)> prepare;
        bool claimed;
    } cases[] = {
        {"no bounds", [](LoopingMenu*) {}, true},
        {"inside the bounds", [](LoopingMenu* m) { m->setTouchYmin(100); m->setTouchYmax(200); }, true},
        {"below the lower bound", [](LoopingMenu* m) { m->setTouchYmin(170); }, false},
        {"right of the right bound", [](LoopingMenu* m) { m->setTouchXmax(200); }, false},
        {"disabled", [](LoopingMenu* m) { m->setDisabled(true); }, false},
        {"hidden", [](LoopingMenu* m) { m->setVisible(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopingMenu* menu = addCarousel(5);
        BehindLayer* behind = BehindLayer::create(0);
        scene->addChild(behind);
        rig.step();
        c.prepare(menu);
        // The touch starts at (260, 160), so a lower bound of 170 or a right bound of 200 shuts it
        // out. Whether it was claimed is read from item 2 leaving its place.
        dragX(260, 200);
        EXPECT_EQ(item(menu, 2)->getPositionX() != 0, c.claimed);
        EXPECT_EQ(behind->began, 1) << "the carousel never swallows";
        menu->removeFromParent();
        behind->removeFromParent();
    }
}

TEST_F(LoopingMenuTest, ColumnDragsClampAndLineUpLeftEdges) {
    LoopingMenu* menu = addCarousel(5, true);
    ASSERT_TRUE(menu->isVertical());
    // Items from y 140 (first) down to -140 (last).
    dragY(40, 300, 10);
    EXPECT_FLOAT_EQ(item(menu, 4)->getPositionY(), 0) << "the last item stops on the centre";
    dragY(300, 20, 10);
    EXPECT_FLOAT_EQ(item(menu, 0)->getPositionY(), 0);
    // The offset acts across the direction of scrolling, so in a column it shifts x although it is
    // named for y.
    menu->setYOffset(12);
    menu->updateAnimation();
    EXPECT_FLOAT_EQ(item(menu, 1)->getPositionX(), 12);
}

TEST_F(LoopingMenuTest, LongColumnsHideItemsFarOutsideTheTouchBand) {
    // The two counts lie on either side of the length at which hiding begins; with 49 items
    // nothing may be hidden.
    for (int count : {49, 50}) {
        SCOPED_TRACE(count);
        LoopingMenu* menu = addCarousel(count, true);
        menu->setTouchYmin(100);
        menu->setTouchYmax(200);
        menu->updateVisibilty();
        int hidden = 0;
        for (engine::Node* child : menu->getChildren()) {
            hidden += child->isVisible() ? 0 : 1;
        }
        // The column spans y -1715..1715: items above 400 are hidden.
        EXPECT_EQ(hidden > 0, count >= 50);
        menu->removeFromParent();
    }
}

TEST_F(LoopingMenuTest, RowAlignmentLinesUpBottomEdges) {
    LoopingMenu* menu = addCarousel(3);
    // Item 0 is 40 high and centred at 5, so the shared bottom edge is at -15; an item 80 high
    // then has its centre at -15 + 40 = 25.
    item(menu, 1)->setContentSize(engine::Size(kItemWidth, 80));
    menu->setYOffset(5);
    menu->updateAnimation();
    EXPECT_FLOAT_EQ(item(menu, 0)->getPositionY(), 5);
    EXPECT_FLOAT_EQ(item(menu, 1)->getPositionY(), 25) << "half of 80 above the shared bottom edge";
}

TEST_F(LoopingMenuTest, PlacementHelpers) {
    LoopingMenu* menu = addCarousel(5);
    // Item 3 starts at 70, so the whole row shifts by -70 to centre it.
    menu->moveItemsLeftToItem(3);
    EXPECT_FLOAT_EQ(item(menu, 3)->getPositionX(), 0);
    menu->moveItemsLeftToStart(-30);
    EXPECT_FLOAT_EQ(item(menu, 0)->getPositionX(), -30);
    menu->moveItemsLeftToItem(9);
    EXPECT_FLOAT_EQ(item(menu, 0)->getPositionX(), -30) << "no such item: nothing moves";
    EXPECT_TRUE(rig.logged("LoopingMenu: no item 9"));
}

}  // namespace
