/*
 * Checks score totals, the friend list, and match and race records through the score manager,
 * often comparing the raw entries it leaves in the settings store. Each test starts from an
 * application that is initialised but not launched, with an empty save folder. Because the tests
 * spell out keys and field order, a change to the stored format fails here even if reading and
 * writing still agree with each other.
 */
#include "Classes/app/CommonScoreManager.h"

#include <gtest/gtest.h>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/SettingsStore.h"
#include "tests/app/AppFixture.h"

namespace {

class CommonScoreManagerTest : public AppFixture {
protected:
    void SetUp() override {
        // The base must run first: it points the stores at this test's folder and drops the old
        // ones, so the pointers taken below belong to this test.
        AppFixture::SetUp();
        app = bareApplication();
        scores = CommonScoreManager::sharedManager();
        store = SettingsStore::sharedUserDefault();
    }

    // The fallback text tells a missing entry from one stored as an empty string, which the friend
    // list tests rely on.
    std::string entry(const std::string& key) { return store->getStringForKey(key, "<absent>"); }

    GameApplication* app = nullptr;
    CommonScoreManager* scores = nullptr;
    SettingsStore* store = nullptr;
};

}  // namespace

TEST_F(CommonScoreManagerTest, WorldTotalsSumTheirFifteenLevels) {
    for (int level = 1; level <= 45; ++level) {
        // Each score equals its level number, so a world's total is a simple series and a level
        // counted in the wrong world changes the sum.
        store->setIntegerForKey("a-" + std::to_string(level), level);
        store->setIntegerForKey("b-" + std::to_string(level), level % 8);
    }
    // World 1 is levels 1 to 15: 1 + 2 + ... + 15 = 120.
    EXPECT_EQ(scores->getWorldHighScore(1), 120);
    // World 2 is levels 16 to 30, which comes to 345.
    EXPECT_EQ(scores->getWorldHighScore(2), (16 + 30) * 15 / 2);
    int stars = 0;
    for (int level = 16; level <= 30; ++level) {
        // Stars are stored as a bit mask and counted by set bits: level 19 stores 3, which is two
        // stars, and level 23 stores 7, which is three.
        stars += __builtin_popcount(level % 8);
    }
    EXPECT_EQ(scores->getWorldHighStars(2), stars);
    EXPECT_EQ(scores->getHighScoreForLevel(70), 0);
}

TEST_F(CommonScoreManagerTest, PartTotalsSumTheirFiveLevels) {
    for (int level = 1; level <= 15; ++level) {
        store->setIntegerForKey("a-" + std::to_string(level), level * 10);
    }
    EXPECT_EQ(scores->getPartHighScore(1), 10 + 20 + 30 + 40 + 50);
    EXPECT_EQ(scores->getPartHighScore(3), 110 + 120 + 130 + 140 + 150);
    // Part 4 would begin at level 16, where nothing was stored, so missing entries add 0.
    EXPECT_EQ(scores->getPartHighScore(4), 0);
}

TEST_F(CommonScoreManagerTest, LocalScoreKeepsTheBestAndMergesStars) {
    store->setIntegerForKey("a-3", 800);
    store->setIntegerForKey("b-3", 1);
    // The score and the stars are judged separately: 500 doesn't beat 800, yet star bit 2 is still
    // merged into the stored 1, giving 3.
    scores->submitLocalScore(500, 1, 3, 2);
    EXPECT_EQ(scores->getHighScoreForLevel(3), 800);
    EXPECT_EQ(scores->getLevelHighStars(3), 3);
    scores->submitLocalScore(900, 1, 3, 1);
    EXPECT_EQ(scores->getHighScoreForLevel(3), 900);
    // Bit 1 was already set, so the mask stays 3; adding instead of merging would give 4.
    EXPECT_EQ(scores->getLevelHighStars(3), 3);
    scores->submitLocalScore(10, 1, 4, 0);
    EXPECT_EQ(entry("a-4"), "10");
    // With no stars earned the score is written but no star entry is created.
    EXPECT_EQ(entry("b-4"), "<absent>");
}

TEST_F(CommonScoreManagerTest, FriendsEndWithAnEmptyEntry) {
    scores->setFriends({"11", "22", "33"});
    // Three ids fill fid-0 to fid-2, and the empty entry after them marks the end of the list.
    EXPECT_EQ(entry("fid-3"), "");
    EXPECT_EQ(scores->getNumberOfFriends(), 3);
    std::string id;
    EXPECT_TRUE(scores->getFriend(1, id));
    EXPECT_EQ(id, "22");
    EXPECT_FALSE(scores->getFriend(3, id));
    // The longer list had "22" and "33" in later slots. The count must still drop to 1, so the old
    // entries can't count as friends.
    scores->setFriends({"44"});
    EXPECT_EQ(scores->getNumberOfFriends(), 1);
}

TEST_F(CommonScoreManagerTest, AThousandFriendsFillTheList) {
    std::vector<std::string> ids;
    // Ids run from 100000 to 101004, five more than the list takes.
    for (int i = 0; i < 1005; ++i) {
        ids.push_back(std::to_string(100000 + i));
    }
    scores->setFriends(ids);
    EXPECT_EQ(scores->getNumberOfFriends(), 1000);
    EXPECT_TRUE(logged("ERROR END OF FRIENDS XML!"));
    // A full list occupies fid-0 to fid-999 and gets no end marker, so readers must also stop at
    // 1000.
    EXPECT_EQ(entry("fid-1000"), "<absent>");

    CommonGameManager* manager = CommonGameManager::sharedManager();
    // 100999 is the last id kept and 101000 the first one dropped. "100" begins every kept id but
    // is none of them, so ids must match as a whole.
    EXPECT_TRUE(manager->isFriend("100999"));
    EXPECT_FALSE(manager->isFriend("101000"));
    EXPECT_FALSE(manager->isFriend("100"));
}

TEST_F(CommonScoreManagerTest, OwnIdIsNeverAFriend) {
    scores->setFriends({"7", "8"});
    app->setMyFacebookID("8");
    // The id is in the stored list, but it is also the player's own, and that takes precedence.
    EXPECT_FALSE(CommonGameManager::sharedManager()->isFriend("8"));
    EXPECT_TRUE(CommonGameManager::sharedManager()->isFriend("7"));
}

TEST_F(CommonScoreManagerTest, MatchesUpdateTheRecordOfTheirSide) {
    // With both scores 0 there is nothing to record: the call logs an error and stores no entry.
    scores->submitMatch("f1", "Ann", "d", 0, 0);
    EXPECT_TRUE(logged("Error: Not a valid match"));
    EXPECT_EQ(scores->getNumberOfMatches(), 0);

    scores->submitMatch("f1", "Ann", "first", 150, 0);
    EXPECT_EQ(entry("match-0"), "f1;Ann;first;150;0;1");
    scores->submitMatch("f1", "Ann", "lower", 120, 0);
    // 120 doesn't beat 150, so the whole record stays, text included.
    EXPECT_EQ(entry("match-0"), "f1;Ann;first;150;0;1");
    scores->submitMatch("f1", "Ann2", "higher", 200, 0);
    // A better score replaces the name and text along with the number.
    EXPECT_EQ(entry("match-0"), "f1;Ann2;higher;200;0;1");

    scores->submitMatch("f1", "Ann", "b", 0, 40);
    // Same friend, but the score is on the other side, so it gets a record of its own instead of
    // changing match-0.
    EXPECT_EQ(entry("match-1"), "f1;Ann;b;0;40;1");
    scores->submitMatch("f1", "Ann", "b2", 0, 50);
    EXPECT_EQ(entry("match-1"), "f1;Ann;b2;0;50;1");
    scores->submitMatch("f1", "Ann", "both", 5, 6);
    // A match with both scores filled is a third kind, again kept apart from the two one-sided
    // records.
    EXPECT_EQ(entry("match-2"), "f1;Ann;both;5;6;1");
    EXPECT_EQ(scores->getNumberOfMatches(), 3);
}

TEST_F(CommonScoreManagerTest, RacesCountWinsAndLossesOncePerRace) {
    scores->submitRace("f2", "Bo", "ta", "tb", 7, 30.5f, 0);
    EXPECT_EQ(entry("match-0"), "f2;Bo;0.00;0.00;0;0;30.50;7;ta;tb;3");
    scores->submitRace("f2", "Bo", "ta", "tb", 7, 99, 99);
    // Race 7 is already recorded, so a repeat changes nothing, not even the times.
    EXPECT_EQ(entry("match-0"), "f2;Bo;0.00;0.00;0;0;30.50;7;ta;tb;3");
    scores->submitRace("f2", "Bo", "x", "y", 8, 25, 40);
    // The lower time wins: 25 against 40 raises the first counter to 1 and sets the state to 1.
    EXPECT_EQ(entry("match-0"), "f2;Bo;0.00;40.00;1;0;25.00;8;x;y;1");
    scores->submitRace("f2", "Bo", "x", "y", 9, 999, 10);
    // 999 against 10 is a loss, so the second counter goes up and the state becomes 2.
    EXPECT_EQ(entry("match-0"), "f2;Bo;0.00;10.00;1;1;999.00;9;x;y;2");
    scores->submitRace("f2", "Bo", "x", "y", 10, 999, 950);
    // 950 is lower than 999 as well, yet neither counter moves and the state is 11.
    EXPECT_EQ(entry("match-0"), "f2;Bo;0.00;950.00;1;1;999.00;10;x;y;11");
}

TEST_F(CommonScoreManagerTest, DeletingARecordMovesTheLaterOnesDown) {
    for (const char* id : {"a", "b", "c"}) {
        scores->addNewMatch(CommonScoreManager::MatchRecord{id, "n", "d", 1, 2, 1});
    }
    // Three records have indexes 0 to 2, so both 3 and -1 are refused and nothing is removed.
    EXPECT_FALSE(scores->deleteMatch(3));
    EXPECT_FALSE(scores->deleteMatch(-1));
    EXPECT_TRUE(scores->deleteMatch(0));
    EXPECT_EQ(scores->getNumberOfMatches(), 2);
    CommonScoreManager::MatchRecord record;
    // After the first record goes, "b" moves from 1 to 0 and "c" from 2 to 1; the indexes stay
    // without gaps.
    ASSERT_TRUE(scores->getMatch(0, record));
    EXPECT_EQ(record.id, "b");
    ASSERT_TRUE(scores->getMatch(1, record));
    EXPECT_EQ(record.id, "c");
    EXPECT_TRUE(scores->deleteMatch(1));
    EXPECT_TRUE(scores->deleteMatch(0));
    EXPECT_EQ(scores->getNumberOfMatches(), 0);
}

TEST_F(CommonScoreManagerTest, ARaceIsFoundByItsFriendsId) {
    scores->addNewMatch(CommonScoreManager::MatchRecord{"m1", "Mo", "d", 1, 2, 1});
    scores->submitRace("r7", "Ray", "x", "y", 5, 30.0f, 0.0f);
    CommonScoreManager::RaceRecord race;
    // The result is a position in the list shared with matches: "m1" holds 0, so the race is at 1.
    // -1 means no race was found.
    EXPECT_EQ(scores->getRaceByFriendId("r7", race), 1);
    EXPECT_EQ(race.name, "Ray");
    EXPECT_EQ(race.raceId, 5);
    EXPECT_EQ(scores->getRaceByFriendId("nobody", race), -1);
}

TEST_F(CommonScoreManagerTest, AWinPaysTheInviteBonusOnceAndRecordsAMatchInStateZero) {
    app->setCoins(5);
    app->setInviteAsked(true);
    app->setInviteBonus(false);
    scores->submitWin("f1", "Flo", "won", 300, 200);
    scores->submitWin("f2", "Gus", "won", 100, 50);
    // Two wins pay only one bonus, 10005 coins and not 20005, because the first win sets the
    // invite bonus flag.
    EXPECT_EQ(app->getCoins(), 5 + 10000);
    EXPECT_TRUE(app->getInviteBonus());
    ASSERT_EQ(scores->getNumberOfMatches(), 2);
    CommonScoreManager::MatchRecord record;
    ASSERT_TRUE(scores->getMatch(1, record));
    EXPECT_EQ(record.id, "f2");
    EXPECT_EQ(record.scoreA, 100);
    EXPECT_EQ(record.state, 0);

    app->setInviteAsked(false);
    // The paid flag is cleared again so that only the missing invite can hold the bonus back.
    app->setInviteBonus(false);
    scores->submitWin("f3", "Hal", "won", 1, 1);
    EXPECT_EQ(app->getCoins(), 5 + 10000) << "no bonus unless the invite was asked";
}

TEST_F(CommonScoreManagerTest, SeparatorsInTextsCannotShiftFields) {
    scores->submitMatch("f;3", "A;B", "c;d", 10, 0);
    CommonScoreManager::MatchRecord record;
    ASSERT_TRUE(scores->getMatch(0, record));
    // A semicolon separates the stored fields, so one inside a text is turned into a comma.
    EXPECT_EQ(record.id, "f,3");
    EXPECT_EQ(record.name, "A,B");
    EXPECT_EQ(record.scoreA, 10);
    // The id must be changed the same way before the search; "f;3" compared as given would miss
    // the stored "f,3" and add a second record.
    scores->submitMatch("f;3", "A;B", "c;d", 20, 0);
    EXPECT_EQ(scores->getNumberOfMatches(), 1);
    ASSERT_TRUE(scores->getMatch(0, record));
    EXPECT_EQ(record.scoreA, 20);
}

TEST_F(CommonScoreManagerTest, EntriesReachTheDiskWithTheNextSave) {
    scores->setFriends({"5"});
    scores->submitLocalScore(300, 1, 2, 4);
    app->saveItemsToFile();
    // The relaunch deletes the old application and purges the settings store, so the pointers from
    // SetUp are stale and the checks below fetch the manager again.
    app = relaunch();
    EXPECT_EQ(CommonScoreManager::sharedManager()->getNumberOfFriends(), 1);
    EXPECT_EQ(CommonScoreManager::sharedManager()->getHighScoreForLevel(2), 300);
    // The mask comes back as it was saved: 4 is one star's bit, not four stars.
    EXPECT_EQ(CommonScoreManager::sharedManager()->getLevelHighStars(2), 4);
}
