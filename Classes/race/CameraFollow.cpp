/*
 * Steers the race layer from the followed node's position and the speed set from outside. A step
 * updates the zoom clock, lets decideZoom() switch direction, then derives the layer's scale and
 * position from the result. The zoom state is just a direction and a clock, from which
 * currentScale() computes the scale.
 */
#include "Classes/race/CameraFollow.h"

#include "engine/Director.h"
#include "engine/Node.h"

#include <algorithm>

CameraFollow* CameraFollow::actionWithTarget(engine::Node* followed, const engine::Rect& contentRect)
{
    CameraFollow* action = new CameraFollow();
    return engine::autoreleased(action, action->initWithTarget(followed, contentRect));
}

CameraFollow::~CameraFollow() = default;

bool CameraFollow::initWithTarget(engine::Node* followed, const engine::Rect& contentRect)
{
    if (!followed) {
        return false;
    }
    followed_ = followed;
    touchingGround_ = false;
    airTime_ = 0;
    velocityMag_ = 0;
    zoomedOut_ = false;
    // Starts halfway through a zoom-in ramp: 1.5 of 3 seconds gives a first scale of 0.45 + 0.55 *
    // 0.5 = 0.725.
    zoomClock_ = kStartClock;
    tabletScale_ = 1;
    tabletRatio_ = engine::Point(1, 1);
    winSize_ = engine::Director::shared()->getWinSize();
    computeBoundaries(contentRect);
    return true;
}

// The limits are kept for their fully-covered test only; they do not clamp.
void CameraFollow::computeBoundaries(const engine::Rect& rect)
{
    leftBoundary_ = -(rect.origin.x + rect.size.width - winSize_.width);
    rightBoundary_ = -rect.origin.x;
    topBoundary_ = -rect.origin.y;
    bottomBoundary_ = -(rect.origin.y + rect.size.height - winSize_.height);
    // Happens when the rect is narrower than the window; both limits then move to their middle.
    if (leftBoundary_ > rightBoundary_) {
        leftBoundary_ = rightBoundary_ = (leftBoundary_ + rightBoundary_) / 2;
    }
    if (topBoundary_ < bottomBoundary_) {
        topBoundary_ = bottomBoundary_ = (topBoundary_ + bottomBoundary_) / 2;
    }
    // True when the rect is no larger than the window in either direction, an empty rect included;
    // step() then leaves the layer alone.
    boundaryFullyCovered_ = leftBoundary_ == rightBoundary_ && topBoundary_ == bottomBoundary_;
}

bool CameraFollow::isDone() const
{
    return !followed_ || !followed_->isRunning();
}

float CameraFollow::currentScale() const
{
    const float t = zoomClock_ / kRampSeconds;
    const float span = kZoomedInScale - kZoomedOutScale;
    if (zoomedOut_) {
        return t < 1 ? kZoomedInScale - span * t : kZoomedOutScale;
    }
    return t < 1 ? kZoomedOutScale + span * t : kZoomedInScale;
}

// A switch in the middle of a ramp starts the new ramp where the old one
// stood, so the scale never jumps.
void CameraFollow::switchZoom(bool zoomOut)
{
    // Switching 1 s into a zoom-in, at scale 0.633, sets the clock to 2 s of a zoom-out, which is
    // again 0.633. After a finished ramp the clock restarts at 0.
    zoomClock_ = zoomClock_ > kRampSeconds ? 0 : kRampSeconds - zoomClock_;
    zoomedOut_ = zoomOut;
}

void CameraFollow::decideZoom(float speedOverThreshold)
{
    // The value is already 5 below the real speed, so zooming out starts above 9 and zooming in
    // below 8. The gap keeps a speed near one threshold from switching back and forth.
    if (speedOverThreshold > 4 && !zoomedOut_) {
        switchZoom(true);
    } else if (speedOverThreshold < 3 && zoomedOut_) {
        switchZoom(false);
    }
}

void CameraFollow::step(float dt)
{
    if (boundaryFullyCovered_ || !target_ || !followed_) {
        return;
    }
    airTime_ = touchingGround_ ? 0 : airTime_ + dt;

    const engine::Point position = followed_->getPosition();
    float lift = 50 * tabletScale_;
    const float highLimit = 800 * tabletRatio_.y;
    const float liftStart = lift + winSize_.height - 100 * tabletRatio_.y;
    // Above the high limit the lift grows one for one with the node's height, while yOffset below
    // stays fixed.
    if (position.y > liftStart && position.y > highLimit) {
        lift += position.y - highLimit;
    }

    // The stored speed loses 5 in each step, so the caller has to set it anew every frame or it
    // sinks to 0.
    const float speed = velocityMag_ - 5;
    velocityMag_ = speed > 0 ? speed : 0;
    zoomClock_ += dt;
    decideZoom(speed);
    const float scale = currentScale();

    // With a window height of 320 and tablet factors of 1, liftStart is 270: a node at 470 gives
    // an offset of 100. At the limit of 800 it reaches 265 and stays there, so the view doesn't
    // jump.
    float yOffset = std::max((position.y - liftStart) / 2, 0.0f);
    if (position.y > highLimit) {
        yOffset = (highLimit - liftStart) / 2;
    }
    // Keeps the node a quarter of the window from the left, times the scale: in a 480-point window
    // that is 120 points at scale 1 and 54 at 0.45.
    const float layerX = winSize_.width / 4 * scale - scale * position.x;
    const float layerY = std::max(-scale * (lift + yOffset), -700 * tabletScale_);
    target_->setScale(scale);
    target_->setPosition(layerX, layerY);
}
