#pragma once

#include <map>
#include <string>
#include <vector>

#include "Classes/app/GameProperty.h"
#include "Classes/live/LivePlayer.h"

class GameApplication;
class LiveMessageReader;
class LiveRaceListener;
class LiveServices;
class LoadingLive;

// The state of live play: the racer records of the current room or bot
// race, the game channel and the local live ID in it, the lobby screen being
// served, matchmaking, the clock synchronised with the messaging service and
// the friends present in "world". Sends every live message and receives every
// one through liveData. The game's instance is sharedManager(); tests create
// their own, one per client.
class VornLiveManager {
public:
    static constexpr int kRoomSize = 4;
    static constexpr int kModeratorMarker = 314159;
    static constexpr int kWeaponMissile = 1;
    // An inviter gets one busy answer in this many seconds.
    static constexpr long kBusyReplySeconds = 5;

    static VornLiveManager* sharedManager();

    explicit VornLiveManager(LiveServices& services);
    virtual ~VornLiveManager();

    VornLiveManager(const VornLiveManager&) = delete;
    VornLiveManager& operator=(const VornLiveManager&) = delete;

    // Presence and channels.
    void joinLobby();
    void joinWorld(bool resend);
    void leaveWorld();
    bool isInWorld() const { return inWorld_; }
    void connectedToChannel(const std::string& channel);
    void leaveGameChannel();

    // The single entry of received messages.
    void liveData(const std::string& message, const std::string& channel);

    // Time synchronisation.
    void sendTimeLatencyTest();
    void recvTimeLatencyTest(double latency, double serverTime);
    double getTimeNow();

    // Matchmaking.
    void findNewGame(LoadingLive* lobby);
    void joinPrivateGame(const std::string& channel, LoadingLive* lobby, bool revenge);
    void joinPrivateGameRestart(LoadingLive* lobby);
    void findPlayers();
    void lobbyRandSend();
    void lobbyRandComplete();
    void abortRoom();
    void createBotGame();
    std::string getRandomName(int unused = 0);
    void abortFindGame() { aborted_ = true; }
    void setLoadingScreenNULL() { lobby_ = nullptr; }
    LoadingLive* getLoadingScreen() const { return lobby_; }
    int getGoalTime() const { return goalTime_; }
    int getAttempts() const { return attempts_; }
    int getReadyCount() const { return readyCount_; }
    bool isStarted() const { return started_; }

    // Senders.
    void sendJoinMessage();
    void sendReadyMessage();
    void sendStartGameMessage();
    void forceStart();
    void sendLoadLevelPrivateGame();
    void sendEndGameMessage(double time);
    void positionUpdate(const std::string& message);
    void sendWorldMessage(bool reply);
    void sendChatMessage(const std::string& text, bool race);
    void reportName(const std::string& name);
    void sendInvite(const std::string& friendId);
    void sendInviteRevenge(const std::string& nickname);
    void showGameInvite(const std::string& name, const std::string& id, bool revenge);
    void ignoreInvite(const std::string& id);
    void fireMissle(LivePlayer* target, bool stinger);
    void fireNoTargetWeapon(int weapon);

    // Racer records.
    const std::vector<LivePlayer*>& getLivePlayers() const { return players_; }
    LivePlayer* getPlayerWithID(int id) const;
    bool needToPlayBots(int unused = 0) const;
    bool isBotGame() const { return needToPlayBots(); }
    void clearLivePlayers();
    void sortByID();

    // Race standings and finishes. Finish times: 0 racing, a race time,
    // 999 gave up, 1001 disconnected here; above 800 is not finished.
    static constexpr float kGaveUpTime = 999.0f;
    static constexpr float kNotFinishedAbove = LivePlayer::kNotFinishedAbove;
    static constexpr float kSilentSeconds = 10.0f;
    // How far a reported finish time may lie before and after this client's
    // race clock when it arrives (the racers' starts and the delivery differ).
    static constexpr float kFinishEarlySlack = 10.0f;
    static constexpr float kFinishLateSlack = 5.0f;
    // A give-up counts when the racer sent no position for this long after it.
    static constexpr float kGiveUpQuietSeconds = 5.0f;
    static bool compareByID(const LivePlayer* a, const LivePlayer* b);
    static bool compareByX(const LivePlayer* a, const LivePlayer* b);
    static bool compareByFinishTime(const LivePlayer* a, const LivePlayer* b);
    void sortByFinishTime();
    // Refreshes positions, marks silent racers disconnected and sorts by
    // standing; true when this client itself counts as cut off.
    bool updateRaceStandings(float localX, float raceTime);
    bool allPlayersDone() const;
    void setAllNonFinishedPlayersAsDisconnected();
    bool imDisconnected() const;
    int getPlayerPos(const LivePlayer* player) const;
    LivePlayer* getLeaderNotFinished() const;
    LivePlayer* getPlayerAheadOfMe(float localX, float raceTime);
    void getPlayersAheadOfMe(float localX, float raceTime, LivePlayer*& a, LivePlayer*& b, LivePlayer*& c);
    LivePlayer* getPlayerAheadOfGhost(const LivePlayer* player) const;
    void getPlayersAheadOfGhost(const LivePlayer* player, LivePlayer*& a, LivePlayer*& b, LivePlayer*& c) const;

    // Friends seen in "world".
    bool isFriendOnline(const std::string& id, int& ranking, int& skin) const;
    void inviteFriend(const std::string& id);
    bool isInvitedFriend(const std::string& id);

    // The running live race (not owned; null when none).
    void setRaceListener(LiveRaceListener* listener) { race_ = listener; }

    VORN_PROPERTY(bool, PrivateGame)
    VORN_PROPERTY(std::string, MyChannel)
    VORN_PROPERTY(int, MyLiveID)
    VORN_PROPERTY(std::string, MyUUID)
    VORN_PROPERTY(LivePlayer*, MyLivePlayer)

private:
    GameApplication* app() const;
    std::string nickname() const;
    std::string ownRacerName() const;
    void publish(const std::string& message, const std::string& channel);
    // Bot races keep ready, start and finish on this client.
    void publishOrLoopBack(const std::string& message);
    bool onGameChannel(const std::string& channel) const;
    void enterSearchOrRoom(LoadingLive* lobby, bool privateGame);
    void setLobbyText(const std::string& text);
    void setUpRoom(int level, const char* logFormat);
    int goalTimeLevel() const;
    int drawLimitForPlays() const;
    void addBot(int liveID, int driver, int car, int wheel, int fire, int trophies);
    void addRandomBot(int liveID, int drivers, int cars, int wheels, int fires, int trophyBase);
    int countOtherRacers() const;
    bool isSilent(const LivePlayer* player, float raceTime) const;
    bool answersRacersAhead() const;

    void handleLobbyNumber(const std::string& message);
    void lobbyRandRecv(const std::string& message);
    void handleJoin(const std::string& message);
    void applyRoomFullRule();
    void handleReady(const std::string& message);
    void handleStart(const std::string& message);
    void handleLoadLevel(const std::string& message);
    void handleEndGame(const std::string& message);
    void settleGiveUps(float raceTime);
    void handleWorld(const std::string& message, bool reply);
    void handleChat(const std::string& message, bool race);
    void handleReport(const std::string& message);
    std::string withModeratorSignature(const std::string& message);
    bool hasModeratorSignature(const std::string& message, const std::string& proof);
    void handleInvite(const std::string& message);
    void handleRevengeInvite(const std::string& message);
    void handleDeclined(const std::string& message);
    bool busyReplyDue(const std::string& inviter);
    void handleWeapon(const std::string& message);
    void handleMissile(LiveMessageReader& reader, int version);
    void handleNoTargetWeapon(LiveMessageReader& reader, int weapon);

    LiveServices& services_;
    LiveRaceListener* race_ = nullptr;
    std::vector<LivePlayer*> players_;
    LoadingLive* lobby_ = nullptr;
    bool started_ = false;
    int attempts_ = 0;
    int myRand_ = 0;
    int goalTime_ = 0;
    bool collecting_ = false;
    bool levelSent_ = false;
    int levelSentValue_ = 0;
    bool aborted_ = false;
    bool inWorld_ = false;
    bool randomId_ = false;
    int readyCount_ = 0;
    float latency_ = 0.0f;
    double serverTime_ = 0.0;
    long localTimeAtCheck_ = 0;
    std::vector<int> lobbyNumbers_;
    // Give-ups received and not yet settled: the racer's last position time
    // then, and the standings time from which its silence confirms it.
    struct PendingGiveUp {
        int liveID;
        float lastUpdate;
        float settleAt;
    };
    std::vector<PendingGiveUp> giveUps_;
    float standingsTime_ = 0.0f;
    std::vector<std::string> onlineFriends_;
    std::vector<int> friendRankings_;
    std::vector<int> friendSkins_;
    std::vector<std::string> invitedFriends_;
    // When each inviter last got a busy answer (seconds since the epoch).
    std::map<std::string, long> busyReplies_;
    // The nickname of the last challenge sent (as receivers read names).
    std::string challenged_;
};
