#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Node.h"

namespace engine {

// An offscreen picture of a fixed pixel size that nodes (or the running
// scene) are drawn into, read back and saved as PNG or JPEG in the writable
// folder. Drawing needs a GL context; without one begin() and the saves
// answer false with a log line, and nothing else happens.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    virtual bool initWithSize(int width, int height);

    // Redirects drawing into this texture, cleared to `clear`; false without GL.
    bool begin(const Color4F& clear = Color4F(0, 0, 0, 0));
    // The renderer to visit nodes with between begin() and end().
    Renderer& getRenderer() { return renderer_; }
    void end();
    // begin(), node->visit(), end(); null draws the running scene.
    bool renderNode(Node* node = nullptr, const Color4F& clear = Color4F(0, 0, 0, 1));

    // What was drawn, rows from the top.
    bool readImage(Image& image);
    // Saves in the writable folder under `fileName` (a plain name: no folders).
    bool saveToFile(const std::string& fileName, Image::FileFormat format);
    // Picks the format by the extension (".jpg"/".jpeg" JPEG, else PNG).
    bool saveToFile(const std::string& fileName);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }

private:
    RenderTexture() = default;
    bool ensureFramebuffer();
    void releaseFramebuffer();

    int width_ = 0;
    int height_ = 0;
    GLuint framebuffer_ = 0;
    GLuint colorTexture_ = 0;
    unsigned generation_ = 0;
    GLint previousFramebuffer_ = 0;
    GLint previousViewport_[4] = {0, 0, 0, 0};
    bool drawing_ = false;
    GLRenderer renderer_;
};

}  // namespace engine
