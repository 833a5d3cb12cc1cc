/*
 * Checks how the manager turns a nickname, a login or a dialog into saved fields, routes and host
 * calls. Calls go to the fixture's own manager, while the player's data sits in the shared
 * application object. Where saving matters, the test reads it back after reloadFromDisk, so a
 * value held only in memory would fail.
 */
#include <gtest/gtest.h>

#include "Classes/app/CommonScoreManager.h"
#include "Classes/app/GameApplication.h"
#include "tests/facade/FacadeFixture.h"

namespace {

using NicknameTest = FacadeFixture;

TEST_F(NicknameTest, NameIsSavedAndTheLobbyOpens) {
    // A non-null marker, so that the null check below proves the menu pointer was cleared.
    app().setPVornMenu(fakeScreen<VornMenu>());
    facade.setGameCenterName("Zed %s", false);
    EXPECT_EQ(routes.calls, std::vector<std::string>{"openLobby(1)"});
    EXPECT_EQ(app().getPVornMenu(), nullptr);
    EXPECT_TRUE(logged("GAME CENTER NAME Zed %s"));
    EXPECT_EQ(reloadFromDisk().getMyFacebookName(), "Zed %s");
}

TEST_F(NicknameTest, ConfirmedNameJoinsTheWorldFirst) {
    facade.setGameCenterName("Zed", true);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(routes.calls, (std::vector<std::string>{"joinWorld(true)", "openLobby(1)"}));
}

TEST_F(NicknameTest, EmptyNameAsksAgain) {
    facade.setGameCenterName("", false);
    EXPECT_TRUE(routes.calls.empty());
    EXPECT_EQ(host.calls, std::vector<std::string>{"showEnterName()"});
}

TEST_F(NicknameTest, RaceCostIsChargedOnlyWhenItCanBePaid) {
    // The cost of 5 exceeds the cash of 3: no lobby opens and nothing is charged, yet the name is
    // saved.
    app().setRaceCost(5);
    app().setCash(3);
    facade.setGameCenterName("Zed", false);
    EXPECT_TRUE(routes.calls.empty());
    EXPECT_EQ(app().getCash(), 3);
    EXPECT_EQ(reloadFromDisk().getMyFacebookName(), "Zed");

    // The reload above replaced the application object, so the cost is set again. Now 8 covers it
    // and 8 - 5 = 3 is what must be on disk.
    app().setRaceCost(5);
    app().setCash(8);
    facade.setGameCenterName("Zed", false);
    EXPECT_EQ(routes.calls, std::vector<std::string>{"openLobby(1)"});
    EXPECT_EQ(reloadFromDisk().getCash(), 3);
}

using IdentityTest = FacadeFixture;

TEST_F(IdentityTest, LoginKeepsAChosenNickname) {
    app().setMyFacebookName("Chosen");
    // This id is too large for a 32-bit integer, so it must survive as text.
    facade.setFBNameAndID("Login", "100200300400500", "Full Name");
    // A login joins the world with false, where a confirmed nickname passes true.
    EXPECT_EQ(routes.calls, std::vector<std::string>{"joinWorld(false)"});
    GameApplication& saved = reloadFromDisk();
    EXPECT_TRUE(saved.getFacebookLoggedIn());
    EXPECT_EQ(saved.getMyFacebookName(), "Chosen");
    EXPECT_EQ(saved.getMyFacebookID(), "100200300400500");
    EXPECT_EQ(saved.getMyFullName(), "Full Name");
    EXPECT_TRUE(logged("Joined World from Set Facebook ID"));
}

TEST_F(IdentityTest, LoginNamesAPlayerWithoutNickname) {
    // Only when no nickname has been chosen does the login name take its place.
    facade.setFBNameAndID("Login", "7", "");
    EXPECT_EQ(app().getMyFacebookName(), "Login");
}

TEST_F(IdentityTest, OwnIdIsNeverAFriend) {
    CommonScoreManager::sharedManager()->setFriends({"11", "22"});
    // The own id is deliberately also in the friend list; being listed is not enough.
    app().setMyFacebookID("22");
    EXPECT_FALSE(facade.isFriend("22"));
    EXPECT_TRUE(facade.isFriend("11"));
    EXPECT_FALSE(facade.isFriend("33"));
}

TEST_F(IdentityTest, DialogsRememberWhatTheyShowed) {
    facade.showNativeGameInvite("Ann", "12345", true);
    facade.showNativeReport("Rude");
    EXPECT_EQ(facade.getLastInviterID(), "12345");
    EXPECT_EQ(facade.getLastReportedName(), "Rude");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"showGameInvite(Ann,12345,true)", "showReport(Rude)"}));
    // Takes no name: it reports the one that the report dialog was last shown for.
    facade.finalReportUser();
    EXPECT_EQ(routes.calls, std::vector<std::string>{"reportName(Rude)"});
}

TEST_F(IdentityTest, WrappersPassTheHostArguments) {
    facade.reportScore(1234, "VornRankings");
    // Leaves no host call, unlike the next line with 2 as last argument, so eight calls give seven
    // entries.
    facade.postToWall("x", 0, 0);
    facade.postToWall("y", 0, 2);
    facade.showAppoday(true);
    facade.showAppoday(false);
    // The number does not appear as such in the address: 3 is recorded as SAVEWALL1.
    facade.saveWallpaper(3);
    facade.pokeFriendsNative("55");
    facade.inviteFriendsNative();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reportScore(1234,1)", "postToWall(y,0,2)", "openURL(MoreApps)",
                                                    "openURL(Chartboost)", "openURL(SAVEWALL1)", "inviteFriends(55)",
                                                    "inviteFriends()"}));
    EXPECT_TRUE(facade.isGameCenterAvailable());
}

}  // namespace
