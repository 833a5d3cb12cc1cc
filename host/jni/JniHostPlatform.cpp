/*
 * Each host method fetches a fresh handle from getStaticMethodJNI(), gives up with its empty
 * result if the handle is empty, converts its arguments, makes the Java call and clears a pending
 * exception. callVoid() and callVoidWithText() hold this sequence for methods with no argument or
 * one string; the others spell it out with their own signature. The compiler can't check arguments
 * against a signature string, so the two must be changed together, in type and in order. No class
 * or method is cached between calls.
 */
#include "host/jni/JniHostPlatform.h"

#include "engine/Log.h"
#include "host/jni/JavaText.h"

namespace host {
namespace {

const char* kTag = "libGameManagerJNI";
// One string argument, no result; callVoidWithText() uses it for every method it calls.
const char* kText = "(Ljava/lang/String;)V";

jboolean javaFlag(bool value) { return value ? JNI_TRUE : JNI_FALSE; }

// Failed lookups leave a Java exception pending, and most JNI functions must not be called until
// it is cleared.
void clearPending(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

}  // namespace

const char* const JniHostPlatform::kActivityClass = "org/vornrace/VornActivity";

JniHostPlatform::JniHostPlatform(JavaVM* vm, std::string activityClass)
    : vm_(vm), activityClass_(std::move(activityClass)) {}

JniStaticMethod JniHostPlatform::getStaticMethodJNI(const char* name, const char* signature) const {
    JNIEnv* env = nullptr;
    // GetEnv() succeeds only on a thread already attached to the VM, so a native thread must be
    // attached before it uses this class; otherwise the call is logged and skipped.
    if (!vm_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        engine::logTagged(kTag, "Failed to get the environment using GetEnv()");
        return JniStaticMethod();
    }
    // The thread is attached by now, so this only hands back the same environment and there is
    // nothing to detach later.
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) < 0) {
        engine::logTagged(kTag, "Failed to get the environment using AttachCurrentThread()");
        return JniStaticMethod();
    }
    // The class is resolved through the loader of the Java code that called into native code. A
    // thread with no Java code on its stack gets the system loader, which on Android doesn't know
    // the app's own classes.
    jclass activity = env->FindClass(activityClass_.c_str());
    clearPending(env);
    if (!activity) {
        engine::logTagged(kTag, "Failed to find class %s", activityClass_.c_str());
        return JniStaticMethod();
    }
    // Name and signature together pick the method, which is how the two logEvent() overloads reach
    // different Java methods.
    jmethodID method = env->GetStaticMethodID(activity, name, signature);
    clearPending(env);
    if (!method) {
        // The class reference is local and would otherwise stay until the thread returns to Java.
        // On success it goes on to the returned JniStaticMethod instead.
        env->DeleteLocalRef(activity);
        engine::logTagged(kTag, "get method id of %s error", name);
        return JniStaticMethod();
    }
    return JniStaticMethod(env, activity, method);
}

void JniHostPlatform::callVoid(const char* name) {
    JniStaticMethod method = getStaticMethodJNI(name, "()V");
    if (!method) return;
    method.env()->CallStaticVoidMethod(method.activity(), method.method());
    // An exception thrown by the Java method ends here; left pending, it would upset the next JNI
    // call on this thread.
    method.clearException();
}

void JniHostPlatform::callVoidWithText(const char* name, const std::string& text) {
    JniStaticMethod method = getStaticMethodJNI(name, kText);
    if (!method) return;
    // Lives until the end of the function, so the string outlasts the call. If it couldn't be
    // made, Java receives null.
    JavaText javaText(method.env(), text);
    method.env()->CallStaticVoidMethod(method.activity(), method.method(), javaText.get());
    method.clearException();
}

void JniHostPlatform::showMessageBoxRateGame(bool flag) {
    JniStaticMethod method = getStaticMethodJNI("showMessageBoxRateGame", "(Z)V");
    if (!method) return;
    method.env()->CallStaticVoidMethod(method.activity(), method.method(), javaFlag(flag));
    method.clearException();
}

// The signature asks for an int and then a boolean: purchaseItem(3, true) passes 3 and JNI_TRUE.
void JniHostPlatform::purchaseItem(int pack, bool flag) {
    JniStaticMethod method = getStaticMethodJNI("purchaseItem", "(IZ)V");
    if (!method) return;
    method.env()->CallStaticVoidMethod(method.activity(), method.method(), static_cast<jint>(pack), javaFlag(flag));
    method.clearException();
}

// The one-line methods pass the Java name as plain text. A renamed or missing Java method
// therefore shows up as a log line at run time, not as a build error.
void JniHostPlatform::checkinHeyZap() { callVoid("checkinHeyZap"); }
void JniHostPlatform::showTapjoy() { callVoid("showTapjoy"); }
void JniHostPlatform::showTapjoyFeatured() { callVoid("showTapjoyFeatured"); }
void JniHostPlatform::openURL(const std::string& address) { callVoidWithText("openURL", address); }
void JniHostPlatform::submitAchievement(const std::string& achievement) {
    callVoidWithText("submitAchievement", achievement);
}

void JniHostPlatform::reportScore(int score, int board) {
    JniStaticMethod method = getStaticMethodJNI("reportScore", "(II)V");
    if (!method) return;
    // Both arguments are ints, so swapping them would still match the signature and go unnoticed.
    method.env()->CallStaticVoidMethod(method.activity(), method.method(), static_cast<jint>(score),
                                       static_cast<jint>(board));
    method.clearException();
}

void JniHostPlatform::showEnterName() { callVoid("showEnterName"); }
void JniHostPlatform::showEnterText() { callVoid("showEnterText"); }
void JniHostPlatform::showLeaderboard() { callVoid("showLeaderboard"); }
void JniHostPlatform::showAchievements() { callVoid("showAchievements"); }
void JniHostPlatform::share(const std::string& text) { callVoidWithText("share", text); }
void JniHostPlatform::logEvent(const std::string& name) { callVoidWithText("logEvent", name); }

void JniHostPlatform::logEvent(const std::string& name, const std::string& key, const std::string& value) {
    JniStaticMethod method =
        getStaticMethodJNI("logEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (!method) return;
    // Three local references exist during the call and are deleted when the function returns.
    JavaText javaName(method.env(), name), javaKey(method.env(), key), javaValue(method.env(), value);
    method.env()->CallStaticVoidMethod(method.activity(), method.method(), javaName.get(), javaKey.get(),
                                       javaValue.get());
    method.clearException();
}

void JniHostPlatform::challengeFriendsScore(int score, const std::string& text) {
    JniStaticMethod method = getStaticMethodJNI("challengeFriendsScore", "(ILjava/lang/String;)V");
    if (!method) return;
    JavaText javaText(method.env(), text);
    method.env()->CallStaticVoidMethod(method.activity(), method.method(), static_cast<jint>(score), javaText.get());
    method.clearException();
}

void JniHostPlatform::challengeFriendsTrick(const std::string& trick, int score, const std::string& text) {
    // The score stands between the two strings here, whereas challengeFriendsScore() puts it
    // first; the argument list has to follow.
    JniStaticMethod method = getStaticMethodJNI("challengeFriendsTrick", "(Ljava/lang/String;ILjava/lang/String;)V");
    if (!method) return;
    JavaText javaTrick(method.env(), trick), javaText(method.env(), text);
    method.env()->CallStaticVoidMethod(method.activity(), method.method(), javaTrick.get(), static_cast<jint>(score),
                                       javaText.get());
    method.clearException();
}

bool JniHostPlatform::fbIsLoggedIn() {
    JniStaticMethod method = getStaticMethodJNI("fbIsLoggedIn", "()Z");
    if (!method) return false;
    jboolean loggedIn = method.env()->CallStaticBooleanMethod(method.activity(), method.method());
    // After an exception the returned value means nothing, so it counts as not logged in, the same
    // answer as for a failed lookup.
    if (method.clearException()) return false;
    return loggedIn == JNI_TRUE;
}

void JniHostPlatform::fbLogout() { callVoid("fbLogout"); }
void JniHostPlatform::fbLoginOnly() { callVoid("fbLoginOnly"); }
void JniHostPlatform::fbLoginLike() { callVoid("fbLoginLike"); }
void JniHostPlatform::fbGetFriends() { callVoid("fbGetFriends"); }

void JniHostPlatform::postToWall(const std::string& text, int a, int b) {
    JniStaticMethod method = getStaticMethodJNI("postToWall", "(Ljava/lang/String;II)V");
    if (!method) return;
    JavaText javaText(method.env(), text);
    // The text goes first and both numbers follow it, as the signature demands.
    method.env()->CallStaticVoidMethod(method.activity(), method.method(), javaText.get(), static_cast<jint>(a),
                                       static_cast<jint>(b));
    method.clearException();
}

void JniHostPlatform::setupABTesting() { callVoid("setupABTesting"); }

void JniHostPlatform::liveRandSendTimer(double seconds, bool complete) {
    JniStaticMethod method = getStaticMethodJNI("liveRandSendTimer", "(DZ)V");
    if (!method) return;
    method.env()->CallStaticVoidMethod(method.activity(), method.method(), static_cast<jdouble>(seconds),
                                       javaFlag(complete));
    method.clearException();
}

// Starts the request only: unlike liveGetUUID(), no name comes back from this call.
void JniHostPlatform::liveGetGameCenterName() { callVoid("liveGetGameCenterName"); }

std::string JniHostPlatform::liveGetUUID() {
    JniStaticMethod method = getStaticMethodJNI("liveGetUUID", "()Ljava/lang/String;");
    if (!method) return std::string();
    auto uuid = static_cast<jstring>(method.env()->CallStaticObjectMethod(method.activity(), method.method()));
    // A result returned alongside an exception must not be used. As null it reads as the empty
    // text and skips the delete below.
    if (method.clearException()) uuid = nullptr;
    std::string text = JavaText::read(method.env(), uuid);
    // Unlike the argument strings, a returned string has no JavaText to delete it, so its local
    // reference is dropped here once the text is copied.
    if (uuid) method.env()->DeleteLocalRef(uuid);
    return text;
}

// The message comes before the channel, the reverse of LiveBus::publish(). Both are strings, so a
// mix-up compiles and would send the channel name as the message.
void JniHostPlatform::livePublish(const std::string& message, const std::string& channel) {
    JniStaticMethod method = getStaticMethodJNI("livePublish", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!method) return;
    JavaText javaMessage(method.env(), message), javaChannel(method.env(), channel);
    method.env()->CallStaticVoidMethod(method.activity(), method.method(), javaMessage.get(), javaChannel.get());
    method.clearException();
}

void JniHostPlatform::liveJoinChannel(const std::string& channel) { callVoidWithText("liveJoinChannel", channel); }
void JniHostPlatform::liveLeaveChannel(const std::string& channel) { callVoidWithText("liveLeaveChannel", channel); }

double JniHostPlatform::liveCheckTime() {
    JniStaticMethod method = getStaticMethodJNI("liveCheckTime", "()D");
    if (!method) return 0.0;
    jdouble time = method.env()->CallStaticDoubleMethod(method.activity(), method.method());
    // Zero stands for no time, as it does in the serverTime() of LocalLiveHub and RedisLiveBus.
    if (method.clearException()) return 0.0;
    return time;
}

void JniHostPlatform::showLeaderboardLive() { callVoid("showLeaderboardLive"); }
void JniHostPlatform::showReport(const std::string& nickname) { callVoidWithText("showReport", nickname); }

void JniHostPlatform::showGameInvite(const std::string& name, const std::string& idOrRoom, bool isRevenge) {
    JniStaticMethod method = getStaticMethodJNI("showGameInvite", "(Ljava/lang/String;Ljava/lang/String;Z)V");
    if (!method) return;
    // One string carries either an id or a room; nothing here tells Java which of them it is.
    JavaText javaName(method.env(), name), javaId(method.env(), idOrRoom);
    method.env()->CallStaticVoidMethod(method.activity(), method.method(), javaName.get(), javaId.get(),
                                       javaFlag(isRevenge));
    method.clearException();
}

void JniHostPlatform::inviteFriends(const std::string& friendId) { callVoidWithText("inviteFriends", friendId); }

}  // namespace host
