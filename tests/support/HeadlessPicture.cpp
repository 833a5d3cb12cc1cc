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
    if (!context.isValid() && !context.create(kWidth, kHeight)) return false;
    context.bindFramebuffer();
    renderer_.setFramebufferSize(kWidth, kHeight);
    engine::Director::shared()->setRenderer(&renderer_);
    open_ = true;
    return true;
}

void HeadlessPicture::close() {
    if (!open_) return;
    engine::Director::shared()->setRenderer(nullptr);
    open_ = false;
}

bool HeadlessPicture::takeOfScene() {
    engine::RenderTexture* texture = engine::RenderTexture::create(kWidth, kHeight);
    return texture && texture->renderNode() && texture->readImage(picture_) && picture_.getWidth() == kWidth;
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
    return &picture_.getData()[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
}

bool HeadlessPicture::differsFrom(const unsigned char* colour, int x0, int y0, int x1, int y1) const {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(p[c] - colour[c]) > kTolerance) return true;
            }
        }
    }
    return false;
}

bool HeadlessPicture::drawn(const engine::Node* node, const unsigned char* background) const {
    const engine::Point origin = node->getParent()->convertToWorldSpace(node->boundingBox().origin);
    const engine::Size size = node->boundingBox().size;
    const int x0 = std::max(0, static_cast<int>(origin.x));
    const int y0 = std::max(0, static_cast<int>(origin.y));
    const int x1 = std::min(kWidth, static_cast<int>(origin.x + size.width));
    const int y1 = std::min(kHeight, static_cast<int>(origin.y + size.height));
    return x0 < x1 && y0 < y1 && differsFrom(background, x0, y0, x1, y1);
}

}  // namespace testing_support
