// The library's two entry points on the phone: JNI_OnLoad when the host
// loads the library, and the activity's native nativeInit when its renderer
// has a drawing surface.
#include <jni.h>

#include "Classes/app/StartupEntry.h"
#include "Classes/game/VornGame.h"
#include "host/HostPlatform.h"
#include "host/jni/JniHostPlatform.h"

extern "C" {

// Installs the activity behind the host bridge, then the game.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    static host::JniHostPlatform* platform = nullptr;
    if (!platform) platform = new host::JniHostPlatform(vm);
    host::HostPlatform::install(platform);
    VornGame::install();
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_org_vornrace_VornActivity_nativeInit(JNIEnv*, jobject, jint width, jint height) {
    StartupEntry::nativeInit(width, height);
}

}  // extern "C"
