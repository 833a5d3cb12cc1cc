/*
 * Checks that the free bridge functions pass their arguments to the installed host and hand its
 * answers back. A table pairs each call with the text that a recording host should note for it,
 * and two parameterized tests run the whole table, once with a host and once without. Without a
 * host a call writes one log line and reaches nothing. The installed host is a global pointer, so
 * the tests clear it again after use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/app/HostBridge.h"
#include "engine/Log.h"
#include "tests/host/RecordingHostPlatform.h"

namespace {

// One bridge call and its expected record, written as the method name with its arguments in
// brackets, separated by commas. The name becomes part of the test name, so it must be unique and
// made of letters and digits.
struct BridgeCase {
    const char* name;
    std::function<void()> call;
    const char* expected;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of BridgeCase. Without it, failures would show the struct as raw bytes.
void PrintTo(const BridgeCase& c, std::ostream* out) { *out << c.name; }

const std::vector<BridgeCase>& bridgeCases() {
    // A static inside the function is built on first use, so the table is ready whenever the test
    // registration asks for it, whatever the order in which globals are initialized.
    static const std::vector<BridgeCase> cases = {
        {"rateGame", [] { showMessageBoxRateGameJNI(false); }, "showMessageBoxRateGame(false)"},
        {"purchase", [] { purchaseItemJNI(3, false); }, "purchaseItem(3,false)"},
        {"heyZap", [] { checkinHeyZapJNI(); }, "checkinHeyZap()"},
        {"tapjoy", [] { showTapjoyJNI(); }, "showTapjoy()"},
        {"tapjoyFeatured", [] { showTapjoyFeaturedJNI(); }, "showTapjoyFeatured()"},
        {"openURL", [] { openURLJNI("V4VC"); }, "openURL(V4VC)"},
        {"achievement", [] { submitAchievementJNI("ach.first"); }, "submitAchievement(ach.first)"},
        {"reportScore", [] { reportScoreJNI(1234, 1); }, "reportScore(1234,1)"},
        {"enterName", [] { showEnterNameJNI(); }, "showEnterName()"},
        {"enterText", [] { showEnterTextJNI(); }, "showEnterText()"},
        {"leaderboard", [] { showLeaderboardJNI(); }, "showLeaderboard()"},
        {"achievements", [] { showAchievementsJNI(); }, "showAchievements()"},
        {"share", [] { shareJNI("I won"); }, "share(I won)"},
        {"logEvent1", [] { logEventJNI("start"); }, "logEvent(start)"},
        {"logEvent3", [] { logEventJNI("buy", "item", "car7"); }, "logEvent(buy,item,car7)"},
        {"challengeScore", [] { challengeFriendsScoreJNI(77, "beat me"); }, "challengeFriendsScore(77,beat me)"},
        {"challengeTrick", [] { challengeFriendsTrickJNI("flip", 5, "go"); }, "challengeFriendsTrick(flip,5,go)"},
        {"fbIsLoggedIn", [] { fbIsLoggedInJNI(); }, "fbIsLoggedIn()"},
        {"fbLogout", [] { fbLogoutJNI(); }, "fbLogout()"},
        {"fbLoginOnly", [] { fbLoginOnlyJNI(); }, "fbLoginOnly()"},
        {"fbLoginLike", [] { fbLoginLikeJNI(); }, "fbLoginLike()"},
        {"fbGetFriends", [] { fbGetFriendsJNI(); }, "fbGetFriends()"},
        {"postToWall", [] { postToWallJNI("wall", 2, 0); }, "postToWall(wall,2,0)"},
        {"setupAB", [] { setupABTestingJNI(); }, "setupABTesting()"},
        {"randTimer", [] { liveRandSendTimerJNI(2.5, true); }, "liveRandSendTimer(2.500000,true)"},
        {"gameCenterName", [] { liveGetGameCenterNameJNI(); }, "liveGetGameCenterName()"},
        {"uuid", [] { liveGetUUIDJNI(); }, "liveGetUUID()"},
        {"publish", [] { livePublishJNI("w|hello", "world"); }, "livePublish(w|hello,world)"},
        {"join", [] { liveJoinChannelJNI("lobby"); }, "liveJoinChannel(lobby)"},
        {"leave", [] { liveLeaveChannelJNI(""); }, "liveLeaveChannel()"},
        {"checkTime", [] { liveCheckTimeJNI(); }, "liveCheckTime()"},
        {"leaderboardLive", [] { showLeaderboardLiveJNI(); }, "showLeaderboardLive()"},
        {"report", [] { showReportJNI("Rude"); }, "showReport(Rude)"},
        {"invite", [] { showGameInviteJNI("Ann", "123456789012345", true); }, "showGameInvite(Ann,123456789012345,true)"},
        {"inviteFriends", [] { inviteFriendsJNI(""); }, "inviteFriends()"},
    };
    return cases;
}

class HostBridgeTest : public ::testing::TestWithParam<BridgeCase> {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // The sink joins tag and line with a colon, the form the log test compares with. It
        // captures the fixture, so TearDown has to remove it before logs is destroyed.
        engine::setLogSink([this](const std::string& tag, const std::string& line) {
            logs.push_back(tag + ": " + line);
        });
    }
    void TearDown() override {
        host::HostPlatform::install(nullptr);
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
    }

    RecordingHostPlatform platform;
    std::vector<std::string> logs;
};

TEST_P(HostBridgeTest, ReachesTheInstalledHostWithItsArguments) {
    host::HostPlatform::install(&platform);
    GetParam().call();
    // Comparing the whole list also catches a bridge function that calls the host twice or calls a
    // second method.
    EXPECT_EQ(platform.calls, std::vector<std::string>{GetParam().expected});
}

TEST_P(HostBridgeTest, WithoutAHostLogsAndCallsNothing) {
    // The platform exists but is not installed, so its empty record shows that the bridge holds on
    // to no other route to it.
    GetParam().call();
    EXPECT_TRUE(platform.calls.empty());
    // This must stop the test on failure, because the next line reads logs[0].
    ASSERT_EQ(logs.size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // test for the prefix; the rest of the line differs from call to call.
    EXPECT_EQ(logs[0].rfind("libGameManagerJNI: no host for ", 0), 0u) << logs[0];
}

INSTANTIATE_TEST_SUITE_P(EveryHostMethod, HostBridgeTest, ::testing::ValuesIn(bridgeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards against a row lost from the table. The two forms of logEventJNI count as two rows, and a
// new row needs the number raised.
TEST(HostBridgeCount, CoversThirtyFiveHostMethods) { EXPECT_EQ(bridgeCases().size(), 35u); }

TEST(HostBridgeResults, PassTheHostsAnswersBack) {
    RecordingHostPlatform platform;
    // The answers are chosen to differ from those the bridge gives without a host, so a result
    // that never came from the host would show.
    platform.loggedIn = true;
    platform.uuid = "client-7";
    platform.serverTime = 17e15;
    host::HostPlatform::install(&platform);
    EXPECT_TRUE(fbIsLoggedInJNI());
    EXPECT_EQ(liveGetUUIDJNI(), "client-7");
    EXPECT_DOUBLE_EQ(liveCheckTimeJNI(), 17e15);
    host::HostPlatform::install(nullptr);
}

TEST(HostBridgeResults, AreEmptyWithoutAHost) {
    // This test does not use the fixture above, so it silences the log itself: calls without a
    // host write a line.
    engine::setLogToStderr(false);
    host::HostPlatform::install(nullptr);
    EXPECT_FALSE(fbIsLoggedInJNI());
    EXPECT_EQ(liveGetUUIDJNI(), "");
    EXPECT_EQ(liveCheckTimeJNI(), 0.0);
    engine::setLogToStderr(true);
}

TEST(HostBridgeResults, GameCenterIsAvailableWithoutAnyCall) {
    RecordingHostPlatform platform;
    host::HostPlatform::install(&platform);
    // The answer is a plain yes with or without a host and leaves no record, which is why this
    // function has no row in the table.
    EXPECT_TRUE(isGameCenterAvailableJNI());
    EXPECT_TRUE(platform.calls.empty());
    host::HostPlatform::install(nullptr);
    EXPECT_TRUE(isGameCenterAvailableJNI());
}

}  // namespace
