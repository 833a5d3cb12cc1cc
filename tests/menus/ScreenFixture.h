#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Types.h"
#include "tests/support/EngineTestRig.h"

class GameApplication;

// Runs screens over the generated content with an application object whose
// UI scale was set up for the given design size, as at start-up.
class ScreenFixture : public ::testing::Test {
protected:
    void TearDown() override;

    // A fresh rig and application for this design size.
    void startWith(engine::Size design, float contentScale = 1);
    void dropApplication();

    std::unique_ptr<testing_support::EngineTestRig> rig;
};
