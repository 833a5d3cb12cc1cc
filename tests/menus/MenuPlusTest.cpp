/*
 * Checks how a menu claims touches, which item a release runs, and what a delayed click does. The
 * fixture places two items left and right of the window's centre and a counting layer behind the
 * menu, so a test can see both what was activated and whether a touch was let through. Callbacks
 * append the item's name to `activated`, which makes order and repetition visible. Touches go
 * through the rig, except in one test that calls the menu's release handler directly.
 */
#include <gtest/gtest.h>

#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/MoveBy.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionFade.h"
#include "tests/menus/MenuFixture.h"

namespace {

using engine::Point;

const Point kLeft(140, 160);
const Point kRight(340, 160);
const Point kEmpty(240, 40);

class MenuPlusTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        behind = BehindLayer::create(10);
        scene->addChild(behind);
        parent = engine::Node::create();
        scene->addChild(parent);
        left = SoundMenuItem::itemFromNormalSpriteFrameName("resume.png", "restart.png", recorder("left"));
        right = SoundMenuItem::itemFromNormalSpriteFrameName("resume.png", "restart.png", recorder("right"));
        // The touch points are in window coordinates while the items are placed relative to the
        // menu at the window's centre, so (140, 160) becomes (-100, 0).
        left->setPosition(kLeft - Point(240, 160));
        right->setPosition(kRight - Point(240, 160));
        menu = MenuPlus::menuWithItems({left, right, nullptr});
        parent->addChild(menu);
        rig.step();
    }

    BehindLayer* behind = nullptr;
    engine::Node* parent = nullptr;
    SoundMenuItem* left = nullptr;
    SoundMenuItem* right = nullptr;
    MenuPlus* menu = nullptr;
};

struct TouchStep {
    enum Kind { Began, Moved, Ended } kind;
    Point at;
};

TEST_F(MenuPlusTest, TouchSequences) {
    using S = TouchStep;
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::vector<TouchStep> steps;
        std::vector<std::string> activated;
        // 0 means the menu claimed the touch, 1 that it let it pass to the layer behind. Sliding
        // off every item still gives 0, because the claim is decided when the touch begins.
        int behindBegan;
    } cases[] = {
        {"tap on an item", nullptr, {{S::Began, kLeft}, {S::Ended, kLeft}}, {"left"}, 0},
        {"tap on empty space", nullptr, {{S::Began, kEmpty}, {S::Ended, kEmpty}}, {}, 1},
        {"slide onto the other item", nullptr, {{S::Began, kLeft}, {S::Moved, kRight}, {S::Ended, kRight}}, {"right"},
         0},
        {"slide off every item", nullptr, {{S::Began, kLeft}, {S::Moved, kEmpty}, {S::Ended, kEmpty}}, {}, 0},
        {"disabled menu", [this] { menu->setDisabled(true); },
         {{S::Began, kLeft}, {S::Ended, kLeft}}, {}, 1},
        {"hidden menu", [this] { menu->setVisible(false); },
         {{S::Began, kLeft}, {S::Ended, kLeft}}, {}, 1},
        {"hidden ancestor", [this] { parent->setVisible(false); },
         {{S::Began, kLeft}, {S::Ended, kLeft}}, {}, 1},
        {"hidden item", [this] { left->setVisible(false); },
         {{S::Began, kLeft}, {S::Ended, kLeft}}, {}, 1},
        {"disabled item", [this] { left->setEnabled(false); },
         {{S::Began, kLeft}, {S::Ended, kLeft}}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a new menu and a new counting layer, so the fixture is rebuilt by hand
        // within the test. `activated` is cleared separately because neither function empties it.
        TearDown();
        activated.clear();
        SetUp();
        if (c.prepare) {
            c.prepare();
        }
        for (const TouchStep& step : c.steps) {
            switch (step.kind) {
            case S::Began: rig.touchBegan(0, step.at); break;
            case S::Moved: rig.touchMoved(0, step.at); break;
            case S::Ended: rig.touchEnded(0, step.at); break;
            }
        }
        EXPECT_EQ(activated, c.activated);
        EXPECT_EQ(behind->began, c.behindBegan);
    }
}

TEST_F(MenuPlusTest, PressedItemPlaysItsSoundOnceAndIsReleased) {
    rig.touchBegan(0, kLeft);
    EXPECT_TRUE(left->isSelected());
    rig.touchEnded(0, kLeft);
    EXPECT_FALSE(left->isSelected());
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{SoundMenuItem::kTapSound});
}

TEST_F(MenuPlusTest, DelayedClickActivatesOnceAfterTheDelay) {
    menu->setDelayedClick(true);
    rig.tap(kLeft);
    EXPECT_TRUE(activated.empty());
    EXPECT_TRUE(menu->hasPendingClick());
    // The click is still pending at 0.25 s and has run by 0.35 s. The second tap shows that the
    // menu can schedule again after one has finished.
    rig.stepSeconds(0.25f);
    EXPECT_TRUE(activated.empty());
    rig.stepSeconds(0.1f);
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
    EXPECT_FALSE(menu->hasPendingClick());
    rig.tap(kRight);
    rig.stepSeconds(0.4f);
    EXPECT_EQ(activated, (std::vector<std::string>{"left", "right"}));
}

// The pending click activates whatever the menu holds as pressed when it runs.
TEST_F(MenuPlusTest, PendingClickRunsTheItemPressedWhenItComes) {
    // The second action falls 0.1 s after the first tap, while its click is still waiting. A tap
    // on the right item therefore yields "right" twice: once from the first click, which finds
    // another item pressed, and once from its own.
    const struct {
        const char* what;
        std::function<void()> during;
        std::vector<std::string> activated;
    } cases[] = {
        {"a second tap on the item runs it again", [this] { rig.tap(kLeft); }, {"left", "left"}},
        {"a tap on another item takes the click over and runs again on its own release",
         [this] { rig.tap(kRight); }, {"right", "right"}},
        {"a touch on empty space cancels it", [this] { rig.tap(kEmpty); }, {}},
        {"removing the menu cancels it", [this] { menu->removeFromParent(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        activated.clear();
        SetUp();
        menu->setDelayedClick(true);
        rig.tap(kLeft);
        rig.stepSeconds(0.1f);
        c.during();
        // Long enough for both clicks to come due, so a surplus activation would be seen too.
        rig.stepSeconds(0.8f);
        EXPECT_EQ(activated, c.activated);
    }
}

// Only touches that begin during a transition are held back, by the director.
TEST_F(MenuPlusTest, PressesBeforeAScreenFadeStartsAllRun) {
    // Replaces the recorder with a callback that also starts a fade, so the three taps fall before
    // and during the change of screen.
    left->setCallback([this](engine::Ref*) {
        activated.push_back("left");
        engine::Director::shared()->replaceScene(engine::TransitionFade::create(0.5f, engine::Scene::create()));
    });
    rig.tap(kLeft);
    rig.tap(kLeft);  // in the same frame, before the switch starts
    rig.step();
    rig.tap(kLeft);  // during the fade
    rig.step();
    EXPECT_EQ(activated, (std::vector<std::string>{"left", "left"}));
}

TEST_F(MenuPlusTest, ReleaseWhileTheScreenIsBeingReplacedStillActivates) {
    rig.touchBegan(0, kLeft);
    // No frame is stepped between this call and the release, so the old scene is still the one
    // running and its menu must finish the press it has claimed.
    engine::Director::shared()->replaceScene(engine::Scene::create());
    rig.touchEnded(0, kLeft);
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
    EXPECT_FALSE(left->isSelected());
}

TEST_F(MenuPlusTest, MovingMenuTakesPresses) {
    menu->runAction(engine::MoveBy::create(0.5f, Point(10, 0)));
    // One frame moves the menu by well under a pixel or so, since 10 px take 0.5 s; the tap at
    // kLeft still lands on the item while the action runs.
    rig.step();
    rig.tap(kLeft);
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
}

TEST_F(MenuPlusTest, ReleaseWithoutATrackedTouchShowsTheAssertionAndGoesOn) {
    // This tap leaves the left item remembered as the pressed one, which is what the stray release
    // then runs.
    rig.tap(kLeft);
    activated.clear();
    engine::Touch stray(5, kLeft);
    // Called directly because this touch never began, so the dispatcher has no claim on record to
    // deliver it by.
    menu->onTouchEnded(&stray);
    ASSERT_EQ(rig.messageBoxes().size(), 1u);
    EXPECT_EQ(rig.messageBoxes()[0].title, "Assert error");
    EXPECT_EQ(rig.messageBoxes()[0].text, "Classes/MenuPlus function:onTouchEnded line:47");
    EXPECT_EQ(activated, std::vector<std::string>{"left"}) << "the item released last is still the pressed one";
    EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);
}

TEST_F(MenuPlusTest, ItemsAfterTheNullEndAreLeftOut) {
    SoundMenuItem* first = SoundMenuItem::itemFromNormalSpriteFrameName("resume.png", "restart.png", nullptr);
    SoundMenuItem* extra = SoundMenuItem::itemFromNormalSpriteFrameName("resume.png", "restart.png", nullptr);
    // The null ends the list, so `extra` is ignored and the menu has one child.
    MenuPlus* shortMenu = MenuPlus::menuWithItems({first, nullptr, extra});
    ASSERT_NE(shortMenu, nullptr);
    EXPECT_EQ(shortMenu->getChildrenCount(), 1u);
    EXPECT_FALSE(shortMenu->getDisabled());
    EXPECT_FALSE(shortMenu->getDelayedClick());
}

}  // namespace
