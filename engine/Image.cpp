/*
 * Decodes PNG data into tightly packed RGBA bytes and writes such pixels out as PNG or JPEG. Every
 * way in, from file, memory or raw pixels, ends by setting the size and the pixel vector together,
 * and only after all checks have passed, so a failed load leaves the previous picture in place.
 * Saving and repacking read that shared state without changing it. PNG goes through libpng's
 * simplified API, JPEG through libjpeg with errors returned by longjmp.
 */
#include "engine/Image.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <png.h>

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <csetjmp>

#include <jpeglib.h>

namespace engine {
namespace {

const unsigned char kPNGSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Each byte is widened before the shift, since a byte of 0x80 or more moved left by 24 would not
// fit a signed int.
uint32_t bigEndian32(const unsigned char* bytes) {
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

// The long long parameters hold the full unsigned 32-bit range of a PNG header, so a huge size
// fails the upper limit instead of turning negative.
bool acceptableSize(long long width, long long height) {
    return width > 0 && height > 0 && width <= Image::kMaxSide && height <= Image::kMaxSide;
}

// Only the characters of text are folded to lower case, so suffix must be given in lower case:
// "A.JPG" matches ".jpg".
bool endsWith(const std::string& text, const char* suffix) {
    size_t length = std::strlen(suffix);
    if (text.size() < length) return false;
    for (size_t i = 0; i < length; ++i) {
        char c = text[text.size() - length + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

// Keeps the top four bits of each channel: 255, 128, 64, 255 become 15, 8, 4, 15 and pack to
// 0xF84F.
uint16_t packRGBA4444(const unsigned char* p) {
    return static_cast<uint16_t>(((p[0] >> 4) << 12) | ((p[1] >> 4) << 8) | ((p[2] >> 4) << 4) | (p[3] >> 4));
}

// Green keeps six bits, red and blue five, and alpha is ignored: 255, 128, 64 become 31, 32, 8 and
// pack to 0xFC08.
uint16_t packRGB565(const unsigned char* p) {
    return static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
}

// base must stay the first member, because onJPEGError casts libjpeg's pointer to it back to the
// whole struct.
struct JPEGErrorManager {
    jpeg_error_mgr base;
    jmp_buf escape;
};

// libjpeg requires that error_exit does not return, so this jumps back to the setjmp in saveJPEG.
void onJPEGError(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    log("JPEG: %s", message);
    std::longjmp(reinterpret_cast<JPEGErrorManager*>(info->err)->escape, 1);
}

}  // namespace

bool Image::readPNGSize(const unsigned char* data, size_t length, int& width, int& height) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (!data || length < 24) return false;
    if (std::memcmp(data, kPNGSignature, sizeof kPNGSignature) != 0) return false;
    if (std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    // The 8-byte signature, 4-byte chunk length and 4-byte type put the width at offset 16 and the
    // height at 20, hence the 24-byte minimum. The outputs are written only on success.
    uint32_t w = bigEndian32(data + 16);
    uint32_t h = bigEndian32(data + 20);
    if (!acceptableSize(w, h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Image::readPNGFileSize(const std::string& path, int& width, int& height) {
    std::vector<unsigned char> bytes;
    if (!FileUtils::shared()->getFileData(path, bytes)) return false;
    if (readPNGSize(bytes.data(), bytes.size(), width, height)) return true;
    log("Image: %s is not a usable PNG", path.c_str());
    return false;
}

bool Image::initWithPNGData(const unsigned char* data, size_t length) {
    int headerWidth = 0;
    int headerHeight = 0;
    if (!readPNGSize(data, length, headerWidth, headerHeight)) {
        log("Image: not a PNG or too large");
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) {
        log("Image: PNG header: %s", image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // The header check above bounds this allocation: at 8192 by 8192 it is 256 MiB.
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        log("Image: PNG data: %s", image.message);
        png_image_free(&image);
        return false;
    }
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
    pixels_ = std::move(pixels);
    return true;
}

bool Image::initWithPNGFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!FileUtils::shared()->getFileData(path, bytes)) return false;
    if (initWithPNGData(bytes.data(), bytes.size())) return true;
    log("Image: cannot decode %s", path.c_str());
    return false;
}

bool Image::initWithRGBA(int width, int height, std::vector<unsigned char> pixels) {
    // The cast makes the product a size_t calculation; a 2x3 picture needs exactly 24 bytes.
    if (!acceptableSize(width, height) || pixels.size() != static_cast<size_t>(width) * height * 4) {
        log("Image: %dx%d does not match %zu bytes of pixels", width, height, pixels.size());
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    return true;
}

std::vector<unsigned char> Image::pixelsAs(PixelFormat format) const {
    if (format == PixelFormat::RGBA8888) return pixels_;
    size_t count = pixels_.size() / 4;
    std::vector<unsigned char> packed(count * 2);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* pixel = &pixels_[i * 4];
        uint16_t word = format == PixelFormat::RGBA4444 ? packRGBA4444(pixel) : packRGB565(pixel);
        // memcpy stores the word in native byte order without assuming that the byte vector is
        // aligned for uint16_t.
        std::memcpy(&packed[i * 2], &word, sizeof word);
    }
    return packed;
}

bool Image::saveToFile(const std::string& path) const {
    bool jpeg = endsWith(path, ".jpg") || endsWith(path, ".jpeg");
    return saveToFile(path, jpeg ? FileFormat::JPEG : FileFormat::PNG);
}

bool Image::saveToFile(const std::string& path, FileFormat format, int jpegQuality) const {
    if (pixels_.empty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    bool saved = format == FileFormat::JPEG ? saveJPEG(path, jpegQuality) : savePNG(path);
    if (!saved) log("Image: cannot write %s", path.c_str());
    return saved;
}

bool Image::savePNG(const std::string& path) const {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, pixels_.data(), 0, nullptr) != 0;
    if (!ok) log("Image: PNG: %s", image.message);
    return ok;
}

bool Image::saveJPEG(const std::string& path, int quality) const {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct info;
    JPEGErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onJPEGError;
    // Built before setjmp, so that a longjmp does not skip its construction and the early return
    // still destroys it.
    std::vector<unsigned char> row(static_cast<size_t>(width_) * 3);
    if (setjmp(errors.escape)) {
        jpeg_destroy_compress(&info);
        std::fclose(file);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width_);
    info.image_height = static_cast<JDIMENSION>(height_);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so this has to follow its assignment and precede the
    // quality setting.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const unsigned char* source = &pixels_[static_cast<size_t>(info.next_scanline) * width_ * 4];
        for (int x = 0; x < width_; ++x) std::memcpy(&row[static_cast<size_t>(x) * 3], source + x * 4, 3);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing flushes the remaining buffered bytes, so a failure here, such as a full disk, also
    // counts as a failed save.
    return std::fclose(file) == 0;
}

}  // namespace engine
