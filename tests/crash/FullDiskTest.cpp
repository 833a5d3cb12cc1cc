// Saves on a real small file system that fills up and then turns read-only:
// a failed save reports it and tells the player, and a relaunch finds every
// coin saved before. The file system is a tmpfs mounted in a private mount
// namespace of a child process, so nothing outside the test sees it; where
// the machine does not allow that, the test is skipped.
#include "Classes/app/CheckpointStore.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/SaveNotices.h"
#include "Classes/app/SettingsStore.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kSkipped = 77;
constexpr int kSavedCoins = 5001;

GameApplication* launchOn(const std::string& folder, GameApplication* previous) {
    delete previous;
    SettingsStore::purgeSharedUserDefault();
    CheckpointStore::purgeSharedUserDefault();
    engine::FileUtils::shared()->setWritablePath(folder);
    GameApplication* app = new GameApplication();
    app->initInstance();
    app->loadItemsFromFile();
    return app;
}

// Fills the file system until it has no room left.
void fillUp(const std::string& folder) {
    const int fd = open((folder + "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string block(4096, 'x');
    while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
    }
    if (fd >= 0) close(fd);
}

// One failing save: it reports failure, the player is told once with the
// reason, and a relaunch still has the coins saved before. Answers what went
// wrong, or empty.
std::string checkFailedSave(const std::string& folder, GameApplication*& app, const std::string& reason) {
    engine::MessageBox::shared()->clear();
    app->setCoins(kSavedCoins + 1000);
    const bool saved = app->saveItemsToFile();
    app->saveItemsToFile();
    const auto& shown = engine::MessageBox::shared()->shown();
    if (saved) return "a save on a " + reason + " reported success";
    if (shown.size() != 1 || shown[0].title != SaveNotices::kNotSavedTitle ||
        shown[0].text.find(reason) == std::string::npos) {
        return "the player was not told once that progress is not saved (" + reason + ")";
    }
    app = launchOn(folder, app);
    if (app->getCoins() != kSavedCoins) return "after a " + reason + " the relaunch has " + std::to_string(app->getCoins());
    return "";
}

// The child: mounts the small file system, saves, fills it, saves, turns it
// read-only, saves. Exits 0 when all went as it should.
[[noreturn]] void runOnSmallFileSystem(const std::string& folder) {
    engine::setLogToStderr(false);
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0) {
        _exit(kSkipped);
    }
    GameApplication* app = launchOn(folder, nullptr);
    app->setCoins(kSavedCoins);
    if (!app->saveItemsToFile()) {
        std::fprintf(stderr, "a save on an empty file system failed\n");
        _exit(1);
    }
    // Each save turns the current file into the previous save, which frees the
    // older previous save's room for the new file; without a previous save
    // there is nothing to free.
    std::remove((folder + SettingsStore::previousSaveName()).c_str());
    fillUp(folder);
    std::string problem = checkFailedSave(folder, app, "No space left on device");
    if (problem.empty()) {
        std::remove((folder + "filler").c_str());
        if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            _exit(kSkipped);
        }
        app = launchOn(folder, app);
        problem = checkFailedSave(folder, app, "Read-only file system");
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        _exit(1);
    }
    _exit(0);
}

TEST(FullDiskTest, AFullOrReadOnlyFileSystemLosesNothingSavedAndTellsThePlayer) {
    testing_support::TempFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        runOnSmallFileSystem(folder.path());
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
    if (WEXITSTATUS(status) == kSkipped) {
        GTEST_SKIP() << "no private tmpfs can be mounted here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
