/*
 * Presses the menu's play button in different player states and checks where the press leads: to
 * the public lobby, the tutorial, the name dialog, a message box or a waiting daily box. Each test
 * prepares the player in app() first, then shows the menu, presses buttons and reads the results
 * from the recorders routes, host and rig. Leaving for the lobby also unregisters the menu from
 * the application and from CommonGameManager, while a press that stays keeps it registered with
 * the application.
 */
#include <gtest/gtest.h>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/menus/MenuDailyBox.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenu.h"
#include "Classes/menus/VornMenuTutorial.h"
#include "engine/LabelBMFont.h"
#include "engine/RecordingAudioBackend.h"
#include "tests/mainmenu/MainMenuFixture.h"

namespace {

using testing_support::EngineTestRig;

class PlayPathTest : public MainMenuFixture {
protected:
    // Searches the whole call record of the host, so a test that asks about several presses has to
    // clear host.calls between them.
    bool askedForName() const {
        for (const std::string& call : host.calls) {
            if (call == "liveGetGameCenterName()") {
                return true;
            }
        }
        return false;
    }

    // The content size is taken before scaling, so it is multiplied by the scale to get the width
    // on screen. A text 600 wide at scale 0.75 gives 450 and passes; the lower limit of 200
    // catches a text that is empty or shrunk too far.
    static void expectTextWithinWindow(const VornMenuTutorial* tutorial) {
        const engine::LabelBMFont* text = tutorial->getText();
        EXPECT_LE(text->getContentSize().width * text->getScale(), 480);
        EXPECT_GT(text->getContentSize().width * text->getScale(), 200);
    }

    void expectLeftForTheLobby(const VornMenu* menu) {
        // Exactly one lobby must be open before element 0 is read. A failure here returns from
        // this helper only, and the calling test goes on.
        ASSERT_EQ(routes.lobbiesOpened.size(), 1u);
        EXPECT_EQ(routes.lobbiesOpened[0], VornMenu::kLobbyModePublic);
        EXPECT_EQ(app().getMatchType(), GameApplication::kMatchTypeLive);
        EXPECT_EQ(app().getPVornMenu(), nullptr);
        EXPECT_EQ(CommonGameManager::sharedManager()->getVornMenuP(), nullptr);
        // The menu is unregistered by now but still alive, so it can be asked whether it blocks a
        // second press.
        EXPECT_TRUE(menu->getMainMenu()->getDisabled());
    }
};

// A daily box that has an opened box waiting to be collected.
class WaitingBox : public MenuDailyBox {
public:
    int collected = 0;
    int truckSoundsStopped = 0;

    void hideAll() override {}
    // Answers true on every call, as if a box were still waiting, so each button press is used up
    // by the box.
    bool collectIfWaiting() override {
        ++collected;
        return true;
    }
    void stopTruckSounds() override { ++truckSoundsStopped; }
    void serverTimeArrived(double) override {}
};

TEST_F(PlayPathTest, ReturningPlayerWithANicknameGoesToThePublicLobby) {
    setUpReturningPlayer();
    // A cost other than zero, so that the 0 expected below proves that the press resets it.
    app().setRaceCost(4);
    VornMenu* menu = showMenu();
    ASSERT_EQ(app().getPVornMenu(), menu);

    press(menu->getPlayButton());

    EXPECT_EQ(app().getRaceCost(), 0);
    EXPECT_EQ(menu->getTutorial(), nullptr);
    EXPECT_FALSE(askedForName());
    expectLeftForTheLobby(menu);
}

TEST_F(PlayPathTest, FirstPlayShowsBothTutorialPagesBeforeTheLobby) {
    setUpReturningPlayer();
    // Zero plays is what brings up the tutorial. The nickname stays set, so the end button leads
    // straight to the lobby without the name dialog.
    app().setPlays(0);
    VornMenu* menu = showMenu();

    press(menu->getPlayButton());
    VornMenuTutorial* tutorial = menu->getTutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(EngineTestRig::isShown(tutorial));
    EXPECT_EQ(tutorial->getText()->getString(), "Use Gravity Button ONLY Downhill");
    expectTextWithinWindow(tutorial);
    EXPECT_TRUE(menu->getMainMenu()->getDisabled());
    EXPECT_TRUE(routes.lobbiesOpened.empty());

    press(tutorial->getNextButton());
    EXPECT_EQ(tutorial->getPage(), 2);
    EXPECT_EQ(tutorial->getText()->getString(), "Mystery Boxes Contain Weapons!");
    expectTextWithinWindow(tutorial);
    EXPECT_FALSE(tutorial->getNextButton()->isVisible());
    EXPECT_TRUE(tutorial->getEndButton()->isVisible());
    EXPECT_TRUE(routes.lobbiesOpened.empty());

    press(tutorial->getEndButton());
    expectLeftForTheLobby(menu);
    EXPECT_FALSE(menu->isTutorialFromPlay());
    EXPECT_EQ(menu->getTutorial(), tutorial) << "the tutorial stays until the lobby replaces the menu";
}

TEST_F(PlayPathTest, FirstPlayWithoutANicknameAsksForOneAfterTheTutorial) {
    // The returning player is not set up here, which leaves the nickname missing as well as the
    // plays at zero.
    app().setPlays(0);
    VornMenu* menu = showMenu();
    press(menu->getPlayButton());
    ASSERT_NE(menu->getTutorial(), nullptr);
    EXPECT_FALSE(askedForName()) << "the tutorial comes first";

    press(menu->getTutorial()->getNextButton());
    press(menu->getTutorial()->getEndButton());
    EXPECT_TRUE(askedForName());
    EXPECT_TRUE(routes.lobbiesOpened.empty()) << "the name dialog leads on to the lobby";
    // The menu no longer waits for the server time, although no lobby has opened yet.
    EXPECT_EQ(CommonGameManager::sharedManager()->getVornMenuP(), nullptr);
}

TEST_F(PlayPathTest, NicknameCheck) {
    // A name counts as missing when it is empty or starts with "Guest" and a space, and asking
    // also empties the stored name. "Guest 48213" is therefore asked about and becomes "", while
    // "Guest48213" and "Guesty" lack the space and are kept as chosen names.
    const struct {
        const char* name;
        bool asks;
        const char* kept;
    } cases[] = {
        {"", true, ""},
        {"Guest 48213", true, ""},
        {"Guest ", true, ""},
        {"Guest48213", false, "Guest48213"},
        {"Guesty", false, "Guesty"},
        {"Ann", false, "Ann"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpReturningPlayer(c.name);
        // The rows share one fixture. Without clearing, the name request of the first row would
        // still be found in the fourth, which expects none, and the opened lobbies would add up.
        host.calls.clear();
        routes.lobbiesOpened.clear();
        VornMenu* menu = showMenu();

        press(menu->getPlayButton());

        EXPECT_EQ(askedForName(), c.asks);
        EXPECT_EQ(app().getMyFacebookName(), c.kept);
        EXPECT_EQ(routes.lobbiesOpened.size(), c.asks ? 0u : 1u);
        EXPECT_EQ(menu->getMainMenu()->getDisabled(), !c.asks)
            << "a missing name leaves the menu usable";
    }
}

TEST_F(PlayPathTest, BlockedRacingShowsWhyAndStaysOnTheDisabledMenu) {
    setUpReturningPlayer();
    // This flag is what blocks racing; the nickname and plays of the returning player would
    // otherwise open the lobby.
    app().setSkinUltimate(true);
    VornMenu* menu = showMenu();

    press(menu->getPlayButton());

    ASSERT_EQ(rig->messageBoxes().size(), 1u);
    EXPECT_EQ(rig->messageBoxes()[0].title, "Racing Blocked");
    EXPECT_EQ(rig->messageBoxes()[0].text, std::string("Racing has been disabled due to abuse. Please email ") +
                                               VornMenu::kSupportAddress + " to re-enable.");
    EXPECT_TRUE(routes.lobbiesOpened.empty());
    EXPECT_EQ(app().getPVornMenu(), menu);
    EXPECT_TRUE(menu->getMainMenu()->getDisabled());

    // The first press disabled the menu, so the second must not add another box to the one already
    // counted.
    press(menu->getPlayButton());
    EXPECT_EQ(rig->messageBoxes().size(), 1u) << "the disabled menu takes no more presses";
}

TEST_F(PlayPathTest, HelpTutorialReturnsToTheMenu) {
    setUpReturningPlayer();
    VornMenu* menu = showMenu();
    press(menu->getSettingsButton());
    // The help button lies below the window until the settings column has slid up, so the press
    // has to wait for the end of the move.
    rig->stepSeconds(VornMenu::kSettingsMoveDuration + 0.05f);

    press(menu->getHelpButton());
    VornMenuTutorial* tutorial = menu->getTutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(menu->isTutorialFromPlay());
    EXPECT_TRUE(menu->getMainMenu()->getDisabled()) << "buttons under the cover take no touches";
    // Pressed while the tutorial covers the menu; the lobby list must stay empty.
    press(menu->getPlayButton());
    EXPECT_TRUE(routes.lobbiesOpened.empty());

    press(tutorial->getNextButton());
    press(tutorial->getEndButton());
    EXPECT_EQ(menu->getTutorial(), nullptr);
    EXPECT_TRUE(EngineTestRig::findAll<VornMenuTutorial>(menu).empty());
    EXPECT_FALSE(menu->getMainMenu()->getDisabled());
    EXPECT_TRUE(routes.lobbiesOpened.empty());
    EXPECT_EQ(app().getPVornMenu(), menu);
}

TEST_F(PlayPathTest, TutorialDemonstrationStopsItsEngineSoundWhenRemoved) {
    setUpReturningPlayer();
    VornMenu* menu = showMenu();
    // Calls the handler directly, which saves opening the settings column to reach the help
    // button.
    menu->onTutorial(nullptr);
    ASSERT_NE(menu->getTutorial(), nullptr);
    // Long enough for the car to reach the foot of the hill and fire its exhaust.
    rig->stepSeconds(2.5f);
    using Kind = engine::RecordingAudioBackend::Kind;
    const auto revs = rig->sounds()->eventsOf(Kind::PlayEffect);
    // 0 stands for "no rev sound found". The id is kept because the stop event is matched by id,
    // which ties it to this very sound and not to another effect that stops.
    unsigned revId = 0;
    for (const auto& event : revs) {
        if (event.name.find("rev.wav") != std::string::npos) {
            EXPECT_TRUE(event.loop);
            revId = event.id;
        }
    }
    ASSERT_NE(revId, 0u) << "the exhaust revs while it burns";

    // Ends the tutorial while the exhaust is still burning, so the looping sound has to be stopped
    // by the removal; it would not end by itself.
    menu->onTutorialEnd(nullptr);
    bool stopped = false;
    for (const auto& event : rig->sounds()->eventsOf(Kind::StopEffect)) {
        stopped = stopped || event.id == revId;
    }
    EXPECT_TRUE(stopped);
}

TEST_F(PlayPathTest, AWaitingFoodBoxIsCollectedInsteadOfLeaving) {
    setUpReturningPlayer();
    WaitingBox box;
    VornMenu* menu = buildMenu();
    // Set before the menu is shown, so the box is in place from the first frame.
    menu->setDailyBox(&box);
    showMenu(menu);
    app().setRaceCost(2);

    press(menu->getPlayButton());
    press(menu->getShopButton());

    EXPECT_EQ(box.collected, 2);
    // The cost goes from 2 to 0 even though the press collects a box and no race follows.
    EXPECT_EQ(app().getRaceCost(), 0);
    EXPECT_TRUE(routes.lobbiesOpened.empty());
    EXPECT_EQ(app().getPVornMenu(), menu);
    EXPECT_FALSE(menu->getMainMenu()->getDisabled());
    // The box is a local object and is gone before the fixture tears down, so the menu must not
    // keep a pointer to it.
    menu->setDailyBox(nullptr);
}

}  // namespace
