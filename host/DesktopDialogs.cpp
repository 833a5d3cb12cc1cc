/*
 * Opening a dialog here writes a log line, in most cases naming the callback that would answer it,
 * and never calls the game directly. Only openName can produce an answer: a function for the
 * caller to run later, or an empty one when no nickname is set.
 */
#include "host/DesktopDialogs.h"

#include "engine/Log.h"
#include "host/HostCallbacks.h"

namespace host {

namespace {
const char kTag[] = "host";
}

DesktopDialogs::Answer DesktopDialogs::openName() const {
    if (nickname_.empty()) {
        engine::logAt(engine::LogPriority::Info, kTag, "name dialog open: waiting for nativeSetGameCenterName");
        return Answer();
    }
    engine::logAt(engine::LogPriority::Info, kTag, "name dialog answered with the nickname of %s", from_.c_str());
    // The answer holds its own copy, so it neither needs this object later nor changes with a
    // later setNickname.
    const std::string name = nickname_;
    return [name](HostCallbacks& callbacks) { callbacks.setGameCenterName(name, false); };
}

void DesktopDialogs::openText() const {
    engine::logAt(engine::LogPriority::Info, kTag, "text dialog open: waiting for nativeSetChatText");
}

void DesktopDialogs::openReport(const std::string& nickname) const {
    engine::logAt(engine::LogPriority::Info, kTag, "report dialog open for \"%s\": waiting for nativeReport",
                  nickname.c_str());
}

void DesktopDialogs::openInvite(const std::string& name, const std::string& idOrRoom, bool isRevenge) const {
    engine::logAt(engine::LogPriority::Info, kTag,
                  "%s invite from \"%s\" (%s) open: waiting for nativeAcceptInvite or nativeIgnoreInvite",
                  isRevenge ? "revenge" : "race", name.c_str(), idOrRoom.c_str());
}

}  // namespace host
