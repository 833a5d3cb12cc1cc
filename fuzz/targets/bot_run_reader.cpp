// Reads arbitrary bytes as the recorded run of every bot of a bot race (the
// file the race loads by run name) and plays the runs tick by tick until
// they end: each line a run hands on is received by the ghost driver, then
// the ghosts are steered and the world stepped. Fails when a ghost or its
// racer's record holds a position or velocity that is not finite.
#include "Classes/live/LivePlayer.h"
#include "Classes/race/BotPlayback.h"
#include "Classes/race/GhostDriver.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "fuzz/support/GhostRoom.h"
#include "fuzz/support/ScratchFolder.h"

#include <string>

namespace {

constexpr int kOwnLiveID = 1;
constexpr int kLevel = 3;
constexpr int kMaxTicks = 200;
constexpr float kPace = 21;
constexpr float kGoal = 1000;
constexpr float kTick = 0.5f;
constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerTick = 2;
constexpr float kClockBehind = 4;

bool anyPlaying(const BotPlayback& playback, VornLiveManager& live) {
    for (const LivePlayer* racer : live.getLivePlayers()) {
        if (playback.isPlaying(racer->getLiveID())) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScratchFolder folder;
    const std::string run = folder.write("run.txt", data, size);
    engine::FileUtils::shared()->setNameResolver(
        [run](const std::string& name) { return name.compare(0, 3, "bot") == 0 ? run : name; });
    GhostRoom room(kOwnLiveID, true);
    VornLiveManager& live = room.live();
    const GhostDriver driver(kPace, kGoal, 1);
    BotPlayback playback;
    playback.load(live.getLivePlayers(), kLevel);
    float now = 1;
    for (int tick = 0; tick < kMaxTicks && anyPlaying(playback, live); ++tick) {
        playback.tick(live.getLivePlayers(), [&](const std::string& line) { driver.receive(line, live, now, true); });
        for (int frame = 0; frame < kFramesPerTick; ++frame) {
            room.steerAndStep(driver, now + frame * kFrame, now - kClockBehind);
        }
        now += kTick;
    }
    return 0;
}
