/*
 * Sends the game's outgoing host calls through a real Java VM and compares what the test activity
 * recorded with what native code passed. One table of calls feeds four parameterized tests, which
 * run each row against a working activity, a throwing one, a missing class and a class without the
 * methods. The fixture puts a JniHostPlatform behind the free functions ending in JNI and collects
 * the log lines. That installation and the activity's switches are shared by the whole process, so
 * teardown has to put them back. Single tests cover return values, text conversion, foreign
 * threads and the release of strings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/app/HostBridge.h"
#include "engine/Log.h"
#include "host/jni/JniHostPlatform.h"
#include "tests/jni/JavaTestVm.h"

namespace {

// One table row. The method field is compared with the log text of a failed lookup and becomes
// part of the test name, so it must be the Java method name without the JNI suffix.
struct HostCall {
    const char* method;
    std::function<void()> call;
    const char* reaches;  // the call as the test activity records it
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const HostCall& c, std::ostream* out) { *out << c.method; }

// The expected text holds strings without quotes, so leaving the channel "" is recorded as
// liveLeaveChannel(), just like a call without arguments.
const std::vector<HostCall>& hostCalls() {
    static const std::vector<HostCall> calls = {
        {"showMessageBoxRateGame", [] { showMessageBoxRateGameJNI(false); }, "showMessageBoxRateGame(false)"},
        {"purchaseItem", [] { purchaseItemJNI(4, false); }, "purchaseItem(4,false)"},
        {"checkinHeyZap", [] { checkinHeyZapJNI(); }, "checkinHeyZap()"},
        {"showTapjoy", [] { showTapjoyJNI(); }, "showTapjoy()"},
        {"showTapjoyFeatured", [] { showTapjoyFeaturedJNI(); }, "showTapjoyFeatured()"},
        {"openURL", [] { openURLJNI("SAVEWALL1"); }, "openURL(SAVEWALL1)"},
        {"submitAchievement", [] { submitAchievementJNI("first.win"); }, "submitAchievement(first.win)"},
        {"reportScore", [] { reportScoreJNI(1234, 1); }, "reportScore(1234,1)"},
        {"showEnterName", [] { showEnterNameJNI(); }, "showEnterName()"},
        {"showEnterText", [] { showEnterTextJNI(); }, "showEnterText()"},
        {"showLeaderboard", [] { showLeaderboardJNI(); }, "showLeaderboard()"},
        {"showAchievements", [] { showAchievementsJNI(); }, "showAchievements()"},
        {"share", [] { shareJNI("I won level 3"); }, "share(I won level 3)"},
        {"logEvent", [] { logEventJNI("menu"); }, "logEvent(menu)"},
        {"logEvent", [] { logEventJNI("shop", "car", "7"); }, "logEvent(shop,car,7)"},
        {"challengeFriendsScore", [] { challengeFriendsScoreJNI(-5, "beat"); }, "challengeFriendsScore(-5,beat)"},
        {"challengeFriendsTrick", [] { challengeFriendsTrickJNI("flip", 300, "go"); },
         "challengeFriendsTrick(flip,300,go)"},
        {"fbIsLoggedIn", [] { fbIsLoggedInJNI(); }, "fbIsLoggedIn()"},
        {"fbLogout", [] { fbLogoutJNI(); }, "fbLogout()"},
        {"fbLoginOnly", [] { fbLoginOnlyJNI(); }, "fbLoginOnly()"},
        {"fbLoginLike", [] { fbLoginLikeJNI(); }, "fbLoginLike()"},
        {"fbGetFriends", [] { fbGetFriendsJNI(); }, "fbGetFriends()"},
        {"postToWall", [] { postToWallJNI("wall", 0, 9); }, "postToWall(wall,0,9)"},
        {"setupABTesting", [] { setupABTestingJNI(); }, "setupABTesting()"},
        {"liveRandSendTimer", [] { liveRandSendTimerJNI(2.5, true); }, "liveRandSendTimer(2.5,true)"},
        {"liveGetGameCenterName", [] { liveGetGameCenterNameJNI(); }, "liveGetGameCenterName()"},
        {"liveGetUUID", [] { liveGetUUIDJNI(); }, "liveGetUUID()"},
        {"livePublish", [] { livePublishJNI("c|hi there", "world"); }, "livePublish(c|hi there,world)"},
        {"liveJoinChannel", [] { liveJoinChannelJNI("lobby"); }, "liveJoinChannel(lobby)"},
        {"liveLeaveChannel", [] { liveLeaveChannelJNI(""); }, "liveLeaveChannel()"},
        {"liveCheckTime", [] { liveCheckTimeJNI(); }, "liveCheckTime()"},
        {"showLeaderboardLive", [] { showLeaderboardLiveJNI(); }, "showLeaderboardLive()"},
        {"showReport", [] { showReportJNI("Rude One"); }, "showReport(Rude One)"},
        {"showGameInvite", [] { showGameInviteJNI("Ann", "100000000000001", false); },
         "showGameInvite(Ann,100000000000001,false)"},
        {"inviteFriends", [] { inviteFriendsJNI("55"); }, "inviteFriends(55)"},
    };
    return calls;
}

// Deliberately not derived from ::testing::Test: the suites below combine it with Test or
// TestWithParam, and a second Test base would make them ambiguous.
class JniHostFixture {
protected:
    // The activity class is a slash-separated JNI name, and tests pass a wrong one to force lookup
    // failures. The log sink captures this, so removeHost() must run before the fixture is
    // destroyed.
    void installHost(const char* activityClass) {
        engine::setLogToStderr(false);
        engine::setLogSink([this](const std::string& tag, const std::string& line) { logs.push_back(tag + ": " + line); });
        platform = std::make_unique<host::JniHostPlatform>(JavaTestVm::vm(), activityClass);
        // Only a bare pointer is handed over; the fixture's unique_ptr stays the owner.
        host::HostPlatform::install(platform.get());
        // Cleared after the installation, so that a test compares only the calls it makes itself.
        JavaTestVm::clearCalls();
        JavaTestVm::setThrowFromHost(false);
    }
    // Runs in TearDown, while the platform still exists, so the global pointer is taken away
    // before its target is destroyed. Throwing is switched off too, or the next test to use the
    // activity would inherit it.
    void removeHost() {
        host::HostPlatform::install(nullptr);
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
        JavaTestVm::setThrowFromHost(false);
    }
    // A pending exception stays with the thread, and most JNI functions must not be called until
    // it is cleared.
    bool javaExceptionPending() { return JavaTestVm::env()->ExceptionCheck() == JNI_TRUE; }

    std::unique_ptr<host::JniHostPlatform> platform;
    std::vector<std::string> logs;
};

// There is no SetUp because the tests need different activity classes; each must call
// installHost() before it runs its parameter.
class JniHostCallTest : public JniHostFixture, public ::testing::TestWithParam<HostCall> {
protected:
    void TearDown() override { removeHost(); }
};

// Comparing the whole vector also proves that the call arrived exactly once, and the empty log
// that neither lookup failed.
TEST_P(JniHostCallTest, ReachesTheActivityWithItsExactArguments) {
    installHost(host::JniHostPlatform::kActivityClass);
    GetParam().call();
    EXPECT_EQ(JavaTestVm::calls(), std::vector<std::string>{GetParam().reaches});
    EXPECT_TRUE(logs.empty());
}

// The switch must be set after installHost(), which turns it off. The activity still records a
// call that throws, so the expected trace is the normal one.
TEST_P(JniHostCallTest, ExceptionsFromTheHostAreCleared) {
    installHost(host::JniHostPlatform::kActivityClass);
    JavaTestVm::setThrowFromHost(true);
    GetParam().call();
    EXPECT_FALSE(javaExceptionPending());
    EXPECT_EQ(JavaTestVm::calls(), std::vector<std::string>{GetParam().reaches});
}

// A failed FindClass leaves a Java exception pending, so skipping the call is not enough: the
// exception has to be cleared as well. The single log line shows that no method lookup follows.
TEST_P(JniHostCallTest, WithoutTheClassLogsAndSkips) {
    installHost("org/vornrace/MissingActivity");
    GetParam().call();
    EXPECT_FALSE(javaExceptionPending());
    EXPECT_TRUE(JavaTestVm::calls().empty());
    EXPECT_EQ(logs, std::vector<std::string>{"libGameManagerJNI: Failed to find class org/vornrace/MissingActivity"});
}

// Here the class is found but GetStaticMethodID or its like fails. For the first row the log must
// read "get method id of showMessageBoxRateGame error".
TEST_P(JniHostCallTest, WithoutTheMethodLogsAndSkips) {
    installHost("org/vornrace/EmptyActivity");
    GetParam().call();
    EXPECT_FALSE(javaExceptionPending());
    EXPECT_TRUE(JavaTestVm::calls().empty());
    EXPECT_EQ(logs, std::vector<std::string>{std::string("libGameManagerJNI: get method id of ") + GetParam().method +
                                             " error"});
}

// Test names must be unique and logEvent has two rows, so the index goes in front: 13_logEvent and
// 14_logEvent.
INSTANTIATE_TEST_SUITE_P(EveryHostMethod, JniHostCallTest, ::testing::ValuesIn(hostCalls()),
                         [](const auto& info) { return std::to_string(info.index) + "_" + info.param.method; });

// A lost row would silently take its four tests with it. The 35 rows hold 34 different names
// because logEvent appears with one and with three arguments; adding a row means raising this
// number.
TEST(JniHostCallTable, HoldsThirtyFiveHostMethods) { EXPECT_EQ(hostCalls().size(), 35u); }

// The activity lives as long as the VM, and installHost() does not reset its answers, so TearDown
// does.
class JniHostPlatformTest : public JniHostFixture, public ::testing::Test {
protected:
    void SetUp() override { installHost(host::JniHostPlatform::kActivityClass); }
    void TearDown() override {
        JavaTestVm::setUuid(nullptr);
        JavaTestVm::setLoggedIn(false);
        JavaTestVm::setServerTime(0.0);
        removeHost();
    }
};

TEST_F(JniHostPlatformTest, ResultsComeBackFromTheActivity) {
    JavaTestVm::setLoggedIn(true);
    // Too large for a 32-bit integer and not exact as a float, so a narrowed result would be
    // noticed.
    JavaTestVm::setServerTime(17040672000000000.0);
    // U+1F3C1 is the pair D83C DFC1 in UTF-16. Standard UTF-8 needs the four bytes F0 9F 8F 81,
    // whereas JNI's modified UTF-8 would encode each half separately.
    const std::u16string uuid = u"c0ffee-\U0001F3C1";
    JavaTestVm::setUuid(&uuid);
    EXPECT_TRUE(fbIsLoggedInJNI());
    EXPECT_DOUBLE_EQ(liveCheckTimeJNI(), 17040672000000000.0);
    EXPECT_EQ(liveGetUUIDJNI(), "c0ffee-\xF0\x9F\x8F\x81");
}

TEST_F(JniHostPlatformTest, ANullOrBrokenTextFromTheActivityReadsSafely) {
    JavaTestVm::setUuid(nullptr);
    EXPECT_EQ(liveGetUUIDJNI(), "");
    // The high surrogate has no partner, so it alone becomes U+FFFD (EF BF BD) and the letters
    // around it stay.
    const std::u16string loneSurrogate = {u'a', char16_t(0xD83C), u'b'};
    JavaTestVm::setUuid(&loneSurrogate);
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(liveGetUUIDJNI(), "a\xEF\xBF\xBD" "b");
}

// The activity is first given real answers, true, 5.0 and "id", so the empty results can only come
// from the handling of the exception.
TEST_F(JniHostPlatformTest, ResultsAreEmptyWhenTheHostThrows) {
    JavaTestVm::setLoggedIn(true);
    JavaTestVm::setServerTime(5.0);
    const std::u16string uuid = u"id";
    JavaTestVm::setUuid(&uuid);
    JavaTestVm::setThrowFromHost(true);
    EXPECT_FALSE(fbIsLoggedInJNI());
    EXPECT_EQ(liveCheckTimeJNI(), 0.0);
    EXPECT_EQ(liveGetUUIDJNI(), "");
    EXPECT_FALSE(javaExceptionPending());
}

TEST_F(JniHostPlatformTest, TextsSurviveTheCrossing) {
    struct TextCase {
        std::string sent;
        std::string received;
    };
    // The text with the zero byte needs its length of 10, or std::string would stop after "nul".
    // Malformed input is replaced byte by byte: the cut sequence F0 9F gives two U+FFFD. The
    // percent signs would change if the text were used as a format.
    const std::vector<TextCase> cases = {
        {"", ""},
        {"emoji \xF0\x9F\x8F\x81\xF0\x9F\x98\x80", "emoji \xF0\x9F\x8F\x81\xF0\x9F\x98\x80"},
        {"Gr\xC3\xBC\xC3\x9F" "e \xE6\x9D\xB1\xE4\xBA\xAC", "Gr\xC3\xBC\xC3\x9F" "e \xE6\x9D\xB1\xE4\xBA\xAC"},
        {"%s%n%d", "%s%n%d"},
        {std::string("nul\0inside", 10), std::string("nul\0inside", 10)},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"cut \xF0\x9F", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {std::string(200000, 'x'), std::string(200000, 'x')},
    };
    for (const TextCase& text : cases) {
        JavaTestVm::clearCalls();
        shareJNI(text.sent);
        // The failure message is cut to 40 bytes because one case has 200,000.
        EXPECT_EQ(JavaTestVm::calls(), std::vector<std::string>{"share(" + text.received + ")"})
            << text.sent.substr(0, 40);
    }
}

// GetEnv reports a new std::thread as detached, so there is no environment to look anything up
// with. The start value -1.0 tells a returned 0.0 from a result that was never written.
TEST_F(JniHostPlatformTest, AThreadTheVmDoesNotKnowFailsAtTheFirstStep) {
    double time = -1.0;
    std::thread stranger([&] { time = liveCheckTimeJNI(); });
    stranger.join();
    EXPECT_EQ(time, 0.0);
    EXPECT_TRUE(JavaTestVm::calls().empty());
    EXPECT_EQ(logs, std::vector<std::string>{"libGameManagerJNI: Failed to get the environment using GetEnv()"});
}

// Calls the object directly, since the bridge functions would use the platform installed by SetUp.
// A null VM must end in the same log line as a failing GetEnv.
TEST_F(JniHostPlatformTest, WithoutAVmEveryCallIsSkipped) {
    host::JniHostPlatform noVm(nullptr);
    EXPECT_EQ(noVm.liveGetUUID(), "");
    EXPECT_EQ(logs, std::vector<std::string>{"libGameManagerJNI: Failed to get the environment using GetEnv()"});
}

TEST_F(JniHostPlatformTest, GameCenterIsAvailableWithoutACall) {
    EXPECT_TRUE(isGameCenterAvailableJNI());
    EXPECT_TRUE(JavaTestVm::calls().empty());
}

// These calls start in native code, so no return to Java frees their local references; one left
// behind would keep its text alive. Both directions are checked: a string made for an argument and
// one received as a result.
TEST_F(JniHostPlatformTest, TextsHandedOverEitherWayAreReleased) {
    shareJNI("passed text");
    EXPECT_TRUE(JavaTestVm::lastTextReleased());

    const std::u16string uuid = u"returned-uuid";
    JavaTestVm::setUuid(&uuid);
    EXPECT_EQ(liveGetUUIDJNI(), "returned-uuid");
    JavaTestVm::setUuid(nullptr);
    EXPECT_TRUE(JavaTestVm::lastTextReleased());
}

}  // namespace
