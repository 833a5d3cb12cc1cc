/*
 * Replaces selected requests of the desktop host with a line of text in calls, in the order they
 * arrive. None of these overrides forwards to the base class, so a recorded purchase or name
 * dialog never produces an answer. Requests not overridden keep the desktop behaviour.
 */
#include "tests/facade/RecordingHost.h"

#include <memory>

#include "host/LocalLiveBus.h"

// Each host gets a bus of its own and hands over its ownership, so no live messages pass between
// tests through a shared one.
RecordingHost::RecordingHost() : host::DesktopHostPlatform(std::make_unique<host::LocalLiveBus>(), "facade-test") {}

void RecordingHost::purchaseItem(int pack, bool flag) {
    // Flags are written as words because std::to_string would give 1 or 0. Arguments are not
    // escaped, so a comma inside one looks like a separator.
    calls.push_back("purchaseItem(" + std::to_string(pack) + "," + (flag ? "true" : "false") + ")");
}
void RecordingHost::openURL(const std::string& address) { calls.push_back("openURL(" + address + ")"); }
void RecordingHost::reportScore(int score, int board) {
    calls.push_back("reportScore(" + std::to_string(score) + "," + std::to_string(board) + ")");
}
void RecordingHost::showEnterName() { calls.push_back("showEnterName()"); }
void RecordingHost::logEvent(const std::string& name) { calls.push_back("logEvent(" + name + ")"); }
// Both overloads record under the same name; the number of arguments tells them apart.
void RecordingHost::logEvent(const std::string& name, const std::string& key, const std::string& value) {
    calls.push_back("logEvent(" + name + "," + key + "," + value + ")");
}
void RecordingHost::fbGetFriends() { calls.push_back("fbGetFriends()"); }
void RecordingHost::postToWall(const std::string& text, int a, int b) {
    calls.push_back("postToWall(" + text + "," + std::to_string(a) + "," + std::to_string(b) + ")");
}
// Answers without recording, so reading the time does not disturb tests that compare the whole
// list.
double RecordingHost::liveCheckTime() { return serverTime; }
void RecordingHost::livePublish(const std::string& message, const std::string& channel) {
    calls.push_back("livePublish(" + message + "," + channel + ")");
}
void RecordingHost::showReport(const std::string& nickname) { calls.push_back("showReport(" + nickname + ")"); }
void RecordingHost::showGameInvite(const std::string& name, const std::string& idOrRoom, bool isRevenge) {
    calls.push_back("showGameInvite(" + name + "," + idOrRoom + "," + (isRevenge ? "true" : "false") + ")");
}
void RecordingHost::inviteFriends(const std::string& friendId) { calls.push_back("inviteFriends(" + friendId + ")"); }
