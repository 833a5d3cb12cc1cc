/*
 * Carries a looked-up static method together with its class reference and frees that reference on
 * destruction; a move hands this duty over, so it is done once.
 */
#include "host/jni/JniStaticMethod.h"

namespace host {

JniStaticMethod::JniStaticMethod(JNIEnv* env, jclass activity, jmethodID method)
    : env_(env), activity_(activity), method_(method) {}

JniStaticMethod::JniStaticMethod(JniStaticMethod&& other) noexcept
    : env_(other.env_), activity_(other.activity_), method_(other.method_) {
    // Without this, both destructors would delete the same local reference. Clearing the method
    // also makes the moved-from object test false.
    other.activity_ = nullptr;
    other.method_ = nullptr;
}

JniStaticMethod::~JniStaticMethod() {
    if (activity_) env_->DeleteLocalRef(activity_);
}

bool JniStaticMethod::clearException() const {
    if (!env_->ExceptionCheck()) return false;
    env_->ExceptionClear();
    return true;
}

}  // namespace host
