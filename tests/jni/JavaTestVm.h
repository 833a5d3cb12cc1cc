#pragma once

#include <jni.h>

#include <string>
#include <vector>

// The embedded JVM of the test program (created on first use, with the test
// activity on its class path) and access to the test activity's records.
class JavaTestVm {
public:
    static JavaVM* vm();
    static JNIEnv* env();

    // The test activity class (a global reference).
    static jclass activity();

    static std::vector<std::string> calls();
    static void clearCalls();
    // Whether the last text passed to or returned by the activity was released by native code.
    static bool lastTextReleased();
    static void setLoggedIn(bool loggedIn);
    static void setServerTime(double time);
    static void setThrowFromHost(bool shouldThrow);
    // The UUID the activity answers: UTF-16 code units, or null.
    static void setUuid(const std::u16string* units);
};
