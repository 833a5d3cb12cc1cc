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
    // Whether the activity answers as a phone's services would for a whole
    // run (live echo, timers, name dialog); answers come through advance().
    static void setAnswersAsPhone(bool answers);
    static void advance(double seconds);
    // The activity's renderer got a drawing surface: it calls nativeInit.
    static void surfaceCreated(int width, int height);
};
