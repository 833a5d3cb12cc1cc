/*
 * Checks reference counting, the autorelease pool, the smart pointer and the small geometry and
 * colour types. The counting tests give each object a pointer to the fixture's counter, so its
 * destruction can be seen once the object itself is gone. A new object starts with one reference
 * owned by its creator; autoreleasing hands that one to the pool, and a drain gives it up. The
 * value type tests need no fixture and compare against figures worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/AutoreleasePool.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Types.h"

using namespace engine;

namespace {

// Counts its destructions.
class Counted : public Ref {
public:
    explicit Counted(int* deaths) : deaths_(deaths) {}
    ~Counted() override { ++*deaths_; }
    bool init(bool ok) { return ok; }

private:
    int* deaths_;
};

class CoreTypesTest : public ::testing::Test {
protected:
    // Runs while the fixture's counter still exists, so a pooled object that dies here writes to
    // live memory.
    void TearDown() override { AutoreleasePool::shared()->drain(); }
    int deaths = 0;
};

}  // namespace

TEST_F(CoreTypesTest, ReleaseOfLastReferenceDeletes)
{
    Counted* obj = new Counted(&deaths);
    obj->retain();
    EXPECT_EQ(obj->getReferenceCount(), 2u);
    obj->release();
    EXPECT_EQ(deaths, 0);
    obj->release();
    EXPECT_EQ(deaths, 1);
}

TEST_F(CoreTypesTest, AutoreleasedObjectLivesUntilDrain)
{
    Counted* obj = new Counted(&deaths);
    obj->autorelease();
    EXPECT_TRUE(AutoreleasePool::shared()->contains(obj));
    EXPECT_EQ(deaths, 0);
    AutoreleasePool::shared()->drain();
    EXPECT_EQ(deaths, 1);
}

TEST_F(CoreTypesTest, RetainedAutoreleasedObjectSurvivesDrain)
{
    Counted* obj = new Counted(&deaths);
    obj->autorelease();
    obj->retain();
    // The count is 2 before the drain, the pool's reference and the retained one; the drain takes
    // one off.
    AutoreleasePool::shared()->drain();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(obj->getReferenceCount(), 1u);
    obj->release();
    EXPECT_EQ(deaths, 1);
}

TEST_F(CoreTypesTest, TwoPhaseCreationDeletesOnFailedInit)
{
    Counted* ok = new Counted(&deaths);
    EXPECT_EQ(autoreleased(ok, ok->init(true)), ok);
    Counted* failed = new Counted(&deaths);
    // A failed init deletes the object at once and yields null: one death is counted before the
    // drain, the second comes from the good object during it.
    EXPECT_EQ(autoreleased(failed, failed->init(false)), nullptr);
    EXPECT_EQ(deaths, 1);
    AutoreleasePool::shared()->drain();
    EXPECT_EQ(deaths, 2);
}

TEST_F(CoreTypesTest, RefPtrHoldsOneReference)
{
    Counted* obj = new Counted(&deaths);
    {
        RefPtr<Counted> a(obj);
        RefPtr<Counted> b = a;
        // The creator's reference plus one each for a and b.
        EXPECT_EQ(obj->getReferenceCount(), 3u);
        // The move hands over b's reference, so the count stays at 3 and b ends up empty.
        RefPtr<Counted> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(obj->getReferenceCount(), 3u);
        a = obj;  // same object: no change
        EXPECT_EQ(obj->getReferenceCount(), 3u);
    }
    EXPECT_EQ(obj->getReferenceCount(), 1u);
    RefPtr<Counted> last(obj);
    obj->release();
    last.reset();
    EXPECT_EQ(deaths, 1);
}

TEST(TypesTest, RectContainsAndIntersects)
{
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.getMidX(), 25);
    EXPECT_EQ(r.getMaxY(), 60);
    // The rectangle spans x 10 to 40 and y 20 to 60 with its edges included, so (40, 60) is
    // inside.
    struct Case {
        Point p;
        bool inside;
    } cases[] = {{{10, 20}, true}, {{40, 60}, true}, {{25, 40}, true}, {{9.9f, 30}, false}, {{20, 60.1f}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    EXPECT_TRUE(r.intersectsRect(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(41, 20, 5, 5)));
}

TEST(TypesTest, TransformsConcatenateInOrderAndInvert)
{
    AffineTransform scale = AffineTransform::scaling(2, 3);
    AffineTransform move = AffineTransform::translation(10, 20);
    Point p(1, 1);
    // Scale first, then move.
    Point q = scale.concat(move).apply(p);
    // (1, 1) scales to (2, 3) and moves to (12, 23); the reverse order would give (22, 63).
    EXPECT_FLOAT_EQ(q.x, 12);
    EXPECT_FLOAT_EQ(q.y, 23);
    Point back = scale.concat(move).inverted().apply(q);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
    Point turned = AffineTransform::rotation(static_cast<float>(M_PI / 2)).apply(Point(1, 0));
    EXPECT_NEAR(turned.x, 0, 1e-5);
    EXPECT_NEAR(turned.y, 1, 1e-5);
}

TEST(TypesTest, ColoursConvert)
{
    // Bytes are divided by 255: 51 becomes 0.2 and 102 becomes 0.4.
    Color4F f(Color4B(255, 0, 51, 102));
    EXPECT_FLOAT_EQ(f.r, 1);
    EXPECT_FLOAT_EQ(f.g, 0);
    EXPECT_FLOAT_EQ(f.b, 0.2f);
    EXPECT_FLOAT_EQ(f.a, 0.4f);
    EXPECT_EQ(Color4B(Color3B(1, 2, 3), 4), Color4B(1, 2, 3, 4));
}
