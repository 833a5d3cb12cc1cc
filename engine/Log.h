#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style diagnostic log. Lines go to stderr and to an optional sink
// (tests capture them; the desktop program may mirror them to a file).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Log with an explicit tag, as the host bridge and the start-up entry use.
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

using LogSink = std::function<void(const std::string& tag, const std::string& line)>;

// Replaces the sink that receives every line (empty function: none).
void setLogSink(LogSink sink);

// Turns the copy to stderr on or off (tests keep their output short).
void setLogToStderr(bool enabled);

}  // namespace engine
