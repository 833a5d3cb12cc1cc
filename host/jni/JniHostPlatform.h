#pragma once

#include <jni.h>

#include <string>

#include "host/HostPlatform.h"
#include "host/jni/JniStaticMethod.h"

namespace host {

// The host activity reached through JNI: each host method is a static Java
// method of the activity class, looked up again for every call on the
// calling thread's environment. Texts cross as UTF-16; pending Java
// exceptions are cleared after every lookup and call; a call that cannot be
// made is logged and answers its empty result.
class JniHostPlatform : public HostPlatform {
public:
    // The activity class of the phone build, as a JNI class path.
    static const char* const kActivityClass;

    explicit JniHostPlatform(JavaVM* vm, std::string activityClass = kActivityClass);

    // The static method of name and signature on the activity class, or an
    // empty method after logging why there is none.
    JniStaticMethod getStaticMethodJNI(const char* name, const char* signature) const;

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
    void showGameInvite(const std::string& name, const std::string& idOrRoom, bool isRevenge) override;
    void inviteFriends(const std::string& friendId) override;

private:
    void callVoid(const char* name);
    void callVoidWithText(const char* name, const std::string& text);

    JavaVM* vm_;
    std::string activityClass_;
};

}  // namespace host
