#include "host/DesktopLog.h"

#include "engine/Log.h"

namespace host {

DesktopLog::~DesktopLog() {
    engine::setStderrPriority(engine::LogPriority::Debug);
    if (!file_) return;
    engine::setLogSink(nullptr);
    std::fclose(file_);
}

bool DesktopLog::open(bool verbose, const std::string& path) {
    engine::setStderrPriority(verbose ? engine::LogPriority::Debug : engine::LogPriority::Info);
    if (path.empty()) return true;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return false;
    // Line by line, so a run that is killed keeps what it logged.
    std::setvbuf(file_, nullptr, _IOLBF, 0);
    std::FILE* file = file_;
    engine::setLogSink([file](const std::string& tag, const std::string& line) {
        std::fprintf(file, "[%s] %s\n", tag.c_str(), line.c_str());
    });
    return true;
}

}  // namespace host
