#pragma once

#include <sys/time.h>

#include <functional>

namespace engine {

// Reads the time of day; false when it cannot be read (or `out` is null).
bool getTimeOfDay(struct timeval* out);

// Where the time of day comes from: tests and deterministic runs install
// their own clock; an empty function restores the system clock.
using TimeOfDaySource = std::function<bool(struct timeval* out)>;
void setTimeOfDaySource(TimeOfDaySource source);

}  // namespace engine
