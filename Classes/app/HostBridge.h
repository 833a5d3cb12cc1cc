#pragma once

#include <string>

// One bridge function per host method. Each reaches the installed host
// platform (host::HostPlatform::installed()); without one, or when the host
// cannot make the call, it does nothing and returns its empty result
// (false, 0.0 or the empty text). The facade's wrappers are the only callers.

void showMessageBoxRateGameJNI(bool flag);
void purchaseItemJNI(int pack, bool flag);
void checkinHeyZapJNI();
void showTapjoyJNI();
void showTapjoyFeaturedJNI();
void openURLJNI(const std::string& address);
void submitAchievementJNI(const std::string& achievement);
void reportScoreJNI(int score, int board);
void showEnterNameJNI();
void showEnterTextJNI();
void showLeaderboardJNI();
void showAchievementsJNI();
void shareJNI(const std::string& text);
void logEventJNI(const std::string& name);
void logEventJNI(const std::string& name, const std::string& key, const std::string& value);
void challengeFriendsScoreJNI(int score, const std::string& text);
void challengeFriendsTrickJNI(const std::string& trick, int score, const std::string& text);
bool fbIsLoggedInJNI();
void fbLogoutJNI();
void fbLoginOnlyJNI();
void fbLoginLikeJNI();
void fbGetFriendsJNI();
void postToWallJNI(const std::string& text, int a, int b);
void setupABTestingJNI();
void liveRandSendTimerJNI(double seconds, bool complete);
void liveGetGameCenterNameJNI();
std::string liveGetUUIDJNI();
void livePublishJNI(const std::string& message, const std::string& channel);
void liveJoinChannelJNI(const std::string& channel);
void liveLeaveChannelJNI(const std::string& channel);
double liveCheckTimeJNI();
void showLeaderboardLiveJNI();
void showReportJNI(const std::string& nickname);
void showGameInviteJNI(const std::string& name, const std::string& idOrRoom, bool isRevenge);
void inviteFriendsJNI(const std::string& friendId);

// Always available: answers true without calling the host.
bool isGameCenterAvailableJNI();
