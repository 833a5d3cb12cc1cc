/*
 * Looks up a pack's amount and returns a function that delivers it, so nothing reaches the game
 * until the caller runs that answer.
 */
#include "host/DesktopStore.h"

#include "engine/Log.h"
#include "host/HostCallbacks.h"

namespace host {

namespace {
// Indexed by pack - 1: pack 1 gives -22, pack 7 gives 400. No entry may be 0, which purchase takes
// as an unknown pack.
const int kPackAmounts[] = {-22, -58, -120, -320, -660, -1550, 400, 1200, 2800, 8000, 18000, 40000};
constexpr int kPackCount = static_cast<int>(sizeof kPackAmounts / sizeof kPackAmounts[0]);
}  // namespace

int DesktopStore::amountForPack(int pack) {
    return pack >= 1 && pack <= kPackCount ? kPackAmounts[pack - 1] : 0;
}

DesktopDialogs::Answer DesktopStore::purchase(int pack) const {
    const int amount = amountForPack(pack);
    if (amount == 0) {
        engine::logAt(engine::LogPriority::Warning, "host", "store: no pack %d", pack);
        return DesktopDialogs::Answer();
    }
    engine::logAt(engine::LogPriority::Info, "host", "store: pack %d bought, delivering %d", pack, amount);
    return [amount](HostCallbacks& callbacks) { callbacks.giveCrystals(amount, true); };
}

}  // namespace host
