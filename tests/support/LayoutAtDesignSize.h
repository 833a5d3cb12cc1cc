#pragma once

#include <gtest/gtest.h>

#include "engine/Types.h"
#include "tests/support/ScreenStage.h"

namespace testing_support {

// A screen fixture run once per layout design size (layoutDesignSizes):
// the fixture opens its rig at the size, and the test works out expected
// places from the window size W x H, TabletRatio (rx, ry) and TabletScale
// (TS) as the game does.
template <class Fixture>
class LayoutAtDesignSize : public Fixture, public ::testing::WithParamInterface<DesignSize> {
protected:
    LayoutAtDesignSize() { this->designSize = this->GetParam().size(); }

    float W() const { return this->GetParam().width; }
    float H() const { return this->GetParam().height; }
    float rx() const { return W() / 480; }
    float ry() const { return H() / 320; }
    float TS() const { return H() > 480 ? 2.0f : 1.0f; }

    static void expectNear(const engine::Point& actual, const engine::Point& expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    }
};

}  // namespace testing_support
