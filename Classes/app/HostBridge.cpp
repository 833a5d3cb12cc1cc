/*
 * Carries requests from the game to the installed host platform. Apart from the Game Center check,
 * each function asks platformFor for the platform, tests the pointer and makes a single host call
 * with its arguments unchanged. The platform is looked up again on every call and no pointer is
 * kept, so a host installed later is used from the next call on. Requests made before that are
 * logged and dropped, not saved up.
 */
#include "Classes/app/HostBridge.h"

#include "engine/Log.h"
#include "host/HostPlatform.h"

namespace {

// Logs a call that finds no host and hands back the platform, or nullptr.
host::HostPlatform* platformFor(const char* method) {
    // The pointer may be nullptr, so each caller has to test it before use. The method text is
    // used only in the log line and has no part in choosing the host call.
    host::HostPlatform* platform = host::HostPlatform::installed();
    if (!platform) engine::logTagged("libGameManagerJNI", "no host for %s", method);
    return platform;
}

}  // namespace

void showMessageBoxRateGameJNI(bool flag) {
    host::HostPlatform* platform = platformFor("showMessageBoxRateGame");
    if (platform) platform->showMessageBoxRateGame(flag);
}

// Nothing is returned, so the caller cannot tell a purchase request that reached the host from one
// dropped for lack of it; only the log shows the difference.
void purchaseItemJNI(int pack, bool flag) {
    host::HostPlatform* platform = platformFor("purchaseItem");
    if (platform) platform->purchaseItem(pack, flag);
}

void checkinHeyZapJNI() {
    host::HostPlatform* platform = platformFor("checkinHeyZap");
    if (platform) platform->checkinHeyZap();
}

void showTapjoyJNI() {
    host::HostPlatform* platform = platformFor("showTapjoy");
    if (platform) platform->showTapjoy();
}

void showTapjoyFeaturedJNI() {
    host::HostPlatform* platform = platformFor("showTapjoyFeatured");
    if (platform) platform->showTapjoyFeatured();
}

void openURLJNI(const std::string& address) {
    host::HostPlatform* platform = platformFor("openURL");
    if (platform) platform->openURL(address);
}

void submitAchievementJNI(const std::string& achievement) {
    host::HostPlatform* platform = platformFor("submitAchievement");
    if (platform) platform->submitAchievement(achievement);
}

// Both arguments are integers, so a swap would compile: reportScoreJNI(500, 2) reports score 500
// on board 2.
void reportScoreJNI(int score, int board) {
    host::HostPlatform* platform = platformFor("reportScore");
    if (platform) platform->reportScore(score, board);
}

void showEnterNameJNI() {
    host::HostPlatform* platform = platformFor("showEnterName");
    if (platform) platform->showEnterName();
}

void showEnterTextJNI() {
    host::HostPlatform* platform = platformFor("showEnterText");
    if (platform) platform->showEnterText();
}

void showLeaderboardJNI() {
    host::HostPlatform* platform = platformFor("showLeaderboard");
    if (platform) platform->showLeaderboard();
}

void showAchievementsJNI() {
    host::HostPlatform* platform = platformFor("showAchievements");
    if (platform) platform->showAchievements();
}

void shareJNI(const std::string& text) {
    host::HostPlatform* platform = platformFor("share");
    if (platform) platform->share(text);
}

// Both logEventJNI overloads give platformFor the same name, so a "no host" log line does not show
// which of them was called.
void logEventJNI(const std::string& name) {
    host::HostPlatform* platform = platformFor("logEvent");
    if (platform) platform->logEvent(name);
}

void logEventJNI(const std::string& name, const std::string& key, const std::string& value) {
    host::HostPlatform* platform = platformFor("logEvent");
    if (platform) platform->logEvent(name, key, value);
}

void challengeFriendsScoreJNI(int score, const std::string& text) {
    host::HostPlatform* platform = platformFor("challengeFriendsScore");
    if (platform) platform->challengeFriendsScore(score, text);
}

// The trick comes first and the text last, with the score between them. Both ends are strings, so
// exchanging them would go unnoticed by the compiler.
void challengeFriendsTrickJNI(const std::string& trick, int score, const std::string& text) {
    host::HostPlatform* platform = platformFor("challengeFriendsTrick");
    if (platform) platform->challengeFriendsTrick(trick, score, text);
}

// False means either that the host reports no login or that there is no host; callers cannot tell
// the two apart.
bool fbIsLoggedInJNI() {
    host::HostPlatform* platform = platformFor("fbIsLoggedIn");
    return platform ? platform->fbIsLoggedIn() : false;
}

void fbLogoutJNI() {
    host::HostPlatform* platform = platformFor("fbLogout");
    if (platform) platform->fbLogout();
}

// Returns no outcome. Whether a login is in force has to be asked separately through
// fbIsLoggedInJNI.
void fbLoginOnlyJNI() {
    host::HostPlatform* platform = platformFor("fbLoginOnly");
    if (platform) platform->fbLoginOnly();
}

void fbLoginLikeJNI() {
    host::HostPlatform* platform = platformFor("fbLoginLike");
    if (platform) platform->fbLoginLike();
}

// The friends do not come back from this call, so code after it cannot count on having the list.
void fbGetFriendsJNI() {
    host::HostPlatform* platform = platformFor("fbGetFriends");
    if (platform) platform->fbGetFriends();
}

void postToWallJNI(const std::string& text, int a, int b) {
    host::HostPlatform* platform = platformFor("postToWall");
    if (platform) platform->postToWall(text, a, b);
}

void setupABTestingJNI() {
    host::HostPlatform* platform = platformFor("setupABTesting");
    if (platform) platform->setupABTesting();
}

void liveRandSendTimerJNI(double seconds, bool complete) {
    host::HostPlatform* platform = platformFor("liveRandSendTimer");
    if (platform) platform->liveRandSendTimer(seconds, complete);
}

// Despite its name this returns nothing; it only passes the request to the host.
void liveGetGameCenterNameJNI() {
    host::HostPlatform* platform = platformFor("liveGetGameCenterName");
    if (platform) platform->liveGetGameCenterName();
}

// An empty text stands for a missing host, so callers need to check for it before using the result
// as an identifier.
std::string liveGetUUIDJNI() {
    host::HostPlatform* platform = platformFor("liveGetUUID");
    return platform ? platform->liveGetUUID() : std::string();
}

// The message goes before the channel, here and in the host method. Both are strings, so a
// reversed call would still compile.
void livePublishJNI(const std::string& message, const std::string& channel) {
    host::HostPlatform* platform = platformFor("livePublish");
    if (platform) platform->livePublish(message, channel);
}

void liveJoinChannelJNI(const std::string& channel) {
    host::HostPlatform* platform = platformFor("liveJoinChannel");
    if (platform) platform->liveJoinChannel(channel);
}

void liveLeaveChannelJNI(const std::string& channel) {
    host::HostPlatform* platform = platformFor("liveLeaveChannel");
    if (platform) platform->liveLeaveChannel(channel);
}

// The 0.0 given without a host looks like any other reading. If a host appears between two calls,
// readings of 0.0 and then 120.0 would suggest that 120 had passed.
double liveCheckTimeJNI() {
    host::HostPlatform* platform = platformFor("liveCheckTime");
    return platform ? platform->liveCheckTime() : 0.0;
}

void showLeaderboardLiveJNI() {
    host::HostPlatform* platform = platformFor("showLeaderboardLive");
    if (platform) platform->showLeaderboardLive();
}

void showReportJNI(const std::string& nickname) {
    host::HostPlatform* platform = platformFor("showReport");
    if (platform) platform->showReport(nickname);
}

// The name precedes the id or room, and both are strings, so their order needs care. The text in
// idOrRoom is forwarded as it is, without working out which of the two it holds.
void showGameInviteJNI(const std::string& name, const std::string& idOrRoom, bool isRevenge) {
    host::HostPlatform* platform = platformFor("showGameInvite");
    if (platform) platform->showGameInvite(name, idOrRoom, isRevenge);
}

void inviteFriendsJNI(const std::string& friendId) {
    host::HostPlatform* platform = platformFor("inviteFriends");
    if (platform) platform->inviteFriends(friendId);
}

// Unlike fbIsLoggedInJNI, this does not look for a host, so true is no sign that one is installed.
bool isGameCenterAvailableJNI() { return true; }
