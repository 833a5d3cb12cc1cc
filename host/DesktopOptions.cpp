/*
 * Turns the command line of the desktop program into a filled DesktopOptions, or into a message
 * saying what is wrong with it. parse walks argv once from left to right; numbers, sizes and the
 * server address go through small strict parsers that write their results only when the whole text
 * is good. Checks that need the complete command line, and the default save folder, wait until the
 * walk is over. After a failed parse the object can be partly filled, so only the message is of
 * use.
 */
#include "host/DesktopOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

// Accepts a text only if all of it is one decimal number of at least minimum. On failure out keeps
// its value, so callers can pass a member directly.
bool parseLong(const char* text, long minimum, long& out) {
    // strtol would read an empty text as 0 and leave end on the terminator, which the check below
    // would accept.
    if (!text || !*text) {
        return false;
    }
    // strtol sets errno on overflow but does not clear it on success, so an older error would make
    // a good number fail.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // "12x" stops at the x and is refused, and a number too large for a long is refused through
    // errno.
    if (errno != 0 || *end != '\0' || value < minimum) {
        return false;
    }
    out = value;
    return true;
}

// Splits at the first x: "960x640" gives 960 and 640, while "960x640x2" leaves "640x2" for the
// height, which parseLong refuses. Each side must lie between 1 and 16384, and neither output
// changes unless both are good.
bool parseWindow(const char* text, int& width, int& height) {
    const char* x = std::strchr(text, 'x');
    if (!x) {
        return false;
    }
    long w = 0;
    long h = 0;
    const std::string widthText(text, x);
    if (!parseLong(widthText.c_str(), 1, w) || !parseLong(x + 1, 1, h) || w > 16384 || h > 16384) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "redis://HOST:PORT" with a port from 1 to 65535.
bool parseRedis(const std::string& text, std::string& hostName, int& port) {
    const std::string scheme = "redis://";
    if (text.compare(0, scheme.size(), scheme) != 0) {
        return false;
    }
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon < scheme.size()) {
        return false;
    }
    long number = 0;
    const std::string name = text.substr(scheme.size(), colon - scheme.size());
    if (name.empty() || name.find_first_of("/ ") != std::string::npos ||
        !parseLong(text.c_str() + colon + 1, 1, number) || number > 65535) {
        return false;
    }
    hostName = name;
    port = static_cast<int>(number);
    return true;
}

// Lets file names be appended directly. An empty folder stays empty instead of becoming "/", the
// root, and parse relies on that to see that the save folder still needs its default.
std::string withSlash(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

// The text is kept in step by hand: the option names with the comparisons in parse, the 960x640
// with the initialisers in the class.
const char* DesktopOptions::usage() {
    return "usage: vorn-race [options]\n"
           "  --window WxH                 surface size handed to the game (default 960x640)\n"
           "  --headless                   no window; offscreen drawing only for screenshots\n"
           "  --frames N                   stop after N frames\n"
           "  --save-dir DIR               writable folder (default: a per-user data folder)\n"
           "  --assets DIR                 content folder (default: the build's)\n"
           "  --live local|redis://HOST:PORT  messaging service (default local)\n"
           "  --level N                    opens the loading screen of level N straight away\n"
           "  --autoplay                   the autopilot drives; without --frames the run ends after its race\n"
           "  --script FILE                timed events, one per line: at FRAME EVENT ARGS\n"
           "  --screenshot FILE --at FRAME PNG of a frame (repeatable)\n"
           "  --seed N                     seeds the game's random generator\n"
           "  --name NICK                  answer of the name dialog (the autopilot has its own)\n"
           "  --report FILE                JSON summary written at exit, also when stopped by a signal\n"
           "  --verbose                    also prints the engine's and the game's debug log lines\n"
           "  --log FILE                   writes every log line, debug ones included, to FILE\n"
           "  --help                       this text\n";
}

std::string DesktopOptions::defaultSaveDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) {
        return withSlash(dataHome) + "vorn-race/";
    }
    const char* home = std::getenv("HOME");
    // Without a HOME the path is relative to the working folder: "./.local/share/vorn-race/".
    return withSlash(home && *home ? home : ".") + ".local/share/vorn-race/";
}

// A repeated option overwrites the earlier value, except that screenshots add up. --help does not
// end the walk, so a bad option after it still fails.
bool DesktopOptions::parse(int argc, const char* const* argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // Steps over the value only once an option has claimed it; options without a value leave i
        // alone, so the next argument is read as an option.
        auto needsValue = [&]() {
            if (!value) {
                error = option + " needs a value";
                return false;
            }
            ++i;
            return true;
        };
        if (option == "--headless") {
            headless = true;
        } else if (option == "--autoplay") {
            autoplay = true;
        } else if (option == "--help") {
            help = true;
        } else if (option == "--verbose") {
            verbose = true;
        } else if (option == "--level") {
            if (!needsValue()) return false;
            long number = 0;
            // A long can be wider than an int, so the range is checked before the cast. Negative
            // levels pass, which is why hasLevel and not a special number tells that one was
            // given.
            if (!parseLong(value, INT_MIN, number) || number > INT_MAX) {
                error = "--level wants a level number, got " + std::string(value);
                return false;
            }
            hasLevel = true;
            level = static_cast<int>(number);
        } else if (option == "--name") {
            if (!needsValue()) return false;
            if (!*value) {
                error = "--name wants a nickname; an empty one would leave the name dialog open";
                return false;
            }
            nickname = value;
        } else if (option == "--screenshot") {
            if (!needsValue()) return false;
            if (!*value) {
                error = "--screenshot wants a file name";
                return false;
            }
            // Frame -1 marks a picture still waiting for its --at; real frames start at 0.
            screenshots.push_back(Screenshot{value, -1});
        } else if (option == "--at") {
            if (!needsValue()) return false;
            if (screenshots.empty() || screenshots.back().frame >= 0) {
                error = "--at belongs after --screenshot FILE";
                return false;
            }
            if (!parseLong(value, 0, screenshots.back().frame)) {
                error = "--at wants a frame number, got " + std::string(value);
                return false;
            }
        } else if (option == "--window") {
            if (!needsValue()) return false;
            if (!parseWindow(value, windowWidth, windowHeight)) {
                error = "--window wants WIDTHxHEIGHT, got " + std::string(value);
                return false;
            }
        } else if (option == "--frames") {
            if (!needsValue()) return false;
            // The minimum of 0 keeps the negative "no limit" value out of reach of the command
            // line; it comes only from the default.
            if (!parseLong(value, 0, frames)) {
                error = "--frames wants a count, got " + std::string(value);
                return false;
            }
        } else if (option == "--seed") {
            if (!needsValue()) return false;
            if (!parseLong(value, LONG_MIN, seed)) {
                error = "--seed wants a number, got " + std::string(value);
                return false;
            }
            hasSeed = true;
        } else if (option == "--save-dir") {
            if (!needsValue()) return false;
            saveDir = withSlash(value);
        } else if (option == "--assets") {
            if (!needsValue()) return false;
            assetDir = withSlash(value);
        } else if (option == "--script") {
            if (!needsValue()) return false;
            scriptPath = value;
        } else if (option == "--report") {
            if (!needsValue()) return false;
            reportPath = value;
        } else if (option == "--log") {
            if (!needsValue()) return false;
            if (!*value) {
                error = "--log wants a file name";
                return false;
            }
            logPath = value;
        } else if (option == "--live") {
            if (!needsValue()) return false;
            // The later --live wins: "local" after a server address switches back to the
            // in-process bus, and the address left behind is not consulted.
            liveRedis = std::string(value) != "local";
            if (liveRedis && !parseRedis(value, redisHost, redisPort)) {
                error = "--live wants local or redis://HOST:PORT, got " + std::string(value);
                return false;
            }
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    // This has to wait for the end of the walk, because --at follows its --screenshot.
    for (const Screenshot& screenshot : screenshots) {
        if (screenshot.frame < 0) {
            error = "--screenshot " + screenshot.path + " needs --at FRAME";
            return false;
        }
    }
    if (saveDir.empty()) {
        saveDir = defaultSaveDir();
    }
    return true;
}

}  // namespace host
