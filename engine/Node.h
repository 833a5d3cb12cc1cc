#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Action;
class Renderer;
class Sprite;

// A node of the scene graph. Children are kept sorted by z order, then by
// order of arrival, and are drawn in that order. Actions and updates added
// while the node is not running are held until it enters; leaving pauses them.
class Node : public Ref {
public:
    static Node* create();
    static Node* node() { return create(); }

    Node();
    ~Node() override;
    virtual bool init();

    // Children.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeAllChildrenWithCleanup(bool cleanup) { removeAllChildren(cleanup); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Moves child to z order z, behind the children already there; no cleanup.
    virtual void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // Placement.
    // Not virtual: moves set it every frame, and no node needs to react.
    void setPosition(const Point& position)
    {
        position_ = position;
        transformDirty_ = true;
    }
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    const Point& getAnchorPointInPoints() const { return anchorPointInPoints_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    float getScale() const { return scaleX_; }
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    // Inline, so that callers can skip the virtual call for plain nodes.
    virtual void setRotation(float degrees)
    {
        rotation_ = degrees;
        transformDirty_ = true;
    }
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // When set, the position names the lower-left corner instead of the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    // When set, the node is placed in its grandparent's coordinates: the
    // parent's own placement is skipped.
    void setIgnoreParentTransform(bool ignore) { ignoreParentTransform_ = ignore; }
    bool isIgnoreParentTransform() const { return ignoreParentTransform_; }

    // Identity.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    int getZOrder() const { return zOrder_; }
    void setUserData(int data) { userData_ = data; }
    int getUserData() const { return userData_; }

    // Colour and opacity (0-255).
    virtual void setColor(const Color3B& color) { color_ = color; }
    virtual const Color3B& getColor() const { return color_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    virtual uint8_t getOpacity() const { return opacity_; }

    // Transforms.
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // Relative to the anchor point instead of the lower-left corner.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    // The content rectangle in the parent's coordinates.
    Rect boundingBox() const;

    // Lifecycle.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this subtree's actions and scheduled callbacks for good.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Frame work.
    virtual void update(float dt);
    virtual void draw(Renderer& renderer);
    // Draws this node and its subtree (children below z 0 first).
    virtual void visit(Renderer& renderer);
    // This node as a sprite, or null: what a batch draws, known without a cast.
    virtual Sprite* asSprite() { return nullptr; }

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;

    // Scheduling.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Order of arrival among children of equal z (used for sorting).
    unsigned long getOrderOfArrival() const { return orderOfArrival_; }

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    void visitChildrenFrom(size_t first, size_t last, Renderer& renderer);
    // The node-to-parent transform, brought up to date in place.
    const AffineTransform& cachedParentTransform() const;
    std::vector<Node*> childrenSnapshot() const;

    // Fields read every frame come first, to share cache lines.
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    bool ignoreParentTransform_ = false;
    bool running_ = false;
    int zOrder_ = 0;
    Point position_;
    Point anchorPointInPoints_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    Point anchorPoint_;
    Size contentSize_;
    int tag_ = -1;
    int userData_ = 0;
    unsigned long orderOfArrival_ = 0;
    Color3B color_;
    uint8_t opacity_ = 255;
};

}  // namespace engine
