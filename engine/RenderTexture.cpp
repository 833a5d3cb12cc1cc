/*
 * Draws nodes into a texture through a framebuffer object and reads the pixels back. begin() binds
 * the framebuffer and starts a frame on the object's own renderer; end() finishes that frame and
 * restores the earlier framebuffer and viewport; renderNode() runs the pair around a visit. The GL
 * objects are made on first use by ensureFramebuffer(), and made anew when the context generation
 * has changed. Saving goes through readImage().
 */
#include "engine/RenderTexture.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLStateCache.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height)
{
    RenderTexture* texture = new RenderTexture();
    return autoreleased(texture, texture->initWithSize(width, height));
}

RenderTexture::~RenderTexture()
{
    releaseFramebuffer();
}

bool RenderTexture::initWithSize(int width, int height)
{
    if (!Node::init() || width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) {
        engine::log("RenderTexture: unusable size %dx%d", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    renderer_.setFramebufferSize(width, height);
    return true;
}

bool RenderTexture::ensureFramebuffer()
{
    GLStateCache* state = GLStateCache::shared();
    if (!state->hasContext()) {
        return false;
    }
    if (framebuffer_ && generation_ == state->getContextGeneration()) {
        return true;
    }
    framebuffer_ = 0;  // names of a lost context are gone with it
    colorTexture_ = 0;
    generation_ = state->getContextGeneration();
    glGenTextures(1, &colorTexture_);
    state->bindTexture2D(colorTexture_);
    // The null pointer reserves storage without filling it, so the pixels are undefined until
    // something is drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which this texture lacks, and OpenGL ES 2
    // wants clamped edges for sides that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint previous = 0;
    // Remembered so that creating the framebuffer does not redirect the caller's drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        engine::log("RenderTexture: framebuffer of %dx%d incomplete", width_, height_);
        // Resets framebuffer_ to 0, so the next call tries again from the start.
        releaseFramebuffer();
        return false;
    }
    return true;
}

void RenderTexture::releaseFramebuffer()
{
    GLStateCache* state = GLStateCache::shared();
    // Names are deleted only in the context generation that made them; in a later one the same
    // numbers may belong to other objects.
    if (framebuffer_ && state->hasContext() && generation_ == state->getContextGeneration()) {
        // GL may hand a deleted name out again, so the state cache is told first.
        state->forgetTexture(colorTexture_);
        glDeleteTextures(1, &colorTexture_);
        glDeleteFramebuffers(1, &framebuffer_);
    }
    framebuffer_ = 0;
    colorTexture_ = 0;
}

bool RenderTexture::begin(const Color4F& clear)
{
    // A second begin() before end() keeps the picture and the saved framebuffer; its clear colour
    // is ignored.
    if (drawing_) {
        return true;
    }
    if (!ensureFramebuffer()) {
        engine::log("RenderTexture: no GL context to draw into");
        return false;
    }
    // Read before binding, since afterwards the query would answer this object's own framebuffer.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    renderer_.setClearColor(clear);
    renderer_.beginFrame(Director::shared()->getWinSize());
    drawing_ = true;
    return true;
}

void RenderTexture::end()
{
    if (!drawing_) {
        return;
    }
    drawing_ = false;
    // Runs while this framebuffer is still bound, so anything the renderer still draws lands in
    // the texture.
    renderer_.endFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

bool RenderTexture::renderNode(Node* node, const Color4F& clear)
{
    Node* target = node ? node : Director::shared()->getRunningScene();
    if (!begin(clear)) {
        return false;
    }
    // With neither a node nor a running scene the frame is begun and ended empty, and the answer
    // is still true.
    if (target) {
        target->visit(renderer_);
    }
    end();
    return true;
}

bool RenderTexture::readImage(Image& image)
{
    if (!ensureFramebuffer()) {
        engine::log("RenderTexture: nothing to read without a GL context");
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    std::vector<unsigned char> bottomUp(rowBytes * height_);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Alignment 1 rules out padding between rows, which the offsets built from rowBytes rely on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    std::vector<unsigned char> topDown(bottomUp.size());
    for (int row = 0; row < height_; ++row) {
        // GL delivers the bottom row first: with height_ 4, row 0 of the result is row 3 of what
        // was read.
        std::memcpy(&topDown[row * rowBytes], &bottomUp[(height_ - 1 - row) * rowBytes], rowBytes);
    }
    return image.initWithRGBA(width_, height_, std::move(topDown));
}

bool RenderTexture::saveToFile(const std::string& fileName, Image::FileFormat format)
{
    // The name is appended to the writable path as it stands, so a slash or a dot name would point
    // outside that folder or at a folder.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == "..") {
        engine::log("RenderTexture: refusing to save under the name %s", fileName.c_str());
        return false;
    }
    Image image;
    if (!readImage(image)) {
        return false;
    }
    return image.saveToFile(FileUtils::shared()->getWritablePath() + fileName, format);
}

bool RenderTexture::saveToFile(const std::string& fileName)
{
    size_t dot = fileName.find_last_of('.');
    // Keeps the dot: "Shot.JPG" gives ".JPG", lowered below to ".jpg" and saved as JPEG. A name
    // without a dot gives an empty extension and so PNG.
    std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    for (char& c : extension) {
        // tolower() is undefined for negative values, which a plain char can hold, hence the cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    bool jpeg = extension == ".jpg" || extension == ".jpeg";
    return saveToFile(fileName, jpeg ? Image::FileFormat::JPEG : Image::FileFormat::PNG);
}

}  // namespace engine
