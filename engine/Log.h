#pragma once

#include <functional>
#include <string>

namespace engine {

// How much a line matters, ranked as the phone's log ranks its lines. The
// engine's and the game's diagnostics are debug lines; a host's own lines
// are info, and what went wrong for it a warning or an error.
enum class LogPriority { Debug, Info, Warning, Error };

// printf-style diagnostic log at debug priority. Lines go to stderr and to an
// optional sink (tests capture them; the desktop program may write them to a file).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Debug log with an explicit tag, as the host bridge and the start-up entry use.
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A tagged line at the given priority.
void logAt(LogPriority priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

using LogSink = std::function<void(const std::string& tag, const std::string& line)>;

// Replaces the sink that receives every line, whatever its priority (empty function: none).
void setLogSink(LogSink sink);

// Turns the copy to stderr on or off (tests keep their output short).
void setLogToStderr(bool enabled);

// Lines below this priority are not copied to stderr (default: every line).
void setStderrPriority(LogPriority lowest);

}  // namespace engine
