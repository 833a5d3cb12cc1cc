/*
 * Calls the game's host callbacks directly and checks where each value ends up: in the application
 * object, the score manager, the shop tables or the recorded routes. These are shared objects
 * which the fixture resets around each test. GameRoutesTest swaps the recording routes for the
 * game's own, so there a chat text travels on to the recording host's livePublish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Classes/app/CommonScoreManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/GameHostCallbacks.h"
#include "Classes/app/VornShopTables.h"
#include "Classes/game/GameFacadeRoutes.h"
#include "tests/facade/FacadeFixture.h"

namespace {

using HostCallbacksTest = FacadeFixture;

GameHostCallbacks& callbacks() { return *GameHostCallbacks::shared(); }

TEST_F(HostCallbacksTest, EveryCallbackIsSkippedBeforeStartUp) {
    // Deleting the application recreates the state before start-up. The fixture's TearDown deletes
    // sharedApplication() again, which relies on it being null by then.
    delete GameApplication::sharedApplication();
    GameHostCallbacks& game = callbacks();
    game.callRandSend();
    game.callRandComplete();
    game.liveData("m", "c");
    game.connectedToChannel("c");
    game.setGameCenterName("n", true);
    game.setChatText("t");
    game.giveCrystals(10, true);
    game.tapPoints(10);
    game.setMatch("n", "1", 0, 5, "t");
    game.submitRace("n", "1", "a", "b", 1, 1.0f, 2.0f);
    game.friendResult(1, {"1"}, {"n"});
    game.report();
    game.acceptInvite(false, "1");
    game.ignoreInvite(true, "1");
    game.setFBNameAndID("n", "1", "f");
    game.abBotPercent(0.5);
    game.abMinPlaysForAd(3);
    game.abRaceCostWin("1,2,3");
    game.abShopPricing("1");
    game.abLevelLocking("1,2");
    game.abSetUserID(4);
    game.abLoadCache();
    // Callbacks that return a value answer false or 0 when there is no application to ask.
    EXPECT_FALSE(game.facebookLoggedIn());
    EXPECT_EQ(game.abGetUserID(), 0);
    EXPECT_TRUE(routes.calls.empty());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(logged("nativeGiveCrystals before start-up: ignored"));
}

TEST_F(HostCallbacksTest, ValuesReachTheApplicationObject) {
    app().setFacebookLoggedIn(true);
    callbacks().abSetUserID(77);
    callbacks().abMinPlaysForAd(9);
    callbacks().abBotPercent(0.25);
    EXPECT_TRUE(callbacks().facebookLoggedIn());
    EXPECT_EQ(callbacks().abGetUserID(), 77);
    EXPECT_EQ(app().getMinPlaysForAd(), 9);
    EXPECT_FLOAT_EQ(app().getBotGamePercentage(), 0.25f);
}

TEST_F(HostCallbacksTest, NonFiniteBotShareIsIgnored) {
    callbacks().abBotPercent(0.5);
    // NaN and infinity must each leave the 0.5 set before them in place.
    callbacks().abBotPercent(std::nan(""));
    callbacks().abBotPercent(std::numeric_limits<double>::infinity());
    EXPECT_FLOAT_EQ(app().getBotGamePercentage(), 0.5f);
}

TEST_F(HostCallbacksTest, MatchWithScoreBDropsTextAndScoreA) {
    // The third argument decides what is kept. Here it is 5, so scoreB becomes 5 while 300 and
    // "detail" are dropped; in the next call it is 0, so 120 becomes scoreA and "note" stays.
    callbacks().setMatch("Ann", "9", 5, 300, "detail");
    callbacks().setMatch("Bob", "8", 0, 120, "note");
    CommonScoreManager::MatchRecord first;
    CommonScoreManager::MatchRecord second;
    ASSERT_TRUE(CommonScoreManager::sharedManager()->getMatch(0, first));
    ASSERT_TRUE(CommonScoreManager::sharedManager()->getMatch(1, second));
    EXPECT_EQ(first.id, "9");
    EXPECT_EQ(first.name, "Ann");
    EXPECT_EQ(first.detail, "");
    EXPECT_EQ(first.scoreA, 0);
    EXPECT_EQ(first.scoreB, 5);
    EXPECT_EQ(second.detail, "note");
    EXPECT_EQ(second.scoreA, 120);
}

TEST_F(HostCallbacksTest, LoadCacheWithEmptyCachesOnlyResets) {
    app().setRaceCost(4);
    app().setCashForWin(4);
    app().setIAPView(4);
    // This list has two entries, and all three values still end at 0; the three-entry list in the
    // next test is applied.
    app().setIAPViewCache("1,2");
    callbacks().abLoadCache();
    EXPECT_EQ(app().getRaceCost(), 0);
    EXPECT_EQ(app().getCashForWin(), 0);
    EXPECT_EQ(app().getIAPView(), 0);
}

TEST_F(HostCallbacksTest, LoadCacheAppliesTheStoredLists) {
    // By position, the first entry becomes the race cost, 2, and the third the IAP view, 4.
    app().setIAPViewCache("2,3,4");
    app().setLevelLockCache("11,12");
    callbacks().abLoadCache();
    EXPECT_EQ(app().getRaceCost(), 2);
    EXPECT_EQ(app().getIAPView(), 4);
    // The second entry of the lock list lands at index 1 of the table.
    EXPECT_EQ(VornShopTables::carLevelsUnlocked[1], 12);
}

TEST_F(HostCallbacksTest, FriendListNamesAreLoggedAsData) {
    app();
    // Asking for friends first gives the later result a screen to go to. The screen is only a
    // marker address and must never be dereferenced.
    CommonGameManager::sharedManager()->getFriends({}, {}, fakeScreen<VornMatch>());
    // The count says 3 and there are three ids but only two names, so the result is cut to the two
    // complete pairs.
    callbacks().friendResult(3, {"1", "2", "3"}, {"%s%n", "b"});
    // Takes the marker address out of the shared manager again.
    CommonGameManager::sharedManager()->resetDelegate();
    // A name used as a format string would have its %s and %n interpreted; the line must hold them
    // as plain characters.
    EXPECT_TRUE(logged("raw string %s%n"));
    EXPECT_EQ(routes.calls, std::vector<std::string>{"friendResult(2,1=%s%n,2=b)"});
}

TEST_F(HostCallbacksTest, OddTextsChangeNothingUnsafely) {
    // The explicit length 6 covers two raw bytes and the four characters of %s%n; with the filler
    // the text is 5006 bytes long.
    const std::string hostile = std::string("\x01\xff%s%n", 6) + std::string(5000, 'z');
    callbacks().abShopPricing(hostile);
    callbacks().abLevelLocking(hostile);
    callbacks().abRaceCostWin(hostile);
    callbacks().acceptInvite(false, hostile);
    callbacks().ignoreInvite(true, hostile);
    callbacks().liveData(hostile, hostile);
    // An invite id that is not a number leaves the last inviter empty.
    EXPECT_TRUE(CommonGameManager::sharedManager()->getLastInviterID().empty());
    // Live data is handed on byte for byte, with nothing cut or replaced.
    EXPECT_EQ(routes.calls.back(), "liveData(" + hostile + "," + hostile + ")");
}

}  // namespace

namespace {

// The game's own routes, from the host callback to the live manager's publish.
class GameRoutesTest : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        // Has to follow the base SetUp, which puts the recording routes on the shared manager.
        CommonGameManager::sharedManager()->setRoutes(GameFacadeRoutes::shared());
    }
};

TEST_F(GameRoutesTest, WorldChatFromTheTextDialogIsPublishedOnTheWorldChannel) {
    app().setMyFacebookName("Zed");
    // This flag picks the world channel for the text that the dialog returns.
    app().setSendChatToWorld(true);
    GameHostCallbacks::shared()->setChatText("hello %s");
    // An assertion rather than an expectation, because the next line indexes the first call.
    ASSERT_EQ(host.calls.size(), 1u);
    const std::string& call = host.calls[0];
    // 12 is the length of "livePublish(", and the 7 below that of ",world)". The message between
    // them is only searched for the chat text.
    EXPECT_EQ(call.compare(0, 12, "livePublish("), 0) << call;
    EXPECT_NE(call.find("hello %s"), std::string::npos) << call;
    EXPECT_EQ(call.substr(call.size() - 7), ",world)") << call;
}

}  // namespace
