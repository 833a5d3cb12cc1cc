/*
 * Runs the clock of a scene change and passes enter, exit and cleanup on to the incoming scene
 * while the transition stands in for it. update turns elapsed time into progress and calls finish
 * at the end, which hands over to the director. Once finished_ is set, exit and cleanup are no
 * longer passed on.
 */
#include "engine/TransitionScene.h"

#include <algorithm>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* incoming)
{
    if (!incoming) {
        log("TransitionScene: no incoming scene");
        return false;
    }
    if (!Scene::init()) {
        return false;
    }
    duration_ = std::max(0.0f, duration);
    inScene_ = incoming;
    return true;
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    // The flag stops a repeated onEnter from entering the incoming scene twice; onExit clears it
    // again.
    if (!inSceneEntered_ && !finished_) {
        inSceneEntered_ = true;
        inScene_->onEnter();
    }
    scheduleUpdate();
}

void TransitionScene::onExit()
{
    Scene::onExit();
    // Left before its end (another scene was requested): the incoming scene leaves too.
    if (inSceneEntered_ && !finished_) {
        inSceneEntered_ = false;
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
    }
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (!finished_) {
        inScene_->cleanup();
    }
}

void TransitionScene::update(float dt)
{
    // The frame that starts the transition counts no time.
    if (!started_) {
        started_ = true;
    } else {
        elapsed_ += dt;
    }
    // A zero duration gives 1 at once and is never divided by. With a duration of 2, an elapsed
    // 0.5 gives 0.25.
    float t = duration_ > 0 && !ActionInterval::hasReached(elapsed_, duration_) ? elapsed_ / duration_ : 1.0f;
    progressed(t);
    if (t >= 1.0f) {
        finish();
    }
}

void TransitionScene::finish()
{
    if (finished_) {
        return;
    }
    // Set before the director is called, so an onExit or cleanup during the handover leaves the
    // incoming scene alone.
    finished_ = true;
    unscheduleUpdate();
    Director::shared()->finishTransition(this, inScene_.get());
}

}  // namespace engine
