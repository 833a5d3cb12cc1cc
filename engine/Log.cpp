#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

LogSink& sink() {
    static LogSink instance;
    return instance;
}

bool& toStderr() {
    static bool enabled = true;
    return enabled;
}

std::string formatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed <= 0) return std::string();
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(needed));
}

void emit(const char* tag, const std::string& line) {
    if (toStderr()) std::fprintf(stderr, "[%s] %s\n", tag, line.c_str());
    if (sink()) sink()(tag, line);
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatV(format, args);
    va_end(args);
    emit("engine", line);
}

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatV(format, args);
    va_end(args);
    emit(tag, line);
}

void setLogSink(LogSink newSink) { sink() = std::move(newSink); }

void setLogToStderr(bool enabled) { toStderr() = enabled; }

}  // namespace engine
