/*
 * Calls the facade's entry points and compares the recorded route calls with literal texts, so the
 * receiving screen, the arguments and the order are all checked at once. Pointers from fakeScreen
 * fill the slots of the facade and the application, and which slots are filled decides where an
 * event goes. The record grows through a test unless it is cleared, so an expected list covers all
 * calls made since the start. Host requests and message boxes are recorded apart from the routes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Classes/app/GameApplication.h"
#include "engine/MessageBox.h"
#include "tests/facade/FacadeFixture.h"

namespace {

using TimeRoutingTest = FacadeFixture;

// A registered menu takes the time alone, without the latency; with no menu both values go to the
// live manager. Doubles of this size are 2 apart, so 17000000000000001 lies halfway and rounds to
// the even neighbour 17000000000000000, which is why both lines print the same number. The text
// must also stay free of an exponent.
TEST_F(TimeRoutingTest, WaitingMenuGetsTheTimeElseTheLiveManager) {
    facade.liveTimeResult(0.5, 17000000000000000.0);
    facade.setVornMenuP(fakeScreen<VornMenu>());
    facade.liveTimeResult(0.5, 17000000000000001.0);
    facade.setVornMenuP(nullptr);
    facade.liveTimeResult(0.0, 0.0);
    EXPECT_EQ(routes.calls, (std::vector<std::string>{"recvTimeLatencyTest(0.5,17000000000000000)",
                                                      "menuReceivedTime(17000000000000000)",
                                                      "recvTimeLatencyTest(0,0)"}));
}

// NaN and both infinities become 0 in either argument before routing, so neither receiver sees
// them. The third call has a finite latency and only its time is replaced.
TEST_F(TimeRoutingTest, NonFiniteTimesCountAsNoConnection) {
    const double inf = std::numeric_limits<double>::infinity();
    facade.liveTimeResult(std::nan(""), std::nan(""));
    facade.liveTimeResult(inf, -inf);
    facade.setVornMenuP(fakeScreen<VornMenu>());
    facade.liveTimeResult(0, inf);
    EXPECT_EQ(routes.calls, (std::vector<std::string>{"recvTimeLatencyTest(0,0)", "recvTimeLatencyTest(0,0)",
                                                      "menuReceivedTime(0)"}));
}

TEST_F(TimeRoutingTest, CheckTimeAsksTheHost) {
    host.serverTime = 123456789.0;
    facade.liveCheckTime();
    EXPECT_EQ(routes.calls, std::vector<std::string>{"recvTimeLatencyTest(0,123456789)"});
}

// The comma inside "j,1" shows that the payload is handed on whole, not split into fields.
TEST_F(TimeRoutingTest, LiveCallbacksPassStraightThrough) {
    facade.callRandSend();
    facade.callRandComplete();
    facade.liveData("j,1", "world");
    facade.connectedToChannel("room9");
    EXPECT_EQ(routes.calls, (std::vector<std::string>{"lobbyRandSend()", "lobbyRandComplete()", "liveData(j,1,world)",
                                                      "connectedToChannel(room9)"}));
}

using FriendOnlineTest = FacadeFixture;

// The registered friends screen wins even over the HUD: it reloads its list and no banner is shown
// anywhere.
TEST_F(FriendOnlineTest, FriendsScreenRefreshesAndNothingElse) {
    app().setFlinderMatch(fakeScreen<VornMatch>());
    app().setHud(fakeScreen<VornHUD>());
    facade.notifyFriendOnlineNative("Ann", 500, 3);
    EXPECT_EQ(routes.calls, std::vector<std::string>{"refreshFriends()"});
}

// Slots are filled one after another and none is emptied, so each new screen must outrank those
// before it. The resulting priority is HUD, lobby, shop, menu, winners. Only the last three also
// get the friend button.
TEST_F(FriendOnlineTest, BannerGoesToTheFirstRegisteredScreen) {
    app().setPVornWinners(fakeScreen<WinnersVorn>());
    facade.notifyFriendOnlineNative("Ann", 0, 1);
    app().setPVornMenu(fakeScreen<VornMenu>());
    facade.notifyFriendOnlineNative("Ann", 0, 2);
    app().setPVornShop(fakeScreen<VornShop>());
    facade.notifyFriendOnlineNative("Ann", 0, 3);
    app().setPLoadingLive(fakeScreen<LoadingLive>());
    facade.notifyFriendOnlineNative("Ann", 0, 4);
    app().setHud(fakeScreen<VornHUD>());
    facade.notifyFriendOnlineNative("Ann", 0, 5);
    EXPECT_EQ(routes.calls,
              (std::vector<std::string>{"showOnlineBanner(winners,Ann is ONLINE,1)", "showFriendButton(winners)",
                                        "showOnlineBanner(menu,Ann is ONLINE,2)", "showFriendButton(menu)",
                                        "showOnlineBanner(shop,Ann is ONLINE,3)", "showFriendButton(shop)",
                                        "showOnlineBanner(lobby,Ann is ONLINE,4)",
                                        "showOnlineBanner(hud,Ann is ONLINE,5)"}));
}

TEST_F(FriendOnlineTest, NoScreenNoBanner) {
    facade.notifyFriendOnlineNative("Ann", 0, 1);
    EXPECT_TRUE(routes.calls.empty());
}

// The name is 750 repeats of a four-byte unit, 3000 bytes in all. Its "%n" must come out
// literally, which fails if the name is ever used as a format string.
TEST_F(FriendOnlineTest, LongNamesAreCutWholeCharactersFirst) {
    app().setHud(fakeScreen<VornHUD>());
    std::string name;
    while (name.size() < 3000) name += "\xC3\xA9%n";  // "é%n"
    facade.notifyFriendOnlineNative(name, 0, 1);
    ASSERT_EQ(routes.calls.size(), 1u);
    const std::string& call = routes.calls[0];
    const std::string prefix = "showOnlineBanner(hud,";
    const std::string suffix = " is ONLINE,1)";
    ASSERT_GT(call.size(), prefix.size() + suffix.size());
    EXPECT_EQ(call.compare(call.size() - suffix.size(), suffix.size(), suffix), 0);
    const std::string shown = call.substr(prefix.size(), call.size() - prefix.size() - suffix.size());
    // " is ONLINE" takes 10 bytes, and the strict comparison leaves one more for a terminator.
    EXPECT_LT(shown.size(), CommonGameManager::kMessageCapacity - 10);
    EXPECT_EQ(name.compare(0, shown.size(), shown), 0);
    // The first byte left out must not be a UTF-8 continuation byte (binary 10xxxxxx). A cut
    // between C3 and A9 would leave A9 here, and A9 & C0 is 80.
    EXPECT_NE(static_cast<unsigned char>(name[shown.size()]) & 0xC0, 0x80);
}

using FriendListTest = FacadeFixture;

// Asking stores the screen and sends a request to the host. The answer's count is then limited to
// what both arrays hold: 5 with two ids and three names gives 2, and -3 gives 0. An empty result
// is still delivered.
TEST_F(FriendListTest, AnswerGoesToTheAskingScreenWithinTheArrays) {
    facade.getFriends({"1"}, {"a"}, fakeScreen<VornMatch>());
    EXPECT_EQ(host.calls, std::vector<std::string>{"fbGetFriends()"});
    facade.friendResultWithArrays(5, {"1", "2"}, {"a", "b", "c"});
    facade.friendResultWithArrays(1, {"1", "2"}, {"a", "b"});
    facade.friendResultWithArrays(-3, {"1"}, {"a"});
    EXPECT_EQ(routes.calls, (std::vector<std::string>{"friendResult(2,1=a,2=b)", "friendResult(1,1=a)",
                                                      "friendResult(0)"}));
}

// Covers both ways of having no asking screen: none has asked yet, or resetDelegate has dropped
// it.
TEST_F(FriendListTest, ForgottenScreenGetsNothing) {
    facade.friendResultWithArrays(1, {"1"}, {"a"});
    facade.getFriends({}, {}, fakeScreen<VornMatch>());
    facade.resetDelegate();
    facade.friendResultWithArrays(1, {"1"}, {"a"});
    EXPECT_TRUE(routes.calls.empty());
}

// Forgetting compares identity, so a screen that leaves late cannot remove its successor. The
// address of a plain int stands for that other screen and must not be dereferenced.
TEST_F(FriendListTest, LeavingScreensForgetOnlyThemselves) {
    int other = 0;
    VornMatch* asking = fakeScreen<VornMatch>();
    facade.getFriends({}, {}, asking);
    facade.forgetFriendsScreen(reinterpret_cast<VornMatch*>(&other));
    facade.friendResultWithArrays(1, {"1"}, {"a"});
    facade.forgetFriendsScreen(asking);
    facade.friendResultWithArrays(1, {"2"}, {"b"});
    EXPECT_EQ(routes.calls, std::vector<std::string>{"friendResult(1,1=a)"});

    VornMenu* menu = fakeScreen<VornMenu>();
    facade.setVornMenuP(menu);
    facade.forgetMenu(reinterpret_cast<VornMenu*>(&other));
    EXPECT_EQ(facade.getVornMenuP(), menu);
    facade.forgetMenu(menu);
    EXPECT_EQ(facade.getVornMenuP(), nullptr);
}

using InviteTest = FacadeFixture;

// A refusal must leave everything as it was: the menu stays registered, no route is called and the
// inviter is not stored.
TEST_F(InviteTest, RefusedWhileARaceIsStarting) {
    app().setAvailableForRevenge(60);
    app().setPVornMenu(fakeScreen<VornMenu>());
    facade.acceptInvite(false, "42");
    EXPECT_EQ(messageBoxes(),
              std::vector<std::string>{"Already in a Race!: Cannot accept a private race when starting another race."});
    EXPECT_TRUE(routes.calls.empty());
    EXPECT_NE(app().getPVornMenu(), nullptr);
    EXPECT_TRUE(facade.getLastInviterID().empty());
}

// The old channel, chat and lobby search are given up before the new lobby opens. With several
// screens registered, the chat cleaned is the lobby's, and all four slots end up empty.
TEST_F(InviteTest, AcceptFromTheLobbyAbandonsItsSearch) {
    app().setPLoadingLive(fakeScreen<LoadingLive>());
    app().setPVornMenu(fakeScreen<VornMenu>());
    app().setHud(fakeScreen<VornHUD>());
    app().setFlinderMatch(fakeScreen<VornMatch>());
    facade.acceptInvite(true, "0042");
    EXPECT_EQ(routes.calls, (std::vector<std::string>{"leaveGameChannel()", "cleanUpChat(lobby)", "abandonLobby()",
                                                      "dropLobbyScreen()", "openLobby(23)"}));
    EXPECT_EQ(facade.getLastInviterID(), "42");
    EXPECT_EQ(app().getPLoadingLive(), nullptr);
    EXPECT_EQ(app().getPVornMenu(), nullptr);
    EXPECT_EQ(app().getHud(), nullptr);
    EXPECT_EQ(app().getFlinderMatch(), nullptr);
}

// Only texts made of digits with a value above zero replace the stored inviter, and leading zeros
// are dropped. The 15-digit id does not fit in 32 bits. A rejected id keeps the previous one, yet
// the lobby still opens.
TEST_F(InviteTest, InviteIdsStayDecimalTexts) {
    struct Case {
        const char* id;
        const char* kept;
    } cases[] = {{"123456789012345", "123456789012345"}, {"0042", "42"}, {"0", "previous"},
                 {"12a", "previous"},                   {"-5", "previous"}, {"", "previous"},
                 {"%s%s%n", "previous"}};
    for (const Case& c : cases) {
        facade.setLastInviterID("previous");
        routes.calls.clear();
        app().setPVornWinners(fakeScreen<WinnersVorn>());
        facade.acceptInvite(false, c.id);
        EXPECT_EQ(facade.getLastInviterID(), c.kept) << c.id;
        EXPECT_EQ(routes.calls.front(), "leaveGameChannel()");
        EXPECT_EQ(routes.calls[1], "cleanUpChat(winners)");
        EXPECT_EQ(routes.calls.back(), "openLobby(3)") << c.id;
    }
}

// With true, the given text is read as a number: "007" gives 7, while "x" and "0" give 0. With
// false, the given id is disregarded and the stored inviter is sent as it stands, even when it is
// no number.
TEST_F(InviteTest, IgnoreNamesTheRevengeIdOrTheLastInviter) {
    facade.setLastInviterID("room77");
    facade.ignoreInvite(true, "007");
    facade.ignoreInvite(false, "999");
    facade.ignoreInvite(true, "x");
    facade.ignoreInvite(true, "0");
    EXPECT_EQ(routes.calls, (std::vector<std::string>{"ignoreInvite(7)", "ignoreInvite(room77)", "ignoreInvite(0)",
                                                      "ignoreInvite(0)"}));
}

}  // namespace
