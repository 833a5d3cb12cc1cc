// The desktop program launched again on a save folder: a second run goes on
// from the balances the first was paid, and a run on damaged save files
// recovers what survives (or starts afresh) and never fails to start.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/app/CheckpointStore.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/SettingsStore.h"
#include "Classes/live/WinnersRewards.h"
#include "tests/app/AppFixture.h"
#include "tests/app/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace {

// A run ends by itself back at the main menu; this bound only keeps a stuck
// run from hanging the test.
constexpr int kQuitFrame = 20000;

// Relies on bound.txt being in the work folder already. The paths go into a shell command
// unquoted, so they must hold no blanks.
std::string mainRoad(const testing_support::TempFolder& work, const std::string& saves, int seed) {
    return "--autoplay --name Tester --seed " + std::to_string(seed) + " --script " + work.path("bound.txt") +
           " --save-dir " + saves;
}

// Uses the raw field text, so a balance absent from the report shows as "(missing)" in a failure
// message and not as -1.
std::string balancesText(const ProgramRun& run) {
    return run.field("coins") + " coins, " + run.field("trophies") + " trophies, " + run.field("plays") + " plays";
}

// Two main-road runs on one save folder, then a launch that only reads it.
class ReusedSaveFolder : public testing::Test {
protected:
    // The three launches run once for the suite, and the tests just read their results. Their
    // order matters: the second run starts from what the first saved, and the third reads what the
    // second saved.
    static void SetUpTestSuite() {
        // Leaves work_ null, which SetUp() takes as the sign to skip.
        if (!ProgramRun::isBuilt()) return;
        work_ = std::make_unique<testing_support::TempFolder>();
        work_->write("bound.txt", "at " + std::to_string(kQuitFrame) + " quit\n");
        const std::string saves = work_->path("saves");
        first_ = std::make_unique<ProgramRun>(mainRoad(*work_, saves, 1), work_->path(), "first");
        second_ = std::make_unique<ProgramRun>(mainRoad(*work_, saves, 2), work_->path(), "second");
        reread_ = std::make_unique<ProgramRun>("--frames 1 --save-dir " + saves, work_->path(), "reread");
    }
    // The pointers are static, so without this the runs and the folder would last until the test
    // program ends.
    static void TearDownTestSuite() {
        first_.reset();
        second_.reset();
        reread_.reset();
        work_.reset();
    }

    // Checks the shared runs before each test, so a run that failed or wrote no report shows up
    // here with its log and not as a puzzling balance.
    void SetUp() override {
        if (!work_) GTEST_SKIP() << ProgramRun::program() << " is not built";
        for (const ProgramRun* run : {first_.get(), second_.get(), reread_.get()}) {
            ASSERT_TRUE(run->exitedCleanly()) << run->log();
            ASSERT_FALSE(run->report().empty()) << run->log();
        }
        // field() keeps the quotes of a JSON string, hence the quotes within the expected text.
        ASSERT_EQ(second_->field("state"), "\"finished\"") << second_->report();
    }

    static std::unique_ptr<testing_support::TempFolder> work_;
    static std::unique_ptr<ProgramRun> first_, second_, reread_;
};

std::unique_ptr<testing_support::TempFolder> ReusedSaveFolder::work_;
std::unique_ptr<ProgramRun> ReusedSaveFolder::first_;
std::unique_ptr<ProgramRun> ReusedSaveFolder::second_;
std::unique_ptr<ProgramRun> ReusedSaveFolder::reread_;

TEST_F(ReusedSaveFolder, TheSecondRunGoesOnFromWhatTheFirstWasPaid) {
    // With no trophies from the first race, the sum below would hold even if nothing had been
    // carried over. A missing field reads as -1 and fails here too.
    ASSERT_GT(first_->number("trophies"), 0) << "the first race paid nothing to carry over: " << first_->report();
    // The expected pay follows from the place the second run reached, so the test does not depend
    // on who wins.
    const WinnersRewards::Reward reward = WinnersRewards::forPlace(second_->localPlace(), false, 0, 0);
    EXPECT_EQ(second_->number("plays"), first_->number("plays") + 1) << second_->report();
    // Checks the exact sum: if the first run ended with 3 trophies and the place pays 2, the
    // second must end with 5.
    EXPECT_EQ(second_->number("trophies"), first_->number("trophies") + reward.trophies)
        << "first: " << balancesText(*first_) << "; second: " << balancesText(*second_);
    // Coins are checked just for whether they rose, not by how much: they must rise when the place
    // pays coins, and must not when it pays none.
    EXPECT_EQ(second_->number("coins") > first_->number("coins"), reward.coins > 0)
        << "first: " << balancesText(*first_) << "; second: " << balancesText(*second_);
}

TEST_F(ReusedSaveFolder, ALaterLaunchReadsWhatTheSecondRunSaved) {
    // Compares the report's text as it stands, without converting it to numbers.
    for (const char* balance : {"coins", "bucks", "trophies", "plays"}) {
        EXPECT_EQ(reread_->field(balance), second_->field(balance)) << balance << ": " << reread_->report();
    }
}

// The damage to each file and the coins both launches must report. The order of the fields is
// current, previous, checkpoint.
struct DamageCase {
    const char* name;
    SaveDamage current;
    SaveDamage previous;
    SaveDamage checkpoint;
    int expectedCoins;
};

// Previous save: 600 coins; current save: 700; checkpoint: 650.
constexpr int kPreviousCoins = 600;
// Each save has its own amount, so the reported coins tell which one the program loaded; 200 means
// that it loaded none.
constexpr int kCurrentCoins = 700;
constexpr int kCheckpointCoins = 650;
constexpr int kFirstRunCoins = 200;

// Saves written in-process, damaged, then the program launched on them twice.
class DamagedSaveLaunch : public AppFixture, public testing::WithParamInterface<DamageCase> {
protected:
    void SetUp() override {
        // Comes before the skip, because the teardown runs for a skipped test as well and needs
        // the fixture set up.
        AppFixture::SetUp();
        if (!ProgramRun::isBuilt()) GTEST_SKIP() << ProgramRun::program() << " is not built";
    }

    // Plays are the same in all three, so the recovery order alone decides.
    void writeSaves() { writeSaveGenerations(5, kPreviousCoins, kCurrentCoins, kCheckpointCoins); }

    // Logs and reports go here, apart from the save folder, so that the program finds nothing but
    // the saves there.
    testing_support::TempFolder work;
};

}  // namespace

TEST_P(DamagedSaveLaunch, StartsWithWhatSurvivesAndKeepsIt) {
    const DamageCase& c = GetParam();
    writeSaves();
    // The names come from the stores themselves, so the damage lands on the files they use even if
    // a name changes.
    folder.damage(SettingsStore::kCurrentSave, c.current);
    folder.damage(SettingsStore::previousSaveName(), c.previous);
    folder.damage(CheckpointStore::kCurrentSave, c.checkpoint);

    const std::string launchOnly = "--frames 1 --save-dir " + folder.path();
    const ProgramRun first(launchOnly, work.path(), "first");
    ASSERT_TRUE(first.exitedCleanly()) << first.log();
    EXPECT_EQ(first.number("coins"), c.expectedCoins) << first.report();

    // A second launch has to report the same coins, which shows that the first one did not spoil
    // what it had recovered. With a garbage current save and no checkpoint, both must give 600.
    const ProgramRun again(launchOnly, work.path(), "again");
    ASSERT_TRUE(again.exitedCleanly()) << again.log();
    EXPECT_EQ(again.number("coins"), c.expectedCoins) << again.report();
}

// With the current save spoiled, a sound checkpoint wins (650) even where the previous save is
// sound too. The previous save's 600 comes next, when the checkpoint is missing or garbage, and
// 200 is left when neither can be used.
INSTANTIATE_TEST_SUITE_P(
    Saves, DamagedSaveLaunch,
    testing::Values(
        DamageCase{"AllSound", SaveDamage::None, SaveDamage::None, SaveDamage::None, kCurrentCoins},
        DamageCase{"TruncatedWithPrevious", SaveDamage::Truncated, SaveDamage::None, SaveDamage::Missing, kPreviousCoins},
        DamageCase{"GarbageWithPrevious", SaveDamage::Garbage, SaveDamage::None, SaveDamage::Missing, kPreviousCoins},
        DamageCase{"EmptyWithPrevious", SaveDamage::Emptied, SaveDamage::None, SaveDamage::Missing, kPreviousCoins},
        DamageCase{"TruncatedWithoutPrevious", SaveDamage::Truncated, SaveDamage::Missing, SaveDamage::Missing, kFirstRunCoins},
        DamageCase{"GarbageWithGarbledPrevious", SaveDamage::Garbage, SaveDamage::Garbage, SaveDamage::Missing, kFirstRunCoins},
        DamageCase{"EmptyWithEmptyPrevious", SaveDamage::Emptied, SaveDamage::Emptied, SaveDamage::Missing, kFirstRunCoins},
        DamageCase{"TruncatedWithTruncatedPrevious", SaveDamage::Truncated, SaveDamage::Truncated, SaveDamage::Missing,
                   kFirstRunCoins},
        DamageCase{"GarbageWithCheckpoint", SaveDamage::Garbage, SaveDamage::None, SaveDamage::None, kCheckpointCoins},
        DamageCase{"GarbageWithGarbledCheckpoint", SaveDamage::Garbage, SaveDamage::None, SaveDamage::Garbage, kPreviousCoins},
        DamageCase{"TruncatedWithOnlyCheckpoint", SaveDamage::Truncated, SaveDamage::Missing, SaveDamage::None,
                   kCheckpointCoins}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });
