#pragma once

class b2Body;
class BodyNode;

// The link from a physics body back to the node that shows it, kept in the
// body's user data pointer. Bodies without a node (the terrain) hold none.
class BodyUserData {
public:
    static BodyNode* node(const b2Body* body);
    static void setNode(b2Body* body, BodyNode* node);
    // Clears the link only when it still names this node.
    static void clearNode(b2Body* body, const BodyNode* node);
};
