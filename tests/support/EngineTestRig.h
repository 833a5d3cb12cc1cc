#pragma once

#include <string>
#include <vector>

#include "engine/MessageBox.h"
#include "engine/Node.h"
#include "engine/NullRenderer.h"
#include "engine/Types.h"

namespace engine {
class RecordingAudioBackend;
class Scene;
}  // namespace engine

namespace testing_support {

// Drives the real director frame by frame with a manual clock, feeds touches
// and tilt through the real input path, and collects what the engine
// recorded (sounds, message boxes, log lines). Creating a rig resets the
// director; destroying it ends every scene.
class EngineTestRig {
public:
    static constexpr float kFrameDelta = 1.0f / 60;

    // window: the host's surface in pixels; design: the game's design size.
    explicit EngineTestRig(engine::Size window = engine::Size(960, 640),
                           engine::Size design = engine::Size(480, 320));
    ~EngineTestRig();
    EngineTestRig(const EngineTestRig&) = delete;
    EngineTestRig& operator=(const EngineTestRig&) = delete;

    // Frames.
    void step(unsigned frames = 1);
    void stepWithDelta(float dt);
    // Steps whole frames of kFrameDelta until at least seconds have passed.
    void stepSeconds(float seconds);
    unsigned long frameCount() const;

    // Scenes: runs (or replaces with) scene and steps one frame so it is entered.
    engine::Scene* show(engine::Scene* scene);
    engine::Scene* runningScene() const;

    // Touches at design coordinates (y up), sent as the host would: in
    // window pixels with y down.
    void touchBegan(int id, const engine::Point& at);
    void touchMoved(int id, const engine::Point& at);
    void touchEnded(int id, const engine::Point& at);
    void touchCancelled(int id, const engine::Point& at);
    void tap(const engine::Point& at, int id = 0);
    // Touches in window pixels (y down), exactly as the host delivers them.
    void windowTouchBegan(int id, float x, float y);
    void windowTouchEnded(int id, float x, float y);
    void tilt(double x, double y, double z);

    // Inspection.
    static engine::Node* findByTag(engine::Node* root, int tag);
    template <class T>
    static std::vector<T*> findAll(engine::Node* root)
    {
        std::vector<T*> found;
        collect(root, [&found](engine::Node* node) {
            if (T* typed = dynamic_cast<T*>(node)) {
                found.push_back(typed);
            }
        });
        return found;
    }
    // Visible with every ancestor visible.
    static bool isShown(const engine::Node* node);
    // The node's anchor point in design coordinates.
    static engine::Point worldPosition(const engine::Node* node);
    // Whether a sprite (or a menu item's normal image) shows the atlas frame.
    static bool showsFrame(const engine::Node* node, const std::string& frame);

    // Recordings.
    engine::NullRenderer& renderer() { return renderer_; }
    engine::RecordingAudioBackend* sounds() const;
    const std::vector<engine::MessageBox::Shown>& messageBoxes() const;
    const std::vector<std::string>& logLines() const { return logLines_; }
    // Whether any log line contains text.
    bool logged(const std::string& text) const;
    void clearRecordings();

private:
    template <class F>
    static void collect(engine::Node* node, F&& visit)
    {
        if (!node) {
            return;
        }
        visit(node);
        for (engine::Node* child : node->getChildren()) {
            collect(child, visit);
        }
    }

    void resetEngine();

    engine::NullRenderer renderer_;
    std::vector<std::string> logLines_;
};

}  // namespace testing_support
