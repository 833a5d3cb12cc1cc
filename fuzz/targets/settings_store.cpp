// Loads arbitrary bytes as the main save file (and as the previous save),
// reads every saved key, then saves and relaunches: the value just saved
// must come back.
#include "Classes/app/SavedKey.h"
#include "Classes/app/SavedStateKeys.h"
#include "Classes/app/SettingsStore.h"
#include "Classes/app/StoreScrambler.h"
#include "engine/Log.h"
#include "fuzz/support/ScratchFolder.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kProbeKey = "plays";
constexpr int kProbeValue = 4711;

void readEveryKey(const ScrambledStore& store) {
    for (const SavedKey& key : SavedStateKeys::all()) {
        if (key.kind() == SavedKey::Kind::Text) {
            store.getStringForKey(key.key(), "");
        } else if (key.scrambled()) {
            store.getIntegerForKey(key.key(), StoreScrambler::shiftForKey(key.key()), 0);
        } else {
            store.getIntegerForKey(key.key(), 0);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScratchFolder folder;
    folder.clear();
    folder.write(SettingsStore::kCurrentSave, data, size);
    folder.write(SettingsStore::previousSaveName(), data, size);
    {
        SettingsStore store(folder.path());
        readEveryKey(store);
        store.restoreBackupIfExists();
        readEveryKey(store);
        store.setIntegerForKey(kProbeKey, kProbeValue);
        const char* mark = SavedStateKeys::kFormatMarkKey;
        store.setIntegerForKey(mark, StoreScrambler::shiftForKey(mark), 1);
        store.flush();
    }
    SettingsStore relaunched(folder.path());
    const int readBack = relaunched.getIntegerForKey(kProbeKey, -1);
    if (readBack != kProbeValue) {
        std::fprintf(stderr, "saved %d, read back %d\n", kProbeValue, readBack);
        std::abort();
    }
    return 0;
}
