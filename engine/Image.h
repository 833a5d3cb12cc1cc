#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Pixel layouts a texture can keep: 4 bytes per pixel, or 2 bytes per pixel
// packed into a native 16-bit word (red in the high bits).
enum class PixelFormat { RGBA8888, RGBA4444, RGB565 };

// Decoded picture: RGBA, 8 bits per channel, straight alpha, rows from the top.
class Image {
public:
    enum class FileFormat { PNG, JPEG };

    // Decodes a PNG of any colour type (palette, grey, 16-bit and so on).
    bool initWithPNGData(const unsigned char* data, size_t length);
    // Reads the file through FileUtils and decodes it.
    bool initWithPNGFile(const std::string& path);
    // Takes width * height * 4 bytes of RGBA pixels.
    bool initWithRGBA(int width, int height, std::vector<unsigned char> pixels);

    // The size stored in a PNG's header, without decoding the picture.
    static bool readPNGSize(const unsigned char* data, size_t length, int& width, int& height);
    static bool readPNGFileSize(const std::string& path, int& width, int& height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<unsigned char>& getData() const { return pixels_; }

    // The pixels in another layout (see PixelFormat).
    std::vector<unsigned char> pixelsAs(PixelFormat format) const;

    // Writes the picture to `path` as it stands (no name look-up). JPEG drops
    // the alpha channel. False and a log line when the file cannot be written.
    bool saveToFile(const std::string& path, FileFormat format, int jpegQuality = 90) const;
    // Picks the format by the extension (".jpg"/".jpeg" JPEG, else PNG).
    bool saveToFile(const std::string& path) const;

    // Largest width or height accepted, so a hostile header cannot ask for
    // an enormous allocation.
    static const int kMaxSide = 8192;

private:
    bool savePNG(const std::string& path) const;
    bool saveJPEG(const std::string& path, int quality) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
};

}  // namespace engine
