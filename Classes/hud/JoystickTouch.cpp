/*
 * Turns touches on the two window halves into button states that the race can poll. A touch start
 * makes press() retain the touch and record where it began; end and cancel both go through
 * endTouch(), which checks for a swipe, lets the touch go and may hand the right finger to the
 * left button. A swipe stays pending until getNextGesturePending() reads it.
 */
#include "Classes/hud/JoystickTouch.h"

#include <cmath>

#include "Classes/app/GameApplication.h"
#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace {

float tabletScale()
{
    GameApplication* app = GameApplication::sharedApplication();
    // Before an application exists, distances are left unscaled.
    return app ? app->getTabletScale() : 1.0f;
}

}  // namespace

JoystickTouch* JoystickTouch::joystick()
{
    JoystickTouch* layer = new JoystickTouch();
    return engine::autoreleased(layer, layer->init());
}

JoystickTouch::~JoystickTouch()
{
    // Balances the retain in press() for fingers still down when the layer goes away.
    for (Button& button : buttons_) {
        if (button.touch) {
            button.touch->release();
        }
    }
}

bool JoystickTouch::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    gestureDegrees_ = kNoDirection;
    gestureInProgressDegrees_ = kNoDirection;
    setTouchEnabled(true);
    swipeForwardPending_ = false;
    secondGesturePending_ = false;
    padEnabled_ = false;

    const engine::Size window = engine::Director::shared()->getWinSize();
    const float half = window.width / 2;
    // The areas are computed once, from the window size at init.
    buttons_[0].area = engine::Rect(0, 0, half, window.height);
    buttons_[1].area = engine::Rect(half, 0, window.width - half, window.height);
    return true;
}

void JoystickTouch::registerWithTouchDispatcher()
{
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool JoystickTouch::onTouchBegan(engine::Touch* touch)
{
    gestureDegrees_ = kNoDirection;
    gestureInProgressDegrees_ = kNoDirection;
    // Touch locations are already in the design space with y up.
    const engine::Point at = touch->getLocation();
    touchSpecial_ = 0;
    // The left half is tested first, so a point on a shared edge that both areas accept presses
    // button 0.
    if (buttons_[0].area.containsPoint(at)) {
        press(buttons_[0], touch, at);
    } else if (buttons_[1].area.containsPoint(at)) {
        press(buttons_[1], touch, at);
    }
    return true;
}

void JoystickTouch::onTouchMoved(engine::Touch*)
{
    // A finger keeps the button where it began.
}

void JoystickTouch::onTouchEnded(engine::Touch* touch)
{
    endTouch(touch);
}

void JoystickTouch::onTouchCancelled(engine::Touch* touch)
{
    endTouch(touch);
}

void JoystickTouch::press(Button& button, engine::Touch* touch, const engine::Point& at)
{
    // Retaining before releasing matters when the same touch is pressed again: the other order
    // could free it in between. A second finger on this half replaces the first, whose lifting
    // then no longer releases the button.
    touch->retain();
    if (button.touch) {
        button.touch->release();
    }
    button.touch = touch;
    button.startPoint = at;
    button.pressed = true;
}

bool JoystickTouch::releaseIfOwned(Button& button, engine::Touch* touch)
{
    if (!button.touch || button.touch != touch) {
        return false;
    }
    // Only the net move to the right counts, not the time taken. At scale 2 the limit is 120, so a
    // move of 130 raises the gesture and one of exactly 120 does not.
    const float travelled = touch->getLocation().x - button.startPoint.x;
    if (travelled > kSwipeDistance * tabletScale()) {
        swipeForwardPending_ = true;
    }
    button.touch->release();
    button.touch = nullptr;
    button.pressed = false;
    return true;
}

void JoystickTouch::endTouch(engine::Touch* touch)
{
    touchSpecial_ = 0;
    releaseIfOwned(buttons_[0], touch);
    releaseIfOwned(buttons_[1], touch);

    // The finger still down on the right takes over the left button.
    Button& left = buttons_[0];
    Button& right = buttons_[1];
    if (right.pressed && !left.pressed) {
        // setButtonPressed() can clear the flag while a touch is still held, so an old reference
        // may need releasing here.
        if (left.touch) {
            left.touch->release();
        }
        // The retained reference moves with the pointer, so there is no extra retain or release.
        // If A lifts from the left while B holds the right, button 0 reads pressed and button 1
        // does not; B's own start point still measures its swipe.
        left.touch = right.touch;
        left.startPoint = right.startPoint;
        left.pressed = true;
        right.touch = nullptr;
        right.pressed = false;
    }
}

bool JoystickTouch::isButtonPressed(unsigned button) const
{
    return isValid(button) && buttons_[button].pressed;
}

bool JoystickTouch::isButtonEnabled(unsigned button) const
{
    return isValid(button) && buttons_[button].enabled;
}

void JoystickTouch::setButton(unsigned button, bool enabled)
{
    if (isValid(button)) {
        buttons_[button].enabled = enabled;
    }
}

void JoystickTouch::setButtonPressed(unsigned button, bool pressed)
{
    if (isValid(button)) {
        // Changes the flag alone; a held touch stays with the button until it ends.
        buttons_[button].pressed = pressed;
    }
}

int JoystickTouch::getNextGesturePending()
{
    if (swipeForwardPending_) {
        // Reading uses the gesture up, so a second reader would miss it.
        swipeForwardPending_ = false;
        secondGesturePending_ = false;
        return kGestureSwipeForward;
    }
    if (secondGesturePending_) {
        secondGesturePending_ = false;
        return kGestureSecond;
    }
    return kGestureNone;
}

float JoystickTouch::getNextGesturePendingInDegrees()
{
    const float degrees = gestureDegrees_;
    if (degrees != kNoDirection) {
        gestureDegrees_ = kNoDirection;
        gestureInProgressDegrees_ = kNoDirection;
    }
    return degrees;
}

engine::Point JoystickTouch::rad2vec(float radians)
{
    return engine::Point(std::cos(radians), std::sin(radians));
}

engine::Point JoystickTouch::deg2vec(float degrees)
{
    return rad2vec(degrees * 0.017453292f);
}

float JoystickTouch::vec2rad(const engine::Point& vector)
{
    // atan2 gives signed angles: (0, -1) becomes -90 degrees in vec2deg(), and a zero vector gives
    // 0.
    return std::atan2(vector.y, vector.x);
}

float JoystickTouch::vec2deg(const engine::Point& vector)
{
    return vec2rad(vector) * 57.29578f;
}
