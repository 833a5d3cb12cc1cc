#pragma once

#include <jni.h>

namespace host {

// A static method of the activity class found for one call: the thread's
// environment, the class (a local reference, deleted with this object) and
// the method id. Empty when the lookup failed.
class JniStaticMethod {
public:
    JniStaticMethod() = default;
    JniStaticMethod(JNIEnv* env, jclass activity, jmethodID method);
    ~JniStaticMethod();

    JniStaticMethod(JniStaticMethod&& other) noexcept;
    JniStaticMethod& operator=(JniStaticMethod&& other) = delete;
    JniStaticMethod(const JniStaticMethod&) = delete;
    JniStaticMethod& operator=(const JniStaticMethod&) = delete;

    explicit operator bool() const { return method_ != nullptr; }

    JNIEnv* env() const { return env_; }
    jclass activity() const { return activity_; }
    jmethodID method() const { return method_; }

    // Clears whatever the host method threw: the bridge does not examine it.
    // True when there was something to clear.
    bool clearException() const;

private:
    JNIEnv* env_ = nullptr;
    jclass activity_ = nullptr;
    jmethodID method_ = nullptr;
};

}  // namespace host
