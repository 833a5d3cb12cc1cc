#pragma once

#include <vector>

#include "engine/MatrixStack.h"
#include "engine/Renderer.h"

namespace engine {

class GLProgram;

// Draws the scene graph with OpenGL ES 2.0 into whatever framebuffer is
// bound when a frame begins: a 2D orthographic projection over the design
// size, the depth test as the director set it (off unless asked), alpha
// blending. Vertices are transformed on the CPU by the current node
// transform and streamed from client memory, one draw call per
// drawQuads/drawTriangles/drawSolidRect. Its primitive shapes draw with the
// default shaders, so setting primitive drawing up again needs nothing more
// than their reload. Without a GL context every hook returns at once.
class GLRenderer : public Renderer {
public:
    GLRenderer();

    // A context was made current (for the first time or again): marks GL
    // available, installs the texture upload hooks and (re)builds the shaders
    // and the cached textures.
    static void contextCreated();
    // The context is going away: GL names still held are forgotten.
    static void contextLost();
    // Uploads the texture when it has no GL name of the current context yet.
    static bool prepareTexture(Texture2D& texture);

    // Pixel size of the framebuffer drawn into (the viewport).
    void setFramebufferSize(int width, int height);
    int getFramebufferWidth() const { return framebufferWidth_; }
    int getFramebufferHeight() const { return framebufferHeight_; }
    void setClearColor(const Color4F& color) { clearColor_ = color; }

    void beginFrame(const Size& designSize) override;
    void endFrame() override;
    void drawSolidRect(const Rect& rect, const Color4B& color) override;
    void drawQuads(Texture2D* texture, const TexturedQuad* quads, size_t count, const BlendFunc& blend) override;
    void drawTriangles(Texture2D* texture, const TexturedVertex* vertices, size_t count, bool strip,
                       const BlendFunc& blend) override;
    void enableScissor(const Rect& designRect) override;
    void disableScissor() override;
    unsigned getDrawCount() const override { return drawCount_; }
    // Nodes drawing with GL themselves report their draw calls here.
    void countDrawCall() { ++drawCount_; }
    unsigned getFramesDrawn() const { return framesDrawn_; }
    void setProjection2D(const Size& designSize) override;
    void setDepthTest(bool on) override;

    const MatrixStack::Matrix& getProjection() const { return projection_; }

private:
    void appendTransformed(const TexturedVertex& vertex);
    void flush(Texture2D* texture, unsigned mode, const BlendFunc& blend);
    GLProgram* programFor(Texture2D* texture);

    int framebufferWidth_ = 480;
    int framebufferHeight_ = 320;
    Size designSize_{480, 320};
    Color4F clearColor_{0, 0, 0, 1};
    bool depthTest_ = false;
    MatrixStack::Matrix projection_ = MatrixStack::identity();
    std::vector<TexturedVertex> scratch_;
    unsigned drawCount_ = 0;
    unsigned framesDrawn_ = 0;
};

}  // namespace engine
