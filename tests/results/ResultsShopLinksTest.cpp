/*
 * Checks the four results buttons that lead to the shop or the friends screen. MainMenuLinks holds
 * factories for those screens, and the tests install their own, which hand out empty scenes and
 * remember the latest in pushed. A press puts the new scene on top of the results and clears the
 * registered pointer; popping it runs the entering handler, which registers the screen again and
 * refreshes its balances. Without factories, a press may do no more than log.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/game/GameFacadeRoutes.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/live/WinnersVorn.h"
#include "Classes/menus/MainMenuLinks.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/race/GameNode.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TransitionFade.h"
#include "tests/results/ResultsFixture.h"

namespace {

using Kind = engine::RecordingAudioBackend::Kind;

// One button with the state expected after its press. The friends flag also selects the log text,
// the fade and whether the badge stays.
struct Press {
    const char* what;
    void (WinnersVorn::*handler)(engine::Ref*);
    bool friends;
    bool cashMenu;
    bool coinMenu;
    bool visited;
};
// Handlers are member function pointers, so one loop can call them all on a fresh screen. Adding
// coins or Bucks opens the shop scene too, but does not count as a shop visit.
constexpr Press kPresses[] = {
    {"shop", &WinnersVorn::shopButton, false, false, false, true},
    {"add Bucks", &WinnersVorn::clickAddCash, false, true, false, false},
    {"add coins", &WinnersVorn::clickAddCoins, false, false, true, false},
    {"friends", &WinnersVorn::onFriends, true, false, false, false},
};

class ResultsShopLinks : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        // Five plays keep the shop hint unarmed, since it belongs to the first race; the test for
        // that hint sets 1 itself.
        app().setPlays(5);
        app().setShowCashMenu(false);
        app().setShowCoinMenu(false);
        app().setShowShopTutorial(false);
    }
    // Kept out of SetUp because one test needs the links unset. The lambdas capture this, so they
    // may be called only while the fixture is alive.
    void installScreens() {
        MainMenuLinks::setShopScene([this] { return pushed = engine::Scene::create(); });
        MainMenuLinks::setFriendsScene([this] { return pushed = engine::Scene::create(); });
    }
    // Counts music starts by file name, so other tunes played meanwhile do not matter.
    int titleMusicStarts() const {
        int count = 0;
        for (const auto& event : rig->sounds()->eventsOf(Kind::PlayMusic)) {
            count += event.name == "vorn-title.mp3" ? 1 : 0;
        }
        return count;
    }
    engine::Scene* pushed = nullptr;
};

TEST_F(ResultsShopLinks, EachButtonPushesItsScreenSetsItsFlagsAndComesBackRegistered) {
    installScreens();
    for (const Press& press : kPresses) {
        SCOPED_TRACE(press.what);
        live().clearLivePlayers();
        roomWithMyPlace(2);
        app().setShowCashMenu(false);
        app().setShowCoinMenu(false);
        WinnersVorn* screen = showResults();
        ASSERT_NE(screen, nullptr);
        // Shown by force, so that the badge going away after a shop press, or staying after a
        // friends press, is really seen.
        screen->shopBadge()->setVisible(true);
        rig->stepSeconds(5);

        (screen->*press.handler)(nullptr);
        EXPECT_EQ(app().getPVornWinners(), nullptr);
        // The results scene stays on the stack beneath the new one, although the app has already
        // let go of its pointer.
        EXPECT_EQ(engine::Director::shared()->getSceneCount(), 2u);
        EXPECT_EQ(app().getShowCashMenu(), press.cashMenu);
        EXPECT_EQ(app().getShowCoinMenu(), press.coinMenu);
        EXPECT_EQ(screen->isShopVisited(), press.visited);
        EXPECT_EQ(screen->shopBadge()->isVisible(), press.friends);
        EXPECT_FALSE(app().getShowShopTutorial());
        rig->step();
        // The friends screen comes in through a fade, the shop at once. After one step the running
        // scene is therefore the transition in the first case and the pushed scene itself in the
        // other.
        EXPECT_EQ(dynamic_cast<engine::TransitionFade*>(rig->runningScene()) != nullptr, press.friends);
        // Slightly longer than the fade, so the transition has handed over to the scene it wraps.
        rig->stepSeconds(WinnersVorn::kLeaveFade + 0.05f);
        EXPECT_EQ(rig->runningScene(), pushed);

        // Packs bought meanwhile show when the screen comes back.
        app().setCoins(app().getCoins() + 1000);
        engine::Director::shared()->popScene();
        rig->step(2);
        EXPECT_EQ(app().getPVornWinners(), screen);
        // The 1000 coins were added while the screen was covered, so the label is right only if
        // entering again reads the balance anew.
        EXPECT_EQ(screen->coinLabel()->getString(), GameNode::format_commas(app().getCoins()));
        // Replaces the results with an empty scene, so the next button starts without the old
        // screen.
        rig->show(engine::Scene::create());
    }
}

TEST_F(ResultsShopLinks, WithoutTheScreensEachButtonLogsAndTheScreenStays) {
    roomWithMyPlace(2);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    screen->shopBadge()->setVisible(true);
    for (const Press& press : kPresses) {
        SCOPED_TRACE(press.what);
        // Empties the log for each press, so a size of 1 below means exactly one line from this
        // button.
        rig->clearRecordings();
        (screen->*press.handler)(nullptr);
        EXPECT_TRUE(rig->logged(press.friends ? "no friends screen" : "no shop screen"));
        EXPECT_EQ(rig->logLines().size(), 1u);
        // Nothing may change before the link is known to exist: pointer, scene stack, menu flags,
        // visited mark, badge and music are all as before the press.
        EXPECT_EQ(app().getPVornWinners(), screen);
        EXPECT_EQ(engine::Director::shared()->getSceneCount(), 1u);
        EXPECT_FALSE(app().getShowCashMenu() || app().getShowCoinMenu() || screen->isShopVisited());
        EXPECT_TRUE(screen->shopBadge()->isVisible());
        EXPECT_EQ(titleMusicStarts(), 0);
    }
}

TEST_F(ResultsShopLinks, ShopChangesTheMusicOnlyOnTheFirstVisit) {
    installScreens();
    roomWithMyPlace(3);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    // Confirms the ordinary path; an armed hint would lead to the tutorial and start no title
    // music.
    EXPECT_FALSE(screen->isShopHintArmed());
    rig->clearRecordings();
    for (int visit = 0; visit < 2; ++visit) {
        screen->shopButton(nullptr);
        // Lets the pushed scene take over before it is popped; otherwise the results screen would
        // not be left and entered again.
        rig->step();
        engine::Director::shared()->popScene();
        rig->step(2);
    }
    // Two visits but one start: the first press marks the shop as visited, and the second sees
    // that mark.
    EXPECT_EQ(titleMusicStarts(), 1);
    EXPECT_FALSE(app().getShowShopTutorial());
}

TEST_F(ResultsShopLinks, FirstRaceShopPressAsksForTheShopTutorial) {
    installScreens();
    // Must come before showResults, which arms the hint from the play count.
    app().setPlays(1);
    roomWithMyPlace(3);
    WinnersVorn* screen = showResults();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isShopHintArmed());
    rig->clearRecordings();
    screen->shopButton(nullptr);
    EXPECT_TRUE(app().getShowShopTutorial());
    EXPECT_TRUE(screen->isShopVisited());
    // The press uses the hint up and turns it into the tutorial request, so a later press would
    // not ask again.
    EXPECT_FALSE(screen->isShopHintArmed());
    EXPECT_EQ(app().getPVornWinners(), nullptr);
    EXPECT_EQ(engine::Director::shared()->getSceneCount(), 2u);
    // On this path the results screen leaves the title music alone, unlike on a normal first
    // visit.
    EXPECT_EQ(titleMusicStarts(), 0);
}

}  // namespace
