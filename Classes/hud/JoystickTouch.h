#pragma once

#include "engine/Layer.h"
#include "engine/Types.h"

namespace engine {
class Touch;
}

// The race screen as two touch buttons: the left half is button 0 (fires the
// held weapon), the right half button 1 (downforce). A quick swipe to the
// right raises the swipe-forward gesture. The pad and arrow properties are
// stored values without behaviour.
class JoystickTouch : public engine::Layer {
public:
    static constexpr unsigned kButtonCount = 2;
    // Gesture directions are in degrees; this value means "none".
    static constexpr float kNoDirection = 1000;
    // Gesture codes answered by getNextGesturePending.
    static constexpr int kGestureNone = 0;
    static constexpr int kGestureSwipeForward = 1;
    static constexpr int kGestureSecond = 2;
    // Touch priority: lower numbers (the overlay's menus) are offered touches first.
    static constexpr int kTouchPriority = 10;
    // A right swipe longer than this, times TabletScale, raises the gesture.
    static constexpr float kSwipeDistance = 60;

    static JoystickTouch* joystick();
    ~JoystickTouch() override;

    bool init() override;
    void registerWithTouchDispatcher() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    virtual engine::Point getCurrentVelocity() const { return engine::Point(); }
    virtual engine::Point getCurrentNormalizedVelocity() const { return engine::Point(); }
    virtual engine::Point getCurrentDegreeVelocity() const { return engine::Point(); }

    // Button indices outside 0-1 answer false and change nothing.
    virtual bool isButtonPressed(unsigned button) const;
    virtual bool isButtonEnabled(unsigned button) const;
    virtual void setButton(unsigned button, bool enabled);
    virtual void setButtonPressed(unsigned button, bool pressed);
    // Kept for the pad interface: a button's position is fixed by the window.
    virtual void setPosition(const engine::Point& point, unsigned button) {}
    using engine::Layer::setPosition;

    // 1 once per swipe forward, 2 for the second gesture, else 0; clears what it answers.
    virtual int getNextGesturePending();
    virtual float getNextGesturePendingInDegrees();
    virtual float getNextGesturePendingInDegreesInProgress() const { return gestureInProgressDegrees_; }

    virtual bool isPadEnabled() const { return padEnabled_; }
    virtual void setPadEnabled(bool enabled) { padEnabled_ = enabled; }
    // Reset to 0 by every touch start and end.
    virtual int getSpecial() { return touchSpecial_; }
    virtual int getSpecial() const { return special_; }
    virtual void setSpecial(int special) { special_ = special; }
    virtual engine::Point getArrowPos() const { return arrowPos_; }
    virtual void setArrowPos(const engine::Point& point) { arrowPos_ = point; }
    virtual float getArrowDistance() const { return arrowDistance_; }
    virtual void setArrowDistance(float distance) { arrowDistance_ = distance; }
    virtual engine::Point getPadPosition() const { return padPosition_; }
    virtual void setPadPosition(const engine::Point& point) { padPosition_ = point; }
    virtual bool getIgnoreTouches() const { return ignoreTouches_; }
    virtual void setIgnoreTouches(bool ignore) { ignoreTouches_ = ignore; }

    static engine::Point rad2vec(float radians);
    static engine::Point deg2vec(float degrees);
    static float vec2rad(const engine::Point& vector);
    static float vec2deg(const engine::Point& vector);

private:
    struct Button {
        engine::Rect area;
        bool enabled = true;
        bool pressed = false;
        engine::Touch* touch = nullptr;  // retained while it presses the button
        engine::Point startPoint;
    };

    static bool isValid(unsigned button) { return button < kButtonCount; }
    void press(Button& button, engine::Touch* touch, const engine::Point& at);
    // Releases the button when touch is its touch; true when it was.
    bool releaseIfOwned(Button& button, engine::Touch* touch);
    void endTouch(engine::Touch* touch);

    Button buttons_[kButtonCount];
    bool swipeForwardPending_ = false;
    bool secondGesturePending_ = false;
    float gestureDegrees_ = kNoDirection;
    float gestureInProgressDegrees_ = kNoDirection;
    int special_ = 0;
    int touchSpecial_ = 0;
    bool ignoreTouches_ = false;
    bool padEnabled_ = false;
    engine::Point padPosition_;
    engine::Point arrowPos_;
    float arrowDistance_ = 0;
};
