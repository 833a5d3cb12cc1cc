/*
 * Keeps a list of nodes with a ratio and an offset and moves them as this node's summed position
 * changes. Children and references share the list; only children also enter the node tree. Each
 * visit first compares the absolute position with the last one, then places the entries and draws.
 */
#include "Classes/race/RaceParallaxNode.h"

#include "engine/Log.h"
#include "engine/MessageBox.h"

#include <algorithm>

namespace {

const char* const kAssertTitle = "Assert";

}  // namespace

RaceParallaxNode* RaceParallaxNode::node()
{
    RaceParallaxNode* parallax = new RaceParallaxNode();
    return engine::autoreleased(parallax, parallax->init());
}

bool RaceParallaxNode::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    // A starting value unlike a usual position, so that the first update places the entries.
    lastPosition_ = engine::Point(-100, -100);
    doRewind_ = false;
    return true;
}

// A layer scale of 0.5 gives 1 - 0.33 x 0.5 = 0.835.
float RaceParallaxNode::backgroundScale(float layerScale)
{
    return 1 - 0.33f * (1 - layerScale);
}

bool RaceParallaxNode::addEntry(engine::Node* node, const engine::Point& ratio, const engine::Point& offset,
                                const char* caller)
{
    if (!node) {
        engine::messageBox(std::string(caller) + ": the node is null", kAssertTitle);
        return false;
    }
    // The entry holds its own reference, so a listed node lives at least until its entry is
    // removed.
    entries_.push_back(Entry{engine::RefPtr<engine::Node>(node), ratio, offset});
    // A first placement from the node's own position alone; ancestors and layer scale count from
    // the next update that sees a move.
    const engine::Point& own = getPosition();
    node->setPosition(own.x * ratio.x + offset.x, own.y * ratio.y + offset.y);
    return true;
}

void RaceParallaxNode::addChild(engine::Node* child, int zOrder, const engine::Point& ratio,
                                const engine::Point& offset)
{
    if (addEntry(child, ratio, offset, "RaceParallaxNode::addChild")) {
        engine::Node::addChild(child, zOrder, child->getTag());
    }
}

void RaceParallaxNode::addReference(engine::Node* node, int, const engine::Point& ratio, const engine::Point& offset)
{
    addEntry(node, ratio, offset, "RaceParallaxNode::addReference");
}

void RaceParallaxNode::removeEntry(const engine::Node* node)
{
    // Removes every entry of the node, also when it was added twice.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [node](const Entry& entry) { return entry.node.get() == node; }),
                   entries_.end());
}

void RaceParallaxNode::removeReference(engine::Node* node)
{
    removeEntry(node);
}

void RaceParallaxNode::removeChild(engine::Node* child, bool cleanup)
{
    // Keep the child alive until the base has detached it.
    engine::RefPtr<engine::Node> keep(child);
    removeEntry(child);
    engine::Node::removeChild(child, cleanup);
}

void RaceParallaxNode::addChild(engine::Node*)
{
    engine::messageBox("RaceParallaxNode: use addChild(node, z, ratio, offset)", kAssertTitle);
}

void RaceParallaxNode::addChild(engine::Node*, int)
{
    engine::messageBox("RaceParallaxNode: use addChild(node, z, ratio, offset)", kAssertTitle);
}

void RaceParallaxNode::addChild(engine::Node*, int, int)
{
    engine::messageBox("RaceParallaxNode: use addChild(node, z, ratio, offset)", kAssertTitle);
}

engine::Point RaceParallaxNode::absolutePosition() const
{
    engine::Point position = getPosition();
    // Adds up plain positions; the ancestors' scale and rotation are left out.
    for (const engine::Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        position = position + ancestor->getPosition();
    }
    return position;
}

void RaceParallaxNode::placeEntry(const Entry& entry, const engine::Point& absolute) const
{
    engine::Node* node = entry.node.get();
    const engine::Point& ratio = entry.ratio;
    const engine::Point& offset = entry.offset;
    // A child already moves with this node, so the absolute position is taken off again: ratio 1
    // leaves just the offset, and ratio 1.5 at x = -200 gives -300 + 200 = -100 plus the offset.
    if (ratio.x >= 1) {
        node->setPosition(absolute.x * ratio.x - absolute.x + offset.x, absolute.y * ratio.y - absolute.y + offset.y);
        return;
    }
    // A missing parent or a scale that is not positive counts as 1, which keeps the divisions
    // below valid.
    const float layerScale = getParent() && getParent()->getScale() > 0 ? getParent()->getScale() : 1.0f;
    if (engine::Node* background = node->getParent()) {
        background->setScale(backgroundScale(layerScale));
    }
    // Dividing by the layer scale makes a reference move further when zoomed out: ratio 0.5 at x =
    // -200 and scale 0.5 gives -200 instead of -100.
    node->setPosition(absolute.x * ratio.x / layerScale + offset.x, absolute.y * ratio.y / layerScale + offset.y);
}

void RaceParallaxNode::updatePositions()
{
    const engine::Point absolute = absolutePosition();
    // Only a move triggers placing; a changed layer scale alone waits for the next move.
    if (absolute.x == lastPosition_.x && absolute.y == lastPosition_.y) {
        return;
    }
    for (const Entry& entry : entries_) {
        placeEntry(entry, absolute);
    }
    doRewind_ = false;
    lastPosition_ = absolute;
}

void RaceParallaxNode::visit(engine::Renderer& renderer)
{
    updatePositions();
    engine::Node::visit(renderer);
}
