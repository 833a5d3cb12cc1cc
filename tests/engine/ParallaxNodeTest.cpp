/*
 * Checks where a parallax node places its children: each one follows the node's movement scaled by
 * its own ratio, on top of a fixed offset.
 */
#include <gtest/gtest.h>

#include "engine/ParallaxNode.h"
#include "engine/Scene.h"
#include "tests/support/EngineTestRig.h"

namespace {

using engine::Point;

TEST(ParallaxNodeTest, ChildrenMoveByTheirRatioOfTheNodesMovement)
{
    testing_support::EngineTestRig rig;
    engine::Scene* scene = rig.show(engine::Scene::create());
    engine::ParallaxNode* parallax = engine::ParallaxNode::create();
    scene->addChild(parallax);
    const struct {
        Point ratio;
        Point offset;
        Point worldAfterMove;
    } cases[] = {
        {Point(0, 0), Point(10, 20), Point(10, 20)},
        {Point(0.5f, 0.25f), Point(0, 0), Point(-50, -25)},
        {Point(1, 1), Point(5, 5), Point(-95, -95)},
    };
    std::vector<engine::Node*> children;
    for (const auto& c : cases) {
        engine::Node* child = engine::Node::create();
        parallax->addChild(child, 0, c.ratio, c.offset);
        children.push_back(child);
    }
    // World position is ratio times node position plus offset. The second child lands at (0.5 *
    // -100, 0.25 * -100) = (-50, -25), the third at -100 + 5 = -95 on both axes.
    parallax->setPosition(Point(-100, -100));
    rig.step();
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->convertToWorldSpace(Point(0, 0)), cases[i].worldAfterMove) << i;
    }
    // Removing a child must drop its ratio and offset entry too.
    parallax->removeChild(children[1]);
    EXPECT_EQ(parallax->getEntries().size(), 2u);
}

}  // namespace
