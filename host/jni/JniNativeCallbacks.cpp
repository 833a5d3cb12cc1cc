// The host callbacks as native methods of the activity class "org/vornrace/VornActivity".
// Each converts its Java arguments (null strings and arrays read as empty) and
// hands them at once to the installed host::HostCallbacks.

#include <jni.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "host/HostCallbacks.h"
#include "host/jni/JavaText.h"

using host::HostCallbacks;
using host::JavaText;

namespace {

const char* kTag = "libGameManagerJNI";

// The receiver of a callback, or nullptr (logged) before the game installed one.
HostCallbacks* receiverFor(const char* native) {
    // The receiver is looked up afresh on each call and nothing is queued, so a callback that
    // arrives before one is installed is lost for good rather than delivered later.
    HostCallbacks* callbacks = HostCallbacks::installed();
    if (!callbacks) engine::logTagged(kTag, "%s: no receiver yet, ignored", native);
    return callbacks;
}

// A null array counts as empty because GetArrayLength must not be given null. In
// nativeFriendResult this brings the usable count down to 0, so readTexts never touches the null
// array.
jsize lengthOf(JNIEnv* env, jobjectArray array) { return array ? env->GetArrayLength(array) : 0; }

// The first count elements of a string array, element by element.
std::vector<std::string> readTexts(JNIEnv* env, jobjectArray array, jsize count) {
    std::vector<std::string> texts;
    // The count must not be negative: cast to size_t, -1 would become a huge number and reserve
    // would throw. It must not exceed the array's length either; nativeFriendResult clamps it for
    // both reasons.
    texts.reserve(static_cast<size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        // A pending Java exception has to be cleared before most other JNI calls may be made. The
        // failed element is then treated as null, so the loop goes on and the result still has
        // exactly count entries.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            element = nullptr;
        }
        // An entry is pushed for null elements too. Skipping them would shift the later ones, and
        // an id would then line up with another friend's name.
        texts.push_back(JavaText::read(env, element));
        // Local references otherwise live until the native method returns, so a long array could
        // fill the local reference table if each one were kept.
        if (element) env->DeleteLocalRef(element);
    }
    return texts;
}

}  // namespace

extern "C" {

// The JVM finds these functions by their exported names, built from package, class and method.
// Renaming the Java class or method, or the function here, breaks the link, and that shows only
// when Java makes the call.
JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeCallRandSend(JNIEnv*, jobject) {
    if (HostCallbacks* callbacks = receiverFor("nativeCallRandSend")) {
        callbacks->callRandSend();
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeCallRandComplete(JNIEnv*, jobject) {
    if (HostCallbacks* callbacks = receiverFor("nativeCallRandComplete")) {
        callbacks->callRandComplete();
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeLiveData(JNIEnv* env, jobject, jstring message, jstring channel) {
    if (HostCallbacks* callbacks = receiverFor("nativeLiveData")) {
        // The receiver gets texts already converted from Java strings, so it needs neither the
        // JNIEnv nor the jstring references, which are valid only during this call.
        callbacks->liveData(JavaText::read(env, message), JavaText::read(env, channel));
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeConnectedToChannel(JNIEnv* env, jobject, jstring channel) {
    if (HostCallbacks* callbacks = receiverFor("nativeConnectedToChannel")) {
        callbacks->connectedToChannel(JavaText::read(env, channel));
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeSetGameCenterName(JNIEnv* env, jobject, jstring name, jboolean flag) {
    if (HostCallbacks* callbacks = receiverFor("nativeSetGameCenterName")) {
        // A jboolean is an unsigned byte, so the comparison turns it into a real bool; only the
        // value 1 counts as true.
        callbacks->setGameCenterName(JavaText::read(env, name), flag == JNI_TRUE);
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeSetChatText(JNIEnv* env, jobject, jstring text) {
    if (HostCallbacks* callbacks = receiverFor("nativeSetChatText")) {
        callbacks->setChatText(JavaText::read(env, text));
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeGiveCrystals(JNIEnv*, jobject, jint amount, jboolean isPurchase) {
    if (HostCallbacks* callbacks = receiverFor("nativeGiveCrystals")) {
        callbacks->giveCrystals(static_cast<int>(amount), isPurchase == JNI_TRUE);
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeSetMatch(JNIEnv* env, jobject, jstring name, jstring id, jint scoreB, jint scoreA, jstring text) {
    if (HostCallbacks* callbacks = receiverFor("nativeSetMatch")) {
        // The scores arrive with B before A and are passed on in that same order. Both are plain
        // ints, so a swap on either side of the bridge would compile without complaint and
        // exchange the two results.
        callbacks->setMatch(JavaText::read(env, name), JavaText::read(env, id), static_cast<int>(scoreB), static_cast<int>(scoreA), JavaText::read(env, text));
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeSubmitRace(JNIEnv* env, jobject, jstring name, jstring id, jstring textA, jstring textB, jint raceId, jfloat valueC, jfloat valueB) {
    if (HostCallbacks* callbacks = receiverFor("nativeSubmitRace")) {
        // As with the scores in nativeSetMatch, C comes before B here. Four strings and two floats
        // stand side by side, so the compiler can't catch a changed order; keep it in step with
        // the Java declaration and with submitRace.
        callbacks->submitRace(JavaText::read(env, name), JavaText::read(env, id), JavaText::read(env, textA), JavaText::read(env, textB), static_cast<int>(raceId), static_cast<float>(valueC), static_cast<float>(valueB));
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeReport(JNIEnv*, jobject) {
    if (HostCallbacks* callbacks = receiverFor("nativeReport")) {
        callbacks->report();
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeAcceptInvite(JNIEnv* env, jobject, jboolean isRevenge, jstring id) {
    if (HostCallbacks* callbacks = receiverFor("nativeAcceptInvite")) {
        // The flag comes before the id, matching the Java signature; nativeIgnoreInvite uses the
        // same layout.
        callbacks->acceptInvite(isRevenge == JNI_TRUE, JavaText::read(env, id));
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeIgnoreInvite(JNIEnv* env, jobject, jboolean isRevenge, jstring id) {
    if (HostCallbacks* callbacks = receiverFor("nativeIgnoreInvite")) {
        callbacks->ignoreInvite(isRevenge == JNI_TRUE, JavaText::read(env, id));
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeSetFBNameAndID(JNIEnv* env, jobject, jstring nickname, jstring id, jstring fullName) {
    if (HostCallbacks* callbacks = receiverFor("nativeSetFBNameAndID")) {
        callbacks->setFBNameAndID(JavaText::read(env, nickname), JavaText::read(env, id), JavaText::read(env, fullName));
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeABBotPercent(JNIEnv*, jobject, jdouble share) {
    if (HostCallbacks* callbacks = receiverFor("nativeABBotPercent")) {
        callbacks->abBotPercent(static_cast<double>(share));
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeABMinPlaysForAd(JNIEnv*, jobject, jint count) {
    if (HostCallbacks* callbacks = receiverFor("nativeABMinPlaysForAd")) {
        callbacks->abMinPlaysForAd(static_cast<int>(count));
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeABRaceCostWin(JNIEnv* env, jobject, jstring values) {
    if (HostCallbacks* callbacks = receiverFor("nativeABRaceCostWin")) {
        // The values travel as one unparsed string; this layer doesn't check their form, so
        // whatever the host sends reaches the receiver.
        callbacks->abRaceCostWin(JavaText::read(env, values));
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeABShopPricing(JNIEnv* env, jobject, jstring values) {
    if (HostCallbacks* callbacks = receiverFor("nativeABShopPricing")) {
        callbacks->abShopPricing(JavaText::read(env, values));
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeABLevelLocking(JNIEnv* env, jobject, jstring values) {
    if (HostCallbacks* callbacks = receiverFor("nativeABLevelLocking")) {
        callbacks->abLevelLocking(JavaText::read(env, values));
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeABSetUserID(JNIEnv*, jobject, jint id) {
    if (HostCallbacks* callbacks = receiverFor("nativeABSetUserID")) {
        callbacks->abSetUserID(static_cast<int>(id));
    }
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeTapPoints(JNIEnv*, jobject, jint total) {
    // This asks for the receiver directly instead of through receiverFor, so a call that comes too
    // early is dropped without a log line.
    if (HostCallbacks* callbacks = HostCallbacks::installed()) callbacks->tapPoints(static_cast<int>(total));
}

JNIEXPORT jboolean JNICALL Java_org_vornrace_VornActivity_nativeFacebookLoggedIn(JNIEnv*, jobject) {
    HostCallbacks* callbacks = HostCallbacks::installed();
    // The && binds tighter than the ?:, so this reads as (callbacks && loggedIn) ? true : false.
    // Without a receiver the answer is "not logged in".
    return callbacks && callbacks->facebookLoggedIn() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_org_vornrace_VornActivity_nativeABGetUserID(JNIEnv*, jobject) {
    HostCallbacks* callbacks = HostCallbacks::installed();
    // Java gets 0 when no receiver is installed, and it can't tell that apart from a receiver that
    // answers 0.
    return callbacks ? static_cast<jint>(callbacks->abGetUserID()) : 0;
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeABLoadCache(JNIEnv*, jobject) {
    if (HostCallbacks* callbacks = HostCallbacks::installed()) callbacks->abLoadCache();
}

// Takes no more entries than both arrays hold, whatever count the host claims.
JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeFriendResult(JNIEnv* env, jobject, jint count, jobjectArray ids,
                                                                   jobjectArray names) {
    // The check comes before any array work, so an early call costs no element reads and logs no
    // names.
    HostCallbacks* callbacks = receiverFor("nativeFriendResult");
    if (!callbacks) return;
    // The smallest of the three lengths wins, then negatives are raised to 0. A count of 5 with 3
    // ids and 4 names gives 3; a count of -1 gives 0. The cast is there because std::min over a
    // list needs a single element type.
    jsize usable = std::max<jsize>(0, std::min({static_cast<jsize>(count), lengthOf(env, ids), lengthOf(env, names)}));
    // Both arrays are read with the same count, so idTexts[i] and nameTexts[i] describe the same
    // friend.
    std::vector<std::string> idTexts = readTexts(env, ids, usable);
    std::vector<std::string> nameTexts = readTexts(env, names, usable);
    // The name is passed as an argument and not as the format, so a percent sign in it is printed
    // as it stands.
    for (const std::string& name : nameTexts) engine::logTagged(kTag, "raw string %s", name.c_str());
    // The receiver is told the clamped count, which equals the size of both vectors, and not the
    // count Java claimed.
    callbacks->friendResult(static_cast<int>(usable), idTexts, nameTexts);
}

}  // extern "C"
