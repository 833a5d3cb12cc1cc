#pragma once

#include <string>
#include <vector>

namespace host {

// The command line of the desktop program.
class DesktopOptions {
public:
    int windowWidth = 960;
    int windowHeight = 640;
    bool headless = false;
    // Stop after this many frames (negative: run until the script quits).
    long frames = -1;
    std::string saveDir;
    std::string assetDir;
    std::string scriptPath;
    std::string reportPath;
    bool hasSeed = false;
    long seed = 0;
    // The messaging service: the in-process bus, or a Redis server.
    bool liveRedis = false;
    std::string redisHost;
    int redisPort = 0;
    // The answer of the host's name dialog; empty: the dialog waits for a script.
    std::string nickname;
    struct Screenshot {
        std::string path;
        long frame = -1;
    };
    // PNG pictures of frames (--screenshot FILE --at FRAME, repeatable).
    std::vector<Screenshot> screenshots;
    // Opens the loading screen of this level straight away (the level
    // screen returns to the main menu for a level without a race).
    bool hasLevel = false;
    // The autopilot plays: it drives and fires in every race, and a run
    // without --frames ends once a race it played is over.
    bool autoplay = false;
    int level = 0;
    // Debug-priority log lines go to stderr too (warnings, errors and the
    // program's own lines always do).
    bool verbose = false;
    // Every log line, debug ones included, is also written to this file.
    std::string logPath;
    bool help = false;

    // Fills the options from argv; false with a message on a bad command line.
    bool parse(int argc, const char* const* argv, std::string& error);

    // Where saves go without --save-dir: $XDG_DATA_HOME/vorn-race/ or
    // ~/.local/share/vorn-race/ (ends with "/").
    static std::string defaultSaveDir();

    static const char* usage();
};

}  // namespace host
