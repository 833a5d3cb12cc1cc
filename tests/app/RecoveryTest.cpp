#include <gtest/gtest.h>

#include "Classes/app/GameApplication.h"
#include "tests/app/AppFixture.h"

namespace {

struct RecoveryCase {
    const char* name;
    SaveDamage main;
    SaveDamage previous;
    SaveDamage checkpoint;
    int expectedCoins;
};

// Main store: 700 coins, 5 plays; previous save: 600 coins; checkpoint:
// 650 coins and the same plays, so a sound main store is preferred.
constexpr int kMainCoins = 700;
constexpr int kPreviousCoins = 600;
constexpr int kCheckpointCoins = 650;
constexpr int kFirstRunCoins = 200;

class RecoveryTest : public AppFixture, public ::testing::WithParamInterface<RecoveryCase> {
protected:
    void writeThreeSaves() { writeSaveGenerations(5, kPreviousCoins, kMainCoins, kCheckpointCoins); }
};

}  // namespace

TEST_P(RecoveryTest, LoadsWhatSurvivesAndLaterSavesPersist) {
    const RecoveryCase& c = GetParam();
    writeThreeSaves();
    folder.damage("logo.jpg", c.main);
    folder.damage("logox.jpg", c.previous);
    folder.damage("logo2.jpg", c.checkpoint);

    GameApplication* app = launch();
    EXPECT_EQ(app->getCoins(), c.expectedCoins);

    app->setCoins(4242);
    app->setPlays(9);
    app->saveItemsToFile();
    app = relaunch();
    EXPECT_EQ(app->getCoins(), 4242);
    EXPECT_EQ(app->getPlays(), 9);
}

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

TEST_F(RecoveryTest, PreviousSaveIsAlwaysASoundCopy) {
    for (SaveDamage how : {SaveDamage::Garbage, SaveDamage::Truncated, SaveDamage::Unscrambled}) {
        writeThreeSaves();
        folder.damage("logo.jpg", how);
        launch();
        EXPECT_EQ(folder.entryNames("logox.jpg").size(), 154u) << static_cast<int>(how);
        shutDown();
    }
}
