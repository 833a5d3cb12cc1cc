// Loads arbitrary bytes as the main save file (and as the previous save),
// reads every saved key, then saves and relaunches: the value just saved
// must come back. The first byte chooses how the rest becomes the file:
// odd writes it as it is, even scrambles it with the save key first, so
// mutations of plain XML reach the document reader.
#include "Classes/app/SavedKey.h"
#include "Classes/app/SavedStateKeys.h"
#include "Classes/app/SettingsStore.h"
#include "Classes/app/StoreScrambler.h"
#include "engine/Log.h"
#include "fuzz/support/ScratchFolder.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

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
    if (size == 0) {
        return 0;
    }
    std::vector<unsigned char> file(data + 1, data + size);
    if (data[0] % 2 == 0) {
        StoreScrambler::applySaveKey(file);
    }
    static ScratchFolder folder;
    folder.clear();
    folder.write(SettingsStore::kCurrentSave, file.data(), file.size());
    folder.write(SettingsStore::previousSaveName(), file.data(), file.size());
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
