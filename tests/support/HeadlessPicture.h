#pragma once

#include <string>

#include "engine/GLRenderer.h"
#include "engine/Image.h"

namespace engine {
class Node;
}

namespace testing_support {

// Headless GL pictures of what the director draws: one 480x320 offscreen
// context for the whole run (never torn down, so the GL driver stays loaded),
// a GL renderer set on the director while open, and the last picture taken.
class HeadlessPicture {
public:
    // The context's framebuffer; a picture of the scene has the design size.
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 320;
    // How far a colour channel may stray before a pixel counts as different.
    static constexpr int kTolerance = 40;

    HeadlessPicture() = default;
    ~HeadlessPicture();
    HeadlessPicture(const HeadlessPicture&) = delete;
    HeadlessPicture& operator=(const HeadlessPicture&) = delete;

    // False when no EGL display can be opened on this machine.
    bool open();
    // Takes the renderer off the director again.
    void close();

    // The running scene drawn afresh into an offscreen texture of the design size.
    bool takeOfScene();
    // What the last frames drew into the context's framebuffer.
    bool takeOfFramebuffer();
    // Keeps the picture as a PNG at the path.
    bool save(const std::string& path) const;
    // The running scene taken, kept as a PNG at the path and copied out.
    bool takeOfSceneInto(engine::Image& copy, const std::string& path);

    const engine::Image& image() const { return picture_; }
    // The pixel at design coordinates (y up); the image rows run from the top.
    const unsigned char* pixel(int x, int y) const;
    // Whether some pixel of the rectangle differs clearly from the colour.
    bool differsFrom(const unsigned char* colour, int x0, int y0, int x1, int y1) const;
    // Whether the node's box on screen holds more than the background colour.
    bool drawn(const engine::Node* node, const unsigned char* background) const;
    // Whether the node's box on screen differs clearly from the same box of an
    // earlier picture.
    bool differsIn(const engine::Node* node, const engine::Image& earlier) const;

private:
    struct Box {
        int x0, y0, x1, y1;
    };
    // The node's box on screen, cut to the picture.
    Box screenBox(const engine::Node* node) const;

    engine::GLRenderer renderer_;
    engine::Image picture_;
    bool open_ = false;
};

}  // namespace testing_support
