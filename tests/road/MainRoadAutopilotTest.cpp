/*
 * Tests how the autopilot decides that a menu item can be pressed, and how the desktop report
 * names the screen in a scene. The press tests share a fixture that shows a scene with one menu
 * and two items; each case changes one thing in it and asks isPressable() about the button. The
 * naming test needs no rig: it builds a bare scene around a race class of its own and passes
 * screenName() different namers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/menus/MainRoadAutopilot.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "host/DesktopReport.h"
#include "tests/support/EngineTestRig.h"

namespace {

// The anchor is the middle, so the item reaches 20 units to each side of the point: one at (100,
// 100) spans 80 to 120 on both axes.
engine::MenuItem* squareItem(const engine::Point& at) {
    engine::MenuItem* item = engine::MenuItem::create([](engine::Ref*) {});
    item->setContentSize(engine::Size(40, 40));
    item->setAnchorPoint(engine::Point(0.5f, 0.5f));
    item->setPosition(at);
    return item;
}

// A running scene with one menu of two items: the button under test and a
// second one that can be moved over it.
class AutopilotPress : public testing::Test {
protected:
    // The button is added before the other item, which makes the other one the later of the two
    // where they overlap. At first they are 200 units apart and do not touch.
    void SetUp() override {
        engine::Scene* scene = engine::Scene::create();
        menu = engine::Menu::create();
        menu->setPosition(engine::Point(0, 0));
        button = squareItem(engine::Point(100, 100));
        other = squareItem(engine::Point(300, 100));
        menu->addChild(button);
        menu->addChild(other);
        scene->addChild(menu);
        rig.show(scene);
    }

public:
    void moveButtonOntoTheScene() {
        // Leaving the menu gives up the menu's reference, so this extra one keeps the button alive
        // until the scene holds it.
        button->retain();
        button->removeFromParent();
        menu->getParent()->addChild(button);
        button->release();
    }

    // Public because the case lambdas reach these through an AutopilotPress reference, which
    // protected access would not allow from the derived test classes.
    testing_support::EngineTestRig rig;
    engine::Menu* menu = nullptr;
    engine::MenuItem* button = nullptr;
    engine::MenuItem* other = nullptr;
};

TEST_F(AutopilotPress, OnlyWhatAFingerCouldReachIsPressable) {
    struct Case {
        const char* what;
        std::function<void(AutopilotPress&)> change;
        bool pressable;
    };
    // In the covered case the other item moves to x = 105 and spans 85 to 125, which takes in the
    // button's centre at 100.
    const Case cases[] = {
        {"shown and enabled", [](AutopilotPress&) {}, true},
        {"item hidden", [](AutopilotPress& t) { t.button->setVisible(false); }, false},
        {"menu hidden", [](AutopilotPress& t) { t.menu->setVisible(false); }, false},
        {"item disabled", [](AutopilotPress& t) { t.button->setEnabled(false); }, false},
        {"menu disabled", [](AutopilotPress& t) { t.menu->setEnabled(false); }, false},
        {"covered by a later item", [](AutopilotPress& t) { t.other->setPosition(engine::Point(105, 100)); }, false},
        {"off its menu", [](AutopilotPress& t) { t.moveButtonOntoTheScene(); }, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a new scene, menu and items, otherwise a hidden or disabled state
        // would carry over into the next one. The button pointer changes here too, so it must be
        // read after this call.
        SetUp();
        c.change(*this);
        EXPECT_EQ(MainRoadAutopilot::isPressable(button), c.pressable) << c.what;
    }
    EXPECT_FALSE(MainRoadAutopilot::isPressable(nullptr));
}

TEST_F(AutopilotPress, ScenesWithoutARoadScreenHaveNothingToPress) {
    EXPECT_EQ(MainRoadAutopilot::nextButton(rig.runningScene(), false), nullptr);
    EXPECT_EQ(MainRoadAutopilot::nextButton(nullptr, false), nullptr);
}

class RaceScreen : public engine::Layer {};
// A template, so that the type's own name carries an argument ("<7u>") which the namer can replace
// with the plain base name.
template <unsigned N>
class NumberedRace : public RaceScreen {};

TEST(ReportScreenName, TheGameNamesItsScreensByTheClassItKnowsThemBy) {
    engine::Scene* scene = engine::Scene::create();
    // This scene is never shown, so the test holds its own reference until the end.
    scene->retain();
    NumberedRace<7>* race = new NumberedRace<7>();
    scene->addChild(race);
    // The scene took its own reference in addChild(); giving up the one from new leaves the scene
    // as sole owner.
    race->release();
    // An empty answer means the namer does not know the class, and screenName() then falls back to
    // the C++ type name, as it does with no namer.
    const host::DesktopReport::ClassNamer namer = [](const engine::Node& node) {
        return std::string(dynamic_cast<const RaceScreen*>(&node) ? "RaceScreen" : "");
    };
    const host::DesktopReport::ClassNamer namesNothing = [](const engine::Node&) { return std::string(); };
    EXPECT_EQ(host::DesktopReport::screenName(scene, namer), "RaceScreen");
    EXPECT_EQ(host::DesktopReport::screenName(scene, namesNothing), "(anonymous namespace)::NumberedRace<7u>");
    EXPECT_EQ(host::DesktopReport::screenName(scene), "(anonymous namespace)::NumberedRace<7u>");
    EXPECT_EQ(host::DesktopReport::screenName(nullptr, namer), "");
    scene->release();
}

}  // namespace
