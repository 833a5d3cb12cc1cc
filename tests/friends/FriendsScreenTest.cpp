/*
 * Plays through the friends screen as a user would and checks what it shows, what it sends and
 * where it leads. Opening the screen puts it in the application's slot and shows a spinner; a
 * friend list then replaces the spinner with rows whose buttons invite, nudge or ask for new
 * friends. Closing, logging out, a challenge or hosting a race clears the slot again, and facade
 * events find the screen through it. Timed checks for login and credits run as actions, so tests
 * let seconds pass before looking at their results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/CommonScoreManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/live/FriendRow.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/VornMatch.h"
#include "Classes/menus/LoopingMenu.h"
#include "Classes/menus/MainMenuLinks.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/friends/FriendsScreenFixture.h"

namespace {

using testing_support::EngineTestRig;

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class FriendsScreen : public FriendsScreenFixture {
protected:
    // The screen with its list answered: header, Bob, Cy, the invite row.
    VornMatch* openWithBobAndCy() {
        VornMatch* screen = openScreen();
        if (screen) {
            answerWithBobAndCy(screen);
        }
        return screen;
    }

    // Titles are compared exactly, case included. That matters because the empty list offers "FREE
    // COINS" while the first close offers "Free Coins", and the tests count the two apart.
    size_t boxesTitled(const std::string& title) const {
        const auto& shown = rig->messageBoxes();
        return static_cast<size_t>(std::count_if(shown.begin(), shown.end(),
                                                 [&](const engine::MessageBox::Shown& s) { return s.title == title; }));
    }

    // The index counts the header as 0, so Bob is 1, Cy is 2 and the invite row is 3. A row that
    // does not exist makes at() throw instead of reading past the end.
    static SoundMenuItem* actionOfRow(VornMatch* screen, size_t k) {
        return FriendRow::actionButtonOf(screen->getItems().at(k));
    }
};

TEST_F(FriendsScreen, RegistersWhenEnteredAndWaitsForTheListWithTheSpinner) {
    // This scene is built but not pushed, which shows that construction alone does not register
    // the screen.
    engine::Scene* scene = VornMatch::scene(nullptr);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(app().getFlinderMatch(), nullptr) << "not before its entering transition ends";
    VornMatch* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(app().getFlinderMatch(), screen);
    EXPECT_TRUE(screen->getSpinner()->isVisible());
    EXPECT_EQ(screen->getCarousel(), nullptr);
    EXPECT_EQ(screen->getCoinLabel()->getString(), "1,200");
    EXPECT_EQ(screen->getCashLabel()->getString(), "30");
    EXPECT_TRUE(contains(labelsUnder(screen), "25")) << "level of 2550 trophies";
    EXPECT_TRUE(contains(labelsUnder(screen), "2550"));
}

TEST_F(FriendsScreen, RowsShowOnlineFriendsOfflineFriendsAndTheInviteRow) {
    VornMatch* screen = openWithBobAndCy();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->getSpinner()->isVisible());
    ASSERT_NE(screen->getCarousel(), nullptr);
    ASSERT_EQ(screen->getItems().size(), 4u);
    for (SoundMenuItem* item : screen->getItems()) ASSERT_NE(item, nullptr);
    EXPECT_TRUE(screen->getItems()[0]->isVisible()) << "the header";

    SoundMenuItem* bob = screen->getItems()[1];
    // The green tint marks a friend known to be online; Cy, of whom no message arrived, stays
    // white.
    EXPECT_EQ(bob->getColor(), engine::Color3B(100, 255, 100));
    const std::vector<std::string> bobTexts = labelsUnder(bob);
    EXPECT_TRUE(contains(bobTexts, "Bob Stone"));
    EXPECT_TRUE(contains(bobTexts, "4100")) << "an online friend's trophies";

    SoundMenuItem* cy = screen->getItems()[2];
    EXPECT_EQ(cy->getColor(), engine::Color3B(255, 255, 255));
    // Comparing the whole list also proves that an offline row carries no trophy count.
    EXPECT_EQ(labelsUnder(cy), std::vector<std::string>{"Cy Marsh"});

    EXPECT_EQ(labelsUnder(screen->getItems()[3]), std::vector<std::string>{"Invite Friends (Free     )"});
    for (size_t k = 1; k <= 3; ++k) {
        ASSERT_NE(actionOfRow(screen, k), nullptr) << k;
        // The button's user data is the friend's index without the header: 0 for Bob and 1 for Cy.
        // The invite row holds 2, one past the last friend.
        EXPECT_EQ(actionOfRow(screen, k)->getUserData(), static_cast<int>(k - 1));
    }
    EXPECT_EQ(CommonScoreManager::sharedManager()->getNumberOfFriends(), 2);
    EXPECT_EQ(boxesTitled("FREE COINS"), 0u) << "only offered when no friend plays";
}

// The number of friends shown is the smallest of count, ids and names, and never below 0. Header
// and invite row add two items: a count of 1 gives 3, 5 with a single id also gives 3, and -4
// gives 2. Each answer replaces the earlier rows instead of adding to them.
TEST_F(FriendsScreen, AListLongerThanTheReportedCountShowsOnlyTheCountedFriends) {
    VornMatch* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    screen->friendResult(1, {kBobID, kCyID}, {"Bob Stone", "Cy Marsh", "Di"});
    ASSERT_EQ(screen->getItems().size(), 3u);
    EXPECT_EQ(labelsUnder(screen->getItems()[2]), std::vector<std::string>{"Invite Friends (Free     )"});
    screen->friendResult(5, {kBobID}, {"Bob Stone", "Cy Marsh"});
    EXPECT_EQ(screen->getItems().size(), 3u) << "never more rows than ids";
    screen->friendResult(-4, {kBobID}, {"Bob Stone"});
    EXPECT_EQ(screen->getItems().size(), 2u);
}

TEST_F(FriendsScreen, WithoutFriendsTheInviteRowPulsesAndTheOfferIsShownOnceEver) {
    // The offer depends on this flag, so it is cleared first; showing the box sets it.
    app().setfriendInviteAsked(false);
    VornMatch* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    screen->friendResult(0, {}, {});
    ASSERT_EQ(screen->getItems().size(), 2u);
    EXPECT_FALSE(screen->getItems()[0]->isVisible()) << "no header without friends";
    EXPECT_EQ(boxesTitled("FREE COINS"), 1u);
    EXPECT_TRUE(app().getfriendInviteAsked());
    SoundMenuItem* invite = actionOfRow(screen, 1);
    ASSERT_NE(invite, nullptr);
    seconds(0.25f);
    EXPECT_GT(invite->getScale(), 1.0f) << "pulsing";

    // A second empty answer builds the invite row again, but the flag now keeps the box from
    // returning.
    screen->refreshFriends();
    screen->friendResult(0, {}, {});
    EXPECT_EQ(boxesTitled("FREE COINS"), 1u);
}

// Inviting sends a message on "world" and reveals the race button; pressing that button opens the
// lobby in host mode and gives up the application's slot.
TEST_F(FriendsScreen, InvitingAnOnlineFriendShowsTheRaceButtonThatHostsTheRoom) {
    VornMatch* screen = openWithBobAndCy();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->getRaceMenu()->isVisible());
    SoundMenuItem* bobs = actionOfRow(screen, 1);
    ASSERT_NE(bobs, nullptr);
    // Taken before the click, so the check mark is counted without relying on how many children an
    // online row has.
    const size_t childrenBefore = screen->getItems()[1]->getChildren().size();
    bobs->activate();
    EXPECT_TRUE(screen->getRaceMenu()->isVisible());
    EXPECT_EQ(screen->getItems()[1]->getChildren().size(), childrenBefore + 1) << "the green check";
    ASSERT_FALSE(presence.sentOnWorld.empty());
    // The fields are the kind, the invited friend's id, then the player's own id and full name.
    // Swapping the two ids would address the wrong player.
    EXPECT_EQ(presence.sentOnWorld.back(), "i,555666777,100200300400,Ann Lee");
    seconds(0.25f);
    EXPECT_GT(screen->getRaceButton()->getScale(), 1.0f) << "the race button pulses";

    screen->getRaceButton()->activate();
    // The scene change needs frames to pass before the lobby can be found in the running scene.
    frames(2);
    LoadingLive* lobby = nullptr;
    for (LoadingLive* found : EngineTestRig::findAll<LoadingLive>(rig->runningScene())) lobby = found;
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getMode(), LobbyModeFriendHost);
    EXPECT_EQ(app().getFlinderMatch(), nullptr);
}

TEST_F(FriendsScreen, NudgingAnOfflineFriendAsksTheHostAndSendsNothing) {
    VornMatch* screen = openWithBobAndCy();
    ASSERT_NE(screen, nullptr);
    // Opening the screen may already have published something, so the test compares with this
    // count instead of expecting none.
    const size_t sent = presence.sentOnWorld.size();
    // Clears the log so that the "inviteFriends" entry can only come from the click below.
    rig->clearRecordings();
    actionOfRow(screen, 2)->activate();
    EXPECT_TRUE(rig->logged("inviteFriends"));
    EXPECT_EQ(presence.sentOnWorld.size(), sent);
    EXPECT_FALSE(screen->getRaceMenu()->isVisible());
}

TEST_F(FriendsScreen, AButtonNamingNoFriendDoesNothing) {
    VornMatch* screen = openWithBobAndCy();
    ASSERT_NE(screen, nullptr);
    const size_t sent = presence.sentOnWorld.size();
    // With two friends the valid indices are 0 and 1. The values tried lie below the range, just
    // past its end and far beyond it. Calls without a sender must be harmless too.
    for (int index : {-1, 2, 99}) {
        actionOfRow(screen, 1)->setUserData(index);
        actionOfRow(screen, 1)->activate();
    }
    screen->pickFriendLiveRace(nullptr);
    screen->pickFriendPoke(nullptr);
    EXPECT_EQ(presence.sentOnWorld.size(), sent);
    EXPECT_FALSE(screen->getRaceMenu()->isVisible());
}

TEST_F(FriendsScreen, TheFirstCloseEverOnlyShowsTheOfferTheSecondLeaves) {
    // With the flag unset, the first close is spent on the offer: the scene count and the
    // registration stay as they were. The second close pops the scene and empties the slot.
    app().setfriendInviteAsked(false);
    // Before the list arrives: a built invite row counts as the offer made.
    VornMatch* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    const size_t scenes = engine::Director::shared()->getSceneCount();
    screen->closeScene(nullptr);
    frames(1);
    EXPECT_EQ(boxesTitled("Free Coins"), 1u);
    EXPECT_EQ(engine::Director::shared()->getSceneCount(), scenes);
    EXPECT_EQ(app().getFlinderMatch(), screen);

    screen->closeScene(nullptr);
    frames(1);
    EXPECT_EQ(engine::Director::shared()->getSceneCount(), scenes - 1);
    EXPECT_EQ(app().getFlinderMatch(), nullptr);
    EXPECT_EQ(boxesTitled("Free Coins"), 1u);
}

// Names, id and login state are cleared during the call itself, and so is the slot. The scene is
// gone only after the next frame.
TEST_F(FriendsScreen, LoggingOutEmptiesTheNamesAndLeaves) {
    VornMatch* screen = openWithBobAndCy();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->showsLogout());
    const size_t scenes = engine::Director::shared()->getSceneCount();
    screen->logout(nullptr);
    EXPECT_FALSE(screen->showsLogout());
    EXPECT_EQ(app().getMyFacebookName(), "");
    EXPECT_EQ(app().getMyFullName(), "");
    EXPECT_EQ(app().getMyFacebookID(), "");
    EXPECT_FALSE(app().getFacebookLoggedIn());
    EXPECT_EQ(app().getFlinderMatch(), nullptr);
    frames(1);
    EXPECT_EQ(engine::Director::shared()->getSceneCount(), scenes - 1);
}

// One handler serves both directions: called while logged out, logout logs the player in and keeps
// the screen open. The repeating check must live as long as the player is logged out and end by
// itself afterwards.
TEST_F(FriendsScreen, TheLoginButtonFollowsTheLoginState) {
    app().setFacebookLoggedIn(false);
    VornMatch* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->showsLogout());
    seconds(1.2f);
    EXPECT_NE(screen->getActionByTag(VornMatch::kLoginCheckTag), nullptr) << "checks go on while logged out";

    screen->logout(nullptr);
    EXPECT_TRUE(screen->showsLogout());
    EXPECT_TRUE(app().getFacebookLoggedIn());
    seconds(1.2f);
    EXPECT_EQ(screen->getActionByTag(VornMatch::kLoginCheckTag), nullptr) << "no more checks once logged in";
    EXPECT_EQ(app().getFlinderMatch(), screen) << "logging in stays on the screen";
}

TEST_F(FriendsScreen, CreditsFromInvitedFriendsAreNoticedEachTime) {
    VornMatch* screen = openWithBobAndCy();
    ASSERT_NE(screen, nullptr);
    // Pressing the invite row's button starts the watch on the balances, taking the present ones
    // as the starting point.
    actionOfRow(screen, 3)->activate();
    seconds(1.2f);
    EXPECT_EQ(boxesTitled("NICE JOB!"), 0u) << "nothing while the balances stand";

    // The third credit tells whether the starting point moves along. The coins go from 1200 to
    // 1500 to 1600, so measuring from the first balance would report 400 instead of 100.
    const struct {
        int coins;
        int cash;
        const char* text;
    } credits[] = {{300, 0, "You got 300 FREE COINS"}, {0, 5, "You got 5 FREE BUCKS"}, {100, 0, "You got 100 FREE COINS"}};
    for (const auto& credit : credits) {
        app().setCoins(app().getCoins() + credit.coins);
        app().setCash(app().getCash() + credit.cash);
        // Gives the repeating check time to run once more, so each credit is reported before the
        // next is added.
        seconds(1.1f);
        ASSERT_FALSE(rig->messageBoxes().empty());
        EXPECT_EQ(rig->messageBoxes().back().text, credit.text);
        EXPECT_EQ(rig->messageBoxes().back().title, "NICE JOB!");
    }
    EXPECT_EQ(boxesTitled("NICE JOB!"), 3u);
    EXPECT_EQ(screen->getCoinLabel()->getString(), "1,600");
    EXPECT_EQ(screen->getCashLabel()->getString(), "35");
    EXPECT_EQ(rig->sounds()->eventsOf(engine::RecordingAudioBackend::Kind::PlayEffect).back().name, "cash.wav");
    EXPECT_TRUE(app().getfriendInviteBonus());

    // The list is built again because the row's text is chosen then; with the bonus received, the
    // free offer is no longer part of it.
    screen->refreshFriends();
    answerWithBobAndCy(screen);
    EXPECT_EQ(labelsUnder(screen->getItems()[3]), std::vector<std::string>{"Invite Friends"});
}

// Both checks run as actions on the same screen under separate tags. The player is logged in, so
// the login check ends; were it to stop every action, the credit added below would go unnoticed.
TEST_F(FriendsScreen, TheLoginCheckStopsOnlyItselfNotTheCreditCheck) {
    VornMatch* screen = openWithBobAndCy();
    ASSERT_NE(screen, nullptr);
    actionOfRow(screen, 3)->activate();
    seconds(1.5f);
    EXPECT_EQ(screen->getActionByTag(VornMatch::kLoginCheckTag), nullptr);
    EXPECT_NE(screen->getActionByTag(VornMatch::kBalanceCheckTag), nullptr);
    app().setCoins(app().getCoins() + 100);
    seconds(1.1f);
    EXPECT_EQ(boxesTitled("NICE JOB!"), 1u);
}

// The event travels through the facade to the registered screen, which drops its rows and waits
// again. The new answer also comes through the facade, so this covers the route back to the asking
// screen.
TEST_F(FriendsScreen, AFriendComingOnlineRefreshesTheList) {
    VornMatch* screen = openWithBobAndCy();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getCarousel(), nullptr);
    CommonGameManager::sharedManager()->notifyFriendOnlineNative("Cy Marsh", 3000, 1);
    EXPECT_EQ(screen->getCarousel(), nullptr);
    EXPECT_TRUE(screen->getSpinner()->isVisible());
    CommonGameManager::sharedManager()->friendResultWithArrays(2, {kBobID, kCyID}, {"Bob Stone", "Cy Marsh"});
    ASSERT_NE(screen->getCarousel(), nullptr);
    EXPECT_EQ(screen->getItems().size(), 4u);
}

TEST_F(FriendsScreen, AClosedScreenGetsNoLateFriendList) {
    // With the offer marked as made, the first close really leaves instead of showing the box.
    app().setfriendInviteAsked(true);
    VornMatch* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    screen->closeScene(nullptr);
    frames(2);
    EXPECT_EQ(app().getFlinderMatch(), nullptr);
    // Both calls arrive after the screen has left. The facade must have forgotten it, or it would
    // pass them to a screen that no longer exists.
    CommonGameManager::sharedManager()->friendResultWithArrays(1, {kBobID}, {"Bob Stone"});
    CommonGameManager::sharedManager()->notifyFriendOnlineNative("Bob Stone", 4100, 2);
    frames(1);
    EXPECT_EQ(app().getFlinderMatch(), nullptr);
}

}  // namespace

namespace {

using FriendsChallenge = FriendsScreenFixture;

TEST_F(FriendsChallenge, AChallengeReplacesTheShowingScreenWithTheChallengersLobby) {
    VornMatch* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(app().getFlinderMatch(), screen);
    // The challenge goes through the shared manager, not the fixture's own one. The slot is
    // emptied within the call, while the lobby appears only after frames have passed.
    VornLiveManager::sharedManager()->sendInviteRevenge("Bob");
    EXPECT_EQ(app().getFlinderMatch(), nullptr);
    frames(2);
    LoadingLive* lobby = nullptr;
    for (LoadingLive* found : testing_support::EngineTestRig::findAll<LoadingLive>(rig->runningScene())) {
        lobby = found;
    }
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->isRevenge());
    EXPECT_EQ(lobby->getStatusText(), "Waiting for player...19");
    // The challenged player waits in a channel named after the application's own room number,
    // written as decimal text.
    EXPECT_EQ(VornLiveManager::sharedManager()->getMyChannel(), std::to_string(app().getMyRandomNumberRoom()));
}

}  // namespace

namespace {

class FriendsShopLink : public FriendsScreenFixture {
protected:
    void TearDown() override {
        // The shop link is static and outlives the test, so it is reset here; otherwise later
        // tests would find a shop.
        MainMenuLinks::setShopScene(nullptr);
        FriendsScreenFixture::TearDown();
    }
};

TEST_F(FriendsShopLink, AddMoneyOpensTheShopsBucksPacksAndTheListIsAskedForAgainOnReturn) {
    VornMatch* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    const size_t scenes = engine::Director::shared()->getSceneCount();
    screen->clickAddMoney(nullptr);
    frames(1);
    EXPECT_EQ(engine::Director::shared()->getSceneCount(), scenes) << "no shop in this build: nothing happens";
    EXPECT_FALSE(app().getShowCashMenu());

    MainMenuLinks::setShopScene([] { return engine::Scene::create(); });
    // The list is answered first so that a carousel exists. Its absence after the return then
    // shows that the screen dropped it on being entered again.
    answerWithBobAndCy(screen);
    screen->clickAddMoney(nullptr);
    frames(1);
    EXPECT_EQ(engine::Director::shared()->getSceneCount(), scenes + 1);
    EXPECT_TRUE(app().getShowCashMenu());

    engine::Director::shared()->popScene();
    frames(1);
    EXPECT_EQ(app().getFlinderMatch(), screen);
    EXPECT_EQ(screen->getCarousel(), nullptr) << "the list is asked for again";
    EXPECT_TRUE(screen->getSpinner()->isVisible());
}

}  // namespace
