#pragma once

#include "engine/RefPtr.h"
#include "engine/Scene.h"

namespace engine {

// A scene that leads from the running scene to an incoming one over a
// duration. The incoming scene enters when the transition starts and gets
// onEnterTransitionDidFinish after the full duration; then it takes the
// transition's place on the scene stack.
class TransitionScene : public Scene {
public:
    bool initWithDuration(float duration, Scene* incoming);

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    // Set by the director when the transition starts.
    void setOutScene(Scene* outgoing) { outScene_ = outgoing; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;

protected:
    // Progress 0..1 of the transition, for the drawing of subclasses.
    virtual void progressed(float t) {}
    void finish();

private:
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool started_ = false;
    bool inSceneEntered_ = false;
    bool finished_ = false;
};

}  // namespace engine
