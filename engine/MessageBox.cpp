/*
 * Logs and records each message in one shared instance and passes it on to the presenter, if one
 * is set.
 */
#include "engine/MessageBox.h"

#include "engine/Log.h"

namespace engine {

MessageBox* MessageBox::shared() {
    static MessageBox instance;
    return &instance;
}

void MessageBox::show(const std::string& text, const std::string& title) {
    log("Message box \"%s\": %s", title.c_str(), text.c_str());
    // Recorded before the presenter runs, so the record already holds the message during that
    // call.
    shown_.push_back({text, title});
    if (presenter_) presenter_(text, title);
}

void messageBox(const std::string& text, const std::string& title) { MessageBox::shared()->show(text, title); }

}  // namespace engine
