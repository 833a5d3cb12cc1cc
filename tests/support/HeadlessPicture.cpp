/*
 * Draws the director's scene through a GL renderer into an offscreen context and compares the
 * resulting pixels. Call open first: it makes the shared context ready and hands the director the
 * renderer. The two capture methods then fill one stored picture, which saving, pixel look-up and
 * the comparisons all read. Rectangles are half open and in y-up coordinates, while image rows run
 * from the top, so y is turned round on each access.
 */
#include "tests/support/HeadlessPicture.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/Director.h"
#include "engine/EGLOffscreenContext.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"

namespace testing_support {

namespace {

// The context sits behind a pointer that is never deleted, so no destructor runs for it at exit
// and later pictures reuse it.
engine::EGLOffscreenContext& sharedContext() {
    static engine::EGLOffscreenContext* context = new engine::EGLOffscreenContext();
    return *context;
}

}  // namespace

HeadlessPicture::~HeadlessPicture() {
    close();
}

bool HeadlessPicture::open() {
    engine::EGLOffscreenContext& context = sharedContext();
    // Creation is skipped when an earlier object already made the context. On failure open_ stays
    // false, so close leaves the director alone.
    if (!context.isValid() && !context.create(kWidth, kHeight)) return false;
    context.bindFramebuffer();
    renderer_.setFramebufferSize(kWidth, kHeight);
    engine::Director::shared()->setRenderer(&renderer_);
    open_ = true;
    return true;
}

void HeadlessPicture::close() {
    // Without this guard, an object that never opened would clear a renderer set by someone else
    // when it is destroyed.
    if (!open_) return;
    engine::Director::shared()->setRenderer(nullptr);
    open_ = false;
}

bool HeadlessPicture::takeOfScene() {
    const engine::Size design = engine::Director::shared()->getWinSize();
    const int width = static_cast<int>(design.width);
    engine::RenderTexture* texture = engine::RenderTexture::create(width, static_cast<int>(design.height));
    // The chain stops at the first step that fails. The last test also rejects an image whose
    // width is not the design width cut to an int.
    return texture && texture->renderNode() && texture->readImage(picture_) && picture_.getWidth() == width;
}

bool HeadlessPicture::takeOfFramebuffer() {
    std::vector<unsigned char> rgba;
    return sharedContext().readPixels(rgba) && picture_.initWithRGBA(kWidth, kHeight, std::move(rgba));
}

bool HeadlessPicture::save(const std::string& path) const {
    return picture_.saveToFile(path, engine::Image::FileFormat::PNG);
}

bool HeadlessPicture::takeOfSceneInto(engine::Image& copy, const std::string& path) {
    if (!takeOfScene() || !save(path)) return false;
    copy = picture_;
    return true;
}

const unsigned char* HeadlessPicture::pixel(int x, int y) const {
    const int width = picture_.getWidth();
    // Four bytes per pixel. In a 480x320 picture, (2, 319) is row 0, byte 8, and (0, 0) is row
    // 319, byte 319 * 480 * 4 = 612480. x and y must lie inside the picture.
    return &picture_.getData()[(static_cast<size_t>(picture_.getHeight() - 1 - y) * width + x) * 4];
}

bool HeadlessPicture::differsFrom(const unsigned char* colour, int x0, int y0, int x1, int y1) const {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = pixel(x, y);
            // Alpha is left out, and a channel that is off by exactly kTolerance still counts as
            // equal.
            for (int c = 0; c < 3; ++c) {
                if (std::abs(p[c] - colour[c]) > kTolerance) return true;
            }
        }
    }
    return false;
}

HeadlessPicture::Box HeadlessPicture::screenBox(const engine::Node* node) const {
    // The bounding box is in the parent's coordinates, so the node must have a parent to convert
    // it.
    const engine::Point origin = node->getParent()->convertToWorldSpace(node->boundingBox().origin);
    const engine::Size size = node->boundingBox().size;
    return {std::max(0, static_cast<int>(origin.x)), std::max(0, static_cast<int>(origin.y)),
            std::min(picture_.getWidth(), static_cast<int>(origin.x + size.width)),
            std::min(picture_.getHeight(), static_cast<int>(origin.y + size.height))};
}

bool HeadlessPicture::drawn(const engine::Node* node, const unsigned char* background) const {
    const Box box = screenBox(node);
    // A node beyond the right edge gives an empty box, such as x0 = 500 and x1 = 480, and counts
    // as not drawn.
    return box.x0 < box.x1 && box.y0 < box.y1 && differsFrom(background, box.x0, box.y0, box.x1, box.y1);
}

bool HeadlessPicture::differsIn(const engine::Node* node, const engine::Image& earlier) const {
    const int width = picture_.getWidth();
    const int height = picture_.getHeight();
    // Pictures of different sizes count as different. The check also keeps the offsets below,
    // worked out from this picture's size, valid for the earlier one.
    if (earlier.getWidth() != width || earlier.getHeight() != height) return true;
    const Box box = screenBox(node);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const size_t at = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
            for (int c = 0; c < 3; ++c) {
                if (std::abs(picture_.getData()[at + c] - earlier.getData()[at + c]) > kTolerance) return true;
            }
        }
    }
    return false;
}

}  // namespace testing_support
