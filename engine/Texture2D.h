#pragma once

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A picture for drawing. Its size is known without a GL context (for a PNG
// file, straight from the header); its pixels are decoded on first demand, in
// the pixel format that was the default when it was made. The GL texture is
// made through hooks the renderer installs; without them nothing touches GL.
class Texture2D : public Ref {
public:
    struct GLHooks {
        // Makes the GL texture from texture.getPixels(); answers its name (0: failed).
        std::function<unsigned(Texture2D& texture)> upload;
        // Deletes a GL texture name.
        std::function<void(unsigned name)> release;
    };

    static void setGLHooks(GLHooks hooks);

    static void setDefaultPixelFormat(PixelFormat format);
    static PixelFormat getDefaultPixelFormat();

    ~Texture2D() override;

    // A PNG file (a full path, or a name below the resource root). Reads the
    // file; decodes nothing yet.
    bool initWithFile(const std::string& path);
    // A picture made in memory (kept, so it can be uploaded again).
    bool initWithImage(const Image& image);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    PixelFormat getPixelFormat() const { return format_; }
    // Where the texture was read from ("" for one made in memory).
    const std::string& getPath() const { return path_; }

    // The pixels in this texture's format; empty when the file cannot be decoded.
    const std::vector<unsigned char>& getPixels();
    // Frees decoded pixels of a file texture (they are decoded again on demand).
    void discardPixels();

    void setLinearFiltering(bool linear) { linearFiltering_ = linear; }
    bool isLinearFiltering() const { return linearFiltering_; }
    void setRepeatWrapping(bool repeat) { repeatWrapping_ = repeat; }
    bool isRepeatWrapping() const { return repeatWrapping_; }

    // GL side: the texture name (0 until uploaded), upload through the hook,
    // release, and forgetting a name whose context was lost.
    unsigned getName() const { return name_; }
    bool upload();
    void releaseGLTexture();
    void invalidateGLTexture() { name_ = 0; }

private:
    std::string path_;
    std::vector<unsigned char> encoded_;
    std::vector<unsigned char> pixels_;
    bool decodeFailed_ = false;
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::RGBA8888;
    bool linearFiltering_ = true;
    bool repeatWrapping_ = false;
    unsigned name_ = 0;
};

}  // namespace engine
