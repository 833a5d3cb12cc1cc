/*
 * Runs the live side of a race from one call per frame. While the car races, a frame steers the
 * ghosts and publishes; afterwards it keeps ghosts and bots going and checks whether everyone is
 * done. Network messages and bot lines both enter through receive, which feeds the driver that
 * steers the ghosts. begin must run first, as it registers the listener and loads the bot runs.
 * Delayed calls hold a weak reference to a token owned by this object, so they do nothing once it
 * is gone.
 */
#include "Classes/race/RaceSync.h"

#include <box2d/box2d.h>

#include <cmath>

#include "Classes/app/GameApplication.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/HeroVorn.h"
#include "Classes/race/RaceMetrics.h"
#include "Classes/race/VornWeapons.h"
#include "Classes/race/Wheel.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/Sequence.h"
#include "engine/TransitionFade.h"

namespace {

constexpr float kFullPace = 38;
constexpr int kWeaponMissile = 1;
constexpr int kWeaponNuke = 2;
constexpr int kWeaponBubble = 3;
constexpr int kWeaponMine = 4;
constexpr float kFadeSeconds = 0.5f;

RaceSync::ResultsMaker& resultsMaker() {
    // A function static exists from its first use, whatever the order of static initialisation.
    static RaceSync::ResultsMaker maker;
    return maker;
}

}  // namespace

float RaceSync::botPaceFor(bool botRace, int plays) {
    if (!botRace) {
        return kFullPace;
    }
    // Bot races give pace 21 up to 50 plays, 24 from 51 to 100 and 27 from 101 on.
    if (plays < 51) return kFullPace - 17;
    if (plays < 101) return kFullPace - 14;
    return kFullPace - 11;
}

void RaceSync::setResultsMaker(ResultsMaker maker) {
    resultsMaker() = std::move(maker);
}

RaceSync::RaceSync(VornLiveManager& live, GameNode& race, HeroVorn& car)
    : live_(live),
      race_(race),
      car_(car),
      driver_(botPaceFor(live.isBotGame(),
                         GameApplication::sharedApplication() ? GameApplication::sharedApplication()->getPlays() : 0),
              race.getGoalDistance(), RaceMetrics::tabletScale()),
      alive_(std::make_shared<bool>(true)) {}

RaceSync::~RaceSync() {
    // The manager holds a plain pointer to this object, so it must be cleared before the object
    // goes.
    live_.setRaceListener(nullptr);
}

void RaceSync::begin() {
    if (begun_) {
        return;
    }
    begun_ = true;
    live_.setRaceListener(this);
    if (live_.isBotGame()) {
        bots_.load(live_.getLivePlayers(), race_.getLevelNumber());
    }
    runOnOverlay(kReadyDelay, [this] { sendReadyMessage(); }, -1);
}

// Calls later on the overlay layer; a call outliving this object is dropped.
void RaceSync::runOnOverlay(float delay, std::function<void()> call, int tag) {
    VornHUD* hud = race_.getHud();
    // Without a HUD there is no layer to wait on, so the call runs at once, whatever its delay.
    if (!hud) {
        call();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    engine::Sequence* sequence = engine::Sequence::create(engine::DelayTime::create(delay),
                                                          engine::CallFunc::create([alive, call] {
                                                              // The call captures this, so the token must be
                                                              // checked before it is made.
                                                              if (alive.lock()) call();
                                                          }));
    sequence->setTag(tag);
    hud->runAction(sequence);
}

void RaceSync::sendReadyMessage() {
    if (readySent_) {
        return;
    }
    // Set before sending, so a repeated call neither sends again nor queues a second forced start.
    readySent_ = true;
    live_.sendReadyMessage();
    runOnOverlay(kForcedStartDelay, [this] { forceStart(); }, kForcedStartTag);
}

void RaceSync::forceStart() {
    live_.forceStart();
}

float RaceSync::raceClock() const {
    return car_.getRaceClock();
}

bool RaceSync::raceStarted() const {
    const VornHUD* hud = race_.getHud();
    return hud && hud->getGameStarted();
}

void RaceSync::frame(float now) {
    // Kept for receive and botLoadWeapon, which are not given a time.
    now_ = now;
    driver_.setGoalDistance(race_.getGoalDistance());
    if (race_.getGameState() == GameStateRacing) {
        steerGhosts(now);
        publishTick(now);
        // Results are not checked while the local car is still racing.
        return;
    }
    if (raceStarted()) {
        steerGhosts(now);
        // Bots still need their lines after the local car has stopped racing; publishTick then
        // leaves out the car's own position.
        if (bots_.hasRuns()) publishTick(now);
    }
    checkResults();
}

void RaceSync::receive(const std::string& text) {
    const bool started = raceStarted();
    LivePlayer* racer = driver_.receive(text, live_, now_, started);
    // In a race without bots, a message that yields a racer before the HUD has started brings the
    // start forward.
    if (racer && !started && !live_.isBotGame() && race_.getHud()) {
        race_.getHud()->earlyStart();
    }
}

void RaceSync::steerGhosts(float now) {
    if (now - lastStandingsTime_ > kStandingsInterval) {
        lastStandingsTime_ = now;
        updateStandings(now);
    }
    for (LivePlayer* racer : live_.getLivePlayers()) {
        // Skips the local player, racers without a ghost body and those whose last update is not
        // older than this frame.
        if (racer->getLiveID() == live_.getMyLiveID() || !racer->getGhostBody() || racer->getLastUpdateTime() >= now) {
            continue;
        }
        racer->setLastFrameUpdateTime(now);
        if (GhostDriver::weaponDue(*racer, now)) botFireWeapon(*racer);
        driver_.steer(*racer, now, car_.getRaceClock());
    }
}

void RaceSync::publishTick(float now) {
    // More than half a second must have passed: after a tick at 10.0, one at 10.5 still waits.
    if (now - lastPublishTime_ <= kPublishInterval) {
        return;
    }
    lastPublishTime_ = now;
    if (race_.getGameState() == GameStateRacing && car_.isVisible()) {
        publishOwnPosition();
    }
    // Bot lines take the same way in as position messages from the network.
    bots_.tick(live_.getLivePlayers(), [this](const std::string& line) { receive(line); });
}

void RaceSync::publishOwnPosition() {
    const b2Body* head = car_.getBody();
    if (!head) {
        return;
    }
    const GameApplication* app = GameApplication::sharedApplication();
    GhostDriver::Sample sample;
    sample.x = head->GetPosition().x;
    sample.y = head->GetPosition().y;
    sample.vx = head->GetLinearVelocity().x;
    sample.vy = head->GetLinearVelocity().y;
    // Three frames per skin, starting at 1: skin 2 sends frame 7.
    sample.frame = (app ? app->getCurrentSkin() : 0) * 3 + 1;
    sample.gravity = car_.isDownforceActive() ? kDownforceGravity : kNormalGravity;
    sample.angle = GhostDriver::sentAngle(head->GetAngle());
    sample.angularVelocity = head->GetAngularVelocity();
    sample.liveID = live_.getMyLiveID();
    live_.positionUpdate(GhostDriver::format(sample, true));
}

void RaceSync::updateStandings(float now) {
    // A true result means the connection is lost; the return matters because leaving clears the
    // application's game and HUD.
    if (live_.updateRaceStandings(car_.getPositionX(), now)) {
        leaveDisconnected();
        return;
    }
    if (race_.getHud()) race_.getHud()->updateLeaderPositions();
    if (race_.getGameState() == GameStateGaveUp || followingLosers_) followLeader();
}

void RaceSync::leaveDisconnected() {
    GameApplication* app = GameApplication::sharedApplication();
    // Leaving clears the current game, so this test also stops a second departure.
    if (!app || app->getGame() != &race_) {
        return;
    }
    race_.pause();
    app->setGame(nullptr);
    app->setHud(nullptr);
    live_.leaveGameChannel();
    if (engine::Scene* lobby = LoadingLive::scene(LobbyModeDisconnected)) {
        engine::Director::shared()->replaceScene(engine::TransitionFade::create(kFadeSeconds, lobby));
    }
    // Done even when no lobby scene could be made.
    engine::Director::shared()->resume();
}

void RaceSync::followLeader() {
    LivePlayer* leader = live_.getLeaderNotFinished();
    if (!leader || !leader->getWheel1()) {
        return;
    }
    race_.followSprite(leader->getWheel1());
    // The leader's label shows only while there is no finish time.
    if (leader->getTxt()) leader->getTxt()->setVisible(leader->getFinishTime() == 0);
}

void RaceSync::botLoadWeapon(LivePlayer& bot) {
    // A negative time means no weapon is loaded; a second box does not restart the wait.
    if (live_.isBotGame() && bot.getLastWeaponLoad() < 0) {
        bot.setLastWeaponLoad(now_);
    }
}

void RaceSync::botFireWeapon(LivePlayer& bot) {
    // The load is used up even when there are no weapons to fire with.
    bot.setLastWeaponLoad(-1);
    VornWeapons* weapons = car_.getWeapons();
    if (!weapons) {
        return;
    }
    // lrand48 stays below 2^31, so the roll is 0 to 7. Rolls 0 to 2 give a missile, 3 and 4 a
    // mine, 5 and 6 a bubble and 7 a nuke.
    const int roll = static_cast<int>(lrand48() / 2147483648.0 * 8);
    int weapon = kWeaponMissile;
    if (roll == 3 || roll == 4) {
        // With the local player in last place the mine is dropped from the choice and the missile
        // stays.
        if (live_.getPlayerPos(live_.getMyLivePlayer()) == VornLiveManager::kRoomSize) {
            engine::log("player is last! - no mine");
        } else {
            weapon = kWeaponMine;
        }
    } else if (roll == 5 || roll == 6) {
        weapon = kWeaponBubble;
    } else if (roll == 7 && !bot.getGotNuke()) {
        // Marked before looking for a target, so a bot gets one nuke roll: with nobody ahead, or
        // on a later 7, it fires a missile.
        bot.setGotNuke(true);
        if (live_.getPlayerAheadOfGhost(&bot)) weapon = kWeaponNuke;
    }
    if (weapon == kWeaponMissile) {
        weapons->missleKill(&bot);
    } else {
        weapons->noTargetWeapon(&bot, weapon);
    }
}

// Every racer has a time: the results follow a second later.
void RaceSync::checkResults() {
    const GameApplication* app = GameApplication::sharedApplication();
    if (resultsScheduled_ || !app || app->getMatchType() != GameApplication::kMatchTypeLive ||
        !live_.allPlayersDone()) {
        return;
    }
    // allPlayersDone can stay true over many frames; the flag keeps this to one hand-off.
    resultsScheduled_ = true;
    std::weak_ptr<bool> alive = alive_;
    car_.runAction(engine::Sequence::create(engine::DelayTime::create(kResultsDelay),
                                            engine::CallFunc::create([this, alive] {
                                                if (alive.lock()) showResults();
                                            })));
}

void RaceSync::showResults() {
    GameApplication* app = GameApplication::sharedApplication();
    // The race may have been left during the delay; then the game is no longer this one.
    if (!app || app->getGame() != &race_) {
        return;
    }
    engine::log("RACE RESULTS");
    engine::Scene* results = resultsMaker() ? resultsMaker()() : nullptr;
    // Without a scene the race stays as it is, since nothing has been torn down yet.
    if (!results) {
        return;
    }
    car_.stopAllActions();
    race_.pause();
    app->setHud(nullptr);
    app->setGame(nullptr);
    engine::Director::shared()->replaceScene(engine::TransitionFade::create(kFadeSeconds, results));
    engine::Director::shared()->resume();
}

void RaceSync::liveGameStart(double countdown) {
    if (race_.getHud()) race_.getHud()->liveGameStart(countdown);
}

void RaceSync::stingerKill(int senderID) {
    LivePlayer* shooter = live_.getPlayerWithID(senderID);
    // A sender not found among the players is ignored, as is a car without weapons.
    if (shooter && car_.getWeapons()) car_.getWeapons()->stingerKill(shooter);
}

void RaceSync::missleKill(int senderID) {
    LivePlayer* shooter = live_.getPlayerWithID(senderID);
    if (shooter && car_.getWeapons()) car_.getWeapons()->missleKill(shooter);
}

void RaceSync::noTargetWeapon(int senderID, int weapon) {
    LivePlayer* shooter = live_.getPlayerWithID(senderID);
    if (shooter && car_.getWeapons()) car_.getWeapons()->noTargetWeapon(shooter, weapon);
}
