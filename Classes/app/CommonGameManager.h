#pragma once

#include <string>
#include <vector>

class FacadeRoutes;
class ScrambledStore;
class VornMatch;
class VornMenu;

// The platform-services facade: the one object through which the game
// reaches the host's services and where the host's callbacks land. It wraps
// every host call, owns persistence in the two settings stores, parses the
// A/B-test values, sends chat texts under the chat-ban rules, applies the
// nickname and identity, and hands friend-online notices, invite answers,
// friend lists and the server time to the screen now showing or to the live
// manager (through its FacadeRoutes).
class CommonGameManager {
public:
    // Longest A/B texts applied: level locking and shop pricing, race cost/win.
    static constexpr size_t kMaxListText = 1023;
    static constexpr size_t kMaxRaceCostWinText = 127;
    static constexpr int kShopPriceCount = 58;
    // The facade's messages ("%s is ONLINE", chat-ban notices) fit in this.
    static constexpr size_t kMessageCapacity = 1024;

    static CommonGameManager* sharedManager();
    CommonGameManager() = default;
    virtual ~CommonGameManager() = default;

    // Where events are handed on (not owned): the game's routes, installed by
    // its composition root, or a test's.
    void setRoutes(FacadeRoutes* routes);
    FacadeRoutes* routes() const { return routes_; }

    // Whole state to the main store (then the format mark and the save
    // counter, then flush); false when it could not be written, or when a save
    // file could not be read this launch, after telling the player once.
    bool saveItemsToFile();
    // Whole state, with the chat-ban start, to the checkpoint store.
    bool saveCheckpoint();
    // Loads the newest of the main store, its previous save and the
    // checkpoint (by save counter; by plays for files without one), and tells
    // the player once when a store could not be read.
    void loadItemsFromFile();
    void loadCheckpoint();
    // Cloud backup hooks: nothing to do on this platform.
    void saveItemsToICloud() {}
    void restoreFromICloud() {}
    void initEventLogging() {}

    // Host calls.
    void checkinHeyZap();
    void showTapjoy();
    void showTapjoyFeatured();
    void shareActivity(const std::string& text);
    // The share without a text is a mistake of the caller: it only logs.
    void shareActivity();
    // n coins, or -n Bucks for a negative n, then a save.
    void giveCoins(int n);
    void rateGame();
    void showEnterNameWindow();
    void showEnterTextWindow();
    // The percentage is not passed on.
    void submitAchievement(const std::string& id, float percent);
    // Reaches the host as (score, 1); the board name is not passed on.
    void reportScore(int score, const std::string& board);
    void openURL(const std::string& text);
    void saveWallpaper(int index);
    void showAppoday(bool moreApps);
    void playAd4VC();
    void playAd();
    // The host has no loading ad: the request is only logged.
    void showLoadingAd();
    void postPhoto();
    bool isGameCenterAvailable() const { return true; }
    void showLeaderboard();
    void showAchievements();
    void logEvent(const std::string& name);
    void logEvent(const std::string& name, const std::string& key, const std::string& value);
    // Calls the host only when a or b is not 0.
    void postToWall(const std::string& text, int a, int b);
    void challengeFriendsScore(int score, const std::string& text);
    void challengeFriendsTrick(const std::string& trick, int score, const std::string& text);
    bool fbIsLoggedIn();
    void fbLogout();
    void fbLoginOnly();
    void fbLoginLike();
    void setupABTesting();
    // Keeps the screen and the arrays and asks the host for the friend list.
    void getFriends(const std::vector<std::string>& ids, const std::vector<std::string>& names,
                    VornMatch* screen);
    std::string getUUID();
    void livePublish(const std::string& message, const std::string& channel);
    // An empty channel name makes no host call.
    void liveJoinChannel(const std::string& channel);
    void liveLeaveChannel(const std::string& channel);
    void showLeaderboardWithName(const std::string& name);
    // Asks the host; the name arrives later through setGameCenterName.
    std::string getGameCenterName();
    void liveRandSendTimer(double seconds, bool complete);
    // Asks the host for the server time and hands it to liveTimeResult.
    void liveCheckTime();
    void pokeFriendsNative(const std::string& friendId);
    void inviteFriendsNative();
    void showNativeGameInvite(const std::string& name, const std::string& idOrRoom, bool isRevenge);
    void showNativeReport(const std::string& name);

    // Host callbacks.
    void callRandSend();
    void callRandComplete();
    void liveData(const std::string& message, const std::string& channel);
    void connectedToChannel(const std::string& channel);
    void setGameCenterName(const std::string& name, bool flag);
    void setChatText(const std::string& text);
    // Hands at most the smallest of count and the two lengths to the friends screen.
    void friendResultWithArrays(int count, const std::vector<std::string>& ids,
                                const std::vector<std::string>& names);
    void finalReportUser();
    // Ids are texts of decimal digits; any other text counts as no id.
    void acceptInvite(bool isRevenge, const std::string& id);
    void ignoreInvite(bool isRevenge, const std::string& id);
    void setFBNameAndID(const std::string& nickname, const std::string& id, const std::string& fullName);
    void abSetRaceCostWin(const std::string& text);
    void abSetShopPricing(const std::string& text);
    void abSetLevelLocking(const std::string& text);

    // The server time (100 ns units; below 1, or not finite: no connection)
    // to the waiting main menu, else to the live manager's latency test.
    void liveTimeResult(double latency, double serverTime);
    // A friend joined the world channel (the ranking is not used).
    void notifyFriendOnlineNative(const std::string& name, int ranking, int skin);
    // Whether the id is a stored friend's (never the player's own).
    bool isFriend(const std::string& id) const;
    // Forgets the friends screen that asked for the list.
    void resetDelegate();
    // A leaving or destroyed screen forgets itself, so no late friend list or
    // server time reaches it; a different screen registered since stays.
    void forgetFriendsScreen(const VornMatch* screen);
    void forgetMenu(const VornMenu* menu);
    bool deviceIsLowMemory() const { return false; }

    virtual VornMenu* getVornMenuP() const { return vornMenuP_; }
    virtual void setVornMenuP(VornMenu* menu) { vornMenuP_ = menu; }
    virtual const std::string& getLastInviterID() const { return lastInviterID_; }
    virtual void setLastInviterID(const std::string& id) { lastInviterID_ = id; }
    virtual const std::string& getLastReportedName() const { return lastReportedName_; }
    virtual void setLastReportedName(const std::string& name) { lastReportedName_ = name; }

private:
    bool saveTo(ScrambledStore& store, bool withCheckpointKeys);
    void loadFrom(const ScrambledStore& store, bool withCheckpointKeys);
    // False after telling the player why the chat ban still holds.
    bool chatBanLifted();
    void sendChat(const std::string& text);

    FacadeRoutes* routes_ = nullptr;
    VornMatch* friendsScreen_ = nullptr;
    std::vector<std::string> friendIds_;
    std::vector<std::string> friendNames_;
    VornMenu* vornMenuP_ = nullptr;
    std::string lastInviterID_;
    std::string lastReportedName_;
};
