/*
 * Checks which of three save files a launch loads when some of them are spoiled. The table-driven
 * test writes all three, damages them by name, launches and compares the coins; the amounts differ
 * by file, so they tell which one was loaded. The other tests look at what the previous save holds
 * after a launch on a damaged main store, and at how files are ranked with and without their save
 * counters. Files are changed while no app runs on them, so a launch is what first meets the
 * damage.
 */
#include <gtest/gtest.h>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/ScrambledStore.h"
#include "Classes/app/StoreScrambler.h"
#include "tests/app/AppFixture.h"

namespace {

// The damage done to each file before the launch and the coins that launch must show. The name
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct RecoveryCase {
    const char* name;
    SaveDamage main;
    SaveDamage previous;
    SaveDamage checkpoint;
    int expectedCoins;
};

// Main store: 700 coins, 5 plays; previous save: 600 coins; checkpoint:
// 650 coins and the same plays, saved between the two, so a sound main store
// is the newest and the checkpoint is newer than the previous save.
constexpr int kMainCoins = 700;
constexpr int kPreviousCoins = 600;
constexpr int kCheckpointCoins = 650;
// Differs from the three saved amounts, so it marks a launch that recovered nothing.
constexpr int kFirstRunCoins = 200;

class RecoveryTest : public AppFixture, public ::testing::WithParamInterface<RecoveryCase> {
protected:
    // The coins are passed as previous, main, checkpoint, which is neither the order of the fields
    // in RecoveryCase nor the order of saving.
    void writeThreeSaves() { writeSaveGenerations(5, kPreviousCoins, kMainCoins, kCheckpointCoins); }
};

}  // namespace

TEST_P(RecoveryTest, LoadsWhatSurvivesAndLaterSavesPersist) {
    const RecoveryCase& c = GetParam();
    writeThreeSaves();
    // logo.jpg is the main store, logox.jpg the previous save and logo2.jpg the checkpoint.
    folder.damage("logo.jpg", c.main);
    folder.damage("logox.jpg", c.previous);
    folder.damage("logo2.jpg", c.checkpoint);

    GameApplication* app = launch();
    EXPECT_EQ(app->getCoins(), c.expectedCoins);

    // 4242 and 9 occur in none of the written saves, so reading them back proves that a launch on
    // damaged files can still save.
    app->setCoins(4242);
    app->setPlays(9);
    app->saveItemsToFile();
    app = relaunch();
    EXPECT_EQ(app->getCoins(), 4242);
    EXPECT_EQ(app->getPlays(), 9);
}

// The cases pin the order of choice for these saves: main, then checkpoint, then previous. A
// garbage main gives 650, and with the checkpoint truncated as well it gives 600.
// MainAndPreviousGone has its checkpoint missing too, so nothing is left and the first-run 200 is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Saves, RecoveryTest,
    ::testing::Values(
        RecoveryCase{"AllSound", SaveDamage::None, SaveDamage::None, SaveDamage::None, kMainCoins},
        RecoveryCase{"MainMissing", SaveDamage::Missing, SaveDamage::None, SaveDamage::None, kCheckpointCoins},
        RecoveryCase{"MainTruncated", SaveDamage::Truncated, SaveDamage::None, SaveDamage::None, kCheckpointCoins},
        RecoveryCase{"MainGarbage", SaveDamage::Garbage, SaveDamage::None, SaveDamage::None, kCheckpointCoins},
        RecoveryCase{"MainEmptied", SaveDamage::Emptied, SaveDamage::None, SaveDamage::None, kCheckpointCoins},
        RecoveryCase{"MainUnscrambled", SaveDamage::Unscrambled, SaveDamage::None, SaveDamage::None, kCheckpointCoins},
        RecoveryCase{"MainAndCheckpointMissing", SaveDamage::Missing, SaveDamage::None, SaveDamage::Missing, kPreviousCoins},
        RecoveryCase{"MainGarbageCheckpointTruncated", SaveDamage::Garbage, SaveDamage::None, SaveDamage::Truncated,
                     kPreviousCoins},
        RecoveryCase{"PreviousMissing", SaveDamage::None, SaveDamage::Missing, SaveDamage::None, kMainCoins},
        RecoveryCase{"PreviousGarbage", SaveDamage::None, SaveDamage::Garbage, SaveDamage::None, kMainCoins},
        RecoveryCase{"CheckpointGarbage", SaveDamage::None, SaveDamage::None, SaveDamage::Garbage, kMainCoins},
        RecoveryCase{"CheckpointTruncated", SaveDamage::None, SaveDamage::None, SaveDamage::Truncated, kMainCoins},
        RecoveryCase{"AllGarbage", SaveDamage::Garbage, SaveDamage::Garbage, SaveDamage::Garbage, kFirstRunCoins},
        RecoveryCase{"AllMissing", SaveDamage::Missing, SaveDamage::Missing, SaveDamage::Missing, kFirstRunCoins},
        RecoveryCase{"MainAndPreviousGone", SaveDamage::Truncated, SaveDamage::Garbage, SaveDamage::Missing, kFirstRunCoins}),
    [](const ::testing::TestParamInfo<RecoveryCase>& info) { return std::string(info.param.name); });

// A launch that copied the damaged main store over logox.jpg would fail here, because entryNames()
// finds no entries in text that does not parse. The TEST_F tests borrow the parameterized fixture
// for its helper and must not call GetParam(), which has no value in them.
TEST_F(RecoveryTest, PreviousSaveIsAlwaysASoundCopy) {
    for (SaveDamage how : {SaveDamage::Garbage, SaveDamage::Truncated, SaveDamage::Unscrambled}) {
        writeThreeSaves();
        folder.damage("logo.jpg", how);
        launch();
        EXPECT_EQ(folder.entryNames("logox.jpg").size(), 155u) << static_cast<int>(how);
        // Ends this round's app before the next round writes the three files anew.
        shutDown();
    }
}

namespace {

// Removes the save counter from a save file, as files of older versions lack it.
void stripSaveCounter(const SaveFolder& folder, const std::string& name) {
    const char* key = ScrambledStore::kSaveCounterKey;
    // The element is named by the scrambled key, with a shift derived from the key itself, so the
    // plain key would not be found in the text.
    const std::string tag = StoreScrambler::myenc(key, StoreScrambler::shiftForKey(key));
    std::string text = folder.decoded(name);
    const size_t start = text.find("<" + tag + ">");
    const size_t end = text.find("</" + tag + ">");
    ASSERT_NE(start, std::string::npos) << name;
    // The closing tag is tag.size() + 3 characters long. For the tag "ab" in "<ab>7</ab>", start
    // is 0 and end is 5, so 5 + 2 + 3 = 10 characters go, which is the whole element.
    text.erase(start, end + tag.size() + 3 - start);
    folder.writeScrambled(name, text);
}

}  // namespace

// The reverse of the table's order of saving: here the checkpoint is the oldest. After the second
// save the previous file must hold the first one's 600 coins, so with the main store garbage the
// result is 600 and not the checkpoint's 650, although the plays are equal.
TEST_F(RecoveryTest, ThePreviousSaveWinsOverAnOlderCheckpoint) {
    GameApplication* app = launch();
    app->setPlays(5);
    app->setCoins(kCheckpointCoins);
    CommonGameManager::sharedManager()->saveCheckpoint();
    app->setCoins(kPreviousCoins);
    app->saveItemsToFile();
    app->setCoins(kMainCoins);
    app->saveItemsToFile();
    shutDown();
    folder.damage("logo.jpg", SaveDamage::Garbage);
    EXPECT_EQ(launch()->getCoins(), kPreviousCoins);
}

// Without counters the plays decide, and a tie goes to the main store. Both ordinary saves have 5
// plays: a checkpoint with 5 loses and 700 coins load, while one with 6 wins and 650 load.
TEST_F(RecoveryTest, FilesWithoutSaveCountersAreChosenByPlays) {
    for (int checkpointPlays : {5, 6}) {
        writeThreeSaves();
        GameApplication* app = launch();
        app->setPlays(checkpointPlays);
        app->setCoins(kCheckpointCoins);
        CommonGameManager::sharedManager()->saveCheckpoint();
        shutDown();
        // Done after the shutdown, and to all three files, so that no counter is left to decide
        // the choice.
        for (const char* name : {"logo.jpg", "logox.jpg", "logo2.jpg"}) {
            stripSaveCounter(folder, name);
        }
        EXPECT_EQ(launch()->getCoins(), checkpointPlays > 5 ? kCheckpointCoins : kMainCoins) << checkpointPlays;
        shutDown();
    }
}
