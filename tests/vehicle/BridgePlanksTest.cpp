/*
 * Builds bridges of several widths in a bare Box2D world and checks the number, position and
 * joints of their planks. Planks are 1.5 m long and start at the anchor's x, so their centres lie
 * at 20.75, 22.25 and so on.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "Classes/race/BridgePlanks.h"

namespace {

struct BridgeCase {
    float halfWidth;
    int planks;
};

class BridgeLayout : public ::testing::TestWithParam<BridgeCase> {};

TEST_P(BridgeLayout, PlanksSpanTheBoxFromItsPosition)
{
    const BridgeCase& c = GetParam();
    b2World world(b2Vec2(0, -16.5f));
    b2BodyDef anchorDef;
    anchorDef.position.Set(20, 8);
    b2Body* anchor = world.CreateBody(&anchorDef);
    const std::vector<b2Body*> planks = BridgePlanks::build(&world, anchor, c.halfWidth, 0.5f);

    ASSERT_EQ(int(planks.size()), c.planks);
    EXPECT_EQ(BridgePlanks::plankCount(c.halfWidth), c.planks);
    for (int i = 0; i < c.planks; ++i) {
        EXPECT_FLOAT_EQ(planks[i]->GetPosition().x, 20 + 0.75f + 1.5f * i);
        EXPECT_FLOAT_EQ(planks[i]->GetPosition().y, 8 - 4 * 0.5f);
        EXPECT_EQ(planks[i]->GetType(), b2_dynamicBody);
    }
    // One hinge before each plank and the closing one back to the anchor.
    EXPECT_EQ(world.GetJointCount(), c.planks ? c.planks + 1 : 0);
    if (c.planks) {
        const b2Body* last = planks.back();
        const b2JointEdge* closing = nullptr;
        // The closing hinge is recognised by having the last plank as its body A; it must sit at
        // that plank's right end.
        for (const b2JointEdge* edge = anchor->GetJointList(); edge; edge = edge->next) {
            if (edge->joint->GetBodyA() == last) {
                closing = edge;
            }
        }
        ASSERT_NE(closing, nullptr);
        EXPECT_NEAR(closing->joint->GetAnchorA().x, 20 + 1.5f * c.planks, 1e-4f);
    }
}

// The count is half width * 4 / 1.5, truncated: 0.375 gives exactly 1, 0.37 gives 0.99 and so
// none, and 10 gives 26.67 and so 26.
INSTANTIATE_TEST_SUITE_P(Boxes, BridgeLayout,
                         ::testing::Values(BridgeCase{3, 8}, BridgeCase{0.375f, 1}, BridgeCase{0.37f, 0},
                                           BridgeCase{1.2f, 3}, BridgeCase{10, 26}));

}  // namespace
