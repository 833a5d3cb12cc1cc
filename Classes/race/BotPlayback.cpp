/*
 * Feeds recorded position lines to the ghosts of bot racers. load() gives each bot in the list a
 * run keyed by its live ID, and tick() then decides per bot whether to hold it after a knock-out,
 * count down its delay or advance its run. advance() hands the finished sample, with the racer's
 * ID appended, to the deliver callback.
 */
#include "Classes/race/BotPlayback.h"

#include <box2d/box2d.h>

#include <cstdio>

#include "Classes/live/LivePlayer.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

bool readLine(std::istringstream& lines, std::string& line) {
    if (!std::getline(lines, line)) {
        return false;
    }
    // Runs saved with CRLF line ends would otherwise carry the '\r' into the sample, in front of
    // the appended ID.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

}  // namespace

std::string BotPlayback::runName(int level, int botNumber) {
    char name[64];
    std::snprintf(name, sizeof name, "bot%d-%d.txt", level, botNumber);
    return name;
}

int BotPlayback::load(const std::vector<LivePlayer*>& players, int level) {
    int read = 0;
    int botNumber = 0;
    for (const LivePlayer* player : players) {
        if (!player->getMyBot()) {
            continue;
        }
        // The number goes up even when the file can't be read, so a missing second run doesn't
        // shift the third bot to another file.
        const std::string name = runName(level, ++botNumber);
        engine::FileUtils* files = engine::FileUtils::shared();
        std::vector<unsigned char> bytes;
        if (!files->getFileData(files->fullPathForFilename(name), bytes)) {
            engine::log("ERROR IN READING BOT FILE");
            // With an empty run the first advance() finds no line and ends the playback.
            addRun(player->getLiveID(), std::string());
            continue;
        }
        addRun(player->getLiveID(), std::string(bytes.begin(), bytes.end()));
        ++read;
    }
    return read;
}

void BotPlayback::addRun(int liveID, const std::string& text) {
    if (Run* existing = runFor(liveID)) {
        existing->lines.str(text);
        // A stream read to its end keeps its end-of-file flag when str() replaces the text;
        // without clear() the new run would yield no lines.
        existing->lines.clear();
        existing->playing = true;
        return;
    }
    runs_.push_back(std::unique_ptr<Run>(new Run{liveID, std::istringstream(text), true}));
}

bool BotPlayback::isPlaying(int liveID) const {
    const Run* run = runFor(liveID);
    return run && run->playing;
}

BotPlayback::Run* BotPlayback::runFor(int liveID) const {
    for (const std::unique_ptr<Run>& run : runs_) {
        if (run->liveID == liveID) {
            return run.get();
        }
    }
    return nullptr;
}

void BotPlayback::tick(const std::vector<LivePlayer*>& players,
                       const std::function<void(const std::string&)>& deliver) {
    for (LivePlayer* bot : players) {
        Run* run = bot->getMyBot() ? runFor(bot->getLiveID()) : nullptr;
        if (!run || !run->playing) {
            continue;
        }
        if (bot->getVornEngineKilled()) {
            // Set again on each tick while the engine is killed, so the countdown from 4 starts
            // when that state ends. It runs just while the bot is invincible; after that the run
            // resumes at once.
            bot->setVornKillDelay(kKnockoutTicks);
        } else if (bot->getIsInvincible() && bot->getVornKillDelay() > 0) {
            bot->setVornKillDelay(bot->getVornKillDelay() - 1);
        } else {
            advance(*bot, *run, deliver);
        }
    }
}

// A bot whose run is far ahead of its ghost waits for the ghost to close up.
void BotPlayback::advance(LivePlayer& bot, Run& run, const std::function<void(const std::string&)>& deliver) {
    const b2Body* ghost = bot.getGhostBody();
    // With the last sample at x 130 and the ghost at 105, the 25 m gap exceeds 20 and no line is
    // read this tick.
    if (ghost && bot.getLastPos().x > ghost->GetPosition().x + kWaitAhead) {
        return;
    }
    std::string line;
    const bool first = readLine(run.lines, line);
    std::string second;
    // Lines A, B, C play as B on the first tick and C on the second, which also ends the run.
    // Lines A, B play as B, and the second tick finds nothing to deliver.
    if (readLine(run.lines, second)) {
        line = second;
    } else {
        run.playing = false;
        // A run ends with its line beyond the goal; even as the odd one
        // out it reaches the ghost, which then drives across the goal.
        if (!first || line.empty()) return;
    }
    char id[16];
    // A comma, up to eleven characters of a 32-bit number and the terminator fit in 16 bytes.
    std::snprintf(id, sizeof id, ",%d", bot.getLiveID());
    deliver(line + id);
}
