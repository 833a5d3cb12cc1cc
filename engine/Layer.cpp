/*
 * Keeps a window-sized node's touch and tilt registrations in step with its running state. The
 * setters record a flag and touch the dispatcher or accelerometer only while the layer runs;
 * onEnter() registers whatever is flagged and onExit() removes it. The flags survive leaving, so
 * entering again restores the registrations.
 */
#include "engine/Layer.h"

#include "engine/Accelerometer.h"
#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

namespace engine {

Layer* Layer::create()
{
    Layer* layer = new Layer();
    return autoreleased(layer, layer->init());
}

bool Layer::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::shared()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled)
{
    // Returning on an unchanged value avoids registering the same delegate twice.
    if (enabled == touchEnabled_) {
        return;
    }
    touchEnabled_ = enabled;
    if (!isRunning()) {
        return;
    }
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterTouch();
    }
}

void Layer::setAccelerometerEnabled(bool enabled)
{
    if (enabled == accelerometerEnabled_) {
        return;
    }
    accelerometerEnabled_ = enabled;
    if (!isRunning()) {
        return;
    }
    Accelerometer* accelerometer = Director::shared()->getAccelerometer();
    if (enabled) {
        accelerometer->addDelegate(this);
    } else {
        accelerometer->removeDelegate(this);
    }
}

void Layer::registerWithTouchDispatcher()
{
    Director::shared()->getTouchDispatcher()->addStandardDelegate(this, 0);
}

// An override of registerWithTouchDispatcher() may have used either interface, so both are
// removed; the casts select which base pointer is passed.
void Layer::unregisterTouch()
{
    TouchDispatcher* dispatcher = Director::shared()->getTouchDispatcher();
    dispatcher->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    dispatcher->removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void Layer::onEnter()
{
    if (touchEnabled_) {
        registerWithTouchDispatcher();
    }
    Node::onEnter();
    if (accelerometerEnabled_) {
        Director::shared()->getAccelerometer()->addDelegate(this);
    }
}

void Layer::onExit()
{
    if (touchEnabled_) {
        unregisterTouch();
    }
    if (accelerometerEnabled_) {
        Director::shared()->getAccelerometer()->removeDelegate(this);
    }
    Node::onExit();
}

}  // namespace engine
