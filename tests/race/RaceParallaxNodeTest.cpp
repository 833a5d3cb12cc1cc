/*
 * Checks where RaceParallaxNode puts the nodes registered with it once the race layer around it
 * has moved or zoomed. Entries come in two kinds: children get the parallax node as parent, while
 * references stay under the separate background node. A test registers nodes, changes the race
 * layer, calls updatePositions by hand and then reads the positions.
 */
#include <gtest/gtest.h>

#include "Classes/race/RaceParallaxNode.h"
#include "engine/MessageBox.h"
#include "engine/RefPtr.h"
#include "tests/support/EngineTestRig.h"

// The race layer holds the parallax node; the scenery sits in a background
// layer beside it.
class RaceParallaxNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        raceLayer = engine::Node::create();
        background = engine::Node::create();
        parallax = RaceParallaxNode::node();
        raceLayer->addChild(parallax);
    }

    // Members are destroyed in reverse order, so the rig, declared first, outlives the nodes held
    // below it.
    testing_support::EngineTestRig rig;
    engine::RefPtr<engine::Node> raceLayer;
    engine::RefPtr<engine::Node> background;
    RaceParallaxNode* parallax = nullptr;
};

TEST_F(RaceParallaxNodeTest, ChildMovesWithTheWorld)
{
    engine::Node* ground = engine::Node::create();
    ground->setTag(42);
    parallax->addChild(ground, 15, engine::Point(1, 1), engine::Point(0, 0));
    EXPECT_EQ(ground->getParent(), parallax);
    EXPECT_EQ(ground->getZOrder(), 15);
    EXPECT_EQ(ground->getTag(), 42);
    // With ratio 1 and no offset the child keeps position 0 inside its parent, so the layer's own
    // movement is all that carries it.
    raceLayer->setPosition(-500, -50);
    parallax->updatePositions();
    EXPECT_FLOAT_EQ(ground->getPositionX(), 0);
    EXPECT_FLOAT_EQ(ground->getPositionY(), 0);
}

struct ReferenceCase {
    const char* name;
    float layerScale;
    engine::Point ratio;
    engine::Point offset;
};

class ParallaxReferenceTest : public RaceParallaxNodeTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ParallaxReferenceTest, ReferenceScrollsSlowerAndZoomsLess)
{
    const ReferenceCase& reference = GetParam();
    engine::Node* hills = engine::Node::create();
    background->addChild(hills);
    parallax->addReference(hills, -31, reference.ratio, reference.offset);
    EXPECT_EQ(hills->getParent(), background.get());

    raceLayer->setScale(reference.layerScale);
    raceLayer->setPosition(-2000, -100);
    parallax->updatePositions();
    const float s = reference.layerScale;
    EXPECT_FLOAT_EQ(background->getScale(), 1 - 0.33f * (1 - s));
    // For "zoomedOut", x is -2000 * 0.05 / 0.45 - 200, about -422.2, and y is -100 * 0.15 / 0.45 +
    // 100, about 66.7. Dividing by the layer scale makes the same layer position count for more
    // when zoomed out.
    EXPECT_FLOAT_EQ(hills->getPositionX(), -2000 * reference.ratio.x / s + reference.offset.x);
    EXPECT_FLOAT_EQ(hills->getPositionY(), -100 * reference.ratio.y / s + reference.offset.y);
}

// The ratio of 0 in the last case pins the node to its offset (240, 150) wherever the layer is.
// Case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ParallaxReferenceTest,
                         ::testing::Values(ReferenceCase{"zoomedIn", 1, {0.08f, 0.15f}, {-200, -150}},
                                           ReferenceCase{"zoomedOut", 0.45f, {0.05f, 0.15f}, {-200, 100}},
                                           ReferenceCase{"flash", 0.6f, {0, 0}, {240, 150}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceParallaxNodeTest, BackgroundScaleAtTheWidestZoom)
{
    // 1 - 0.33 * (1 - 0.45) = 1 - 0.1815 = 0.8185.
    EXPECT_NEAR(RaceParallaxNode::backgroundScale(0.45f), 0.8185f, 1e-6);
}

TEST_F(RaceParallaxNodeTest, RemovedEntriesAreNoLongerPlaced)
{
    engine::Node* hills = engine::Node::create();
    background->addChild(hills);
    parallax->addReference(hills, -31, engine::Point(0.1f, 0.1f), engine::Point(0, 0));
    parallax->removeReference(hills);
    engine::Node* ground = engine::Node::create();
    parallax->addChild(ground, 15, engine::Point(1, 1), engine::Point(0, 0));
    parallax->removeChild(ground, true);
    EXPECT_TRUE(parallax->getEntries().empty());
    EXPECT_EQ(ground->getParent(), nullptr);
    // The position serves as a marker: an entry still held would move x to -300 * 0.1 = -30.
    hills->setPosition(7, 7);
    raceLayer->setPosition(-300, 0);
    parallax->updatePositions();
    EXPECT_FLOAT_EQ(hills->getPositionX(), 7);
}

TEST_F(RaceParallaxNodeTest, PlainChildrenAndNullNodesAreRefused)
{
    engine::Node* plain = engine::Node::create();
    // This overload carries no ratio or offset. It and the two null nodes below are each turned
    // down with a message box, which makes the three counted at the end.
    parallax->addChild(plain, 1, 2);
    parallax->addReference(nullptr, 1, engine::Point(1, 1), engine::Point(0, 0));
    parallax->addChild(nullptr, 1, engine::Point(1, 1), engine::Point(0, 0));
    EXPECT_EQ(plain->getParent(), nullptr);
    EXPECT_TRUE(parallax->getEntries().empty());
    EXPECT_EQ(rig.messageBoxes().size(), 3u);
}
