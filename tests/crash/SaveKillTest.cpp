// Kills a process that saves the game over and over at random moments and
// checks that every following launch loads the last or the previous state
// it saved, never a damaged, empty or first-run one.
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
// Longest wait before a kill; saves take a few milliseconds, so a kill lands
// anywhere among the first few saves of a launch, often in the middle of one.
constexpr long kMaxKillDelayMicros = 12000;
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

// Forks a child on the folder, kills it after a random delay once it has
// loaded, and collects what it reported.
Launch launchAndKill(const std::string& folder) {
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
    launch.reported = readNumber(pipeEnds[0], launch.loadedPlays) && readNumber(pipeEnds[0], launch.loadedCoins);
    usleep(static_cast<useconds_t>(lrand48() % kMaxKillDelayMicros));
    kill(child, SIGKILL);
    int step = 0;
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
    int stepsSaved = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const Launch launch = launchAndKill(folder.path());
        ASSERT_TRUE(launch.reported) << "launch " << kill << " did not load";
        ASSERT_TRUE(isLastOrPreviousState(launch.loadedPlays, confirmed))
            << "launch " << kill << " loaded plays " << launch.loadedPlays << " after step " << confirmed;
        if (launch.loadedPlays > 0) {
            ASSERT_EQ(launch.loadedCoins, launch.loadedPlays) << "launch " << kill << " loaded a mixed state";
        }
        const int start = std::max(launch.loadedPlays, 0);
        confirmed = launch.lastSaved > 0 ? launch.lastSaved : start;
        stepsSaved += std::max(launch.lastSaved - start, 0);
    }
    // Most launches must get some saves done, or the kills hit nothing but start-up.
    EXPECT_GT(stepsSaved, kKills);
}

}  // namespace
