/*
 * Gives tests a HostPlatform that starts no outside service. The code under test calls the
 * overrides, each leaves a line in calls, and the few that must answer read the public fields next
 * to it. A test therefore sets the fields before the code asks, and reads calls afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "host/HostPlatform.h"

// A host that records every call as "method(arg,arg,...)" and answers with
// the values the test sets.
class RecordingHostPlatform : public host::HostPlatform {
public:
    // Holds the calls in the order they were made, across all methods; nothing in the class
    // removes entries.
    std::vector<std::string> calls;
    // Answer of fbIsLoggedIn. fbLogout and the login methods leave it alone, so a test changes it
    // by hand.
    bool loggedIn = false;
    // Answer of liveGetUUID, empty until a test sets it.
    std::string uuid;
    // Answer of liveCheckTime. It stands still until a test moves it, which keeps time-dependent
    // results repeatable.
    double serverTime = 0.0;

    void showMessageBoxRateGame(bool flag) override;
    void purchaseItem(int pack, bool flag) override;
    void checkinHeyZap() override;
    void showTapjoy() override;
    void showTapjoyFeatured() override;
    void openURL(const std::string& address) override;
    void submitAchievement(const std::string& achievement) override;
    void reportScore(int score, int board) override;
    void showEnterName() override;
    void showEnterText() override;
    void showLeaderboard() override;
    void showAchievements() override;
    void share(const std::string& text) override;
    void logEvent(const std::string& name) override;
    void logEvent(const std::string& name, const std::string& key, const std::string& value) override;
    void challengeFriendsScore(int score, const std::string& text) override;
    void challengeFriendsTrick(const std::string& trick, int score, const std::string& text) override;
    bool fbIsLoggedIn() override;
    void fbLogout() override;
    void fbLoginOnly() override;
    void fbLoginLike() override;
    void fbGetFriends() override;
    void postToWall(const std::string& text, int a, int b) override;
    void setupABTesting() override;
    void liveRandSendTimer(double seconds, bool complete) override;
    void liveGetGameCenterName() override;
    std::string liveGetUUID() override;
    void livePublish(const std::string& message, const std::string& channel) override;
    void liveJoinChannel(const std::string& channel) override;
    void liveLeaveChannel(const std::string& channel) override;
    double liveCheckTime() override;
    void showLeaderboardLive() override;
    void showReport(const std::string& nickname) override;
    // The second value is recorded as given, between the name and the revenge flag.
    void showGameInvite(const std::string& name, const std::string& idOrRoom, bool isRevenge) override;
    void inviteFriends(const std::string& friendId) override;

private:
    // Appends one line to calls; the default covers methods without parameters.
    void record(const std::string& method, const std::vector<std::string>& args = {});
};
