#include <gtest/gtest.h>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "tests/app/AppFixture.h"

namespace {

enum class Damage { None, Missing, Truncated, Garbage, Emptied, Unscrambled };

struct RecoveryCase {
    const char* name;
    Damage main;
    Damage previous;
    Damage checkpoint;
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
    void writeThreeSaves() {
        GameApplication* app = launch();
        app->setPlays(5);
        app->setCoins(kPreviousCoins);
        app->saveItemsToFile();
        app->setCoins(kMainCoins);
        app->saveItemsToFile();
        app->setCoins(kCheckpointCoins);
        CommonGameManager::sharedManager()->saveCheckpoint();
        shutDown();
    }

    void damage(const std::string& file, Damage how) {
        std::vector<unsigned char> bytes = folder.bytes(file);
        switch (how) {
            case Damage::None:
                return;
            case Damage::Missing:
                folder.remove(file);
                return;
            case Damage::Truncated:
                bytes.resize(bytes.size() / 2);
                break;
            case Damage::Garbage:
                for (size_t i = 0; i < bytes.size(); ++i) {
                    bytes[i] = static_cast<unsigned char>((i * 131 + 7) & 0xFF);
                }
                break;
            case Damage::Emptied:
                bytes.clear();
                break;
            case Damage::Unscrambled:
                folder.write(file, folder.decoded(file));
                return;
        }
        folder.write(file, bytes);
    }
};

}  // namespace

TEST_P(RecoveryTest, LoadsWhatSurvivesAndLaterSavesPersist) {
    const RecoveryCase& c = GetParam();
    writeThreeSaves();
    damage("logo.jpg", c.main);
    damage("logox.jpg", c.previous);
    damage("logo2.jpg", c.checkpoint);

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
        RecoveryCase{"AllSound", Damage::None, Damage::None, Damage::None, kMainCoins},
        RecoveryCase{"MainMissing", Damage::Missing, Damage::None, Damage::None, kCheckpointCoins},
        RecoveryCase{"MainTruncated", Damage::Truncated, Damage::None, Damage::None, kCheckpointCoins},
        RecoveryCase{"MainGarbage", Damage::Garbage, Damage::None, Damage::None, kCheckpointCoins},
        RecoveryCase{"MainEmptied", Damage::Emptied, Damage::None, Damage::None, kCheckpointCoins},
        RecoveryCase{"MainUnscrambled", Damage::Unscrambled, Damage::None, Damage::None, kCheckpointCoins},
        RecoveryCase{"MainAndCheckpointMissing", Damage::Missing, Damage::None, Damage::Missing, kPreviousCoins},
        RecoveryCase{"MainGarbageCheckpointTruncated", Damage::Garbage, Damage::None, Damage::Truncated,
                     kPreviousCoins},
        RecoveryCase{"PreviousMissing", Damage::None, Damage::Missing, Damage::None, kMainCoins},
        RecoveryCase{"PreviousGarbage", Damage::None, Damage::Garbage, Damage::None, kMainCoins},
        RecoveryCase{"CheckpointGarbage", Damage::None, Damage::None, Damage::Garbage, kMainCoins},
        RecoveryCase{"CheckpointTruncated", Damage::None, Damage::None, Damage::Truncated, kMainCoins},
        RecoveryCase{"AllGarbage", Damage::Garbage, Damage::Garbage, Damage::Garbage, kFirstRunCoins},
        RecoveryCase{"AllMissing", Damage::Missing, Damage::Missing, Damage::Missing, kFirstRunCoins},
        RecoveryCase{"MainAndPreviousGone", Damage::Truncated, Damage::Garbage, Damage::Missing, kFirstRunCoins}),
    [](const ::testing::TestParamInfo<RecoveryCase>& info) { return std::string(info.param.name); });

TEST_F(RecoveryTest, PreviousSaveIsAlwaysASoundCopy) {
    for (Damage how : {Damage::Garbage, Damage::Truncated, Damage::Unscrambled}) {
        writeThreeSaves();
        damage("logo.jpg", how);
        launch();
        EXPECT_EQ(folder.entryNames("logox.jpg").size(), 153u) << static_cast<int>(how);
        shutDown();
    }
}
