// Lays out the three save files (main, previous save, checkpoint) as the
// input describes them, launches on them and checks the store the load
// chose: always one that parses (or a first run), the newest by save counter
// where the files carry counters, nothing written while a file the load
// needed could not be read, damaged files kept aside, and a later save that
// reads back.
//
// Input: five bytes per file, main then previous then checkpoint (missing
// bytes read as 0): flags (1 present, 2 format mark, 4 save counter,
// 8 truncated, 16 unreadable), the counter's low and high byte, plays - 1,
// and where a truncated file is cut.
#include "Classes/app/CheckpointStore.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/SaveFileIO.h"
#include "Classes/app/SettingsStore.h"
#include "Classes/app/StoreScrambler.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "fuzz/support/ScratchFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kFirstRunCoins = 200;
constexpr int kProbeCoins = 4242;
constexpr size_t kBytesPerFile = 5;

struct SaveFile {
    const char* name;
    int coins;  // tells which file a load took
    bool present = false;
    bool marked = false;
    bool counted = false;
    bool truncated = false;
    bool unreadable = false;
    int counter = 0;
    int plays = 0;
    unsigned cut = 0;

    bool parses() const { return present && !truncated && !unreadable; }
    bool candidate() const { return parses() && marked; }
};

std::string scrambledEntry(const char* key, int value) {
    const int shift = StoreScrambler::shiftForKey(key);
    const std::string name = StoreScrambler::myenc(key, shift);
    return "  <" + name + ">" + StoreScrambler::myenc(std::to_string(value), shift) + "</" + name + ">\n";
}

// The file's bytes: a store document, cut before its root closes when truncated.
std::vector<unsigned char> contentOf(const SaveFile& file) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>\n  <plays>" +
                       std::to_string(file.plays) + "</plays>\n" + scrambledEntry("systemErrorCode3", file.coins);
    if (file.marked) text += scrambledEntry(ScrambledStore::kFormatMarkKey, 1);
    if (file.counted) text += scrambledEntry(ScrambledStore::kSaveCounterKey, file.counter);
    const size_t rootEnd = text.size();
    text += "</userDefaultRoot>\n";
    if (file.truncated) text.resize(file.cut * rootEnd / 256);
    std::vector<unsigned char> bytes(text.begin(), text.end());
    StoreScrambler::applySaveKey(bytes);
    return bytes;
}

SaveFile describe(const char* name, int coins, const uint8_t* record) {
    SaveFile file{name, coins};
    file.present = record[0] & 1;
    file.marked = record[0] & 2;
    file.counted = record[0] & 4;
    file.truncated = record[0] & 8;
    file.unreadable = record[0] & 16;
    file.counter = 1 + record[1] + 256 * record[2];
    file.plays = 1 + record[3];
    file.cut = record[4];
    return file;
}

std::vector<unsigned char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

[[noreturn]] void fail(const char* what, int coins) {
    std::fprintf(stderr, "%s (coins %d)\n", what, coins);
    std::abort();
}

GameApplication* launch(GameApplication* previous) {
    delete previous;
    SettingsStore::purgeSharedUserDefault();
    CheckpointStore::purgeSharedUserDefault();
    engine::MessageBox::shared()->clear();
    GameApplication* app = new GameApplication();
    app->initInstance();
    app->loadItemsFromFile();
    return app;
}

// Where the files carry counters, the load took a file with the highest
// counter of those it weighs: main and checkpoint when main has its format
// mark, else the previous save and the checkpoint.
void checkNewestWins(const SaveFile& main, const SaveFile& previous, const SaveFile& checkpoint, int coins) {
    std::vector<const SaveFile*> weighed;
    for (const SaveFile* file : {main.candidate() ? &main : &previous, &checkpoint}) {
        if (file->candidate()) weighed.push_back(file);
    }
    if (weighed.empty() || !std::all_of(weighed.begin(), weighed.end(), [](const SaveFile* f) { return f->counted; })) {
        return;
    }
    int newest = 0;
    for (const SaveFile* file : weighed) newest = std::max(newest, file->counter);
    for (const SaveFile* file : weighed) {
        if (file->coins == coins && file->counter == newest) return;
    }
    fail("the load did not take the newest save", coins);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    SaveFileIO::setSyncToDisk(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t records[3 * kBytesPerFile] = {};
    std::copy(data, data + std::min(size, sizeof records), records);
    SaveFile main = describe(SettingsStore::kCurrentSave, 1001, records);
    SaveFile previous = describe("logox.jpg", 1002, records + kBytesPerFile);
    SaveFile checkpoint = describe(CheckpointStore::kCurrentSave, 1003, records + 2 * kBytesPerFile);
    // The previous save is an older generation of the main save.
    if (main.candidate() && main.counted && previous.counted) {
        previous.counter = std::min(previous.counter, main.counter);
    }

    static ScratchFolder folder;
    folder.clear();
    engine::FileUtils::shared()->setWritablePath(folder.path());
    for (const SaveFile* file : {&main, &previous, &checkpoint}) {
        if (!file->present) continue;
        const std::vector<unsigned char> bytes = contentOf(*file);
        folder.write(file->name, bytes.data(), bytes.size());
    }
    std::vector<std::vector<unsigned char>> before;
    for (const SaveFile* file : {&main, &previous, &checkpoint}) before.push_back(bytesOf(folder.path() + file->name));

    const std::string unreadable[] = {main.unreadable ? folder.path() + main.name : "",
                                      previous.unreadable ? folder.path() + previous.name : "",
                                      checkpoint.unreadable ? folder.path() + checkpoint.name : ""};
    // Only a file the load tried and failed to read locks the saves: a
    // previous save the load never needed is an older generation anyway.
    bool readFailed = false;
    SaveFileIO::setFaultInjector([&unreadable, &readFailed](SaveFileIO::Step step, const std::string& path) {
        const bool fails =
            step == SaveFileIO::Step::Reading && std::count(std::begin(unreadable), std::end(unreadable), path);
        readFailed = readFailed || fails;
        return fails ? EIO : 0;
    });
    GameApplication* app = launch(nullptr);
    const bool anyUnreadable = readFailed;
    const int coins = app->getCoins();
    bool fromAFile = coins == kFirstRunCoins;
    for (const SaveFile* file : {&main, &previous, &checkpoint}) fromAFile = fromAFile || (file->parses() && file->coins == coins);
    if (!fromAFile) fail("the load took a state no readable file holds", coins);
    checkNewestWins(main, previous, checkpoint, coins);
    if (main.present && main.truncated && !main.unreadable && bytesOf(folder.path() + main.name + ".bad") != before[0]) {
        fail("the damaged main save was not kept aside", coins);
    }

    // The load may put the previous save back over a damaged main one; from
    // then on, while a needed file could not be read, nothing is written.
    std::vector<std::vector<unsigned char>> afterLoad;
    for (const SaveFile* file : {&main, &previous, &checkpoint}) afterLoad.push_back(bytesOf(folder.path() + file->name));
    app->setCoins(kProbeCoins);
    const bool saved = app->saveItemsToFile();
    if (saved == anyUnreadable) fail("a save reported the wrong outcome", coins);
    if (anyUnreadable) {
        int index = 0;
        for (const SaveFile* file : {&main, &previous, &checkpoint}) {
            const size_t at = static_cast<size_t>(index++);
            if (bytesOf(folder.path() + file->name) != afterLoad[at]) fail("a save wrote while a file was unreadable", coins);
            if (file->present && file->unreadable && afterLoad[at] != before[at]) fail("an unreadable file was written over", coins);
        }
        SaveFileIO::setFaultInjector(nullptr);
        app = launch(app);
        app->setCoins(kProbeCoins);
        if (!app->saveItemsToFile()) fail("a save failed once every file was readable", coins);
    }
    SaveFileIO::setFaultInjector(nullptr);
    app = launch(app);
    if (app->getCoins() != kProbeCoins) fail("a save did not read back", app->getCoins());
    delete app;
    SettingsStore::purgeSharedUserDefault();
    CheckpointStore::purgeSharedUserDefault();
    return 0;
}
