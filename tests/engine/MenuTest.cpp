/*
 * Drives a menu with simulated touches and checks which item is activated and which touches travel
 * on to other handlers. A running scene holds a menu with two items beside a control layer that
 * competes for the same touches. Item callbacks append names to a shared list, while the control
 * counts the touches it receives, so the two together show where a touch ended up. The remaining
 * tests cover item alignment and the images of a sprite item.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "tests/engine/VisualFixtures.h"
#include "tests/support/EngineTestRig.h"

namespace {

using engine::Menu;
using engine::MenuItem;
using engine::Point;
using engine::Size;

// Stands in for the game's touch handlers: by default the two-button control
// (targeted at priority 10, swallowing); standard or other priorities on request.
class ControlLayer : public engine::Layer {
public:
    // The settings are stored before init() runs, because init() enables touches and registration
    // reads them.
    static ControlLayer* create(int priority = 10, bool swallows = true, bool standard = false)
    {
        auto* layer = new ControlLayer();
        layer->priority_ = priority;
        layer->swallows_ = swallows;
        layer->standard_ = standard;
        return engine::autoreleased(layer, layer->init());
    }
    bool init() override
    {
        if (!Layer::init()) {
            return false;
        }
        setTouchEnabled(true);
        return true;
    }
    void registerWithTouchDispatcher() override
    {
        engine::TouchDispatcher* dispatcher = engine::Director::shared()->getTouchDispatcher();
        if (standard_) {
            dispatcher->addStandardDelegate(this, priority_);
        } else {
            dispatcher->addTargetedDelegate(this, priority_, swallows_);
        }
    }
    // Returning true claims the touch, so a swallowing layer keeps it from handlers further back.
    bool onTouchBegan(engine::Touch*) override
    {
        ++began;
        return true;
    }
    // Standard delegates receive touches in batches, so the count grows by the batch size to stay
    // comparable with the targeted case.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override
    {
        began += static_cast<int>(touches.size());
    }
    int began = 0;

private:
    int priority_ = 10;
    bool swallows_ = true;
    bool standard_ = false;
};

class MenuTest : public ::testing::Test {
protected:
    // The scene is shown before its children are added, and one step runs so that the tree and its
    // touch handlers are in place before a test sends a touch.
    void SetUp() override
    {
        scene = rig.show(engine::Scene::create());
        control = ControlLayer::create();
        scene->addChild(control);
        parent = engine::Node::create();
        scene->addChild(parent);
        left = makeItem("left", Point(-100, 0));
        right = makeItem("right", Point(100, 0));
        menu = Menu::create({left, right});
        parent->addChild(menu);
        rig.step();
    }

    // A 40x40 item centred at `offset` from the screen centre.
    MenuItem* makeItem(const std::string& name, const Point& offset)
    {
        // The name is captured by value because the callback runs long after this function
        // returns. The list is reached through the fixture, which therefore has to outlive the
        // item.
        MenuItem* item = MenuItem::create([this, name](engine::Ref*) { activated.push_back(name); });
        item->setContentSize(Size(40, 40));
        item->setPosition(offset);
        return item;
    }

    // Item positions are relative to the middle of the 480x320 screen, while touches use screen
    // coordinates: the left item at (-100, 0) is tapped at (140, 160).
    static Point centre(const Point& offset) { return Point(240, 160) + offset; }

    testing_support::EngineTestRig rig;
    engine::Scene* scene = nullptr;
    ControlLayer* control = nullptr;
    engine::Node* parent = nullptr;
    Menu* menu = nullptr;
    MenuItem* left = nullptr;
    MenuItem* right = nullptr;
    std::vector<std::string> activated;
};

TEST_F(MenuTest, MenuIsOfferedTouchesBeforeTheControlAndSwallowsThem)
{
    rig.tap(centre(Point(-100, 0)));
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
    EXPECT_EQ(control->began, 0);

    rig.tap(centre(Point(0, 100)));  // on no item: the control gets it
    EXPECT_EQ(control->began, 1);
    EXPECT_EQ(activated.size(), 1u);
}

TEST_F(MenuTest, HandlersAheadOfTheMenuSeeTouchesAndThoseBehindDoNot)
{
    // Lower priority numbers are served first. This layer claims the touch without swallowing it,
    // so the menu still gets its turn.
    ControlLayer* carousel = ControlLayer::create(-2147483647, false);  // ahead of menus, not swallowing
    ControlLayer* panel = ControlLayer::create(0, false, true);         // all-touches handler
    scene->addChild(carousel);
    scene->addChild(panel);
    rig.step();
    rig.tap(centre(Point(100, 0)));
    EXPECT_EQ(carousel->began, 1);
    EXPECT_EQ(activated, std::vector<std::string>{"right"});
    EXPECT_EQ(control->began, 0);
    EXPECT_EQ(panel->began, 0);
}

TEST_F(MenuTest, HiddenOrDisabledItemsAndHiddenAncestorsAreNotHit)
{
    // Each setter takes true to put the obstacle in place and false to lift it, hence the
    // negations. Lifting it again lets the next case start from a menu that works.
    const struct {
        const char* what;
        std::function<void(bool)> set;
    } cases[] = {
        {"item hidden", [this](bool on) { left->setVisible(!on); }},
        {"item disabled", [this](bool on) { left->setEnabled(!on); }},
        {"menu hidden", [this](bool on) { menu->setVisible(!on); }},
        {"ancestor hidden", [this](bool on) { parent->setVisible(!on); }},
        {"menu disabled", [this](bool on) { menu->setEnabled(!on); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        activated.clear();
        control->began = 0;
        c.set(true);
        rig.tap(centre(Point(-100, 0)));
        EXPECT_TRUE(activated.empty());
        EXPECT_EQ(control->began, 1);  // the touch went on to the control
        c.set(false);
        // The same tap must now hit, which proves that the obstacle and not the position caused
        // the earlier miss.
        rig.tap(centre(Point(-100, 0)));
        EXPECT_EQ(activated, std::vector<std::string>{"left"});
    }
}

TEST_F(MenuTest, HitTestsUseTheItemsTransformedSpace)
{
    // A blank item anchored at its lower left corner, scaled by 50, covers the screen.
    MenuItem* cover = makeItem("cover", Point(-240, -160));
    // Anchored at screen position (0, 0), the item spans 10 * 50 = 500 units each way, more than
    // 480x320. The tap at (470, 310) maps back to (9.4, 6.2), inside the 10x10 content. Zero
    // opacity does not stop the hit, unlike setVisible(false).
    cover->setContentSize(Size(10, 10));
    cover->setAnchorPoint(Point(0, 0));
    cover->setScale(50);
    cover->setOpacity(0);
    menu->addChild(cover, 5);
    for (const Point& at : {Point(5, 5), Point(470, 310), Point(240, 40)}) {
        activated.clear();
        rig.tap(at);
        EXPECT_EQ(activated, std::vector<std::string>{"cover"});
    }
    // A rotated item is hit where it is drawn.
    cover->removeFromParent();
    // Turned by 90 degrees about its centre (140, 160), the 100x10 item covers x 135 to 145 and y
    // 110 to 210. The tap at (140, 200) hits it. The one at (100, 160) misses, though it would hit
    // the unrotated shape.
    left->setContentSize(Size(100, 10));
    left->setRotation(90);
    activated.clear();
    rig.tap(centre(Point(-100, 40)));
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
    activated.clear();
    rig.tap(centre(Point(-140, 0)));
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, MovingSelectsTheItemUnderTheFinger)
{
    rig.touchBegan(1, centre(Point(-100, 0)));
    EXPECT_TRUE(left->isSelected());
    // Dragging hands the selection over, and the item under the finger at release is the one
    // activated, not the one first pressed.
    rig.touchMoved(1, centre(Point(100, 0)));
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
    rig.touchEnded(1, centre(Point(100, 0)));
    EXPECT_FALSE(right->isSelected());
    EXPECT_EQ(activated, std::vector<std::string>{"right"});

    rig.touchBegan(2, centre(Point(-100, 0)));
    rig.touchMoved(2, centre(Point(0, 100)));
    rig.touchEnded(2, centre(Point(0, 100)));
    EXPECT_EQ(activated.size(), 1u);  // released outside every item
}

TEST_F(MenuTest, ASecondFingerWhileTrackingGoesToTheControl)
{
    rig.touchBegan(1, centre(Point(-100, 0)));
    // The menu follows one finger at a time and declines this one even though it lands on an item,
    // so the control receives it. Ending it must not disturb the first finger.
    rig.touchBegan(2, centre(Point(100, 0)));
    EXPECT_EQ(control->began, 1);
    EXPECT_FALSE(right->isSelected());
    rig.touchEnded(2, centre(Point(100, 0)));
    EXPECT_TRUE(activated.empty());
    rig.touchEnded(1, centre(Point(-100, 0)));
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
}

TEST_F(MenuTest, ReleasedItemStaysPressedUntilTheNextTouchBegins)
{
    rig.tap(centre(Point(-100, 0)));
    // A release activates the item but leaves it selected; the next touch to begin replaces the
    // selection, with null if it lands on no item.
    EXPECT_EQ(menu->getSelectedItem(), left);
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    rig.touchBegan(1, centre(Point(100, 0)));
    EXPECT_EQ(menu->getSelectedItem(), right);
    EXPECT_EQ(menu->getState(), Menu::State::TrackingTouch);
    // Cancelling ends the tracking just as a release does, so the menu can take a new touch.
    rig.touchCancelled(1, centre(Point(100, 0)));
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    rig.touchBegan(2, centre(Point(0, 100)));
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    rig.touchEnded(2, centre(Point(0, 100)));
}

TEST_F(MenuTest, MenuRemovedInsideItsItemsCallbackStaysAliveUntilItReturns)
{
    bool aliveAfterRemoval = false;
    // Replaces the recording callback from makeItem(). It captures locals by reference, so it must
    // not run after this test body ends.
    left->setCallback([&](engine::Ref* sender) {
        menu->removeFromParentAndCleanup(true);
        // The parent has already let go of the menu here, so a positive count means something else
        // holds it while the callback runs.
        aliveAfterRemoval = menu->getReferenceCount() > 0 && menu->getParent() == nullptr;
        activated.push_back(static_cast<MenuItem*>(sender) == left ? "left" : "?");
    });
    rig.tap(centre(Point(-100, 0)));
    // Further frames give pending releases a chance to happen. The menu pointer must not be used
    // from here on.
    rig.step(2);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
    rig.tap(centre(Point(-100, 0)));  // no menu any more: the control gets it
    EXPECT_EQ(control->began, 1);
}

TEST_F(MenuTest, AlignsItemsInRowsColumnsAndWithPadding)
{
    left->setContentSize(Size(10, 10));
    right->setContentSize(Size(30, 20));
    menu->alignItemsVerticallyWithPadding(5);
    // The stack is 10 + 5 + 20 = 35 tall and centred, so its top is at 17.5. The first centre lies
    // at 17.5 - 5 = 12.5 and the second at 17.5 - 10 - 5 - 10 = -7.5.
    EXPECT_EQ(left->getPosition(), Point(0, 12.5f));
    EXPECT_EQ(right->getPosition(), Point(0, -7.5f));
    menu->alignItemsHorizontallyWithPadding(5);
    // The row is 10 + 5 + 30 = 45 wide and starts at -22.5, which puts the centres at -22.5 + 5
    // and -22.5 + 15 + 15.
    EXPECT_EQ(left->getPosition(), Point(-17.5f, 0));
    EXPECT_EQ(right->getPosition(), Point(7.5f, 0));
    MenuItem* third = makeItem("third", Point(0, 0));
    third->setContentSize(Size(10, 10));
    menu->addChild(third, 2);
    // The numbers are items per row. Two items sit at thirds of the 480 width, 160 - 240 = -80 and
    // 320 - 240 = 80; a single one sits in the middle.
    menu->alignItemsInColumns({2, 1});
    EXPECT_FLOAT_EQ(left->getPositionX(), -80);
    EXPECT_FLOAT_EQ(right->getPositionX(), 80);
    EXPECT_FLOAT_EQ(third->getPositionX(), 0);
    EXPECT_GT(left->getPositionY(), third->getPositionY());
}

TEST_F(MenuTest, SpriteItemShowsTheImageOfItsState)
{
    testing_support::VisualFixtures files;
    // The frames must be in the cache before the item is created, since it looks its images up by
    // name.
    ASSERT_TRUE(engine::SpriteFrameCache::shared()->addSpriteFramesWithFile(files.atlas()));
    auto* item = engine::MenuItemSprite::createWithFrameNames("red.png", "green.png", "red.png", nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(32, 32));
    item->selected();
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    item->unselected();
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Enabled again first, so that the replacement normal image is the one that should show.
    item->setEnabled(true);
    item->setNormalImage(engine::Sprite::createWithSpriteFrameName("green.png"));
    // The item takes its size from the normal image, so swapping that image resizes it and its
    // touch area.
    EXPECT_EQ(item->getContentSize(), Size(40, 44));
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    item->setColor(engine::Color3B(9, 8, 7));
    EXPECT_EQ(item->getSelectedImage()->getColor(), engine::Color3B(9, 8, 7));
}

}  // namespace
