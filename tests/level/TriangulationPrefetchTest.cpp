/*
 * Checks that triangulating a ground outline ahead of time gives the same result as doing it on
 * the spot. An outline goes in through start, counts as pending until it is taken, and take hands
 * its result over once, to a caller whose outline matches bit for bit. The prefetcher is one
 * shared object, so the tests depend on its being emptied between them.
 */
#include "Classes/level/ConstrainedTriangulation.h"
#include "Classes/level/TerrainGeometry.h"
#include "Classes/level/TriangulationPrefetch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::Point;

// Hilly ground as the tracks draw it: `count` points along the surface, then
// the two bottom corners; with flat stretches, so points lie on one line.
std::vector<Point> hills(int count) {
    // The result has count + 2 points, so hills(300) is an outline of 302.
    std::vector<Point> outline;
    for (int i = 0; i < count; ++i) {
        const float x = 2.0f * static_cast<float>(i);
        outline.push_back({x, i % 10 < 3 ? 20.0f : 20.0f + 6.0f * std::sin(x / 7)});
    }
    outline.push_back({2.0f * static_cast<float>(count - 1), -10});
    outline.push_back({0, -10});
    return outline;
}

// Compares bytes rather than float values, so 0.0 and -0.0 count as different. The sizes are
// compared first, which keeps memcmp within both arrays.
bool sameBits(const std::vector<Point>& a, const std::vector<Point>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Point)) == 0;
}

class TriangulationPrefetchTest : public ::testing::Test {
protected:
    // A result left over in the shared object would add to the pending count that the next test
    // checks.
    void TearDown() override { prefetch->clear(); }
    TriangulationPrefetch* prefetch = TriangulationPrefetch::shared();
};

TEST_F(TriangulationPrefetchTest, HandsOverOnceWhatTriangulatingAloneGives) {
    const std::vector<Point> outline = hills(300);
    std::vector<Point> alone;
    ASSERT_TRUE(ConstrainedTriangulation::triangulate(outline, alone));
    prefetch->start(outline);
    ASSERT_EQ(prefetch->pending(), 1u);
    bool encloses = false;
    std::vector<Point> corners;
    ASSERT_TRUE(prefetch->take(outline, encloses, corners));
    EXPECT_TRUE(encloses);
    EXPECT_TRUE(sameBits(corners, alone));
    EXPECT_EQ(prefetch->pending(), 0u);
    // The first take removed the entry, so the same outline finds nothing now.
    EXPECT_FALSE(prefetch->take(outline, encloses, corners));
}

TEST_F(TriangulationPrefetchTest, OnlyAnOutlineEqualBitForBitIsHandedOver) {
    std::vector<Point> outline = hills(120);
    // Pins the sign of this zero, so that the -0.0f below differs from it in the sign bit alone.
    outline.front().x = 0.0f;
    prefetch->start(outline);
    std::vector<std::vector<Point>> others(3, outline);
    // The smallest possible change: point 40 lies on a flat stretch at 20.0, where the next float
    // is about 0.000002 higher.
    others[0][40].y = std::nextafter(others[0][40].y, 100.0f);
    // An ordinary float comparison would call this outline equal to the one started.
    others[1].front().x = -0.0f;
    others[2].pop_back();
    for (const std::vector<Point>& other : others) {
        bool encloses = false;
        std::vector<Point> corners;
        EXPECT_FALSE(prefetch->take(other, encloses, corners));
        EXPECT_TRUE(corners.empty());
    }
    // Refused takes must leave the waiting result where it is.
    EXPECT_EQ(prefetch->pending(), 1u);
}

TEST_F(TriangulationPrefetchTest, ShortOutlinesAreLeftToTheirBuilder) {
    // With the two bottom corners this makes kMinPoints - 1 points, one short of the minimum.
    prefetch->start(hills(TriangulationPrefetch::kMinPoints - 3));
    EXPECT_EQ(prefetch->pending(), 0u);
}

TEST_F(TriangulationPrefetchTest, AnOutlineWithoutAreaIsHandedOverAsSuch) {
    std::vector<Point> line;
    for (int i = 0; i < 100; ++i) {
        line.push_back({static_cast<float>(i), 3});
    }
    prefetch->start(line);
    // Starts as true, so that false afterwards proves take wrote it. The take itself succeeds: "no
    // area" is a result too, and the caller need not triangulate again.
    bool encloses = true;
    std::vector<Point> corners;
    ASSERT_TRUE(prefetch->take(line, encloses, corners));
    EXPECT_FALSE(encloses);
    EXPECT_TRUE(corners.empty());
}

TEST_F(TriangulationPrefetchTest, ClearDropsWhatNobodyTook) {
    prefetch->start(hills(100));
    prefetch->start(hills(200));
    prefetch->clear();
    EXPECT_EQ(prefetch->pending(), 0u);
    bool encloses = false;
    std::vector<Point> corners;
    EXPECT_FALSE(prefetch->take(hills(100), encloses, corners));
}

TEST_F(TriangulationPrefetchTest, GroundBuiltFromAPrefetchEqualsGroundBuiltAlone) {
    const std::vector<Point> outline = hills(400);
    std::vector<TerrainGeometry::Segment> edges;
    for (size_t i = 0; i < outline.size(); ++i) {
        // Joins each point to the one before it. Point 0 is joined to the last one, (0 + 402 - 1)
        // % 402 = 401, which closes the ring; adding the size first keeps the unsigned index from
        // wrapping.
        edges.emplace_back(outline[(i + outline.size() - 1) % outline.size()], outline[i]);
    }
    TerrainGeometry alone;
    // Built while nothing is pending, so this one has to triangulate for itself.
    ASSERT_TRUE(alone.build(TerrainGeometry::outlineFromEdges(edges), 2, 256));
    TerrainGeometry::prefetch(edges);
    ASSERT_EQ(prefetch->pending(), 1u);
    TerrainGeometry prefetched;
    ASSERT_TRUE(prefetched.build(TerrainGeometry::outlineFromEdges(edges), 2, 256));
    // Shows that build really used the prefetched result; otherwise the comparisons below would
    // prove nothing.
    EXPECT_EQ(prefetch->pending(), 0u);
    EXPECT_TRUE(sameBits(prefetched.getFillPositions(), alone.getFillPositions()));
    EXPECT_TRUE(sameBits(prefetched.getFillTextureCoordinates(), alone.getFillTextureCoordinates()));
    EXPECT_TRUE(sameBits(prefetched.getStripPositions(), alone.getStripPositions()));
    EXPECT_TRUE(sameBits(prefetched.getStripTextureCoordinates(), alone.getStripTextureCoordinates()));
}

// A forked child has no copy of its parent's worker thread: it must start
// its own rather than wait for ever.
TEST_F(TriangulationPrefetchTest, AForkedChildTriangulatesWithItsOwnWorker) {
    const std::vector<Point> outline = hills(150);
    bool encloses = false;
    std::vector<Point> corners;
    prefetch->start(outline);
    // A full round in the parent first, so that its worker has already run when the process forks.
    ASSERT_TRUE(prefetch->take(outline, encloses, corners));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // If the child hangs, SIGALRM ends it after 30 seconds and WIFEXITED turns false in the
        // parent.
        alarm(30);
        std::vector<Point> again;
        prefetch->start(outline);
        const bool handedOver = prefetch->take(outline, encloses, again) && encloses && sameBits(again, corners);
        // Leaves without running the exit handlers or flushing the output buffers inherited from
        // the parent; the exit code carries the result back.
        _exit(handedOver ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
}

}  // namespace
