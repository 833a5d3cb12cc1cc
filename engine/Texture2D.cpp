/*
 * Holds a picture in up to three forms: encoded PNG bytes, decoded pixels and a GL name. A file
 * texture starts with just the bytes and decodes in getPixels(), while one made from an Image
 * starts with pixels and has no bytes. The upload and release hooks are shared by all textures.
 */
#include "engine/Texture2D.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Never destroyed: textures held by static caches are released at exit.
Texture2D::GLHooks& hooks() {
    static Texture2D::GLHooks* instance = new Texture2D::GLHooks();
    return *instance;
}

PixelFormat& defaultFormat() {
    static PixelFormat format = PixelFormat::RGBA8888;
    return format;
}

}  // namespace

void Texture2D::setGLHooks(GLHooks newHooks) { hooks() = std::move(newHooks); }

void Texture2D::setDefaultPixelFormat(PixelFormat format) { defaultFormat() = format; }

PixelFormat Texture2D::getDefaultPixelFormat() { return defaultFormat(); }

Texture2D::~Texture2D() { releaseGLTexture(); }

bool Texture2D::initWithFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!FileUtils::shared()->getFileData(path, bytes)) return false;
    if (!Image::readPNGSize(bytes.data(), bytes.size(), width_, height_)) {
        log("Texture: %s is not a usable PNG", path.c_str());
        return false;
    }
    path_ = path;
    encoded_ = std::move(bytes);
    format_ = defaultFormat();
    return true;
}

bool Texture2D::initWithImage(const Image& image) {
    if (image.getData().empty()) {
        log("Texture: empty image");
        return false;
    }
    width_ = image.getWidth();
    height_ = image.getHeight();
    format_ = defaultFormat();
    pixels_ = image.pixelsAs(format_);
    return true;
}

const std::vector<unsigned char>& Texture2D::getPixels() {
    // decodeFailed_ keeps a bad file from being decoded and logged again on each call; the empty
    // pixels_ is the answer.
    if (!pixels_.empty() || encoded_.empty() || decodeFailed_) return pixels_;
    Image image;
    if (!image.initWithPNGData(encoded_.data(), encoded_.size())) {
        log("Texture: cannot decode %s", path_.c_str());
        decodeFailed_ = true;
        return pixels_;
    }
    pixels_ = image.pixelsAs(format_);
    return pixels_;
}

void Texture2D::discardPixels() {
    // Without encoded bytes the pixels are the sole copy and could not be rebuilt.
    if (encoded_.empty()) return;
    pixels_.clear();
    pixels_.shrink_to_fit();
}

bool Texture2D::upload() {
    // A texture with a name is not uploaded again; call releaseGLTexture() or
    // invalidateGLTexture() first to force it.
    if (name_ != 0) return true;
    if (!hooks().upload) return false;
    name_ = hooks().upload(*this);
    return name_ != 0;
}

void Texture2D::releaseGLTexture() {
    if (name_ != 0 && hooks().release) hooks().release(name_);
    name_ = 0;
}

}  // namespace engine
