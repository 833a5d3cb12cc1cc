/*
 * Moves a node along a line redrawn at each update, from a fixed start point to the target's
 * current position. startWithTarget must run first because it records that start point, which
 * update then offsets by the fraction t. stop drops the target, and update does nothing from then
 * on.
 */
#include "Classes/race/HomingMove.h"

#include <cmath>

#include "engine/Node.h"

HomingMove* HomingMove::actionWithDuration(float duration, engine::Node* target)
{
    HomingMove* move = new HomingMove();
    move->homingTarget_ = target;
    return engine::autoreleased(move, move->initWithDuration(duration));
}

HomingMove* HomingMove::copy() const
{
    // After stop the target is null, so a copy made then never moves its node.
    return actionWithDuration(getDuration(), homingTarget_.get());
}

void HomingMove::startWithTarget(engine::Node* node)
{
    engine::ActionInterval::startWithTarget(node);
    start_ = node->getPosition();
    if (homingTarget_) {
        delta_ = homingTarget_->getPosition() - start_;
    }
}

void HomingMove::update(float t)
{
    if (!target_ || !homingTarget_) {
        return;
    }
    const engine::Point aim = homingTarget_->getPosition();
    delta_ = aim - start_;
    const engine::Point position = nextPosition(aim, t);
    target_->setPosition(position);
    // A target straight above gives 90 degrees from atan2, set as -90.
    target_->setRotation(-std::atan2(aim.y - position.y, aim.x - position.x) * kDegreesPerRadian);
}

void HomingMove::stop()
{
    homingTarget_.reset();
    engine::ActionInterval::stop();
}

// A target exactly on an axis keeps the node's own coordinate on that axis.
engine::Point HomingMove::nextPosition(const engine::Point& aim, float t) const
{
    const engine::Point current = target_->getPosition();
    if (aim.x == 0) {
        return engine::Point(current.x, start_.y + t * delta_.y);
    }
    if (aim.y == 0) {
        return engine::Point(start_.x + t * delta_.x, current.y);
    }
    // From start (0, 0), an aim of (100, 40) at t 0.5 gives (50, 20).
    return start_ + delta_ * t;
}
