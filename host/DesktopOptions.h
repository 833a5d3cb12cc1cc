#pragma once

#include <string>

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

    // Fills the options from argv; false with a message on a bad command line.
    bool parse(int argc, const char* const* argv, std::string& error);

    // Where saves go without --save-dir: $XDG_DATA_HOME/vorn-race/ or
    // ~/.local/share/vorn-race/ (ends with "/").
    static std::string defaultSaveDir();

    static const char* usage();
};

}  // namespace host
