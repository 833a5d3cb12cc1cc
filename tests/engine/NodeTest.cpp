/*
 * Exercises the scene tree: child order, ownership, lifecycle callbacks, coordinate conversion and
 * drawing. Nodes are created autoreleased, so they last until a frame drains the pool unless a
 * parent or an explicit retain holds them. Lifecycle tests compare a journal written by the nodes,
 * and drawing tests step a frame and inspect the renderer. The last test uses a renderer alone,
 * without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "engine/NullRenderer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "tests/support/EngineTestRig.h"

using namespace engine;
using testing_support::EngineTestRig;

namespace {

// Records its lifecycle callbacks into a shared journal.
class JournalNode : public Node {
public:
    // The journal is borrowed, not owned, and must outlive every callback of the node. The tests
    // remove their nodes before the vector goes out of scope.
    static JournalNode* create(std::vector<std::string>* journal, const std::string& name)
    {
        JournalNode* node = new JournalNode();
        node->journal_ = journal;
        node->name_ = name;
        return autoreleased(node, node->init());
    }
    // This and the other callbacks write their entry before calling the base version, which passes
    // the event on to the children. That is why a parent's entry comes ahead of its child's.
    void onEnter() override
    {
        journal_->push_back(name_ + ".enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        journal_->push_back(name_ + ".entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override
    {
        journal_->push_back(name_ + ".exit");
        Node::onExit();
    }
    void cleanup() override
    {
        journal_->push_back(name_ + ".cleanup");
        Node::cleanup();
    }

private:
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};

std::vector<int> tagsOf(const Node* parent)
{
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) {
        tags.push_back(child->getTag());
    }
    return tags;
}

class NodeTest : public ::testing::Test {
protected:
    EngineTestRig rig;
};

}  // namespace

TEST_F(NodeTest, ChildrenSortByZThenArrival)
{
    Node* parent = Node::create();
    parent->addChild(Node::create(), 5, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), 0, 4);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 4, 1, 3}));
    // Reordering counts as a new arrival even when z stays the same, so tag 1 drops behind tag 3,
    // its equal at z 5.
    parent->reorderChild(parent->getChildByTag(1), 5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 4, 3, 1}));
    parent->reorderChild(parent->getChildByTag(2), 9);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 3, 1, 2}));
}

TEST_F(NodeTest, GetAndRemoveByTag)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(7, true);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), nullptr);
    // Removing a tag that is no longer there only logs a message.
    parent->removeChildByTag(7, true);
    EXPECT_TRUE(rig.logged("no child with tag 7"));
}

TEST_F(NodeTest, AddingAChildThatHasAParentIsRefused)
{
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    // The refused call leaves both parents as they were; a child has to be removed from its old
    // parent first.
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    a->addChild(a);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    // The root a is an ancestor of grandchild, so accepting it would close a loop through child.
    grandchild->addChild(a);
    EXPECT_EQ(a->getParent(), nullptr) << "no cycles";
    EXPECT_EQ(grandchild->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ParentKeepsChildAliveUntilRemoved)
{
    Node* parent = Node::create();
    // The parent is autoreleased too. Without this retain the step below would destroy it, and the
    // child with it.
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child);
    rig.step();  // drains the pool
    // The pool has given up its reference, so the one left belongs to the parent.
    EXPECT_EQ(child->getReferenceCount(), 1u);
    parent->release();
}

TEST_F(NodeTest, EnterAndExitReachTheSubtreeAndRemoveCleansUp)
{
    std::vector<std::string> journal;
    // The scene has to be running already, so that adding a child delivers the enter callbacks at
    // once.
    Scene* scene = rig.show(Scene::create());
    JournalNode* parent = JournalNode::create(&journal, "p");
    parent->addChild(JournalNode::create(&journal, "c"));
    scene->addChild(parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.enter", "c.enter", "p.entered", "c.entered"}));
    journal.clear();
    // Passing false skips cleanup, which suits a node that will be added again, as happens below.
    // Plain removeFromParent() does clean up.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.exit", "c.exit"}));
    EXPECT_FALSE(parent->isRunning());
    journal.clear();
    scene->addChild(parent);
    parent->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"p.enter", "c.enter", "p.entered", "c.entered", "p.exit", "c.exit",
                                                 "p.cleanup", "c.cleanup"}));
}

TEST_F(NodeTest, RemoveAllChildren)
{
    std::vector<std::string> journal;
    Scene* scene = rig.show(Scene::create());
    scene->addChild(JournalNode::create(&journal, "a"));
    scene->addChild(JournalNode::create(&journal, "b"));
    journal.clear();
    scene->removeAllChildren(true);
    // Each child gets both its exit and its cleanup before the next child is touched, whereas a
    // removed subtree exits as a whole and is then cleaned up.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.exit", "a.cleanup", "b.exit", "b.cleanup"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, TransformPlacesAnchorAtPosition)
{
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setPosition(Point(200, 100));
    Rect box = node->boundingBox();
    // The anchor is the middle of a 100x50 node, so the lower left corner lies at 200 - 50 = 150
    // and 100 - 25 = 75.
    EXPECT_FLOAT_EQ(box.getMinX(), 150);
    EXPECT_FLOAT_EQ(box.getMinY(), 75);
    node->setScaleX(2);
    node->setScaleY(0.5f);
    box = node->boundingBox();
    EXPECT_FLOAT_EQ(box.size.width, 200);
    EXPECT_FLOAT_EQ(box.size.height, 25);
    node->setScale(1);
    // The lower left corner now sits on the position itself, whatever the anchor point says.
    node->setIgnoreAnchorPointForPosition(true);
    box = node->boundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 200);
    EXPECT_FLOAT_EQ(box.getMinY(), 100);
}

TEST_F(NodeTest, RotationIsClockwiseInDegrees)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setPosition(Point(100, 100));
    parent->setRotation(90);
    // A clockwise quarter turn takes (10, 0) to (0, -10) with y pointing up; the parent's position
    // then adds (100, 100).
    Point world = child->convertToWorldSpace(Point(10, 0));
    EXPECT_NEAR(world.x, 100, 1e-4);
    EXPECT_NEAR(world.y, 90, 1e-4);
    Point local = child->convertToNodeSpace(world);
    EXPECT_NEAR(local.x, 10, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);
}

TEST_F(NodeTest, IgnoringTheParentTransformPlacesInGrandparentCoordinates)
{
    Node* layer = Node::create();
    layer->setPosition(Point(10, 20));
    Node* vehicle = Node::create();
    vehicle->setPosition(Point(300, 300));
    vehicle->setRotation(45);
    Node* part = Node::create();
    part->setPosition(Point(50, 60));
    layer->addChild(vehicle);
    vehicle->addChild(part);
    // The vehicle's position and rotation drop out, but the layer above it still counts: (50, 60)
    // + (10, 20) = (60, 80).
    part->setIgnoreParentTransform(true);
    Point world = part->convertToWorldSpace(Point());
    EXPECT_NEAR(world.x, 60, 1e-4);
    EXPECT_NEAR(world.y, 80, 1e-4);
}

TEST_F(NodeTest, UserDataColourAndOpacity)
{
    LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 40), 100, 50);
    layer->setUserData(12);
    EXPECT_EQ(layer->getUserData(), 12);
    EXPECT_EQ(layer->getColor4B(), Color4B(10, 20, 30, 40));
    EXPECT_EQ(layer->getContentSize(), Size(100, 50));
    // Opacity replaces only the alpha and setColor() only the three colour channels, so their
    // order does not matter.
    layer->setOpacity(200);
    layer->setColor(Color3B(1, 2, 3));
    EXPECT_EQ(layer->getColor4B(), Color4B(1, 2, 3, 200));
}

TEST_F(NodeTest, InvisibleSubtreesAreNotDrawn)
{
    Scene* scene = rig.show(Scene::create());
    LayerColor* shown = LayerColor::create(Color4B(255, 0, 0, 255));
    LayerColor* hidden = LayerColor::create(Color4B(0, 255, 0, 255));
    hidden->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    hidden->setVisible(false);
    scene->addChild(shown);
    scene->addChild(hidden);
    // The renderer's counter keeps running across frames, so only the difference tells what this
    // frame drew.
    unsigned before = rig.renderer().getSolidRectsDrawn();
    rig.step();
    EXPECT_EQ(rig.renderer().getSolidRectsDrawn() - before, 1u);
    // A depth of zero shows that each pushed transform was popped, including around the skipped
    // subtree.
    EXPECT_EQ(rig.renderer().transformDepth(), 0u);
}

namespace {

// Records the transform current when each solid rectangle is drawn.
class TransformRecorder : public Renderer {
public:
    // Stores where the rectangle's origin lands under the current transform and draws nothing.
    void drawSolidRect(const Rect& rect, const Color4B& color) override
    {
        origins.push_back(currentTransform().apply(rect.origin));
    }
    std::vector<Point> origins;
};

}  // namespace

TEST_F(NodeTest, DrawingUsesEachNodesWorldTransform)
{
    Scene* scene = rig.show(Scene::create());
    LayerColor* parent = LayerColor::create(Color4B(1, 1, 1, 255), 10, 10);
    parent->setPosition(Point(100, 50));
    LayerColor* child = LayerColor::create(Color4B(1, 1, 1, 255), 10, 10);
    child->setPosition(Point(5, 5));
    LayerColor* detached = LayerColor::create(Color4B(1, 1, 1, 255), 10, 10);
    detached->setPosition(Point(7, 7));
    detached->setIgnoreParentTransform(true);
    parent->addChild(child, -1);
    parent->addChild(detached, 1);
    scene->addChild(parent);
    TransformRecorder recorder;
    // The recorder is a local object, so the rig's renderer goes back in right after the frame,
    // ahead of the ASSERT that could leave the test early.
    Director::shared()->setRenderer(&recorder);
    rig.step();
    Director::shared()->setRenderer(&rig.renderer());
    ASSERT_EQ(recorder.origins.size(), 3u);
    // Children with negative z draw before their parent and the others after it. The child's
    // origin is (100, 50) + (5, 5).
    EXPECT_EQ(recorder.origins[0], Point(105, 55)) << "the child below z 0 draws first";
    EXPECT_EQ(recorder.origins[1], Point(100, 50));
    EXPECT_EQ(recorder.origins[2], Point(7, 7)) << "placed in the scene's coordinates";
    EXPECT_EQ(recorder.transformDepth(), 0u);
}

TEST(RendererTest, TransformStackNestsAndRefusesUnderflow)
{
    NullRenderer renderer;
    renderer.pushTransform(AffineTransform::translation(10, 0));
    renderer.pushTransform(AffineTransform::scaling(2, 2));
    // The transform pushed last applies first: scaling gives (2, 2), then the translation gives
    // (12, 2).
    Point p = renderer.currentTransform().apply(Point(1, 1));
    EXPECT_EQ(p, Point(12, 2));
    // An absolute push replaces the current transform instead of combining with it, yet still
    // takes one entry that needs its own pop.
    renderer.pushAbsoluteTransform(AffineTransform::identity());
    EXPECT_TRUE(renderer.currentTransform().isIdentity());
    renderer.popTransform();
    renderer.popTransform();
    renderer.popTransform();
    EXPECT_EQ(renderer.transformDepth(), 0u);
    // One pop too many on an empty stack is ignored, so the depth does not wrap below zero.
    renderer.popTransform();
    EXPECT_EQ(renderer.transformDepth(), 0u);
}
