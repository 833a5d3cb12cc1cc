#include "host/DesktopOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

bool parseLong(const char* text, long minimum, long& out) {
    if (!text || !*text) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < minimum) {
        return false;
    }
    out = value;
    return true;
}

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

std::string withSlash(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

const char* DesktopOptions::usage() {
    return "usage: vorn-race [--window WxH] [--headless] [--frames N] [--save-dir DIR] [--assets DIR]\n"
           "                 [--script FILE] [--report FILE] [--seed N] [--live local]\n";
}

std::string DesktopOptions::defaultSaveDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) {
        return withSlash(dataHome) + "vorn-race/";
    }
    const char* home = std::getenv("HOME");
    return withSlash(home && *home ? home : ".") + ".local/share/vorn-race/";
}

bool DesktopOptions::parse(int argc, const char* const* argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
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
        } else if (option == "--window") {
            if (!needsValue()) return false;
            if (!parseWindow(value, windowWidth, windowHeight)) {
                error = "--window wants WIDTHxHEIGHT, got " + std::string(value);
                return false;
            }
        } else if (option == "--frames") {
            if (!needsValue()) return false;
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
        } else if (option == "--live") {
            if (!needsValue()) return false;
            if (std::string(value) != "local") {
                error = "--live: only the in-process service \"local\" is available";
                return false;
            }
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    if (saveDir.empty()) {
        saveDir = defaultSaveDir();
    }
    return true;
}

}  // namespace host
