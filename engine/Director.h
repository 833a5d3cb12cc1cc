#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Accelerometer;
class ActionManager;
class NullRenderer;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;
class TransitionScene;

// Runs the scene stack one frame at a time. Each mainLoop(dt): the pending
// scene switch, the running actions, the scheduled updates, drawing, and the
// autorelease pool. Scene switches requested during a frame take effect at
// the start of the next one.
class Director {
public:
    static Director* shared();

    // Scenes.
    void runWithScene(Scene* scene);
    // The leaving scene is cleaned up.
    void replaceScene(Scene* scene);
    // The covered scene exits without cleanup and waits on the stack.
    void pushScene(Scene* scene);
    // Back to the covered scene; the leaving one is cleaned up. Popping the
    // last scene ends the run.
    void popScene();
    Scene* getRunningScene() const { return runningScene_; }
    // Counts the changes of the running scene: a scene made at the address of
    // a freed one still counts as a change.
    unsigned long getSceneChanges() const { return sceneChanges_; }
    Scene* getNextScene() const { return nextScene_; }
    size_t getSceneCount() const { return scenes_.size(); }
    bool isInTransition() const;
    // Exits and releases every scene and empties the pool (end of the
    // program, or between tests); called during a frame, at the start of the
    // next one.
    void end();

    // One frame with dt seconds since the previous one.
    void mainLoop(float dt);
    unsigned long getTotalFrames() const { return totalFrames_; }

    // Pausing stops actions and updates; drawing goes on. The first delta
    // after resume is 0.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    // Sizes. The design size is stretched to the frame (window) size on
    // both axes.
    void setDesignResolutionSize(float width, float height);
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Size getWinSizeInPixels() const { return frameSize_; }
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    void setContentScaleFactor(float scale) { contentScaleFactor_ = scale; }
    float getContentScaleFactor() const { return contentScaleFactor_; }
    // Window pixels (y down) to design coordinates (y up), and back.
    Point convertToGL(const Point& windowPoint) const;
    Point convertToUI(const Point& designPoint) const;

    // Host input in window pixels (y down). A touch that begins while a
    // transition runs is ignored until it ends.
    void handleTouchBegan(int id, float x, float y);
    void handleTouchMoved(int id, float x, float y);
    void handleTouchEnded(int id, float x, float y);
    void handleTouchCancelled(int id, float x, float y);
    void handleAcceleration(const Acceleration& acceleration);

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    Accelerometer* getAccelerometer() const { return accelerometer_.get(); }

    // The renderer drawing each frame (a NullRenderer unless one is set).
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }
    bool hasGLView() const { return hasGLView_; }
    void setGLView(bool hasView) { hasGLView_ = hasView; }

    // Drawing state, handed on to the renderer: the 2D projection over the
    // design size, the depth test, the default GL values (depth test off and
    // the 2D projection; blending is set by every draw), and primitive
    // drawing set up again after the drawing context was re-created.
    void setProjection2D();
    void setDepthTest(bool on);
    bool isDepthTestOn() const { return depthTest_; }
    void setGLDefaultValues();
    void initPrimitiveDrawing();

    // Cache purging: hooks registered by the caches, run by purgeCachedData.
    void addPurgeHook(std::function<void()> hook);
    void purgeCachedData();

    // Called by a transition when it has run its full course.
    void finishTransition(TransitionScene* transition, Scene* incoming);

private:
    Director();

    void requestScene(Scene* scene);
    bool isOnStack(const Scene* scene) const;
    void switchToNextScene();
    bool isTouchBlocked(int id, bool began);
    void drawScene();
    void endNow();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<Accelerometer> accelerometer_;
    std::unique_ptr<NullRenderer> nullRenderer_;
    Renderer* renderer_ = nullptr;
    std::vector<Scene*> scenes_;
    unsigned long sceneChanges_ = 0;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool switchPending_ = false;
    bool endRequested_ = false;
    bool inFrame_ = false;
    std::vector<std::function<void()>> purgeHooks_;
    std::vector<int> blockedTouches_;
    Size designSize_{480, 320};
    Size frameSize_{480, 320};
    float contentScaleFactor_ = 1;
    double animationInterval_ = 1.0 / 60;
    unsigned long totalFrames_ = 0;
    bool paused_ = false;
    bool nextDeltaZero_ = false;
    bool hasGLView_ = false;
    bool depthTest_ = false;
};

}  // namespace engine
