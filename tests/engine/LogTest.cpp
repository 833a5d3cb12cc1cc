/*
 * Sends one line through each logging call and compares what reaches stderr with what reaches the
 * sink. The priority threshold and the sink are global to the engine, so the fixture resets both
 * after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

// What one line of each priority leaves on stderr and in the sink.
class LogTest : public testing::Test {
protected:
    // The sink captures this fixture, so it has to be dropped before the fixture is destroyed.
    void TearDown() override {
        engine::setStderrPriority(engine::LogPriority::Debug);
        engine::setLogSink(nullptr);
    }

    // The sink is installed before the first line, and the capture begun here must be ended by
    // GetCapturedStderr().
    std::string logOneOfEach() {
        engine::setLogSink([this](const std::string& tag, const std::string& line) { sunk.push_back(tag + ": " + line); });
        testing::internal::CaptureStderr();
        engine::log("engine %d", 1);
        engine::logTagged("main", "tagged %s", "two");
        engine::logAt(engine::LogPriority::Info, "host", "info");
        engine::logAt(engine::LogPriority::Warning, "host", "warning");
        engine::logAt(engine::LogPriority::Error, "host", "error");
        return testing::internal::GetCapturedStderr();
    }

    std::vector<std::string> sunk;
};

TEST_F(LogTest, EveryLineReachesStderrByDefault) {
    EXPECT_EQ(logOneOfEach(), "[engine] engine 1\n[main] tagged two\n[host] info\n[host] warning\n[host] error\n");
}

TEST_F(LogTest, StderrLeavesOutTheLinesBelowItsPriorityAndTheSinkKeepsThem) {
    // The threshold itself still passes: warnings are printed, and only lower lines are held back.
    engine::setStderrPriority(engine::LogPriority::Warning);
    EXPECT_EQ(logOneOfEach(), "[host] warning\n[host] error\n");
    EXPECT_EQ(sunk, (std::vector<std::string>{"engine: engine 1", "main: tagged two", "host: info", "host: warning",
                                               "host: error"}));
}

}  // namespace
