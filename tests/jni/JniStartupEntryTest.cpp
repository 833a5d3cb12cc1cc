/*
 * Calls JNI_OnLoad directly, as the VM does when it loads the library, and checks what it leaves
 * installed for both directions of calls.
 */
#include <gtest/gtest.h>

#include <jni.h>

#include "Classes/app/GameHostCallbacks.h"
#include "host/HostCallbacks.h"
#include "host/HostPlatform.h"
#include "host/jni/JniHostPlatform.h"
#include "tests/jni/JavaTestVm.h"

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

TEST(JniStartupEntryTest, LoadInstallsTheActivityAndTheGameCallbacks) {
    host::HostPlatform* platformBefore = host::HostPlatform::installed();
    host::HostCallbacks* callbacksBefore = host::HostCallbacks::installed();

    // The result is the JNI version the library asks for, 1.4.
    EXPECT_EQ(JNI_OnLoad(JavaTestVm::vm(), nullptr), 0x00010004);
    host::HostPlatform* installed = host::HostPlatform::installed();
    EXPECT_NE(dynamic_cast<host::JniHostPlatform*>(installed), nullptr);
    EXPECT_EQ(host::HostCallbacks::installed(), GameHostCallbacks::shared());

    // A second load must keep the same platform object.
    EXPECT_EQ(JNI_OnLoad(JavaTestVm::vm(), nullptr), 0x00010004);
    EXPECT_EQ(host::HostPlatform::installed(), installed);

    // Both are process-wide, so later tests get back what was there before.
    host::HostPlatform::install(platformBefore);
    host::HostCallbacks::install(callbacksBefore);
}

}  // namespace
