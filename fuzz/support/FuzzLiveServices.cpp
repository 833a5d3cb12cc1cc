/*
 * Hands out kFixedSeconds as the time, so runs do not depend on the real clock.
 */
#include "fuzz/support/FuzzLiveServices.h"

bool FuzzLiveServices::secondsNow(long& seconds) {
    seconds = kFixedSeconds;
    return true;
}
