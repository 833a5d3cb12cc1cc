/*
 * Turns each platform call into one line of text, so a test can compare what was asked of the host
 * with plain strings. The overrides convert their arguments to text and hand them to record, which
 * builds the line and appends it to calls. The methods with a result do the same first and then
 * return a field the test controls. Nothing here reaches a real service, and calls grows until the
 * test clears it.
 */
#include "tests/host/RecordingHostPlatform.h"

namespace {

// Spells booleans as words, since std::to_string would turn them into 1 and 0.
std::string flag(bool value) { return value ? "true" : "false"; }

}  // namespace

// Every override ends up here, so the format of expected strings in tests depends on this method
// alone.
void RecordingHostPlatform::record(const std::string& method, const std::vector<std::string>& args) {
    std::string line = method + "(";
    // The comma goes in front of every argument but the first: {"3", "true"} for purchaseItem
    // becomes purchaseItem(3,true), and no arguments give an empty pair of brackets. Arguments are
    // not escaped, so a comma inside a text looks just like a separator.
    for (size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + args[i];
    calls.push_back(line + ")");
}

// The parameter cannot be called flag as in the header, because it would hide the helper that is
// called here.
void RecordingHostPlatform::showMessageBoxRateGame(bool f) { record("showMessageBoxRateGame", {flag(f)}); }
void RecordingHostPlatform::purchaseItem(int pack, bool f) {
    record("purchaseItem", {std::to_string(pack), flag(f)});
}
void RecordingHostPlatform::checkinHeyZap() { record("checkinHeyZap"); }
void RecordingHostPlatform::showTapjoy() { record("showTapjoy"); }
void RecordingHostPlatform::showTapjoyFeatured() { record("showTapjoyFeatured"); }
void RecordingHostPlatform::openURL(const std::string& address) { record("openURL", {address}); }
void RecordingHostPlatform::submitAchievement(const std::string& id) { record("submitAchievement", {id}); }
void RecordingHostPlatform::reportScore(int score, int board) {
    record("reportScore", {std::to_string(score), std::to_string(board)});
}
void RecordingHostPlatform::showEnterName() { record("showEnterName"); }
void RecordingHostPlatform::showEnterText() { record("showEnterText"); }
void RecordingHostPlatform::showLeaderboard() { record("showLeaderboard"); }
void RecordingHostPlatform::showAchievements() { record("showAchievements"); }
void RecordingHostPlatform::share(const std::string& text) { record("share", {text}); }
void RecordingHostPlatform::logEvent(const std::string& name) { record("logEvent", {name}); }
// Both overloads are recorded under the same name; only the number of arguments, one or three,
// tells them apart.
void RecordingHostPlatform::logEvent(const std::string& name, const std::string& key, const std::string& value) {
    record("logEvent", {name, key, value});
}
void RecordingHostPlatform::challengeFriendsScore(int score, const std::string& text) {
    record("challengeFriendsScore", {std::to_string(score), text});
}
void RecordingHostPlatform::challengeFriendsTrick(const std::string& trick, int score, const std::string& text) {
    record("challengeFriendsTrick", {trick, std::to_string(score), text});
}
// Questions are recorded too, so a list of expected calls must include them.
bool RecordingHostPlatform::fbIsLoggedIn() {
    record("fbIsLoggedIn");
    return loggedIn;
}
void RecordingHostPlatform::fbLogout() { record("fbLogout"); }
void RecordingHostPlatform::fbLoginOnly() { record("fbLoginOnly"); }
void RecordingHostPlatform::fbLoginLike() { record("fbLoginLike"); }
void RecordingHostPlatform::fbGetFriends() { record("fbGetFriends"); }
void RecordingHostPlatform::postToWall(const std::string& text, int a, int b) {
    record("postToWall", {text, std::to_string(a), std::to_string(b)});
}
void RecordingHostPlatform::setupABTesting() { record("setupABTesting"); }
// std::to_string writes a double with six decimals: 1.5 seconds and true are recorded as
// liveRandSendTimer(1.500000,true).
void RecordingHostPlatform::liveRandSendTimer(double seconds, bool complete) {
    record("liveRandSendTimer", {std::to_string(seconds), flag(complete)});
}
void RecordingHostPlatform::liveGetGameCenterName() { record("liveGetGameCenterName"); }
std::string RecordingHostPlatform::liveGetUUID() {
    record("liveGetUUID");
    return uuid;
}
void RecordingHostPlatform::livePublish(const std::string& message, const std::string& channel) {
    record("livePublish", {message, channel});
}
void RecordingHostPlatform::liveJoinChannel(const std::string& channel) { record("liveJoinChannel", {channel}); }
void RecordingHostPlatform::liveLeaveChannel(const std::string& channel) { record("liveLeaveChannel", {channel}); }
// The time is not part of the recorded line; it is only returned.
double RecordingHostPlatform::liveCheckTime() {
    record("liveCheckTime");
    return serverTime;
}
void RecordingHostPlatform::showLeaderboardLive() { record("showLeaderboardLive"); }
void RecordingHostPlatform::showReport(const std::string& nickname) { record("showReport", {nickname}); }
void RecordingHostPlatform::showGameInvite(const std::string& name, const std::string& id, bool isRevenge) {
    record("showGameInvite", {name, id, flag(isRevenge)});
}
void RecordingHostPlatform::inviteFriends(const std::string& friendId) { record("inviteFriends", {friendId}); }
