/*
 * Runs the engine's shared singletons under test control: frames advance only when a step method
 * is called, and sounds, message boxes and log lines are recorded for inspection. Input enters
 * through the director's own handlers, so touches and tilts take the same route as real ones.
 * Because the director, audio engine, message box and log are global, the rig resets the engine
 * both when it is built and when it goes away, and one rig should exist at a time.
 */
#include "tests/support/EngineTestRig.h"

#include <memory>

#include "engine/ActionManager.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace testing_support {

// Resets before configuring, so nothing left running by an earlier test meets the new sizes or
// renderer.
EngineTestRig::EngineTestRig(engine::Size window, engine::Size design)
{
    resetEngine();
    engine::Director* director = engine::Director::shared();
    director->setFrameSize(window.width, window.height);
    director->setDesignResolutionSize(design.width, design.height);
    director->setRenderer(&renderer_);
    engine::AudioEngine::shared()->setBackend(std::make_unique<engine::RecordingAudioBackend>());
    engine::MessageBox::shared()->clear();
    engine::setLogToStderr(false);
    // The sink captures this, so it must be removed before the rig is gone; the destructor does
    // that.
    engine::setLogSink([this](const std::string& tag, const std::string& line) { logLines_.push_back(line); });
}

// Ends the director while renderer_ still exists and only then detaches it, since the member is
// destroyed after this body and the director outlives it.
EngineTestRig::~EngineTestRig()
{
    resetEngine();
    engine::Director::shared()->setRenderer(nullptr);
    engine::setLogSink(nullptr);
    engine::setLogToStderr(true);
}

// The pool is drained last so that objects autoreleased while the director ends are released too.
void EngineTestRig::resetEngine()
{
    engine::Director* director = engine::Director::shared();
    director->end();
    director->getScheduler()->setTimeScale(1);
    engine::AutoreleasePool::shared()->drain();
}

void EngineTestRig::step(unsigned frames)
{
    for (unsigned i = 0; i < frames; ++i) {
        engine::Director::shared()->mainLoop(kFrameDelta);
    }
}

void EngineTestRig::stepWithDelta(float dt)
{
    engine::Director::shared()->mainLoop(dt);
}

// Rounds up to whole frames: a span of two and a half frames runs three, and zero or less runs
// none.
void EngineTestRig::stepSeconds(float seconds)
{
    for (float passed = 0; passed < seconds; passed += kFrameDelta) {
        step();
    }
}

unsigned long EngineTestRig::frameCount() const
{
    return engine::Director::shared()->getTotalFrames();
}

engine::Scene* EngineTestRig::show(engine::Scene* scene)
{
    engine::Director* director = engine::Director::shared();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    // Runs one frame so that the new scene is in place when the caller gets it back.
    step();
    return scene;
}

engine::Scene* EngineTestRig::runningScene() const
{
    return engine::Director::shared()->getRunningScene();
}

void EngineTestRig::touchBegan(int id, const engine::Point& at)
{
    // Callers give points in design coordinates, but the director's handlers expect window ones.
    engine::Point window = engine::Director::shared()->convertToUI(at);
    engine::Director::shared()->handleTouchBegan(id, window.x, window.y);
}

void EngineTestRig::touchMoved(int id, const engine::Point& at)
{
    engine::Point window = engine::Director::shared()->convertToUI(at);
    engine::Director::shared()->handleTouchMoved(id, window.x, window.y);
}

void EngineTestRig::touchEnded(int id, const engine::Point& at)
{
    engine::Point window = engine::Director::shared()->convertToUI(at);
    engine::Director::shared()->handleTouchEnded(id, window.x, window.y);
}

void EngineTestRig::touchCancelled(int id, const engine::Point& at)
{
    engine::Point window = engine::Director::shared()->convertToUI(at);
    engine::Director::shared()->handleTouchCancelled(id, window.x, window.y);
}

// Both events arrive with no frame between them, so code that needs time to pass during a press
// will not see any.
void EngineTestRig::tap(const engine::Point& at, int id)
{
    touchBegan(id, at);
    touchEnded(id, at);
}

void EngineTestRig::windowTouchBegan(int id, float x, float y)
{
    engine::Director::shared()->handleTouchBegan(id, x, y);
}

void EngineTestRig::windowTouchEnded(int id, float x, float y)
{
    engine::Director::shared()->handleTouchEnded(id, x, y);
}

void EngineTestRig::tilt(double x, double y, double z)
{
    engine::Acceleration reading;
    reading.x = x;
    reading.y = y;
    reading.z = z;
    // Time comes from the frame count, not a clock, which keeps readings repeatable. Frames run by
    // stepWithDelta count as kFrameDelta here, whatever their real length.
    reading.timestamp = frameCount() * static_cast<double>(kFrameDelta);
    engine::Director::shared()->handleAcceleration(reading);
}

engine::Node* EngineTestRig::findByTag(engine::Node* root, int tag)
{
    engine::Node* found = nullptr;
    // The walk does not stop at a match; the found check keeps the first node visited when several
    // share the tag.
    collect(root, [&found, tag](engine::Node* node) {
        if (!found && node->getTag() == tag) {
            found = node;
        }
    });
    return found;
}

// A node counts as shown when it and all its ancestors are visible. Opacity and position play no
// part, and null gives false.
bool EngineTestRig::isShown(const engine::Node* node)
{
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return node != nullptr;
}

engine::Point EngineTestRig::worldPosition(const engine::Node* node)
{
    return node->convertToWorldSpace(node->getAnchorPointInPoints());
}

bool EngineTestRig::showsFrame(const engine::Node* node, const std::string& frame)
{
    // A menu item is judged by its normal image, not by its selected or disabled one.
    if (const auto* item = dynamic_cast<const engine::MenuItemSprite*>(node)) {
        node = item->getNormalImage();
    }
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    engine::SpriteFrame* wanted = engine::SpriteFrameCache::shared()->spriteFrameByName(frame);
    return sprite && wanted && sprite->isFrameDisplayed(wanted);
}

engine::RecordingAudioBackend* EngineTestRig::sounds() const
{
    return engine::AudioEngine::shared()->recorder();
}

const std::vector<engine::MessageBox::Shown>& EngineTestRig::messageBoxes() const
{
    return engine::MessageBox::shared()->shown();
}

bool EngineTestRig::logged(const std::string& text) const
{
    for (const std::string& line : logLines_) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void EngineTestRig::clearRecordings()
{
    logLines_.clear();
    engine::MessageBox::shared()->clear();
    // The recorder can be null when another audio backend is installed, hence the check.
    if (engine::RecordingAudioBackend* recorder = sounds()) {
        recorder->clear();
    }
}

}  // namespace testing_support
