/*
 * Scrolls children at their own rates by counter-shifting them inside the moving node. Adding a
 * child records an entry with its ratio and offset, and visit recomputes the child positions from
 * the entries before drawing, but only when the node has moved.
 */
#include "engine/ParallaxNode.h"

#include <algorithm>

namespace engine {

ParallaxNode* ParallaxNode::create()
{
    ParallaxNode* node = new ParallaxNode();
    return autoreleased(node, node->init());
}

void ParallaxNode::addChild(Node* child, int zOrder, const Point& ratio, const Point& offset)
{
    if (!child) {
        return;
    }
    // Calls the base directly: the override below would record a second entry with ratio 1.
    Node::addChild(child, zOrder, child->getTag());
    if (child->getParent() != this) {
        return;
    }
    entries_.push_back(Entry{child, ratio, offset});
    Point position = getPosition();
    // With the node at x 100, ratio 0.5 and offset 20, the child gets 50 - 100 + 20 = -30, which
    // shows at 70 in an unscaled, unrotated node.
    child->setPosition(Point(position.x * ratio.x - position.x + offset.x,
                             position.y * ratio.y - position.y + offset.y));
}

void ParallaxNode::addChild(Node* child, int zOrder, int tag)
{
    Node::addChild(child, zOrder, tag);
    if (child && child->getParent() == this) {
        entries_.push_back(Entry{child, Point(1, 1), child->getPosition()});
    }
}

void ParallaxNode::removeChild(Node* child, bool cleanup)
{
    // Entries hold bare pointers, so they must go whenever the child does.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [child](const Entry& entry) { return entry.child == child; }),
                   entries_.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildren(bool cleanup)
{
    entries_.clear();
    Node::removeAllChildren(cleanup);
}

void ParallaxNode::updateChildPositions()
{
    Point position = getPosition();
    lastPosition_ = position;
    for (const Entry& entry : entries_) {
        entry.child->setPosition(Point(position.x * entry.ratio.x - position.x + entry.offset.x,
                                       position.y * entry.ratio.y - position.y + entry.offset.y));
    }
}

void ParallaxNode::visit(Renderer& renderer)
{
    // The far-off initial lastPosition_ makes the first visit place the children.
    if (getPosition() != lastPosition_) {
        updateChildPositions();
    }
    Node::visit(renderer);
}

}  // namespace engine
