/*
 * Runs one Java virtual machine inside the test program and gives the tests access to the static
 * fields and methods of the test activity class. The machine is created the first time vm, env or
 * activity is used and then stays for the rest of the process. Setters write static fields
 * directly, while the other helpers call static Java methods and clear a thrown exception
 * afterwards. The JNIEnv is stored from the creating thread, so these helpers have to be called on
 * that thread.
 */
#include "tests/jni/JavaTestVm.h"

#include <cstdarg>
#include <cstdlib>
#include <string>

#include "host/jni/JavaText.h"

// The test program carries the test activity's native library built in; the
// activity's System.loadLibrary("vornjnitest") finds it through this entry.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_vornjnitest(JavaVM*, void*) { return JNI_VERSION_1_8; }

namespace {

struct Created {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass activity = nullptr;
};

Created create() {
    Created created;
    // Kept in a named variable because the option below only points at its characters, which must
    // live until the machine has been created.
    std::string classPath = std::string("-Djava.class.path=") + VORN_TEST_ACTIVITY_JAR;
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr},
                              {const_cast<char*>("-Xss2m"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the machine does not know makes creation fail, and so ends in the abort below,
    // instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&created.vm, reinterpret_cast<void**>(&created.env), &args) != JNI_OK) std::abort();
    jclass local = created.env->FindClass("org/vornrace/VornActivity");
    if (!local) std::abort();
    // The class is kept for the whole process, so it needs a global reference; the local one is
    // released right after.
    created.activity = static_cast<jclass>(created.env->NewGlobalRef(local));
    created.env->DeleteLocalRef(local);
    return created;
}

const Created& created() {
    // A function-local static is initialised once, on first use, which matters because a process
    // can hold only one Java machine.
    static Created instance = create();
    return instance;
}

// Test helpers never expect the activity to throw: show and clear it if it did.
void settle(JNIEnv* env) {
    // With an exception pending most JNI calls are not allowed, so it has to be cleared before the
    // next helper runs.
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    env->ExceptionClear();
}

// The arguments pass through C varargs unchecked, so their types must match the JNI signature
// exactly: "(II)V" needs two jint values, "(D)V" a double.
void callStatic(const char* name, const char* signature, ...) {
    JNIEnv* env = JavaTestVm::env();
    jmethodID method = env->GetStaticMethodID(JavaTestVm::activity(), name, signature);
    va_list args;
    va_start(args, signature);
    env->CallStaticVoidMethodV(JavaTestVm::activity(), method, args);
    va_end(args);
    settle(env);
}

}  // namespace

JavaVM* JavaTestVm::vm() { return created().vm; }

JNIEnv* JavaTestVm::env() { return created().env; }

jclass JavaTestVm::activity() { return created().activity; }

std::vector<std::string> JavaTestVm::calls() {
    JNIEnv* e = env();
    jmethodID count = e->GetStaticMethodID(activity(), "callCount", "()I");
    jmethodID at = e->GetStaticMethodID(activity(), "callAt", "(I)Ljava/lang/String;");
    std::vector<std::string> lines;
    jint total = e->CallStaticIntMethod(activity(), count);
    settle(e);
    for (jint i = 0; i < total; ++i) {
        auto line = static_cast<jstring>(e->CallStaticObjectMethod(activity(), at, i));
        settle(e);
        lines.push_back(host::JavaText::read(e, line));
        // Control does not return to Java between rounds, so local references would pile up with
        // the number of calls if they were not freed here.
        e->DeleteLocalRef(line);
    }
    return lines;
}

bool JavaTestVm::lastTextReleased() {
    JNIEnv* e = env();
    jmethodID released = e->GetStaticMethodID(activity(), "lastTextReleased", "()Z");
    bool wasReleased = e->CallStaticBooleanMethod(activity(), released) == JNI_TRUE;
    settle(e);
    return wasReleased;
}

void JavaTestVm::clearCalls() { callStatic("clearCalls", "()V"); }

void JavaTestVm::setLoggedIn(bool loggedIn) {
    JNIEnv* e = env();
    e->SetStaticBooleanField(activity(), e->GetStaticFieldID(activity(), "loggedIn", "Z"), loggedIn);
}

void JavaTestVm::setServerTime(double time) {
    JNIEnv* e = env();
    e->SetStaticDoubleField(activity(), e->GetStaticFieldID(activity(), "serverTime", "D"), time);
}

void JavaTestVm::setThrowFromHost(bool shouldThrow) {
    JNIEnv* e = env();
    e->SetStaticBooleanField(activity(), e->GetStaticFieldID(activity(), "throwFromHost", "Z"), shouldThrow);
}

// A null pointer stores a Java null. Otherwise the UTF-16 units are passed with their count, so
// zero units and unpaired surrogates arrive unchanged, which a modified UTF-8 call would not
// allow.
void JavaTestVm::setUuid(const std::u16string* units) {
    JNIEnv* e = env();
    jstring uuid = units ? e->NewString(reinterpret_cast<const jchar*>(units->data()), units->size()) : nullptr;
    e->SetStaticObjectField(activity(), e->GetStaticFieldID(activity(), "uuid", "Ljava/lang/String;"), uuid);
    // The static field keeps the string alive, so the local reference can go.
    if (uuid) e->DeleteLocalRef(uuid);
}

void JavaTestVm::setAnswersAsPhone(bool answers) {
    JNIEnv* e = env();
    e->SetStaticBooleanField(activity(), e->GetStaticFieldID(activity(), "answersAsPhone", "Z"), answers);
}

void JavaTestVm::advance(double seconds) { callStatic("advance", "(D)V", seconds); }

void JavaTestVm::surfaceCreated(int width, int height) {
    // The casts give the varargs the jint type that the signature promises.
    callStatic("surfaceCreated", "(II)V", static_cast<jint>(width), static_cast<jint>(height));
}
