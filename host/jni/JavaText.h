#pragma once

#include <jni.h>

#include <string>

namespace host {

// A Java string made from a UTF-8 text for one call, deleted with this
// object; and the reading of Java strings back into UTF-8.
class JavaText {
public:
    JavaText(JNIEnv* env, const std::string& text);
    ~JavaText();

    JavaText(const JavaText&) = delete;
    JavaText& operator=(const JavaText&) = delete;

    // The Java string, or nullptr when it could not be made.
    jstring get() const { return string_; }

    // The text of a Java string; a null string reads as the empty text.
    static std::string read(JNIEnv* env, jstring string);

private:
    JNIEnv* env_;
    jstring string_;
};

}  // namespace host
