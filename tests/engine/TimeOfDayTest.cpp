/*
 * Reads the time through getTimeOfDay, first from the system clock and then from sources set by
 * the tests.
 */
#include "engine/TimeOfDay.h"

#include <gtest/gtest.h>

namespace {

class TimeOfDayTest : public ::testing::Test {
protected:
    // A null source brings the system clock back, so no injected time reaches the next test.
    void TearDown() override { engine::setTimeOfDaySource(nullptr); }
};

TEST_F(TimeOfDayTest, SystemClockIsRead) {
    struct timeval now = {0, 0};
    ASSERT_TRUE(engine::getTimeOfDay(&now));
    // A clock stuck near zero would fail this bound.
    EXPECT_GT(now.tv_sec, 1600000000);
}

TEST_F(TimeOfDayTest, InjectedSourceIsUsed) {
    engine::setTimeOfDaySource([](struct timeval* out) {
        out->tv_sec = 1234;
        out->tv_usec = 500000;
        return true;
    });
    struct timeval now = {0, 0};
    ASSERT_TRUE(engine::getTimeOfDay(&now));
    EXPECT_EQ(now.tv_sec, 1234);
    EXPECT_EQ(now.tv_usec, 500000);
}

TEST_F(TimeOfDayTest, FailingReadIsReported) {
    engine::setTimeOfDaySource([](struct timeval*) { return false; });
    struct timeval now = {0, 0};
    EXPECT_FALSE(engine::getTimeOfDay(&now));
    EXPECT_FALSE(engine::getTimeOfDay(nullptr));
}

}  // namespace
