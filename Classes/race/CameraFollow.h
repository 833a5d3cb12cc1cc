#pragma once

#include "engine/Action.h"
#include "engine/RefPtr.h"
#include "engine/Types.h"

namespace engine {
class Node;
}

// Moves and scales the race layer (the action's target) so that the
// followed node stays on screen: zoomed in (1) at low speed and out (0.45)
// at high speed with 3 s ramps, lifted when the node flies high, never
// scrolled below a fixed depth. The race feeds the speed every frame.
class CameraFollow : public engine::Action {
public:
    static constexpr float kZoomedInScale = 1.0f;
    static constexpr float kZoomedOutScale = 0.45f;
    static constexpr float kRampSeconds = 3.0f;
    static constexpr float kStartClock = 1.5f;

    // Null when the node is missing.
    static CameraFollow* actionWithTarget(engine::Node* followed, const engine::Rect& contentRect);
    static CameraFollow* create(engine::Node* followed, const engine::Rect& contentRect)
    {
        return actionWithTarget(followed, contentRect);
    }
    ~CameraFollow() override;

    bool initWithTarget(engine::Node* followed, const engine::Rect& contentRect);

    void step(float dt) override;
    // Done once the followed node has left the scene.
    bool isDone() const override;

    virtual bool getTouchingGround() const { return touchingGround_; }
    virtual void setTouchingGround(bool touching) { touchingGround_ = touching; }
    virtual float getVelocityMag() const { return velocityMag_; }
    virtual void setVelocityMag(float speed) { velocityMag_ = speed; }
    virtual float getTabletScale() const { return tabletScale_; }
    virtual void setTabletScale(float scale) { tabletScale_ = scale; }
    virtual engine::Point getTabletRatio() const { return tabletRatio_; }
    virtual void setTabletRatio(const engine::Point& ratio) { tabletRatio_ = ratio; }

    engine::Node* getFollowedNode() const { return followed_.get(); }
    bool isBoundaryFullyCovered() const { return boundaryFullyCovered_; }
    bool isZoomedOut() const { return zoomedOut_; }
    float getZoomClock() const { return zoomClock_; }
    float getAirTime() const { return airTime_; }
    // The layer scale for the zoom state and clock now.
    float currentScale() const;

private:
    CameraFollow() = default;

    void computeBoundaries(const engine::Rect& rect);
    void decideZoom(float speedOverThreshold);
    void switchZoom(bool zoomOut);

    engine::RefPtr<engine::Node> followed_;
    bool boundaryFullyCovered_ = false;
    float leftBoundary_ = 0;
    float rightBoundary_ = 0;
    float topBoundary_ = 0;
    float bottomBoundary_ = 0;
    engine::Size winSize_;
    bool touchingGround_ = false;
    float airTime_ = 0;
    float velocityMag_ = 0;
    bool zoomedOut_ = false;
    float zoomClock_ = kStartClock;
    float tabletScale_ = 1;
    engine::Point tabletRatio_{1, 1};
};
