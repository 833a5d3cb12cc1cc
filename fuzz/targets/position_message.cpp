// Reads arbitrary bytes as position messages, one a line. Each line is
// parsed on its own (a sample that parses must parse again once formatted
// for sending) and then received by the ghost driver of a room whose three
// other racers drive ghost bodies over flat ground; after every message the
// ghosts are steered and the world stepped. The first message arrives
// before the start, the rest during the race. Fails when a ghost or its
// racer's record holds a position or velocity that is not finite.
#include "Classes/race/GhostDriver.h"
#include "engine/Log.h"
#include "fuzz/support/GhostRoom.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxMessages = 64;
constexpr int kOwnLiveID = 2;
constexpr float kPace = 38;
constexpr float kGoal = 1000;
constexpr float kFrame = 1.0f / 60;
constexpr float kFirstFrame = 1.0f;
constexpr float kClockBehind = 4;

std::vector<std::string> splitLines(const uint8_t* data, size_t size) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != '\n') {
            lines.back().push_back(static_cast<char>(data[i]));
        } else if (lines.size() < kMaxMessages) {
            lines.emplace_back();
        } else {
            break;
        }
    }
    return lines;
}

// A sample read from a message must read back once formatted for sending.
void requireRoundTrip(const std::string& text) {
    GhostDriver::Sample sample;
    if (!GhostDriver::parse(text, sample)) {
        return;
    }
    const std::string sent = GhostDriver::format(sample, true);
    GhostDriver::Sample again;
    if (!GhostDriver::parse(sent, again) || again.liveID != sample.liveID || again.frame != sample.frame) {
        std::fprintf(stderr, "an accepted sample does not read back: %s\n", sent.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> messages = splitLines(data, size);
    GhostRoom room(kOwnLiveID, false);
    const GhostDriver driver(kPace, kGoal, 1);
    float now = kFirstFrame;
    for (size_t i = 0; i < messages.size(); ++i) {
        requireRoundTrip(messages[i]);
        const bool started = i > 0;
        driver.receive(messages[i], room.live(), now, started);
        if (started) {
            room.steerAndStep(driver, now, now - kClockBehind);
        }
        now += kFrame;
    }
    return 0;
}
