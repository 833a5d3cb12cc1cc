/*
 * Implements the scene tree: child ownership, cached transforms, enter and exit notices, drawing,
 * and access to actions and timers. A parent holds one reference to each child and keeps its
 * children sorted by z-order and then arrival, an order that visit relies on. Geometry setters
 * only mark the transform dirty, and the next read rebuilds it. Actions and timers live in the
 * Director's managers under the node's pointer; onEnter resumes them and onExit pauses them.
 * Notices travel down over retained snapshots, because callbacks may change the child list.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {

// One counter serves all nodes and grows with each insertion, so no two inserted siblings share a
// number.
unsigned long nextOrderOfArrival()
{
    static unsigned long counter = 0;
    return ++counter;
}

Scheduler* scheduler()
{
    return Director::shared()->getScheduler();
}

ActionManager* actionManager()
{
    return Director::shared()->getActionManager();
}

// Arrival breaks ties between equal z-orders, so such siblings draw in the order they were
// inserted.
bool drawsBefore(const Node* a, const Node* b)
{
    if (a->getZOrder() != b->getZOrder()) {
        return a->getZOrder() < b->getZOrder();
    }
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

// Siblings lie apart on the heap; asking for a sibling's frame fields a few
// visits ahead hides most of the wait for memory in large scenes.
constexpr size_t kVisitPrefetchDistance = 4;

// The fields a visit reads span the first two cache lines of a node.
void prefetchFrameFields(const Node* node)
{
    const char* start = reinterpret_cast<const char*>(node);
    __builtin_prefetch(start);
    __builtin_prefetch(start + 64);
}

}  // namespace

Node* Node::create()
{
    Node* node = new Node();
    return autoreleased(node, node->init());
}

Node::Node() = default;

Node::~Node()
{
    // The managers were given this node's raw pointer, so their entries must go before the memory
    // does.
    actionManager()->removeAllActionsFromTarget(this);
    scheduler()->unscheduleAllForTarget(this);
    for (Node* child : children_) {
        // A child that others still retain outlives this node and must not keep a pointer to it.
        child->parent_ = nullptr;
        child->release();
    }
}

bool Node::init()
{
    return true;
}

void Node::addChild(Node* child)
{
    // Keeps the z-order and tag the child already has. The null checks are needed here because its
    // fields are read before the full overload can reject it.
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : -1);
}

void Node::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child ? child->tag_ : -1);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child) {
        log("Node::addChild: no child given");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    // Adding an ancestor would close a loop, and upward walks such as nodeToWorldTransform would
    // never end.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == child) {
            log("Node::addChild: a node cannot become a child of itself or of its own subtree");
            return;
        }
    }
    // This is the parent's own reference, given back when the child is removed or the parent is
    // destroyed.
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    // Under a parent that is not running, the child waits until the parent's own onEnter reaches
    // it.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder)
{
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    // Inserting in place keeps the list sorted without a later sort. Among z-orders 0, 0 and 2, a
    // new child with z-order 0 goes to index 2, behind its equals.
    auto at = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(at, child);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Keep the child alive through its exit callbacks.
    child->retain();
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // Looked up only now, since the callbacks above may have shifted the list or already removed
    // the child; the parent's reference is then not released twice.
    auto at = std::find(children_.begin(), children_.end(), child);
    if (at != children_.end()) {
        children_.erase(at);
        child->parent_ = nullptr;
        child->release();
    }
    // Balances the retain at the top and may destroy the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    Node* child = getChildByTag(tag);
    if (!child) {
        log("Node::removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    std::vector<Node*> leaving;
    // Empties the list before any callback runs, so children that a callback adds go into the new
    // list and stay.
    leaving.swap(children_);
    for (Node* child : leaving) {
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) {
        // The parent may hold the last reference, so this node may no longer exist when the call
        // returns.
        parent_->removeChild(this, cleanup);
    }
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->parent_ != this) {
        log("Node::reorderChild: not a child of this node");
        return;
    }
    auto at = std::find(children_.begin(), children_.end(), child);
    children_.erase(at);
    // Assigns a new arrival number, so the child moves behind siblings of equal z-order even if
    // its own is unchanged. No exit or enter notices are sent.
    insertChild(child, zOrder);
}

Node* Node::getChildByTag(int tag) const
{
    // Looks at direct children only and returns the first match in drawing order.
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::setAnchorPoint(const Point& anchor)
{
    anchorPoint_ = anchor;
    transformDirty_ = true;
    // The anchor is a fraction of the size: (0.5, 0.5) on a 100 x 40 node gives (50, 20).
    // setContentSize must recompute this too.
    anchorPointInPoints_ = Point(contentSize_.width * anchor.x, contentSize_.height * anchor.y);
}

void Node::setContentSize(const Size& size)
{
    contentSize_ = size;
    transformDirty_ = true;
    anchorPointInPoints_ = Point(size.width * anchorPoint_.x, size.height * anchorPoint_.y);
}

void Node::setScale(float scale)
{
    scaleX_ = scale;
    transformDirty_ = true;
    scaleY_ = scale;
}

void Node::setScaleX(float scaleX)
{
    scaleX_ = scaleX;
    transformDirty_ = true;
}

void Node::setScaleY(float scaleY)
{
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setVisible(bool visible)
{
    visible_ = visible;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchorPointForPosition_ = ignore;
    transformDirty_ = true;
}

AffineTransform Node::nodeToParentTransform() const
{
    return cachedParentTransform();
}

// Returns a reference to the cache itself, which a later rebuild overwrites; nodeToParentTransform
// hands out a copy instead.
const AffineTransform& Node::cachedParentTransform() const
{
    if (!transformDirty_) {
        return transform_;
    }
    Point origin = position_;
    if (ignoreAnchorPointForPosition_) {
        // Offsets the anchor subtraction below, so that an unscaled, unrotated node has its local
        // (0, 0) exactly at its position.
        origin += anchorPointInPoints_;
    }
    // Scale, then rotate clockwise, about the anchor; the anchor lands on origin.
    float cosine = 1;
    float sine = 0;
    if (rotation_ != 0) {
        // One call for both: the rotation changes every frame on spinning nodes.
        sincosf(-degreesToRadians(rotation_), &sine, &cosine);
    }
    float a = cosine * scaleX_;
    // For a rotation of 90 the negated angle gives sine -1, so at scale 1 the x axis turns to (0,
    // -1).
    float b = sine * scaleX_;
    float c = -sine * scaleY_;
    float d = cosine * scaleY_;
    const Point& ap = anchorPointInPoints_;
    // The translation makes the anchor land on origin. With scale 2, no rotation, anchor offset
    // (50, 20) and origin (200, 100), it is (200 - 100, 100 - 40) = (100, 60), and the anchor maps
    // to 2 * 50 + 100 = 200 in x.
    transform_ = AffineTransform::make(a, b, c, d, origin.x - (a * ap.x + c * ap.y), origin.y - (b * ap.x + d * ap.y));
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    const Node* placedIn = parent_;
    // Only the direct parent is left out; the grandparent and those above still apply.
    if (ignoreParentTransform_ && placedIn) {
        placedIn = placedIn->parent_;
    }
    for (const Node* p = placedIn; p; p = p->parent_) {
        t = t.concat(p->nodeToParentTransform());
        // An ancestor with the flag skips its own parent in the same way: this steps onto that
        // parent, and the loop's step then moves past it.
        if (p->ignoreParentTransform_ && p->parent_) {
            p = p->parent_;
        }
    }
    return t;
}

Point Node::convertToNodeSpace(const Point& worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const
{
    // Measures from the anchor instead of the local origin.
    return convertToNodeSpace(worldPoint) - anchorPointInPoints_;
}

Rect Node::boundingBox() const
{
    return nodeToParentTransform().applyToRect(Rect(Point(), contentSize_));
}

std::vector<Node*> Node::childrenSnapshot() const
{
    return children_;
}

void Node::onEnter()
{
    running_ = true;
    resumeSchedulerAndActions();
    // All children are retained before the first callback, because one child's callback may remove
    // a sibling that is still to come.
    std::vector<Node*> children = childrenSnapshot();
    for (Node* child : children) {
        child->retain();
    }
    for (Node* child : children) {
        // Skips a child that a callback has removed, and one that was removed and added again,
        // which addChild has already entered.
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
        child->release();
    }
}

void Node::onEnterTransitionDidFinish()
{
    std::vector<Node*> children = childrenSnapshot();
    for (Node* child : children) {
        child->retain();
    }
    for (Node* child : children) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
        child->release();
    }
}

void Node::onExitTransitionDidStart()
{
    std::vector<Node*> children = childrenSnapshot();
    for (Node* child : children) {
        child->retain();
    }
    for (Node* child : children) {
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
        child->release();
    }
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child that a callback adds now is not entered.
    running_ = false;
    std::vector<Node*> children = childrenSnapshot();
    for (Node* child : children) {
        child->retain();
    }
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
        child->release();
    }
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Node*> children = childrenSnapshot();
    for (Node* child : children) {
        child->retain();
    }
    for (Node* child : children) {
        // There is no parent check here, so a child detached by a sibling's cleanup is still
        // cleaned up.
        child->cleanup();
        child->release();
    }
}

void Node::update(float dt) {}

void Node::draw(Renderer& renderer) {}

void Node::visit(Renderer& renderer)
{
    // Returning before the children are reached hides the whole subtree.
    if (!visible_) {
        return;
    }
    if (ignoreParentTransform_) {
        // The world transform already covers the ancestors, so it must not be combined with theirs
        // again.
        renderer.pushAbsoluteTransform(nodeToWorldTransform());
    } else {
        renderer.pushTransform(cachedParentTransform());
    }
    if (children_.empty()) {
        draw(renderer);
        // Both ways out after the push need their own pop, or later siblings would be drawn with
        // this node's transform.
        renderer.popTransform();
        return;
    }
    size_t firstNonNegative = 0;
    // Sorting puts negative z-orders in front: -2, -1, 0, 3 gives 2. Those two are drawn before
    // the node itself and so lie behind it; the others follow on top.
    while (firstNonNegative < children_.size() && children_[firstNonNegative]->zOrder_ < 0) {
        ++firstNonNegative;
    }
    visitChildrenFrom(0, firstNonNegative, renderer);
    draw(renderer);
    visitChildrenFrom(firstNonNegative, children_.size(), renderer);
    renderer.popTransform();
}

void Node::visitChildrenFrom(size_t first, size_t last, Renderer& renderer)
{
    // Indexes and checks the current size on each round, because drawing a child may shrink the
    // list or move its storage.
    for (size_t i = first; i < last && i < children_.size(); ++i) {
        if (i + kVisitPrefetchDistance < children_.size()) {
            prefetchFrameFields(children_[i + kVisitPrefetchDistance]);
        }
        children_[i]->visit(renderer);
    }
}

Action* Node::runAction(Action* action)
{
    if (!action) {
        log("Node::runAction: no action given");
        return nullptr;
    }
    // The flag is true while the node is not running; onEnter later resumes its actions.
    actionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions()
{
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    // Passes the action alone, whereas the tag methods search only this node's actions.
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return actionManager()->getActionByTag(tag, this);
}

unsigned Node::numberOfRunningActions() const
{
    return actionManager()->numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    scheduler()->scheduleUpdate(this, priority, !running_);
}

void Node::unscheduleUpdate()
{
    scheduler()->unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval)
{
    scheduler()->schedule(std::move(callback), this, key, interval, !running_);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay)
{
    // The delay takes the place of the interval, and the extra true at the end is the only other
    // difference from schedule.
    scheduler()->schedule(std::move(callback), this, key, delay, !running_, true);
}

void Node::unschedule(const std::string& key)
{
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllSelectors()
{
    scheduler()->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    // Timers and actions are paused as a pair, and resumeSchedulerAndActions must wake the same
    // two.
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

}  // namespace engine
