#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class LivePlayer;

// Plays the bots of a bot race from their recorded runs: every publishing
// tick a bot's run advances by two lines (the first is dropped) and the
// second becomes a position sample for its ghost. A bot waits while its run
// is far ahead of its ghost and stays put for a few ticks after a knock-out.
// A run that ends stops its bot's playback (an unpaired last line is still
// played, so the ghost goes past the goal); the racer stays a bot.
class BotPlayback {
public:
    static constexpr float kWaitAhead = 20.0f;
    static constexpr int kKnockoutTicks = 4;

    // The run asset name of bot k (from 1) on a level: "bot%d-%d.txt".
    static std::string runName(int level, int botNumber);
    // Loads the run of every bot in the racer list, numbered in list order;
    // a missing run gives that bot an empty one. Answers how many were read.
    int load(const std::vector<LivePlayer*>& players, int level);
    void addRun(int liveID, const std::string& text);
    bool hasRuns() const { return !runs_.empty(); }
    bool isPlaying(int liveID) const;

    // One tick for every bot of the list; each sample goes to deliver.
    void tick(const std::vector<LivePlayer*>& players, const std::function<void(const std::string&)>& deliver);

private:
    struct Run {
        int liveID;
        std::istringstream lines;
        bool playing;
    };

    Run* runFor(int liveID) const;
    void advance(LivePlayer& bot, Run& run, const std::function<void(const std::string&)>& deliver);

    std::vector<std::unique_ptr<Run>> runs_;
};
