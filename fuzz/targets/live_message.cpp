// Splits arbitrary bytes into live messages (one a line) and hands them, in
// order, to the live manager's single entry for received messages, each on
// the channel its type letter belongs to. Every input runs twice: on a
// client waiting in a room with racer records and its lobby screen, and on
// a client racing that room's other three racers as ghosts, stepped a frame
// after every fourth message and a few after the last (one race serves many
// inputs, put back to its start before each). Fails when a body of the race
// ends up at a position, or with a velocity, that is not finite.
//
// A first line "private" or "revenge" makes the waiting client's room a
// friend room or a revenge race.
#include "Classes/app/GameApplication.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/LoadingLive.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/GameState.h"
#include "Classes/race/LevelSceneFactory.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/NullRenderer.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "fuzz/support/FiniteBodies.h"
#include "fuzz/support/FuzzLiveServices.h"
#include "fuzz/support/ScratchFolder.h"
#include "tests/support/LivePlayerProfile.h"

#include <box2d/box2d.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxMessages = 32;
constexpr const char* kRoom = "1005_1";
constexpr const char* kOwnUuid = "uuid-own";
constexpr int kOwnLiveID = 2;
constexpr int kRaceLevel = 1;
constexpr float kFrame = 1.0f / 60;
constexpr size_t kMessagesPerFrame = 4;
constexpr int kSettleFrames = 4;
constexpr int kStartFrames = 120;

std::vector<std::string> splitLines(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < size && lines.size() < kMaxMessages; ++i) {
        if (data[i] == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(data[i]));
        }
    }
    if (!line.empty() && lines.size() < kMaxMessages) {
        lines.push_back(line);
    }
    return lines;
}

// The channel a message of this type letter is sent on.
std::string channelFor(const std::string& message, const std::string& gameChannel) {
    switch (message.empty() ? '\0' : message[0]) {
    case 'r':
        return "lobby";
    case 'w':
    case 'y':
    case 'c':
    case 'e':
    case 'i':
    case 'm':
    case 'd':
        return "world";
    default:
        return gameChannel;
    }
}

std::string joinOf(int liveID, const std::string& uuid) {
    const std::string id = std::to_string(liveID);
    return "j,3," + uuid + "," + id + ",Racer" + id + ",1,2,3,1500,4";
}

// The player's state that received messages read or change.
void resetPlayer(GameApplication& app) {
    testing_support::LivePlayerProfile::apply(app);
    app.setMyRandomNumberRoom(98765);
    app.setAvailableForRevenge(0);
    app.setLastNameRejectedBy("");
    app.setMatchType(GameApplication::kMatchTypeLive);
    app.setRevengeRace(false);
}

// The lobby screen a first line names; any other line is a message of a
// public room.
struct RoomKind {
    const char* mark;
    LobbyMode mode;
};
const RoomKind kRoomKinds[] = {{"private", LobbyModeFriendHost}, {"revenge", LobbyModeRevengeHost}};

LobbyMode roomModeFor(const std::vector<std::string>& messages) {
    for (const RoomKind& kind : kRoomKinds) {
        if (!messages.empty() && messages.front() == kind.mark) {
            return kind.mode;
        }
    }
    return LobbyModePublic;
}

// A client in room kRoom as racer 2 with racer 3 already in, its lobby
// screen showing the room.
void runInRoom(GameApplication& app, const std::vector<std::string>& messages) {
    const LobbyMode mode = roomModeFor(messages);
    resetPlayer(app);
    FuzzLiveServices services(&app);
    VornLiveManager manager(services);
    LoadingLive* lobby = new LoadingLive();
    lobby->setLiveManager(&manager);
    if (!lobby->initWithLevel(mode)) {
        std::fprintf(stderr, "the lobby screen did not build\n");
        std::abort();
    }
    manager.setMyUUID(kOwnUuid);
    manager.setMyChannel(kRoom);
    manager.setMyLiveID(kOwnLiveID);
    manager.liveData(joinOf(kOwnLiveID, kOwnUuid), kRoom);
    manager.liveData(joinOf(3, "uuid-3"), kRoom);
    for (size_t i = mode == LobbyModePublic ? 0 : 1; i < messages.size(); ++i) {
        manager.liveData(messages[i], channelFor(messages[i], kRoom));
    }
    manager.setLoadingScreenNULL();
    lobby->release();
}

// Where a body of the race was when the race had just started.
struct BodyState {
    b2Body* body;
    uintptr_t userData;
    b2Transform transform;
    b2Vec2 velocity;
    float spin;
};

// The game's own live manager in a four-racer room, racing on the first
// track with the three others as ghosts. Building a race costs far more than a
// run, so one race serves many inputs: before each, the bodies go back to
// where they were at the start, the racers' finishes are cleared and every
// ghost reports its start place again; what an earlier input set going (a
// weapon in flight, a knocked-out car) runs on. A race that ended, left the
// screen or served kRunsPerRace inputs is built anew.
class RaceClient {
public:
    static constexpr int kRunsPerRace = 100;

    explicit RaceClient(GameApplication& app) : app_(app) {}

    void run(const std::vector<std::string>& messages) {
        if (!isUsable() && !build()) {
            return;
        }
        ++runs_;
        resetPlayer(app_);
        restore();
        VornLiveManager* live = VornLiveManager::sharedManager();
        for (size_t i = 0; i < messages.size(); ++i) {
            live->liveData(messages[i], channelFor(messages[i], kRoom));
            if (i % kMessagesPerFrame == kMessagesPerFrame - 1) {
                step(1);
            }
        }
        step(kSettleFrames);
        engine::MessageBox::shared()->clear();
    }

private:
    bool isUsable() const {
        return race_ && runs_ < kRunsPerRace && app_.getGame() == race_ &&
               engine::Director::shared()->getRunningScene() == scene_ && race_->getGameState() == GameStateRacing;
    }

    bool build() {
        end();
        resetPlayer(app_);
        VornLiveManager* live = VornLiveManager::sharedManager();
        live->setPrivateGame(false);
        live->setMyUUID(kOwnUuid);
        live->setMyChannel(kRoom);
        live->setMyLiveID(kOwnLiveID);
        for (int id = 1; id <= VornLiveManager::kRoomSize; ++id) {
            live->liveData(joinOf(id, id == kOwnLiveID ? kOwnUuid : "uuid-" + std::to_string(id)), kRoom);
        }
        scene_ = LevelSceneFactory::sceneForLevel(kRaceLevel);
        if (!scene_) {
            std::fprintf(stderr, "the race of level %d did not build\n", kRaceLevel);
            std::abort();
        }
        engine::Director::shared()->runWithScene(scene_);
        step(1);
        race_ = app_.getGame();
        if (!race_) {
            return false;
        }
        live->liveData("s,1007.000000", kRoom);
        // A ghost's report before the start starts a live race at once.
        reportStartPlaces();
        for (int i = 0; i < kStartFrames && race_->getGameState() != GameStateRacing; ++i) {
            step(1);
        }
        takeSnapshot();
        runs_ = 0;
        return race_->getGameState() == GameStateRacing;
    }

    void takeSnapshot() {
        bodies_.clear();
        for (b2Body* body = race_->getWorld()->GetBodyList(); body; body = body->GetNext()) {
            bodies_.push_back(BodyState{body, body->GetUserData().pointer, body->GetTransform(),
                                        body->GetLinearVelocity(), body->GetAngularVelocity()});
        }
    }

    // A body is put back only when it is still the one seen at the start (a
    // freed body's memory may hold a new one).
    void restore() {
        b2World* world = race_->getWorld();
        for (const BodyState& state : bodies_) {
            for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
                if (body == state.body && body->GetUserData().pointer == state.userData) {
                    body->SetTransform(state.transform.p, state.transform.q.GetAngle());
                    body->SetLinearVelocity(state.velocity);
                    body->SetAngularVelocity(state.spin);
                    break;
                }
            }
        }
        for (LivePlayer* racer : VornLiveManager::sharedManager()->getLivePlayers()) {
            racer->setFinishTime(0);
            racer->setLocalFinishTime(0);
            racer->setVornEngineKilled(false);
            racer->setIsInvincible(false);
            racer->setVornKillDelay(0);
        }
        reportStartPlaces();
    }

    // Every ghost reports where its body is, so none counts as silent.
    void reportStartPlaces() {
        VornLiveManager* live = VornLiveManager::sharedManager();
        for (const LivePlayer* racer : live->getLivePlayers()) {
            const b2Body* ghost = racer->getGhostBody();
            if (!ghost) {
                continue;
            }
            char message[128];
            std::snprintf(message, sizeof message, "p,%.2f,%.2f,0.00,0.00,1,16.50,0.00,0.00,%d",
                          ghost->GetPosition().x, ghost->GetPosition().y, racer->getLiveID());
            live->liveData(message, kRoom);
        }
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Director::shared()->mainLoop(kFrame);
            requireFinite();
        }
    }

    void requireFinite() const {
        const GameNode* race = app_.getGame();
        if (race && race->getWorld()) {
            FiniteBodies::requireAll(*race->getWorld(), "race");
        }
        for (const LivePlayer* racer : VornLiveManager::sharedManager()->getLivePlayers()) {
            FiniteBodies::require(racer->getGhostBody(), "ghost");
        }
    }

    void end() {
        engine::Director* director = engine::Director::shared();
        director->end();
        director->mainLoop(kFrame);
        engine::AutoreleasePool::shared()->drain();
        VornLiveManager* live = VornLiveManager::sharedManager();
        live->setRaceListener(nullptr);
        live->clearLivePlayers();
        live->leaveGameChannel();
        race_ = nullptr;
        scene_ = nullptr;
    }

    GameApplication& app_;
    engine::Scene* scene_ = nullptr;
    GameNode* race_ = nullptr;
    std::vector<BodyState> bodies_;
    int runs_ = 0;
};

struct Clients {
    Clients() {
        // The waiting client's state first: the race's application is the shared one.
        roomApp = std::make_unique<GameApplication>();
        raceApp = std::make_unique<GameApplication>();
        raceApp->setTabletScale(1);
        raceApp->setTabletRatio(engine::Point(1, 1));
        raceApp->setRetinaScale(1);
        engine::FileUtils::shared()->setResourceRoot(std::string(VORN_ASSET_DIR) + "/");
        engine::FileUtils::shared()->setWritablePath(saves.path());
        engine::Director* director = engine::Director::shared();
        director->setFrameSize(960, 640);
        director->setDesignResolutionSize(480, 320);
        director->setRenderer(&renderer);
        engine::AudioEngine::shared()->setBackend(std::make_unique<engine::RecordingAudioBackend>());
        race = std::make_unique<RaceClient>(*raceApp);
    }

    ScratchFolder saves;
    engine::NullRenderer renderer;
    std::unique_ptr<GameApplication> roomApp;
    std::unique_ptr<GameApplication> raceApp;
    std::unique_ptr<RaceClient> race;
};

Clients& clients() {
    static Clients* made = new Clients();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    clients();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> messages = splitLines(data, size);
    Clients& c = clients();
    runInRoom(*c.roomApp, messages);
    c.race->run(messages);
    return 0;
}
