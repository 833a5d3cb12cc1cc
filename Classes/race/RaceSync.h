#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/live/LiveRaceListener.h"
#include "Classes/race/BotPlayback.h"
#include "Classes/race/GhostDriver.h"

class GameNode;
class HeroVorn;
class LivePlayer;
class VornLiveManager;

namespace engine {
class Scene;
}

// The local car's part in a live or bot race: it announces that it is ready
// (and forces the start when nobody does), publishes its position twice a
// second, plays the bots' runs, steers the ghosts, keeps the standings and,
// once every racer has a finish time, hands over to the results.
class RaceSync : public LiveRaceListener {
public:
    static constexpr float kReadyDelay = 0.5f;
    static constexpr float kForcedStartDelay = 5;
    static constexpr int kForcedStartTag = 555;
    static constexpr float kPublishInterval = 0.5f;
    static constexpr float kStandingsInterval = 0.2f;
    static constexpr float kResultsDelay = 1;
    static constexpr float kDownforceGravity = 40;
    static constexpr float kNormalGravity = 16.5f;

    using ResultsMaker = std::function<engine::Scene*()>;

    // The ghosts' pace: 38, slower in bot races for players with few races.
    static float botPaceFor(bool botRace, int plays);
    // The results screen the race hands over to; without one the hand-off
    // is only logged.
    static void setResultsMaker(ResultsMaker maker);

    RaceSync(VornLiveManager& live, GameNode& race, HeroVorn& car);
    ~RaceSync() override;
    RaceSync(const RaceSync&) = delete;
    RaceSync& operator=(const RaceSync&) = delete;

    // Registers with the live manager, loads the bot runs and sends the
    // ready message after its delay (on the overlay, which the race's pause
    // does not stop). Only the first call counts.
    void begin();
    // Once a frame of the running clock.
    void frame(float now);
    // A position message or bot line.
    void receive(const std::string& text);
    void setFollowingLosers(bool following) { followingLosers_ = following; }
    bool isFollowingLosers() const { return followingLosers_; }
    // A bot's ghost touched a mystery box: in a bot race it loads a weapon,
    // which it fires a little later, unless one is loaded already.
    void botLoadWeapon(LivePlayer& bot);

    void liveGameStart(double countdown) override;
    void livePositionData(const std::string& message) override { receive(message); }
    void stingerKill(int senderID) override;
    void missleKill(int senderID) override;
    void noTargetWeapon(int senderID, int weapon) override;
    float raceClock() const override;

    void sendReadyMessage();
    void forceStart();
    const BotPlayback& getBotPlayback() const { return bots_; }
    bool isReadySent() const { return readySent_; }
    bool isResultsScheduled() const { return resultsScheduled_; }

private:
    bool raceStarted() const;
    void runOnOverlay(float delay, std::function<void()> call, int tag);
    void steerGhosts(float now);
    void publishTick(float now);
    void publishOwnPosition();
    void updateStandings(float now);
    void leaveDisconnected();
    void followLeader();
    void botFireWeapon(LivePlayer& bot);
    void checkResults();
    void showResults();

    VornLiveManager& live_;
    GameNode& race_;
    HeroVorn& car_;
    GhostDriver driver_;
    BotPlayback bots_;
    std::shared_ptr<bool> alive_;
    float lastPublishTime_ = 0;
    float lastStandingsTime_ = 0;
    float now_ = 0;
    bool begun_ = false;
    bool readySent_ = false;
    bool followingLosers_ = false;
    bool resultsScheduled_ = false;
};
