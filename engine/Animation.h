#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

// Sprite frames shown one after another, each for the same delay.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    // Frames from the frame cache by name; missing names are skipped (and logged).
    static Animation* createWithSpriteFrameNames(const std::vector<std::string>& names, float delayPerUnit,
                                                 unsigned loops = 1);

    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame);
    bool addSpriteFrameWithName(const std::string& frameName);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds < 0 ? 0 : seconds; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // Whether the sprite shows its earlier frame again when the animation ends.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    // Seconds for all frames of all loops.
    float getDuration() const;

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
