/*
 * Checks the binary level file that keeps the points and names of a level's paths, first as bytes
 * in memory and then through a race. The format tests encode records, decode them again and
 * compare, and they expect refused input to leave the output lists as they were. The race tests
 * write and read the file in a temporary writable path and then build ground from the records on
 * the race's terrain bodies.
 */
#include "tests/race/RaceFixture.h"

#include <limits>
#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/level/Texturedpath.h"
#include "Classes/race/LevelPathCache.h"
#include "engine/FileUtils.h"

namespace {

using Record = LevelPathCache::Record;

// Makes a record whose lists pair up: 0 and 1 hold fill positions and their texture coordinates, 2
// and 3 the same for the strip. For example, record(6, 4) has lists of 6, 6, 4 and 4 points. The
// values are exact as floats, so they can be compared without a tolerance after a round trip.
Record record(size_t fill, size_t strip)
{
    Record lists(LevelPathCache::kListsPerRecord);
    for (size_t i = 0; i < fill; ++i) {
        lists[0].push_back({static_cast<float>(i), -1.5f});
        lists[1].push_back({0.25f * static_cast<float>(i), 1});
    }
    for (size_t i = 0; i < strip; ++i) {
        lists[2].push_back({static_cast<float>(i), 3});
        lists[3].push_back({0, 0.5f});
    }
    return lists;
}

// Compares sizes before points at each level, so no index runs past the shorter side. Both sides
// must hold kListsPerRecord lists in every record.
bool sameRecords(const std::vector<Record>& a, const std::vector<Record>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t r = 0; r < a.size(); ++r) {
        for (size_t list = 0; list < LevelPathCache::kListsPerRecord; ++list) {
            if (a[r][list].size() != b[r][list].size()) return false;
            for (size_t p = 0; p < a[r][list].size(); ++p) {
                if (!(a[r][list][p] == b[r][list][p])) return false;
            }
        }
    }
    return true;
}

TEST(LevelPathCacheFormat, FileNamesFollowTheContentResolution)
{
    // The number is written without leading zeros, and the flag only adds "-hd" before the
    // extension.
    EXPECT_EQ(LevelPathCache::fileName(7, false), "level7.lvl");
    EXPECT_EQ(LevelPathCache::fileName(12, true), "level12-hd.lvl");
}

TEST(LevelPathCacheFormat, RecordsAndNamesComeBackAsWritten)
{
    struct Case {
        const char* name;
        std::vector<Record> records;
        std::vector<std::string> names;
    };
    // Besides the empty file, the second case includes a record without strip points, so lists of
    // length zero must survive as well.
    const Case cases[] = {
        {"no paths", {}, {}},
        {"two paths", {record(6, 4), record(3, 0)}, {"ground", "bridge ramp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> bytes = LevelPathCache::encode(c.records, c.names);
        std::vector<Record> records;
        std::vector<std::string> names;
        ASSERT_TRUE(LevelPathCache::decode(bytes, records, names));
        EXPECT_TRUE(sameRecords(records, c.records));
        EXPECT_EQ(names, c.names);
    }
}

TEST(LevelPathCacheFormat, TheLayoutIsLittleEndianWithoutPadding)
{
    const std::vector<unsigned char> bytes = LevelPathCache::encode({record(1, 0)}, {"ab"});
    // Each list starts with its own 32-bit count, followed by x and y as 32-bit floats. For
    // instance, -1.5 is 0xbfc00000 and is stored as 00 00 c0 bf. The name has a length and no
    // terminator, so the numbers after it are not aligned to four bytes.
    const std::vector<unsigned char> expected = {
        1, 0, 0, 0,                         // one path
        2, 0, 0, 0, 'a', 'b',               // its name
        1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xc0, 0xbf,  // fill positions: (0, -1.5)
        1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3f,  // fill texture coordinates: (0, 1)
        0, 0, 0, 0,                         // no strip positions
        0, 0, 0, 0,                         // no strip texture coordinates
    };
    EXPECT_EQ(bytes, expected);
}

// Counts the file cannot back are refused whole, whatever came before.
TEST(LevelPathCacheFormat, AFileCutShortOrWithImpossibleCountsChangesNothing)
{
    const std::vector<unsigned char> whole = LevelPathCache::encode({record(4, 2), record(2, 2)}, {"a", "b"});
    // Tries every proper prefix, from the empty file to one that lacks just the last byte.
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        // The outputs start filled, so a decoder that stored the first record before finding the
        // second one cut short would be caught.
        std::vector<Record> records{record(1, 1)};
        std::vector<std::string> names{"kept"};
        EXPECT_FALSE(LevelPathCache::decode({whole.begin(), whole.begin() + static_cast<long>(length)}, records, names));
        EXPECT_EQ(records.size(), 1u);
        EXPECT_EQ(names, std::vector<std::string>{"kept"});
    }
    std::vector<Record> records;
    std::vector<std::string> names;
    // These bytes are the count 2147483647 with no data behind it. A decoder that made room for
    // that many paths before checking would ask for a huge amount of memory.
    EXPECT_FALSE(LevelPathCache::decode({0xff, 0xff, 0xff, 0x7f}, records, names)) << "a huge path count";
    // As a signed 32-bit number this is -1, which a check against an upper limit alone would let
    // through.
    EXPECT_FALSE(LevelPathCache::decode({0xff, 0xff, 0xff, 0xff}, records, names)) << "a negative path count";
}

TEST(LevelPathCacheFormat, AFileWithAPointThatIsNotFiniteChangesNothing)
{
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        // Only one strip point of the second record is damaged. The record before it is valid, so
        // empty outputs show that the file is refused as a whole.
        Record damaged = record(2, 2);
        damaged[2][1].y = bad;
        std::vector<Record> records;
        std::vector<std::string> names;
        EXPECT_FALSE(LevelPathCache::decode(LevelPathCache::encode({record(1, 1), damaged}, {"a", "b"}), records, names));
        EXPECT_TRUE(records.empty());
        EXPECT_TRUE(names.empty());
    }
}

TEST(LevelPathCacheFormat, LongNamesAreCut)
{
    // The test looks only at the round trip, so it holds whether the name is cut while writing or
    // while reading.
    const std::string longName(100, 'n');
    std::vector<Record> records;
    std::vector<std::string> names;
    ASSERT_TRUE(LevelPathCache::decode(LevelPathCache::encode({record(1, 1)}, {longName}), records, names));
    EXPECT_EQ(names.at(0), longName.substr(0, LevelPathCache::kMaxNameBytes));
}

// Sends level files to the fixture's own folder for the length of a test. The file helper is
// shared by the whole process, so the former path is saved first and put back in TearDown.
class LevelPathCacheRace : public RaceTest {
protected:
    void SetUp() override
    {
        RaceTest::SetUp();
        previousWritable = engine::FileUtils::shared()->getWritablePath();
        engine::FileUtils::shared()->setWritablePath(folder.path());
    }
    void TearDown() override { engine::FileUtils::shared()->setWritablePath(previousWritable); }

    std::string previousWritable;
};

TEST_F(LevelPathCacheRace, AWrittenFileIsReadBackAndBuildsGroundOnTheTerrainBodies)
{
    TestRace* race = startRace(drawing());
    ASSERT_NE(race, nullptr);
    ASSERT_FALSE(race->getTerrainBodies().empty());
    // The drawing has already produced ground, so the test compares with this count and not with
    // zero.
    const size_t groundBefore = rig.findAll<Texturedpath>(race).size();

    race->getPathRecords() = {record(6, 4)};
    race->getPathNames() = {"cached"};
    ASSERT_TRUE(race->writeLevelFile());
    // Emptied in memory so that whatever appears after the read can only have come from the file.
    race->getPathRecords().clear();
    race->getPathNames().clear();
    ASSERT_TRUE(race->readLevelFile());
    EXPECT_TRUE(rig.logged("OK reading binary data."));
    EXPECT_EQ(race->getPathNames(), std::vector<std::string>{"cached"});

    // The single record goes onto an existing terrain body and adds one ground node; ground made
    // earlier stays in place.
    race->createPathsFromTextureArray();
    EXPECT_EQ(rig.findAll<Texturedpath>(race).size(), groundBefore + 1);
}

TEST_F(LevelPathCacheRace, RecordsThatCannotBeBuiltAreSkipped)
{
    TestRace* race = startRace(drawing());
    ASSERT_NE(race, nullptr);
    // The second record below is skipped only because there is a single body, so this is a
    // precondition of the test.
    ASSERT_EQ(race->getTerrainBodies().size(), 1u);
    const size_t groundBefore = rig.findAll<Texturedpath>(race).size();
    Record mismatched = record(3, 2);
    // Leaves three fill positions but two texture coordinates, which cannot be paired point by
    // point.
    mismatched[1].pop_back();
    // The order matters: the uneven record takes the place of the only body and fails on its
    // sizes, while the second is well formed but has no body left.
    race->getPathRecords() = {mismatched, record(3, 2)};
    race->getPathNames() = {"uneven", "no body"};
    race->createPathsFromTextureArray();
    EXPECT_TRUE(rig.logged("ERROR PATH COORDS SIZE DON'T MATCH"));
    EXPECT_EQ(rig.findAll<Texturedpath>(race).size(), groundBefore) << "neither record is built";
}

TEST_F(LevelPathCacheRace, AMissingFileIsLoggedAndChangesNothing)
{
    TestRace* race = startRace(drawing());
    ASSERT_NE(race, nullptr);
    // Set beforehand to show that a failed read does not clear the names already held.
    race->getPathNames() = {"kept"};
    EXPECT_FALSE(race->readLevelFile());
    EXPECT_TRUE(rig.logged("ERROR reading binary data.  Missing level file perhaps?  DID YOU RUN WRITE WITH THIS LEVEL?"));
    EXPECT_EQ(race->getPathNames(), std::vector<std::string>{"kept"});
}

}  // namespace
