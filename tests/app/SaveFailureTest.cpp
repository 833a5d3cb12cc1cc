// Saves that cannot be read or written: an unreadable save is left untouched
// for the launch and comes back once readable, a failed save loses nothing
// saved before and tells the player once, and a directory or a link where a
// save file belongs is neither followed nor replaced.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/SaveFileIO.h"
#include "Classes/app/SaveNotices.h"
#include "engine/MessageBox.h"
#include "tests/app/AppFixture.h"

namespace {

namespace fs = std::filesystem;
using Step = SaveFileIO::Step;

// Saves as writeSaveGenerations leaves them: previous, checkpoint, then main,
// all with 5 plays.
constexpr int kPreviousCoins = 600;
// The amounts differ by file, so the coins after a launch tell which save was loaded.
constexpr int kCheckpointCoins = 650;
constexpr int kMainCoins = 5001;
constexpr int kFirstRunCoins = 200;

// Everything in a folder: each entry's kind and, for a file, its bytes; for a
// link, where it points; for a directory, what it holds.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    // Keys are paths relative to the folder, so a file within a directory has its own entry, such
    // as "logo.jpg/inside.txt". Two equal snapshots therefore mean that nothing was added, removed
    // or altered, temporary files and set-aside copies included.
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // Asked first because is_directory() follows links and would report a link to a directory
        // as a directory.
        if (entry.is_symlink()) {
            entries[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            entries[name] = "directory";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            entries[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return entries;
}

// Starts each test with three sound saves and no dialogs shown. The fault injector and the message
// box are reached through static functions and outlive a test, so both have to be reset here.
class SaveFailureTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::MessageBox::shared()->clear();
        writeSaveGenerations(5, kPreviousCoins, kMainCoins, kCheckpointCoins);
    }
    void TearDown() override {
        // Removed before the base teardown, so that no step there meets a fault and none carries
        // over to the next test.
        SaveFileIO::setFaultInjector(nullptr);
        AppFixture::TearDown();
    }

    // Every step on a file of `names` (all files when empty) fails with `error`.
    void failStep(Step failing, int error, std::set<std::string> names = {}) {
        const std::string folderPath = folder.path();
        // Captures by copy, because the injector is called long after this function and its locals
        // are gone.
        SaveFileIO::setFaultInjector([=](Step step, const std::string& path) {
            // The folder's path ends with "/", so what remains is the bare file name:
            // "/tmp/a/logo.jpg" in "/tmp/a/" becomes "logo.jpg". Paths must lie in the test's
            // folder for this to hold.
            const std::string name = path.substr(folderPath.size());
            // An errno value makes the step fail with that error; 0 lets it go on.
            return step == failing && (names.empty() || names.count(name)) ? error : 0;
        });
    }

    // Earns coins and saves both ways, as a launch does; answers whether
    // every save succeeded.
    bool earnAndSave(GameApplication* app, int coins) {
        app->setCoins(coins);
        // The results are kept in variables so that a failed save does not stop the ones after it.
        const bool saved = app->saveItemsToFile();
        const bool checkpointed = CommonGameManager::sharedManager()->saveCheckpoint();
        app->setCoins(coins + 1);
        // The save stands first because && would skip it after an earlier failure. The main store
        // ends one coin above the checkpoint: earnAndSave(app, 7000) leaves 7001 in the main store
        // and 7000 in the checkpoint.
        return app->saveItemsToFile() && saved && checkpointed;
    }

    int dialogsTitled(const std::string& title) const {
        int count = 0;
        for (const engine::MessageBox::Shown& shown : engine::MessageBox::shared()->shown()) {
            count += shown.title == title;
        }
        return count;
    }

    // Text of the first dialog. Without one it is empty, so a search in it fails the test instead
    // of reading from an empty list.
    std::string dialogText() const {
        const auto& shown = engine::MessageBox::shared()->shown();
        return shown.empty() ? std::string() : shown.front().text;
    }
};

// files must name at least one file: failStep() takes an empty set as all files, and the test
// reads the first name from it. reason is the system's message for error.
struct UnreadableCase {
    const char* name;
    std::set<std::string> files;
    Step step;
    int error;
    const char* reason;
    int launchCoins;  // what the launch could load
};

class UnreadableSaves : public SaveFailureTest, public ::testing::WithParamInterface<UnreadableCase> {};

}  // namespace

TEST_P(UnreadableSaves, AreLeftUntouchedAndComeBackOnceReadable) {
    const UnreadableCase& c = GetParam();
    const auto before = snapshot(folder.path());
    // Set before the launch, because the launch's own reading has to meet the fault.
    failStep(c.step, c.error, c.files);

    GameApplication* app = launch();
    EXPECT_EQ(app->getCoins(), c.launchCoins);
    // One failed save of the three is enough for this answer; that none of them wrote anything is
    // shown by the snapshot below.
    EXPECT_FALSE(earnAndSave(app, 9000));
    // Coming back to the foreground must neither let saves through nor show a second dialog.
    app->applicationWillEnterForeground();
    EXPECT_FALSE(earnAndSave(app, 9500));
    EXPECT_EQ(snapshot(folder.path()), before) << "nothing is written during the launch";
    ASSERT_EQ(engine::MessageBox::shared()->shown().size(), 1u) << "the player is told once";
    EXPECT_EQ(dialogsTitled(SaveNotices::kUnreadableTitle), 1);
    // A set iterates in sorted order, so the name is logo.jpg wherever the case includes it, and
    // the dialog must contain text such as "logo.jpg: Permission denied".
    EXPECT_NE(dialogText().find(*c.files.begin() + ": " + c.reason), std::string::npos) << dialogText();

    // The coins earned under the fault were not written, so the relaunch has to show the 5001 from
    // before and not 9501.
    SaveFileIO::setFaultInjector(nullptr);
    app = relaunch();
    EXPECT_EQ(app->getCoins(), kMainCoins) << "every coin saved before comes back";
    EXPECT_EQ(app->getPlays(), 5);
    EXPECT_TRUE(earnAndSave(app, 7000));
    app = relaunch();
    // The last save of earnAndSave() holds one coin more than the 7000 it was given.
    EXPECT_EQ(app->getCoins(), 7001);
}

// An unreadable main store makes the launch fall back to the checkpoint's 650 coins, and with all
// three unreadable it starts with 200. An unreadable checkpoint leaves the coins at 5001, yet
// saving is still held back for that launch.
INSTANTIATE_TEST_SUITE_P(
    Saves, UnreadableSaves,
    ::testing::Values(
        UnreadableCase{"MainRefusedToOpen", {"logo.jpg"}, Step::OpenForReading, EACCES, "Permission denied",
                       kCheckpointCoins},
        UnreadableCase{"MainAndPreviousFailToRead", {"logo.jpg", "logox.jpg"}, Step::Reading, EIO,
                       "Input/output error", kCheckpointCoins},
        UnreadableCase{"AllThreeRefused", {"logo.jpg", "logox.jpg", "logo2.jpg"}, Step::OpenForReading, EACCES,
                       "Permission denied", kFirstRunCoins},
        UnreadableCase{"CheckpointFailsToRead", {"logo2.jpg"}, Step::Reading, EIO, "Input/output error", kMainCoins}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

namespace {

// Has no file names, because the test makes the step fail for all files, main store and checkpoint
// alike.
struct WriteFailureCase {
    const char* name;
    Step step;
    int error;
    const char* reason;
};

class FailingSaves : public SaveFailureTest, public ::testing::WithParamInterface<WriteFailureCase> {};

}  // namespace

TEST_P(FailingSaves, LoseNothingSavedBeforeTellThePlayerOnceAndAreRetried) {
    const WriteFailureCase& c = GetParam();
    GameApplication* app = launch();
    ASSERT_EQ(app->getCoins(), kMainCoins);
    // Read after the launch, so that nothing but the failing saves lies between these bytes and
    // the comparison.
    const std::vector<unsigned char> main = folder.bytes("logo.jpg");
    const std::vector<unsigned char> checkpoint = folder.bytes("logo2.jpg");

    failStep(c.step, c.error);
    EXPECT_FALSE(earnAndSave(app, 9000));
    // A second round of failures must not bring a second dialog.
    EXPECT_FALSE(earnAndSave(app, 9100));
    EXPECT_EQ(folder.bytes("logo.jpg"), main);
    EXPECT_EQ(folder.bytes("logo2.jpg"), checkpoint);
    // A save that fails midway must not leave its temporary file behind.
    EXPECT_FALSE(folder.exists("logo.jpg.tmp"));
    ASSERT_EQ(engine::MessageBox::shared()->shown().size(), 1u) << "the player is told once";
    EXPECT_EQ(dialogsTitled(SaveNotices::kNotSavedTitle), 1);
    // The dialog names the main store because earnAndSave() saves it before the checkpoint, so its
    // failure comes first.
    EXPECT_NE(dialogText().find(std::string("logo.jpg: ") + c.reason), std::string::npos) << dialogText();
    EXPECT_TRUE(logged(std::string("PROGRESS NOT SAVED: logo.jpg: ") + c.reason));

    SaveFileIO::setFaultInjector(nullptr);
    app = relaunch();
    EXPECT_EQ(app->getCoins(), kMainCoins) << "what was saved before the failures is all there";

    // Here the fault goes away within one launch. Unlike after an unreadable save, the same app
    // must be able to save again without a relaunch.
    failStep(c.step, c.error);
    EXPECT_FALSE(app->saveItemsToFile());
    SaveFileIO::setFaultInjector(nullptr);
    app->setCoins(9200);
    EXPECT_TRUE(app->saveItemsToFile()) << "the next save tries again";
    app = relaunch();
    EXPECT_EQ(app->getCoins(), 9200);
}

// One case fails while bytes are being written and the other when the temporary file is created,
// so the checks cover a save broken off at either point.
INSTANTIATE_TEST_SUITE_P(
    Saves, FailingSaves,
    ::testing::Values(WriteFailureCase{"FullDisk", Step::Writing, ENOSPC, "No space left on device"},
                      WriteFailureCase{"ReadOnlyFolder", Step::CreatingTemporary, EROFS, "Read-only file system"}),
    [](const ::testing::TestParamInfo<WriteFailureCase>& info) { return std::string(info.param.name); });

TEST_F(SaveFailureTest, DamagedSavesAreKeptAsideOnceBeforeTheyAreReplaced) {
    for (const char* name : {"logo.jpg", "logox.jpg", "logo2.jpg"}) {
        folder.damage(name, SaveDamage::Garbage);
    }
    // The damaged bytes are read before the launch, to be compared later with the copies set
    // aside.
    std::map<std::string, std::vector<unsigned char>> damaged;
    for (const char* name : {"logo.jpg", "logox.jpg", "logo2.jpg"}) {
        damaged[name] = folder.bytes(name);
    }
    GameApplication* app = launch();
    EXPECT_EQ(app->getCoins(), kFirstRunCoins);
    EXPECT_TRUE(earnAndSave(app, 300));
    app = relaunch();
    EXPECT_EQ(app->getCoins(), 301);
    // The copies must survive both the saves and the relaunch with the damaged bytes unaltered.
    for (const auto& [name, bytes] : damaged) {
        EXPECT_EQ(folder.bytes(name + ".bad"), bytes) << name;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        // Cuts the four characters of ".bad": "logo.jpg.bad" gives "logo.jpg", which is known. A
        // further copy such as "logo.jpg.bad2" would give "logo.jpg." and fail.
        EXPECT_TRUE(name.find(".bad") == std::string::npos || damaged.count(name.substr(0, name.size() - 4)))
            << name << ": one copy each";
    }
    // Damaged content is replaced without a dialog, unlike a save that cannot be read.
    EXPECT_TRUE(engine::MessageBox::shared()->shown().empty());
}

namespace {

// What is put at which path, and what the launch and its saves must then do. The last two flags
// are separate because a link at the previous save is refused while the saves still succeed.
struct PlantCase {
    const char* name;
    const char* at;
    bool asDirectory;  // else a link to a file outside the folder
    int launchCoins;
    // The answer of earnAndSave(), which is true only if the two main saves and the checkpoint all
    // succeed.
    bool savesSucceed;
    bool refused;  // else removed as a stale temporary file
};

class PlantedAtASavePath : public SaveFailureTest, public ::testing::WithParamInterface<PlantCase> {
protected:
    // A second folder, so that a link's target lies beyond the one the app saves into.
    SaveFolder outside;
};

}  // namespace

TEST_P(PlantedAtASavePath, IsNeitherFollowedNorReplaced) {
    const PlantCase& c = GetParam();
    outside.write("victim.txt", std::string("keep me"));
    // The path has to be free, or creating the directory or link would fail. At the temporary
    // names there is nothing to remove, and that failure is ignored.
    folder.remove(c.at);
    if (c.asDirectory) {
        fs::create_directory(folder.file(c.at));
        // A file inside keeps a plain remove() from deleting the directory, and its four bytes
        // show later that it was left alone.
        folder.write(std::string(c.at) + "/inside.txt", std::string("mine"));
    } else {
        fs::create_symlink(outside.file("victim.txt"), folder.file(c.at));
    }
    const auto plantedBefore = snapshot(folder.path());

    GameApplication* app = launch();
    EXPECT_EQ(app->getCoins(), c.launchCoins);
    EXPECT_EQ(earnAndSave(app, 9000), c.savesSucceed);
    if (c.asDirectory) {
        EXPECT_EQ(folder.bytes(std::string(c.at) + "/inside.txt").size(), 4u);
    }
    // Writing through the link would have changed these bytes.
    EXPECT_EQ(outside.bytes("victim.txt"), std::vector<unsigned char>({'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    // Compares both ways: a refusal has to be logged where one is expected, and must be absent
    // where the link counts as a stale temporary file.
    EXPECT_EQ(logged("SAVE FILE REFUSED: " + folder.file(c.at) +
                     (c.asDirectory ? " (it is a directory)" : " (it is a symbolic link)")),
              c.refused);
    EXPECT_EQ(engine::MessageBox::shared()->shown().size(), c.savesSucceed ? 0u : 1u);
    if (!c.savesSucceed) {
        // The whole folder is compared, so an obstacle at the checkpoint must hold back the main
        // store's saves too.
        EXPECT_EQ(snapshot(folder.path()), plantedBefore);
    }

    app = relaunch();
    // 9001 is the last amount earnAndSave(app, 9000) saves. Where saving was held back, the
    // relaunch makes the same choice as the first launch.
    EXPECT_EQ(app->getCoins(), c.savesSucceed ? 9001 : c.launchCoins) << "nothing saved is lost";
}

// Obstacles at the main store or checkpoint stop saving, while one at the previous save or a link
// at a temporary name does not. Coins fall to 650 only where the main store itself is replaced.
INSTANTIATE_TEST_SUITE_P(
    Saves, PlantedAtASavePath,
    ::testing::Values(PlantCase{"DirectoryAtMain", "logo.jpg", true, kCheckpointCoins, false, true},
                      PlantCase{"LinkAtMain", "logo.jpg", false, kCheckpointCoins, false, true},
                      PlantCase{"DirectoryAtCheckpoint", "logo2.jpg", true, kMainCoins, false, true},
                      PlantCase{"LinkAtPrevious", "logox.jpg", false, kMainCoins, true, true},
                      PlantCase{"LinkAtMainTemporary", "logo.jpg.tmp", false, kMainCoins, true, false},
                      PlantCase{"LinkAtCheckpointTemporary", "logo2.jpg.tmp", false, kMainCoins, true, false}),
    [](const ::testing::TestParamInfo<PlantCase>& info) { return std::string(info.param.name); });

// A directory at the checkpoint's temporary name is not found out as an unreadable save, so the
// main store still saves its 9000 coins. The checkpoint fails, with one dialog, and the directory
// keeps its content.
TEST_F(SaveFailureTest, ADirectoryAtATemporaryPathFailsThatSaveOnly) {
    fs::create_directory(folder.file("logo2.jpg.tmp"));
    folder.write("logo2.jpg.tmp/inside.txt", std::string("mine"));
    GameApplication* app = launch();
    app->setCoins(9000);
    EXPECT_TRUE(app->saveItemsToFile());
    EXPECT_FALSE(CommonGameManager::sharedManager()->saveCheckpoint());
    EXPECT_EQ(dialogsTitled(SaveNotices::kNotSavedTitle), 1);
    EXPECT_EQ(folder.bytes("logo2.jpg.tmp/inside.txt").size(), 4u);
    app = relaunch();
    EXPECT_EQ(app->getCoins(), 9000);
}
