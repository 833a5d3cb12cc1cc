/*
 * Turns each route call into one line of text and appends it to a single list, so the order across
 * different routes can be checked as well. Nothing is carried out or passed on: opening a lobby
 * here opens no screen. Two helpers fix the spelling of numbers and screens, on which the expected
 * texts in tests depend.
 */
#include "tests/facade/RecordingRoutes.h"

#include <cstdio>

namespace {

std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

std::string RecordingRoutes::name(Screen screen) {
    // Without a default branch, a compiler can warn when a screen is added to the enum but not
    // here. A value outside the enum falls through to "?".
    switch (screen) {
        case Screen::Hud: return "hud";
        case Screen::Lobby: return "lobby";
        case Screen::Shop: return "shop";
        case Screen::Menu: return "menu";
        case Screen::Winners: return "winners";
        case Screen::Friends: return "friends";
    }
    return "?";
}

void RecordingRoutes::lobbyRandSend() { calls.push_back("lobbyRandSend()"); }
void RecordingRoutes::lobbyRandComplete() { calls.push_back("lobbyRandComplete()"); }
// Message and channel are joined unescaped: the message "w,1" on "world" reads
// liveData(w,1,world).
void RecordingRoutes::liveData(const std::string& message, const std::string& channel) {
    calls.push_back("liveData(" + message + "," + channel + ")");
}
void RecordingRoutes::connectedToChannel(const std::string& channel) {
    calls.push_back("connectedToChannel(" + channel + ")");
}
void RecordingRoutes::recvTimeLatencyTest(double latency, double serverTime) {
    calls.push_back("recvTimeLatencyTest(" + number(latency) + "," + number(serverTime) + ")");
}
// The std::string is needed because a literal and a const char* cannot be added.
void RecordingRoutes::joinWorld(bool announce) { calls.push_back(std::string("joinWorld(") + (announce ? "true" : "false") + ")"); }
void RecordingRoutes::leaveWorld() { calls.push_back("leaveWorld()"); }
void RecordingRoutes::leaveGameChannel() { calls.push_back("leaveGameChannel()"); }
// The flag is recorded as the chat it selects, "race" or "world", not as true or false.
void RecordingRoutes::sendChatMessage(const std::string& text, bool raceChat) {
    calls.push_back("sendChatMessage(" + text + "," + (raceChat ? "race" : "world") + ")");
}
void RecordingRoutes::reportName(const std::string& name) { calls.push_back("reportName(" + name + ")"); }
void RecordingRoutes::ignoreInvite(const std::string& inviterId) { calls.push_back("ignoreInvite(" + inviterId + ")"); }
void RecordingRoutes::abandonLobby() { calls.push_back("abandonLobby()"); }
void RecordingRoutes::dropLobbyScreen() { calls.push_back("dropLobbyScreen()"); }
// The menu pointer is left out, since an address changes from run to run and could not be
// compared.
void RecordingRoutes::menuReceivedTime(VornMenu*, double serverTime) { calls.push_back("menuReceivedTime(" + number(serverTime) + ")"); }
void RecordingRoutes::chatMessageSent(Screen screen) { calls.push_back("chatMessageSent(" + name(screen) + ")"); }
void RecordingRoutes::cleanUpChat(Screen screen) { calls.push_back("cleanUpChat(" + name(screen) + ")"); }
void RecordingRoutes::showOnlineBanner(Screen screen, const std::string& text, int skin) {
    calls.push_back("showOnlineBanner(" + name(screen) + "," + text + "," + std::to_string(skin) + ")");
}
void RecordingRoutes::showFriendButton(Screen screen) { calls.push_back("showFriendButton(" + name(screen) + ")"); }
void RecordingRoutes::refreshFriends() { calls.push_back("refreshFriends()"); }
void RecordingRoutes::refreshCounters(Screen screen) { calls.push_back("refreshCounters(" + name(screen) + ")"); }
void RecordingRoutes::refreshChat(Screen screen) { calls.push_back("refreshChat(" + name(screen) + ")"); }
void RecordingRoutes::pauseRace() { calls.push_back("pauseRace()"); }
// The count must not exceed the length of either list, because the indexing is unchecked; the
// caller cuts it beforehand. The match pointer is not recorded.
void RecordingRoutes::friendResult(VornMatch*, int count, const std::vector<std::string>& ids,
                                   const std::vector<std::string>& names) {
    std::string text = "friendResult(" + std::to_string(count);
    // A count of 0 skips the loop and gives "friendResult(0)".
    for (int i = 0; i < count; ++i) {
        text += "," + ids[static_cast<size_t>(i)] + "=" + names[static_cast<size_t>(i)];
    }
    calls.push_back(text + ")");
}
// The mode is recorded as a bare number, so expected texts read openLobby(1) or openLobby(3).
void RecordingRoutes::openLobby(int mode) { calls.push_back("openLobby(" + std::to_string(mode) + ")"); }
void RecordingRoutes::openMainMenu() { calls.push_back("openMainMenu()"); }
void RecordingRoutes::runIntro() { calls.push_back("runIntro()"); }
