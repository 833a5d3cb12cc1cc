/*
 * Formats printf-style messages and hands each finished line to stderr and to an optional sink.
 * The public logging functions only gather their arguments and choose a priority and tag; emit
 * does the rest. The settings are function-local statics reached by reference, which the setters
 * overwrite.
 */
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

LogPriority& lowestOnStderr() {
    static LogPriority lowest = LogPriority::Debug;
    return lowest;
}

std::string formatV(const char* format, va_list args) {
    // vsnprintf uses up the argument list it reads, so the measuring pass runs on a copy and args
    // stays fresh for the second pass.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative count is a formatting error and zero an empty message; both become an empty line,
    // which emit still delivers.
    if (needed <= 0) return std::string();
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(needed));
}

void emit(LogPriority priority, const char* tag, const char* format, va_list args) {
    const std::string line = formatV(format, args);
    if (toStderr() && priority >= lowestOnStderr()) std::fprintf(stderr, "[%s] %s\n", tag, line.c_str());
    if (sink()) sink()(tag, line);
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogPriority::Debug, "engine", format, args);
    va_end(args);
}

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogPriority::Debug, tag, format, args);
    va_end(args);
}

void logAt(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(priority, tag, format, args);
    va_end(args);
}

void setLogSink(LogSink newSink) { sink() = std::move(newSink); }

void setLogToStderr(bool enabled) { toStderr() = enabled; }

void setStderrPriority(LogPriority lowest) { lowestOnStderr() = lowest; }

}  // namespace engine
