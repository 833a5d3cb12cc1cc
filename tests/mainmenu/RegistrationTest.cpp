/*
 * Checks when the menu is registered with the application and with CommonGameManager, and what the
 * server time does on its way through them. Showing a menu registers it in both places; the first
 * valid time answer ends the registration with the manager only, and leaving the screen ends both.
 * Other tests cover the main buttons hidden from new players, the pushed shop and friends screens,
 * the sliding friend button and the moderator mark. The time source and the scene factories
 * outlive a single test, so they are reset after use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/menus/MainMenuLinks.h"
#include "Classes/menus/MenuDailyBox.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenu.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TimeOfDay.h"
#include "engine/TransitionFade.h"
#include "tests/mainmenu/MainMenuFixture.h"

namespace {

using testing_support::EngineTestRig;

// The server clock of these tests: 1,000,000 s after the epoch, in 100 ns.
constexpr double kServerTime = 1.0e6 * 1.0e7;

class RegistrationTest : public MainMenuFixture {
protected:
    void TearDown() override {
        // The time source is global, so a fixed clock left in place would reach the tests that run
        // later.
        engine::setTimeOfDaySource(nullptr);
        MainMenuFixture::TearDown();
    }

    // The local clock stands 30 s behind the server's.
    void setLocalClock() {
        engine::setTimeOfDaySource([](struct timeval* now) {
            // 1,000,000 - 30 = 999,970 s, which makes the difference to kServerTime exactly 30 s.
            now->tv_sec = 1000000 - 30;
            now->tv_usec = 0;
            return true;
        });
    }

    static CommonGameManager* facade() { return CommonGameManager::sharedManager(); }
};

// Records what the menu hands the daily box.
class RecordingBox : public MenuDailyBox {
public:
    int hidden = 0;
    // Keeps each time in order of arrival, so a test can check both the value and that it came
    // only once.
    std::vector<double> times;

    void hideAll() override { ++hidden; }
    bool collectIfWaiting() override { return false; }
    void stopTruckSounds() override {}
    void serverTimeArrived(double seconds) override { times.push_back(seconds); }
};

TEST_F(RegistrationTest, BrandNewPlayerSeesNoMainButtons) {
    // The buttons are hidden only if all the signs of a new player meet: no coins, no Bucks, no
    // plays, wheel 3 owned and the truck never clicked. Each row after the first changes one of
    // these, which is enough to show the buttons.
    const struct {
        const char* what;
        int coins, cash, plays;
        bool ownsWheel3, truckClicked, hidden;
    } cases[] = {
        {"brand-new", 0, 0, 0, true, false, true},
        {"has coins", 1, 0, 0, true, false, false},
        {"has Bucks", 0, 1, 0, true, false, false},
        {"has played", 0, 0, 1, true, false, false},
        {"other wheels", 0, 0, 0, false, false, false},
        {"box once claimed", 0, 0, 0, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setUpReturningPlayer();
        app().setCoins(c.coins);
        app().setCash(c.cash);
        app().setPlays(c.plays);
        app().setOwnsVornWheel4(false);
        if (c.ownsWheel3) {
            app().setWheelOwned(3);
        }
        app().setTruckClicked(c.truckClicked);
        // The rule is checked twice, once as the static function and once as the visibility of a
        // menu built from the same state.
        EXPECT_EQ(VornMenu::hidesMainButtons(app()), c.hidden);
        VornMenu* menu = buildMenu();
        EXPECT_EQ(menu->getMainMenu()->isVisible(), !c.hidden);
    }
}

TEST_F(RegistrationTest, HiddenButtonsComeBackWithAnyTimeAnswerButOneBelowOne) {
    // Only a number below 1 is ignored. Every comparison with NaN is false, so NaN is not below 1
    // and shows the buttons, as infinity does; 0.5, 0 and negative times leave them hidden.
    const struct {
        double answer;
        bool shown;
    } cases[] = {{std::numeric_limits<double>::quiet_NaN(), true},
                 {std::numeric_limits<double>::infinity(), true},
                 {kServerTime, true},
                 {0.5, false},
                 {0, false},
                 {-kServerTime, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        app().setCoins(0);
        app().setWheelOwned(3);
        // A known value, so that an ignored answer can be recognised by the 12 still being there.
        app().setPubNubTimeDiff(12);
        VornMenu* menu = buildMenu();
        ASSERT_FALSE(menu->getMainMenu()->isVisible());
        // Handed straight to the menu, which is built but not shown, so no registration is
        // involved.
        menu->recvTime(c.answer);
        EXPECT_EQ(menu->getMainMenu()->isVisible(), c.shown);
        if (!c.shown) {
            EXPECT_DOUBLE_EQ(app().getPubNubTimeDiff(), 12) << "the answer is ignored";
        }
    }
}

TEST_F(RegistrationTest, ShownMenuRegistersAndWaitsForTheServerTime) {
    setUpReturningPlayer();
    // Both values are set to something the menu has to change: showing it turns 60 into 0 and
    // group 1 into 2.
    app().setAvailableForRevenge(60);
    app().setUserGroup(1);
    VornMenu* menu = showMenu();

    EXPECT_EQ(app().getPVornMenu(), menu);
    EXPECT_EQ(facade()->getVornMenuP(), menu);
    EXPECT_EQ(app().getAvailableForRevenge(), 0);
    EXPECT_EQ(app().getUserGroup(), 2);
    rig->stepSeconds(0.45f);
    EXPECT_FLOAT_EQ(menu->getTitle()->getScale(), 1) << "the title has popped up";
}

TEST_F(RegistrationTest, ServerTimeReachesTheWaitingMenuOnce) {
    setUpReturningPlayer();
    setLocalClock();
    RecordingBox box;
    VornMenu* menu = buildMenu();
    // The box has to be attached before showMenu, because showing the menu calls hideAll once and
    // the test counts that call.
    menu->setDailyBox(&box);
    showMenu(menu);
    EXPECT_EQ(box.hidden, 1);

    // A time of 0 means that no answer came, so the menu keeps its registration and the box hears
    // nothing.
    facade()->liveTimeResult(0, 0);
    EXPECT_EQ(facade()->getVornMenuP(), menu) << "no connection: still waiting";
    EXPECT_TRUE(box.times.empty());

    // 1e13 units of 100 ns are 1,000,000 s, which is what the box receives. The local clock reads
    // 999,970 s, so the stored difference is 30.
    facade()->liveTimeResult(0, kServerTime);
    ASSERT_EQ(box.times.size(), 1u);
    EXPECT_DOUBLE_EQ(box.times[0], 1.0e6);
    EXPECT_DOUBLE_EQ(app().getPubNubTimeDiff(), 30);
    EXPECT_EQ(facade()->getVornMenuP(), nullptr);
    EXPECT_EQ(app().getPVornMenu(), menu) << "still the menu on the screen";

    // Cleared so that the single entry counted below can only come from the second answer, which
    // no longer finds a waiting menu.
    routes.latencyTests.clear();
    facade()->liveTimeResult(0, kServerTime);
    EXPECT_EQ(box.times.size(), 1u);
    EXPECT_EQ(routes.latencyTests.size(), 1u) << "later answers go to the live manager";
    menu->setDailyBox(nullptr);
}

TEST_F(RegistrationTest, LeftMenuReceivesNoLateCallbacks) {
    setUpReturningPlayer();
    for (bool keptAlive : {true, false}) {
        SCOPED_TRACE(keptAlive ? "left, still alive" : "left and destroyed");
        VornMenu* menu = showMenu();
        ASSERT_EQ(facade()->getVornMenuP(), menu);
        if (keptAlive) {
            // The extra reference keeps the menu alive after its scene has gone. This pass shows
            // that leaving alone unregisters it; the other pass has no such reference.
            menu->retain();
        }

        rig->show(engine::Scene::create());
        rig->step(2);
        EXPECT_EQ(app().getPVornMenu(), nullptr);
        EXPECT_EQ(facade()->getVornMenuP(), nullptr);
        // The late answer must go to the live manager, as no menu is waiting; the destroyed menu
        // would otherwise be called through a dangling pointer.
        routes.latencyTests.clear();
        facade()->liveTimeResult(0, kServerTime);
        EXPECT_EQ(routes.latencyTests.size(), 1u);
        if (keptAlive) {
            menu->release();
        }
    }
}

TEST_F(RegistrationTest, OldMenuGoingAwayLeavesTheNewMenuRegistered) {
    setUpReturningPlayer();
    VornMenu* first = showMenu();
    // Delays the end of the first menu until the second is registered. Its clean-up must then
    // leave a registration alone that belongs to another menu.
    first->retain();
    VornMenu* second = showMenu();
    ASSERT_EQ(app().getPVornMenu(), second);
    first->release();
    rig->step();
    EXPECT_EQ(app().getPVornMenu(), second);
    EXPECT_EQ(facade()->getVornMenuP(), second);
    EXPECT_NE(second->getPlayButton(), nullptr);
    // The tutorial needs frames from the atlas, so opening it shows that they were not unloaded
    // with the first menu.
    second->onTutorial(nullptr);
    EXPECT_NE(second->getTutorial(), nullptr) << "the atlas frames outlive the first menu";
}

TEST_F(RegistrationTest, ShopWithoutAScreenKeepsTheMenu) {
    setUpReturningPlayer();
    VornMenu* menu = showMenu();
    press(menu->getShopButton());
    // No shop factory is installed here, so nothing may be pushed; the press only leaves a log
    // line.
    EXPECT_EQ(engine::Director::shared()->getSceneCount(), 1u);
    EXPECT_EQ(app().getPVornMenu(), menu);
    EXPECT_TRUE(rig->logged("no shop screen"));
}

TEST_F(RegistrationTest, ShopAndFriendsArePushedThroughWhite) {
    const struct {
        const char* what;
        // Each row pairs the setter that installs a factory with the handler that uses it. Both
        // friends handlers open the scene of the same factory.
        void (*install)(MainMenuLinks::SceneFactory);
        void (VornMenu::*press)(engine::Ref*);
    } cases[] = {
        {"shop", &MainMenuLinks::setShopScene, &VornMenu::onShop},
        {"friend game", &MainMenuLinks::setFriendsScene, &VornMenu::onFriends},
        {"friends", &MainMenuLinks::setFriendsScene, &VornMenu::onFriendOnline},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setUpReturningPlayer();
        engine::Scene* screen = nullptr;
        // The factory captures the local variable by reference, so it has to be removed at the end
        // of each pass, before that variable goes out of scope.
        c.install([&screen] { return screen = engine::Scene::create(); });
        VornMenu* menu = showMenu();

        (menu->*c.press)(nullptr);
        // The registration ends with the press itself, before the fade has run.
        EXPECT_EQ(app().getPVornMenu(), nullptr);
        rig->step();
        auto* fade = dynamic_cast<engine::TransitionFade*>(rig->runningScene());
        EXPECT_NE(fade, nullptr);
        rig->stepSeconds(VornMenu::kScreenFadeDuration + 0.05f);
        EXPECT_EQ(rig->runningScene(), screen);
        EXPECT_EQ(facade()->getVornMenuP(), nullptr);

        // The menu's scene was pushed under the new one and not replaced, so popping brings back
        // the same menu object.
        engine::Director::shared()->popScene();
        rig->step(2);
        EXPECT_EQ(app().getPVornMenu(), menu) << "registered again when shown again";
        c.install(nullptr);
    }
}

TEST_F(RegistrationTest, FriendGameButtonSlidesInAndBack) {
    setUpReturningPlayer();
    VornMenu* menu = showMenu();
    SoundMenuItem* button = menu->getFriendGameButton();
    ASSERT_NE(button, nullptr);
    // (450, 350) is 30 above the top edge of the 320 high window. Slid in, the button stands at y
    // 300.
    const engine::Point parked(480 - 30, 320 + 30);
    EXPECT_EQ(button->getPosition(), parked);
    EXPECT_FALSE(menu->getFriendsButton()->isVisible());

    menu->showFriendButton();
    rig->stepSeconds(VornMenu::kFriendButtonMoveDuration + 0.05f);
    EXPECT_EQ(button->getPosition(), engine::Point(480 - 30, 320 - 20));
    // Together with the step before, this ends 0.15 s before the stay is over. The next 0.5 s
    // covers that rest and the way back.
    rig->stepSeconds(VornMenu::kFriendButtonStay - 0.2f);
    EXPECT_EQ(button->getPosition(), engine::Point(480 - 30, 320 - 20));
    rig->stepSeconds(0.5f);
    EXPECT_EQ(button->getPosition(), parked);
}

TEST_F(RegistrationTest, ModeratorsSeeTheirMark) {
    for (bool moderator : {false, true}) {
        SCOPED_TRACE(moderator);
        app().setIsMod(moderator);
        // A new menu for each pass, as the mark is looked for right after building and the menu is
        // never shown.
        VornMenu* menu = buildMenu();
        bool marked = false;
        for (engine::LabelBMFont* label : EngineTestRig::findAll<engine::LabelBMFont>(menu)) {
            marked = marked || label->getString() == "MODERATOR";
        }
        EXPECT_EQ(marked, moderator);
    }
}

}  // namespace
