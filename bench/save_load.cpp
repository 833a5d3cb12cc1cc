// Save and load of the whole game state through the scrambled settings
// stores: the save (encode, scramble, write) with and without waiting for the
// disk, and the load (read, unscramble, parse, apply) from the files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/app/CheckpointStore.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/SaveFileIO.h"
#include "Classes/app/SettingsStore.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// A launched-looking application whose stores live in a temporary folder.
class SavedGame {
public:
    // The writable path is set before the application exists, so its stores are created in the
    // temporary folder. mkdtemp fills in the X characters in place, which is why the pattern is a
    // local array and not a literal. The closing save leaves files on disk for the load benchmark
    // to read.
    SavedGame() {
        char pattern[] = "/tmp/vorn-bench-XXXXXX";
        folder_ = std::string(mkdtemp(pattern)) + "/";
        engine::setLogToStderr(false);
        engine::FileUtils::shared()->setWritablePath(folder_);
        app_ = new GameApplication();
        app_->initInstance();
        app_->loadItemsFromFile();
        app_->setMyFacebookName("R&B <Fan> \"1\"");
        app_->setCoins(123456);
        app_->setPlays(42);
        app_->saveItemsToFile();
    }
    // The application goes first, then the shared stores it used, and the folder last. The error
    // code overload keeps a failed removal from throwing out of the destructor.
    ~SavedGame() {
        delete app_;
        SettingsStore::purgeSharedUserDefault();
        CheckpointStore::purgeSharedUserDefault();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        engine::setLogToStderr(true);
    }
    GameApplication& app() { return *app_; }

private:
    std::string folder_;
    GameApplication* app_ = nullptr;
};

// The sync setting is shared by all saves, so it is put back to true at the end. It changes only
// after SavedGame is built, which leaves the setup save out of it. Each pass stores a new coin
// count, so no two saves in a row hold the same state.
void saveWholeState(benchmark::State& state, bool syncToDisk) {
    SavedGame game;
    SaveFileIO::setSyncToDisk(syncToDisk);
    int coins = 0;
    for (auto _ : state) {
        game.app().setCoins(++coins);
        game.app().saveItemsToFile();
    }
    SaveFileIO::setSyncToDisk(true);
}

void BM_SaveWithoutFlushToDisk(benchmark::State& state) {
    saveWholeState(state, false);
}

void BM_SaveWithFlushToDisk(benchmark::State& state) {
    saveWholeState(state, true);
}

void BM_LoadFromFiles(benchmark::State& state) {
    SavedGame game;
    for (auto _ : state) {
        // Dropping both shared stores makes the next load go back to the files; otherwise it could
        // be served from values already in memory.
        SettingsStore::purgeSharedUserDefault();
        CheckpointStore::purgeSharedUserDefault();
        game.app().loadItemsFromFile();
        benchmark::DoNotOptimize(game.app().getCoins());
    }
}

}  // namespace

BENCHMARK(BM_SaveWithoutFlushToDisk)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveWithFlushToDisk)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadFromFiles)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
