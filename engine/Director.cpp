/*
 * Owns the scene stack and drives the game one frame at a time. Stack changes record the wanted
 * scene through requestScene(), and the next mainLoop() performs the switch; finishTransition()
 * and the ending change the running scene directly. The stack, the pending slot and the running
 * slot each hold their own reference to a scene, so moving a pointer between them must keep the
 * counts balanced. Host touches are filtered by transition state and converted to design
 * coordinates before dispatch.
 */
#include "engine/Director.h"

#include <algorithm>

#include "engine/Accelerometer.h"
#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionScene.h"

namespace engine {

Director* Director::shared()
{
    // Never destroyed: nodes released during static teardown still reach it.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      accelerometer_(std::make_unique<Accelerometer>()),
      nullRenderer_(std::make_unique<NullRenderer>()),
      renderer_(nullRenderer_.get())
{
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        log("Director::runWithScene: no scene given");
        return;
    }
    if (!scenes_.empty()) {
        log("Director::runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        log("Director::replaceScene: no scene given");
        return;
    }
    if (scenes_.empty()) {
        pushScene(scene);
        return;
    }
    // Retained before the old top is released, because both may be the same scene with no other
    // reference.
    scene->retain();
    scenes_.back()->release();
    scenes_.back() = scene;
    requestScene(scene);
}

void Director::pushScene(Scene* scene)
{
    if (!scene) {
        log("Director::pushScene: no scene given");
        return;
    }
    scene->retain();
    scenes_.push_back(scene);
    requestScene(scene);
}

void Director::popScene()
{
    if (scenes_.empty()) {
        log("Director::popScene: no scene to pop");
        return;
    }
    scenes_.back()->release();
    scenes_.pop_back();
    if (scenes_.empty()) {
        // The end request is checked before the pending switch, so the next frame runs endNow()
        // instead of switching to a null scene.
        endRequested_ = true;
        requestScene(nullptr);
        return;
    }
    requestScene(scenes_.back());
}

void Director::requestScene(Scene* scene)
{
    if (scene) {
        // The new reference is taken before the old one is dropped, so requesting the scene that
        // is already pending cannot free it. A later request in the same frame replaces the
        // earlier one.
        scene->retain();
    }
    if (nextScene_) {
        nextScene_->release();
    }
    nextScene_ = scene;
    switchPending_ = true;
}

bool Director::isInTransition() const
{
    // Looks at the running scene alone: a transition that is still pending does not count until
    // the switch.
    return dynamic_cast<TransitionScene*>(runningScene_) != nullptr;
}

bool Director::isOnStack(const Scene* scene) const
{
    return std::find(scenes_.begin(), scenes_.end(), scene) != scenes_.end();
}

void Director::switchToNextScene()
{
    switchPending_ = false;
    Scene* leaving = runningScene_;
    // The pending slot's reference passes to runningScene_ without another retain; the old running
    // reference is released at the end.
    Scene* incoming = nextScene_;
    nextScene_ = nullptr;
    // Pushing a scene and popping it within one frame leads back here to the running scene. Just
    // the extra pending reference is dropped, with no exit or enter calls.
    if (leaving == incoming) {
        if (incoming) {
            incoming->release();
        }
        return;
    }
    auto* transition = dynamic_cast<TransitionScene*>(incoming);
    if (leaving) {
        leaving->onExitTransitionDidStart();
        leaving->onExit();
        // A scene covered by a push is still on the stack and keeps its state for the return; a
        // replaced or popped one is cleaned up.
        if (!isOnStack(leaving)) {
            leaving->cleanup();
        }
    }
    if (transition) {
        // The leaving scene is still referenced here, since its release comes last, so the
        // transition receives a live pointer.
        transition->setOutScene(leaving);
    }
    runningScene_ = incoming;
    ++sceneChanges_;
    if (incoming) {
        incoming->onEnter();
        // For a transition this call waits: finishTransition() later sends it to the scene that
        // takes over.
        if (!transition) {
            incoming->onEnterTransitionDidFinish();
        }
    }
    if (leaving) {
        leaving->release();
    }
}

void Director::finishTransition(TransitionScene* transition, Scene* incoming)
{
    // Does nothing unless the transition is both running and on top of the stack. If a replace or
    // push has changed the top meanwhile, the pending switch decides what runs next.
    if (runningScene_ != transition || !incoming || scenes_.empty() || scenes_.back() != transition) {
        return;
    }
    // Keep the transition alive until it has exited.
    transition->retain();
    // One retain for the stack slot and a second for the running slot, each paired with a release
    // of the transition's reference there. The incoming scene gets no onEnter() from here.
    incoming->retain();
    scenes_.back() = incoming;
    transition->release();
    incoming->retain();
    runningScene_ = incoming;
    ++sceneChanges_;
    transition->release();
    transition->onExit();
    transition->cleanup();
    transition->release();
    incoming->onEnterTransitionDidFinish();
}

void Director::end()
{
    // Tearing down inside a frame would free scenes that mainLoop() is still using, so the request
    // waits for the next call.
    if (inFrame_) {
        endRequested_ = true;
        return;
    }
    endNow();
}

void Director::endNow()
{
    // Touches are cancelled first, while the scenes still exist and the delegates are still
    // registered.
    touchDispatcher_->cancelAllTouches();
    Scene* leaving = runningScene_;
    // Cleared before the exit callbacks, which therefore see no running scene. The reference
    // itself lives on in leaving until the end.
    runningScene_ = nullptr;
    ++sceneChanges_;
    if (leaving) {
        leaving->onExitTransitionDidStart();
        leaving->onExit();
        leaving->cleanup();
    }
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    std::vector<Scene*> scenes;
    // Moving the stack into a local leaves scenes_ empty for the callbacks, so a change they make
    // to it cannot disturb the loop.
    scenes.swap(scenes_);
    for (Scene* scene : scenes) {
        // The running scene was already cleaned up above; here it loses just its stack reference.
        if (scene != leaving) {
            scene->cleanup();
        }
        scene->release();
    }
    if (leaving) {
        leaving->release();
    }
    switchPending_ = false;
    endRequested_ = false;
    paused_ = false;
    nextDeltaZero_ = false;
    blockedTouches_.clear();
    touchDispatcher_->removeAllDelegates();
    accelerometer_->removeAllDelegates();
    // Drained last, so that objects autoreleased during the teardown go too.
    AutoreleasePool::shared()->drain();
}

void Director::mainLoop(float dt)
{
    // Ending takes the place of the whole frame: nothing is updated or drawn, and totalFrames_
    // does not count it.
    if (endRequested_) {
        endNow();
        return;
    }
    inFrame_ = true;
    if (switchPending_) {
        switchToNextScene();
    }
    if (!paused_) {
        // The flag is consumed by the first unpaused frame, so time spent paused does not reach
        // actions or updates as one large step.
        if (nextDeltaZero_) {
            dt = 0;
            nextDeltaZero_ = false;
        }
        // Actions receive the delta already scaled, while the scheduler is given the raw dt: at
        // scale 0.5, a dt of 0.1 reaches the actions as 0.05.
        float scaled = dt * scheduler_->getTimeScale();
        actionManager_->update(scaled);
        scheduler_->update(dt);
    }
    drawScene();
    ++totalFrames_;
    // Cleared before the drain, so an end() called by a destructor there runs at once.
    inFrame_ = false;
    AutoreleasePool::shared()->drain();
}

void Director::drawScene()
{
    renderer_->beginFrame(designSize_);
    if (runningScene_) {
        runningScene_->visit(*renderer_);
    }
    renderer_->endFrame();
}

void Director::pause()
{
    paused_ = true;
}

void Director::resume()
{
    if (!paused_) {
        return;
    }
    paused_ = false;
    nextDeltaZero_ = true;
}

void Director::setAnimationInterval(double seconds)
{
    // Zero and negative intervals are ignored and the previous value stays.
    if (seconds > 0) {
        animationInterval_ = seconds;
    }
}

void Director::setDesignResolutionSize(float width, float height)
{
    // Both sizes serve as divisors in the coordinate conversions, so a zero or negative side is
    // refused and the old size kept.
    if (width <= 0 || height <= 0) {
        log("Director::setDesignResolutionSize: invalid size %gx%g", width, height);
        return;
    }
    designSize_ = Size(width, height);
}

void Director::setFrameSize(float width, float height)
{
    if (width <= 0 || height <= 0) {
        log("Director::setFrameSize: invalid size %gx%g", width, height);
        return;
    }
    frameSize_ = Size(width, height);
}

Point Director::convertToGL(const Point& windowPoint) const
{
    float x = windowPoint.x * designSize_.width / frameSize_.width;
    // Flips the y axis before scaling. With a 480x320 design in a 960x640 frame, window point
    // (480, 160) becomes (240, 240).
    float y = (frameSize_.height - windowPoint.y) * designSize_.height / frameSize_.height;
    return Point(x, y);
}

Point Director::convertToUI(const Point& designPoint) const
{
    float x = designPoint.x * frameSize_.width / designSize_.width;
    // Inverse of convertToGL(): scales first, then flips, so (240, 240) in that setup returns to
    // (480, 160).
    float y = frameSize_.height - designPoint.y * frameSize_.height / designSize_.height;
    return Point(x, y);
}

bool Director::isTouchBlocked(int id, bool began)
{
    auto blocked = std::find(blockedTouches_.begin(), blockedTouches_.end(), id);
    if (began) {
        // A host may reuse touch ids, so a new touch first clears any block left by an earlier one
        // with the same id.
        if (blocked != blockedTouches_.end()) {
            blockedTouches_.erase(blocked);
        }
        if (isInTransition()) {
            // The block belongs to the touch, not to the transition: its moves stay ignored even
            // after the transition finishes, until it ends or is cancelled.
            blockedTouches_.push_back(id);
            return true;
        }
        return false;
    }
    return blocked != blockedTouches_.end();
}

void Director::handleTouchBegan(int id, float x, float y)
{
    if (!isTouchBlocked(id, true)) {
        touchDispatcher_->touchBegan(id, convertToGL(Point(x, y)));
    }
}

void Director::handleTouchMoved(int id, float x, float y)
{
    if (!isTouchBlocked(id, false)) {
        touchDispatcher_->touchMoved(id, convertToGL(Point(x, y)));
    }
}

void Director::handleTouchEnded(int id, float x, float y)
{
    // The answer is read before the id is erased; the other order would let the end of a blocked
    // touch reach the dispatcher.
    bool blocked = isTouchBlocked(id, false);
    blockedTouches_.erase(std::remove(blockedTouches_.begin(), blockedTouches_.end(), id), blockedTouches_.end());
    if (!blocked) {
        touchDispatcher_->touchEnded(id, convertToGL(Point(x, y)));
    }
}

void Director::handleTouchCancelled(int id, float x, float y)
{
    bool blocked = isTouchBlocked(id, false);
    blockedTouches_.erase(std::remove(blockedTouches_.begin(), blockedTouches_.end(), id), blockedTouches_.end());
    if (!blocked) {
        touchDispatcher_->touchCancelled(id, convertToGL(Point(x, y)));
    }
}

void Director::handleAcceleration(const Acceleration& acceleration)
{
    accelerometer_->deliver(acceleration);
}

void Director::setRenderer(Renderer* renderer)
{
    // Null falls back to the built-in renderer, so renderer_ is never null. The stored depth test
    // is then applied to the new renderer.
    renderer_ = renderer ? renderer : nullRenderer_.get();
    renderer_->setDepthTest(depthTest_);
}

void Director::setProjection2D()
{
    renderer_->setProjection2D(designSize_);
}

void Director::setDepthTest(bool on)
{
    depthTest_ = on;
    renderer_->setDepthTest(on);
}

void Director::setGLDefaultValues()
{
    setDepthTest(false);
    setProjection2D();
}

void Director::initPrimitiveDrawing()
{
    renderer_->initPrimitiveDrawing();
}

void Director::addPurgeHook(std::function<void()> hook)
{
    if (hook) {
        purgeHooks_.push_back(std::move(hook));
    }
}

void Director::purgeCachedData()
{
    // Iterates over a copy, because a hook may call addPurgeHook() and reallocate the vector.
    std::vector<std::function<void()>> hooks = purgeHooks_;
    for (auto& hook : hooks) {
        hook();
    }
}

}  // namespace engine
