#pragma once

#include <cstdio>
#include <string>

namespace host {

// The engine's log during a run of the desktop program: debug-priority lines
// reach stderr only when asked for (--verbose), every other line always
// does, and every line, debug ones included, goes to the log file when there
// is one. The engine's log comes back to its defaults on destruction.
class DesktopLog {
public:
    DesktopLog() = default;
    ~DesktopLog();
    DesktopLog(const DesktopLog&) = delete;
    DesktopLog& operator=(const DesktopLog&) = delete;

    // False when the log file cannot be written.
    bool open(bool verbose, const std::string& path);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace host
