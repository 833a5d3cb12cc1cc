/*
 * Carries text as UTF-16 units rather than through NewStringUTF(), whose modified UTF-8 encodes
 * zero and characters beyond the basic plane differently.
 */
#include "host/jni/JavaText.h"

#include "host/jni/Utf16Text.h"

namespace host {

static_assert(sizeof(jchar) == sizeof(char16_t), "Java characters are UTF-16 code units");

JavaText::JavaText(JNIEnv* env, const std::string& text) : env_(env) {
    std::u16string units = Utf16Text::fromUtf8(text);
    string_ = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    // On failure string_ is null; clearing the exception lets later JNI calls on this thread
    // proceed.
    if (env->ExceptionCheck()) env->ExceptionClear();
}

JavaText::~JavaText() {
    if (string_) env_->DeleteLocalRef(string_);
}

std::string JavaText::read(JNIEnv* env, jstring string) {
    if (!string) return std::string();
    jsize length = env->GetStringLength(string);
    // Sized beforehand, because GetStringRegion() copies without adding a terminator.
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(string, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return std::string();
    }
    return Utf16Text::toUtf8(units);
}

}  // namespace host
