/*
 * Calls the activity's native methods through the VM and checks which callback reaches the game
 * and with what values. JavaCaller builds the Java arguments and makes the static call; the native
 * side forwards it to the installed HostCallbacks, here a recorder that turns each call into one
 * line of text. A table runs the void natives with and without a receiver, while single tests
 * cover natives that answer, null strings, broken UTF-16 and arrays of unequal length. The
 * receiver and the log sink are global, so they are installed before each test and removed after
 * it.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "host/HostCallbacks.h"
#include "tests/host/RecordingHostCallbacks.h"
#include "tests/jni/JavaTestVm.h"

namespace {

// Calls the activity's native methods the way the host does, through the VM,
// and deletes the Java objects it made for that.
class JavaCaller {
public:
    // The test is not itself called from Java, so no returning native frame would free these local
    // references; without this they would pile up over the whole run.
    ~JavaCaller() {
        for (jobject ref : refs_) env()->DeleteLocalRef(ref);
    }

    JNIEnv* env() { return JavaTestVm::env(); }

    // The signature must match the Java declaration exactly, for example (IZ)V for an int and a
    // boolean with no result. Otherwise GetStaticMethodID returns null.
    jmethodID native(const char* name, const char* signature) {
        jmethodID method = env()->GetStaticMethodID(JavaTestVm::activity(), name, signature);
        EXPECT_NE(method, nullptr) << name;
        return method;
    }
    // The compiler cannot check these arguments: the VM reads them by the signature, so number,
    // order and types must agree with it. Variadic promotion passes a float as a double and a
    // jboolean as an int, which is what the V form of the JNI call expects.
    void call(const char* name, const char* signature, ...) {
        jmethodID method = native(name, signature);
        va_list args;
        va_start(args, signature);
        env()->CallStaticVoidMethodV(JavaTestVm::activity(), method, args);
        va_end(args);
        EXPECT_FALSE(env()->ExceptionCheck()) << name;
    }
    // NewString takes UTF-16 units and a length, so unpaired surrogates reach Java unchanged. The
    // returned reference stays owned by this object, and callers must not delete it.
    jstring text(const std::u16string& units) {
        jstring string = env()->NewString(reinterpret_cast<const jchar*>(units.data()), units.size());
        refs_.push_back(string);
        return string;
    }
    // Builds a String array in which a null item stays a null element, because the array is
    // created filled with null.
    jobjectArray texts(const std::vector<const char16_t*>& items) {
        jclass stringClass = env()->FindClass("java/lang/String");
        jobjectArray array = env()->NewObjectArray(items.size(), stringClass, nullptr);
        // The class is needed only to create the array, so its reference goes at once; the array
        // and its strings stay until the destructor.
        env()->DeleteLocalRef(stringClass);
        refs_.push_back(array);
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i]) env()->SetObjectArrayElement(array, i, text(items[i]));
        }
        return array;
    }

private:
    // Local references are valid only on the thread that made them, so a JavaCaller must be used
    // and destroyed on one thread.
    std::vector<jobject> refs_;
};

// Kept free of a GoogleTest base so that the parameterized and the plain suite can both use it.
class CallbacksFixture {
protected:
    // Both the sink and the receiver point into this fixture, so uninstall() must run before it is
    // destroyed.
    void install() {
        engine::setLogToStderr(false);
        engine::setLogSink([this](const std::string& tag, const std::string& line) { logs.push_back(tag + ": " + line); });
        host::HostCallbacks::install(&callbacks);
    }
    void uninstall() {
        host::HostCallbacks::install(nullptr);
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
    }

    // There is one per test, so the Java objects a test makes are released with its fixture.
    JavaCaller java;
    RecordingHostCallbacks callbacks;
    std::vector<std::string> logs;
};

// The row gets its JavaCaller as an argument because the table is built once and outlives the
// fixtures. The name also serves as the test name, so it must be unique and a valid identifier.
struct NativeCase {
    const char* name;
    std::function<void(JavaCaller&)> invoke;
    const char* delivered;
};

void PrintTo(const NativeCase& c, std::ostream* out) { *out << c.name; }

// The signature shared by the natives that take one string and return nothing.
const char* kS = "(Ljava/lang/String;)V";

// Rows with several arguments use different values, so a swapped pair shows up in the text. IDs
// travel as strings: "0042" must keep its leading zeros, and a 15-digit ID would not fit an int.
const std::vector<NativeCase>& nativeCases() {
    static const std::vector<NativeCase> cases = {
        {"nativeCallRandSend", [](JavaCaller& t) { t.call("nativeCallRandSend", "()V"); }, "callRandSend()"},
        {"nativeCallRandComplete", [](JavaCaller& t) { t.call("nativeCallRandComplete", "()V"); }, "callRandComplete()"},
        {"nativeLiveData",
         [](JavaCaller& t) { t.call("nativeLiveData", "(Ljava/lang/String;Ljava/lang/String;)V", t.text(u"w|hi"), t.text(u"world")); },
         "liveData(w|hi,world)"},
        {"nativeConnectedToChannel", [](JavaCaller& t) { t.call("nativeConnectedToChannel", kS, t.text(u"lobby")); },
         "connectedToChannel(lobby)"},
        {"nativeSetGameCenterName",
         [](JavaCaller& t) { t.call("nativeSetGameCenterName", "(Ljava/lang/String;Z)V", t.text(u"Zed"), JNI_TRUE); },
         "setGameCenterName(Zed,true)"},
        {"nativeSetChatText", [](JavaCaller& t) { t.call("nativeSetChatText", kS, t.text(u"gg")); }, "setChatText(gg)"},
        {"nativeGiveCrystals", [](JavaCaller& t) { t.call("nativeGiveCrystals", "(IZ)V", 250, JNI_TRUE); },
         "giveCrystals(250,true)"},
        {"nativeTapPoints", [](JavaCaller& t) { t.call("nativeTapPoints", "(I)V", 40); }, "tapPoints(40)"},
        {"nativeSetMatch",
         [](JavaCaller& t) {
             // The two ints stand between strings, and 5 and 9 differ, so mixing them up would
             // change the recorded line.
             t.call("nativeSetMatch", "(Ljava/lang/String;Ljava/lang/String;IILjava/lang/String;)V", t.text(u"Ann"),
                    t.text(u"77"), 5, 9, t.text(u"txt"));
         },
         "setMatch(Ann,77,5,9,txt)"},
        {"nativeSubmitRace",
         [](JavaCaller& t) {
             // Four strings, an int and two floats. 1.5 and 0.25 are exact in binary, so the
             // recorded text does not depend on rounding.
             t.call("nativeSubmitRace",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IFF)V", t.text(u"Bo"),
                    t.text(u"8"), t.text(u"a"), t.text(u"b"), 12, 1.5, 0.25);
         },
         "submitRace(Bo,8,a,b,12,1.5,0.25)"},
        {"nativeFriendResult",
         [](JavaCaller& t) {
             // The count equals the length of both arrays here; counts that disagree have their
             // own test below.
             t.call("nativeFriendResult", "(I[Ljava/lang/String;[Ljava/lang/String;)V", 2, t.texts({u"1", u"2"}),
                    t.texts({u"Ann", u"Bo"}));
         },
         "friendResult(2,[1|2],[Ann|Bo])"},
        {"nativeReport", [](JavaCaller& t) { t.call("nativeReport", "()V"); }, "report()"},
        {"nativeAcceptInvite",
         [](JavaCaller& t) { t.call("nativeAcceptInvite", "(ZLjava/lang/String;)V", JNI_FALSE, t.text(u"0042")); },
         "acceptInvite(false,0042)"},
        {"nativeIgnoreInvite",
         [](JavaCaller& t) { t.call("nativeIgnoreInvite", "(ZLjava/lang/String;)V", JNI_TRUE, t.text(u"123456789012345")); },
         "ignoreInvite(true,123456789012345)"},
        {"nativeSetFBNameAndID",
         [](JavaCaller& t) {
             t.call("nativeSetFBNameAndID", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                    t.text(u"zed"), t.text(u"99"), t.text(u"Zed Z"));
         },
         "setFBNameAndID(zed,99,Zed Z)"},
        {"nativeABBotPercent", [](JavaCaller& t) { t.call("nativeABBotPercent", "(D)V", 0.35); }, "abBotPercent(0.35)"},
        {"nativeABMinPlaysForAd", [](JavaCaller& t) { t.call("nativeABMinPlaysForAd", "(I)V", 3); }, "abMinPlaysForAd(3)"},
        {"nativeABRaceCostWin", [](JavaCaller& t) { t.call("nativeABRaceCostWin", kS, t.text(u"1,2,3")); },
         "abRaceCostWin(1,2,3)"},
        {"nativeABShopPricing", [](JavaCaller& t) { t.call("nativeABShopPricing", kS, t.text(u"4,5")); },
         "abShopPricing(4,5)"},
        {"nativeABLevelLocking", [](JavaCaller& t) { t.call("nativeABLevelLocking", kS, t.text(u"6")); },
         "abLevelLocking(6)"},
        {"nativeABSetUserID", [](JavaCaller& t) { t.call("nativeABSetUserID", "(I)V", 31); }, "abSetUserID(31)"},
        {"nativeABLoadCache", [](JavaCaller& t) { t.call("nativeABLoadCache", "()V"); }, "abLoadCache()"},
    };
    return cases;
}

class JniNativeCallbackTest : public CallbacksFixture, public ::testing::TestWithParam<NativeCase> {
protected:
    void SetUp() override { install(); }
    void TearDown() override { uninstall(); }
};

// Holds the tests that need no table row and so run once.
class JniNativeCallbacksTest : public CallbacksFixture, public ::testing::Test {
protected:
    void SetUp() override { install(); }
    void TearDown() override { uninstall(); }

    // The result of a Java call means nothing while an exception is pending, so that is checked as
    // well as the answer.
    bool answersTrue(const char* name) {
        jboolean answer = java.env()->CallStaticBooleanMethod(JavaTestVm::activity(), java.native(name, "()Z"));
        EXPECT_FALSE(java.env()->ExceptionCheck()) << name;
        return answer == JNI_TRUE;
    }
    int answeredNumber(const char* name) {
        jint answer = java.env()->CallStaticIntMethod(JavaTestVm::activity(), java.native(name, "()I"));
        EXPECT_FALSE(java.env()->ExceptionCheck()) << name;
        return answer;
    }
};

// The vector of one element also fails if a callback is delivered twice.
TEST_P(JniNativeCallbackTest, ArrivesWithItsArgumentsInOrder) {
    GetParam().invoke(java);
    EXPECT_EQ(callbacks.calls, std::vector<std::string>{GetParam().delivered});
}

// Takes away the receiver that SetUp installed, as when Java calls before the game is ready. The
// call itself must still finish without a Java exception, which JavaCaller checks.
TEST_P(JniNativeCallbackTest, BeforeTheGameListensNothingBreaks) {
    host::HostCallbacks::install(nullptr);
    GetParam().invoke(java);
    EXPECT_TRUE(callbacks.calls.empty());
}

// No index is needed in these names, since each native has one row.
INSTANTIATE_TEST_SUITE_P(EveryVoidNative, JniNativeCallbackTest, ::testing::ValuesIn(nativeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JniNativeCallbacksTest, AnsweringNativesReturnTheGamesValues) {
    callbacks.loggedIn = true;
    callbacks.userId = 4711;
    EXPECT_TRUE(answersTrue("nativeFacebookLoggedIn"));
    EXPECT_EQ(answeredNumber("nativeABGetUserID"), 4711);
}

// A native with a result must return something even without a receiver: false for the login and 0
// for the user ID.
TEST_F(JniNativeCallbacksTest, AnsweringNativesAnswerFalseAndZeroBeforeTheGame) {
    host::HostCallbacks::install(nullptr);
    EXPECT_FALSE(answersTrue("nativeFacebookLoggedIn"));
    EXPECT_EQ(answeredNumber("nativeABGetUserID"), 0);
}

// The second call puts a real string between two nulls, which shows that a null becomes an empty
// text in its own place and does not shift the others.
TEST_F(JniNativeCallbacksTest, NullStringsReadAsEmpty) {
    java.call("nativeLiveData", "(Ljava/lang/String;Ljava/lang/String;)V", nullptr, nullptr);
    java.call("nativeSetFBNameAndID", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", nullptr, java.text(u"1"),
         nullptr);
    EXPECT_EQ(callbacks.calls, (std::vector<std::string>{"liveData(,)", "setFBNameAndID(,1,)"}));
}

TEST_F(JniNativeCallbacksTest, UnicodeAndLongTextsArriveIntact) {
    // One UTF-16 unit each but two bytes in UTF-8, so 100,000 units must arrive as 200,000 bytes.
    // A buffer sized by the unit count would be too small.
    const std::u16string longText(100000, u'\u00E9');
    java.call("nativeSetChatText", kS, java.text(u"race \U0001F3C1 \u6771\u4EAC"));
    java.call("nativeSetChatText", kS, java.text(longText));
    // A low surrogate without a high one before it becomes U+FFFD, and the x in front is kept.
    java.call("nativeSetChatText", kS, java.text(std::u16string{u'x', char16_t(0xDC00)}));
    std::string longUtf8;
    for (int i = 0; i < 100000; ++i) longUtf8 += "\xC3\xA9";
    ASSERT_EQ(callbacks.calls.size(), 3u);
    EXPECT_EQ(callbacks.calls[0], "setChatText(race \xF0\x9F\x8F\x81 \xE6\x9D\xB1\xE4\xBA\xAC)");
    EXPECT_EQ(callbacks.calls[1], "setChatText(" + longUtf8 + ")");
    EXPECT_EQ(callbacks.calls[2], "setChatText(x\xEF\xBF\xBD)");
}

// The number delivered is the smallest of the count and both array lengths, and not below zero. A
// count of 5 with three IDs and two names gives 2, a count of -3 gives 0, and a null array counts
// as empty. Null elements inside the range become empty texts and keep their position, so IDs and
// names stay paired.
TEST_F(JniNativeCallbacksTest, FriendResultTakesNoMoreThanBothArraysHold) {
    struct FriendCase {
        jint count;
        std::vector<const char16_t*> ids;
        std::vector<const char16_t*> names;
        bool nullIds;
        const char* delivered;
    };
    const std::vector<FriendCase> cases = {
        {5, {u"1", u"2", u"3"}, {u"A", u"B"}, false, "friendResult(2,[1|2],[A|B])"},
        {1, {u"1", u"2"}, {u"A", u"B"}, false, "friendResult(1,[1],[A])"},
        {-3, {u"1"}, {u"A"}, false, "friendResult(0,[],[])"},
        {2, {}, {u"A", u"B"}, true, "friendResult(0,[],[])"},
        {2, {u"1", nullptr}, {nullptr, u"B"}, false, "friendResult(2,[1|],[|B])"},
    };
    const char* signature = "(I[Ljava/lang/String;[Ljava/lang/String;)V";
    for (const FriendCase& c : cases) {
        callbacks.calls.clear();
        // The flag is needed because an empty ids list alone would produce an empty Java array,
        // not a null one.
        java.call("nativeFriendResult", signature, c.count, c.nullIds ? nullptr : java.texts(c.ids), java.texts(c.names));
        EXPECT_EQ(callbacks.calls, std::vector<std::string>{c.delivered}) << c.count;
    }
}

// A friend's name comes from outside and may hold percent signs. Used as a format, %s would read
// an argument that does not exist, so the name must appear in the log unchanged.
TEST_F(JniNativeCallbacksTest, FriendNamesAreLoggedAsData) {
    java.call("nativeFriendResult", "(I[Ljava/lang/String;[Ljava/lang/String;)V", 1, java.texts({u"1"}), java.texts({u"%s%n"}));
    EXPECT_EQ(logs, std::vector<std::string>{"libGameManagerJNI: raw string %s%n"});
}

}  // namespace
