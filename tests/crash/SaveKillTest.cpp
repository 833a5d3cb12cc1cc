// Kills a process that saves the game over and over at random moments (and
// now and then while it is still launching) and checks that every following
// launch loads the last or the previous state saved, never a damaged, empty
// or first-run one.
#include "Classes/app/CheckpointStore.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/SettingsStore.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kKills = 200;
// A launch is killed once it has reported up to this many saves, after a
// further random wait of up to a save's time, so the kill often lands in the
// middle of a save however fast or loaded the machine is.
constexpr int kMaxSavesBeforeKill = 3;
constexpr long kMaxKillDelayMicros = 3000;
// One launch in four is killed within this time of its start, which covers
// the load and any repair of the save files it makes.
constexpr long kMaxStartUpKillDelayMicros = 6000;
constexpr int kFirstRunMarker = -1;

// The saved state of step n: plays and coins both hold n, so a state mixed
// from two saves shows as well as a lost one.
void applyStep(GameApplication& app, int step) {
    app.setPlays(step);
    app.setCoins(step);
}

bool writeNumber(int fd, int value) {
    return write(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

bool readNumber(int fd, int& value) {
    size_t got = 0;
    char* out = reinterpret_cast<char*>(&value);
    while (got < sizeof value) {
        const ssize_t n = read(fd, out + got, sizeof value - got);
        if (n <= 0) {
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

// The child: launches on the save folder, reports what it loaded (plays, or
// the first-run marker, then coins), then saves step after step, reporting
// each step once its save returned. Never returns.
[[noreturn]] void launchAndSaveForever(const std::string& folder, int fd) {
    engine::setLogToStderr(false);
    engine::FileUtils::shared()->setWritablePath(folder);
    GameApplication* app = new GameApplication();
    app->initInstance();
    app->loadItemsFromFile();
    const int loaded = app->isFirstRun() ? kFirstRunMarker : app->getPlays();
    if (!writeNumber(fd, loaded) || !writeNumber(fd, app->getCoins())) {
        _exit(2);
    }
    for (int step = std::max(loaded, 0) + 1;; ++step) {
        applyStep(*app, step);
        app->saveItemsToFile();
        if (!writeNumber(fd, step)) {
            _exit(3);
        }
    }
}

struct Launch {
    int loadedPlays = 0;
    int loadedCoins = 0;
    int lastSaved = 0;  // last step the child reported saved (0: none)
    bool reported = false;
};

void killAfterRandomDelay(pid_t child, long maxMicros) {
    usleep(static_cast<useconds_t>(lrand48() % maxMicros));
    kill(child, SIGKILL);
}

// Forks a child on the folder, kills it after a random delay (from its start
// or from its load) and collects what it reported.
Launch launchAndKill(const std::string& folder, bool duringStartUp) {
    Launch launch;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return launch;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        launchAndSaveForever(folder, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        ADD_FAILURE() << "fork failed";
        return launch;
    }
    if (duringStartUp) {
        killAfterRandomDelay(child, kMaxStartUpKillDelayMicros);
    }
    launch.reported = readNumber(pipeEnds[0], launch.loadedPlays) && readNumber(pipeEnds[0], launch.loadedCoins);
    int step = 0;
    if (!duringStartUp) {
        for (long saves = lrand48() % (kMaxSavesBeforeKill + 1); saves > 0 && readNumber(pipeEnds[0], step); --saves) {
            launch.lastSaved = step;
        }
        killAfterRandomDelay(child, kMaxKillDelayMicros);
    }
    while (readNumber(pipeEnds[0], step)) {
        launch.lastSaved = step;
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself, status " << status;
    return launch;
}

// Whether a launch may load `plays` when `confirmed` was the last step
// reported saved: that step, or the one under way at the kill when it
// completed before its report. Before any step, a first run (nothing loaded
// or only the first-run state saved) is right too.
bool isLastOrPreviousState(int plays, int confirmed) {
    if (confirmed == 0 && (plays == kFirstRunMarker || plays == 0)) {
        return true;
    }
    return plays == confirmed || plays == confirmed + 1;
}

TEST(SaveKillTest, EveryLaunchAfterAKillLoadsTheLastOrPreviousSave) {
    testing_support::TempFolder folder;
    srand48(12);
    int confirmed = 0;
    int killedLoading = 0;
    for (int round = 0; round < kKills; ++round) {
        const bool duringStartUp = lrand48() % 4 == 0;
        const Launch launch = launchAndKill(folder.path(), duringStartUp);
        if (!launch.reported) {
            ASSERT_TRUE(duringStartUp) << "launch " << round << " did not load";
            ++killedLoading;
            continue;
        }
        ASSERT_TRUE(isLastOrPreviousState(launch.loadedPlays, confirmed))
            << "launch " << round << " loaded plays " << launch.loadedPlays << " after step " << confirmed;
        if (launch.loadedPlays > 0) {
            ASSERT_EQ(launch.loadedCoins, launch.loadedPlays) << "launch " << round << " loaded a mixed state";
        }
        confirmed = launch.lastSaved > 0 ? launch.lastSaved : std::max(launch.loadedPlays, 0);
    }
    RecordProperty("launches_killed_while_loading", killedLoading);
    RecordProperty("last_step_saved", confirmed);
}

}  // namespace
