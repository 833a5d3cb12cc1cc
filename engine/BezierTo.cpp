/*
 * Moves a node along a cubic curve by evaluating x and y separately with the same polynomial. The
 * start point is taken when the action starts, the other three come from the configuration.
 */
#include "engine/BezierTo.h"

#include "engine/Node.h"

namespace engine {

namespace {

float cubicAt(float a, float b, float c, float d, float t)
{
    float u = 1 - t;
    // The four weights add up to 1. At t = 0 the result is a, at t = 1 it is d, and at t = 0.5 the
    // weights are 1/8, 3/8, 3/8 and 1/8.
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

}  // namespace

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    BezierTo* action = new BezierTo();
    action->config_ = config;
    return autoreleased(action, action->initWithDuration(duration));
}

void BezierTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t)
{
    float x = cubicAt(start_.x, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
    float y = cubicAt(start_.y, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
    target_->setPosition(Point(x, y));
}

}  // namespace engine
