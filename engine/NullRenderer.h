#pragma once

#include "engine/Renderer.h"

namespace engine {

// Draws nothing; counts frames and rectangles so headless runs can check
// that drawing happened.
class NullRenderer : public Renderer {
public:
    void endFrame() override { ++framesEnded_; }
    void drawSolidRect(const Rect& rect, const Color4B& color) override { ++solidRects_; }

    unsigned getFramesDrawn() const { return framesEnded_; }
    unsigned getSolidRectsDrawn() const { return solidRects_; }

private:
    unsigned framesEnded_ = 0;
    unsigned solidRects_ = 0;
};

}  // namespace engine
