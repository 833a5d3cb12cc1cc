#pragma once

#include "host/DesktopDialogs.h"

namespace host {

// The simulated in-app store: every purchase of a known pack succeeds and
// is delivered through the currency callback as a purchase.
class DesktopStore {
public:
    // Packs 1-6 are Bucks (negative amounts, as the delivery callback takes
    // them), 7-12 coins; 0 for any other pack.
    static int amountForPack(int pack);

    // The delivery of a purchase, or an empty answer for an unknown pack.
    DesktopDialogs::Answer purchase(int pack) const;
};

}  // namespace host
