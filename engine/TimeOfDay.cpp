/*
 * Answers the time from one process-wide replaceable function, falling back to gettimeofday while
 * that function is empty.
 */
#include "engine/TimeOfDay.h"

namespace engine {
namespace {

TimeOfDaySource& source() {
    static TimeOfDaySource instance;
    return instance;
}

}  // namespace

bool getTimeOfDay(struct timeval* out) {
    if (!out) return false;
    if (source()) return source()(out);
    return ::gettimeofday(out, nullptr) == 0;
}

void setTimeOfDaySource(TimeOfDaySource newSource) { source() = std::move(newSource); }

}  // namespace engine
