#pragma once

#include <vector>

#include "engine/Node.h"

namespace engine {

// Moves each child by a ratio of the node's own movement: a child with ratio
// (0.5, 0.5) scrolls at half the speed of the node, one with (1, 1) along
// with it, one with (0, 0) not at all; the offset places the child when the
// node sits at the origin.
class ParallaxNode : public Node {
public:
    struct Entry {
        Node* child;
        Point ratio;
        Point offset;
    };

    static ParallaxNode* create();

    void addChild(Node* child, int zOrder, const Point& ratio, const Point& offset);
    // Children added without a ratio move with the node (ratio 1, offset 0).
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    const std::vector<Entry>& getEntries() const { return entries_; }

    // Places the children for the node's current position.
    void updateChildPositions();
    void visit(Renderer& renderer) override;

protected:
    ParallaxNode() = default;

private:
    std::vector<Entry> entries_;
    Point lastPosition_{-1e30f, -1e30f};
};

}  // namespace engine
