/*
 * Checks one-shot timers that run on a clock moved by advance alone. Callbacks add their name to a
 * shared list, so its order shows when and in which sequence they fired. Negative, infinite and
 * NaN times are covered too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/HostTimers.h"

namespace {

class HostTimersTest : public ::testing::Test {
protected:
    host::HostTimers::Fire note(const std::string& name) {
        return [this, name] { fired.push_back(name); };
    }

    host::HostTimers timers;
    std::vector<std::string> fired;
};

TEST_F(HostTimersTest, FireOnceWhenTheirTimeComesEarliestFirst) {
    timers.schedule(0.5, note("late"));
    timers.schedule(0.2, note("early"));
    timers.advance(0.1);
    EXPECT_TRUE(fired.empty());
    // The clock goes from 0.1 to 0.55 and passes both due times in one step; they still fire by
    // due time.
    timers.advance(0.45);
    EXPECT_EQ(fired, (std::vector<std::string>{"early", "late"}));
    timers.advance(10.0);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(timers.pending(), 0u);
}

TEST_F(HostTimersTest, EqualTimesFireInTheOrderScheduled) {
    timers.schedule(1.0, note("a"));
    timers.schedule(1.0, note("b"));
    timers.schedule(1.0, note("c"));
    timers.advance(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(HostTimersTest, TimerScheduledWhileFiringWaitsForTheNextFrame) {
    // A timer with no delay, set during firing, has to wait; one that keeps renewing itself would
    // otherwise never let advance return.
    timers.schedule(0.0, [this] {
        fired.push_back("first");
        timers.schedule(0.0, note("second"));
    });
    timers.advance(0.0);
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
    timers.advance(0.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
}

TEST_F(HostTimersTest, OddDelaysFireAtTheNextFrame) {
    const double odd[] = {-3.0, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()};
    for (double delay : odd) timers.schedule(delay, note("odd"));
    // Positive infinity is a valid time that never comes, so this timer stays pending while the
    // three odd ones fire.
    timers.schedule(std::numeric_limits<double>::infinity(), note("never"));
    timers.advance(1.0 / 60.0);
    EXPECT_EQ(fired, (std::vector<std::string>(3, "odd")));
    EXPECT_EQ(timers.pending(), 1u);
}

TEST_F(HostTimersTest, OddFrameStepsDoNotMoveTheClock) {
    // Adding NaN would leave the clock at NaN for good, and a negative step would turn it back.
    timers.advance(std::numeric_limits<double>::quiet_NaN());
    timers.advance(-5.0);
    EXPECT_EQ(timers.now(), 0.0);
}

}  // namespace
