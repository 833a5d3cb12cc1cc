/*
 * Checks decoding, saving, size reading and pixel packing of images. Most tests build a small
 * picture in memory, save it to a temporary folder and read it back, so that encoder and decoder
 * check each other. JPEG output is read directly through libjpeg instead, and two PNG files from
 * the test data cover palette and 16-bit input. Broken input must be refused and leave the image
 * empty.
 */
#include "engine/Image.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

using engine::Image;
using engine::PixelFormat;

const std::string kData = std::string(VORN_TEST_DATA_DIR) + "/engine/";

// Builds a picture whose pixels depend on both x and y, so swapped rows or columns show up; alpha
// alternates between 255 and 128. The factors 20 and 30 must fit in a byte, which allows at most
// 13 columns and 9 rows.
Image checkerboard(int width, int height) {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool light = (x + y) % 2 == 0;
            unsigned char value = light ? 250 : 10;
            pixels.insert(pixels.end(), {value, static_cast<unsigned char>(x * 20), static_cast<unsigned char>(y * 30),
                                         static_cast<unsigned char>(light ? 255 : 128)});
        }
    }
    Image image;
    EXPECT_TRUE(image.initWithRGBA(width, height, pixels));
    return image;
}

// Returns no pixels and leaves the sizes alone if the file cannot be opened. Otherwise the result
// holds three bytes per pixel, rows from top to bottom.
std::vector<unsigned char> readJPEG(const std::string& path, int& width, int& height) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return {};
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    // The standard handler ends the process on a fatal error, so this helper suits only files
    // expected to be valid.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Has to be set after the header is read, which fills in defaults, and before decompression
    // starts.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    while (info.output_scanline < info.output_height) {
        // Reading a line advances output_scanline, which both picks the next row and ends the
        // loop.
        JSAMPROW row = &pixels[static_cast<size_t>(info.output_scanline) * width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return pixels;
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override { engine::setLogToStderr(false); }
    void TearDown() override { engine::setLogToStderr(true); }

    testing_support::TempFolder folder;
};

TEST_F(ImageTest, DecodesPaletteWithTransparencyToRGBA) {
    Image image;
    ASSERT_TRUE(image.initWithPNGFile(kData + "palette-3x2.png"));
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);
    // The last pixel is fully transparent but keeps its grey of 128, so colours are not multiplied
    // by alpha.
    std::vector<unsigned char> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                           255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 0};
    EXPECT_EQ(image.getData(), expected);
}

TEST_F(ImageTest, DecodesSixteenBitGrey) {
    Image image;
    ASSERT_TRUE(image.initWithPNGFile(kData + "grey16-2x2.png"));
    // Four pixels of four bytes: grey is widened to RGBA and 16 bits are reduced to 8. Index 4 is
    // the second pixel's red and index 7 its alpha.
    ASSERT_EQ(image.getData().size(), 16u);
    EXPECT_EQ(image.getData()[0], 0);
    EXPECT_EQ(image.getData()[4], 255);
    EXPECT_EQ(image.getData()[7], 255);
}

TEST_F(ImageTest, PNGRoundTripKeepsEveryPixel) {
    Image original = checkerboard(5, 4);
    std::string path = folder.path("round.png");
    ASSERT_TRUE(original.saveToFile(path));
    Image read;
    ASSERT_TRUE(read.initWithPNGFile(path));
    EXPECT_EQ(read.getWidth(), 5);
    EXPECT_EQ(read.getHeight(), 4);
    // Exact equality includes the pixels with an alpha of 128, whose colours would change if they
    // were multiplied by alpha on the way.
    EXPECT_EQ(read.getData(), original.getData());
}

TEST_F(ImageTest, JPEGIsARealJPEGOfTheSamePicture) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < 16 * 8; ++i) pixels.insert(pixels.end(), {200, 40, 90, 255});
    Image image;
    ASSERT_TRUE(image.initWithRGBA(16, 8, pixels));
    // The extension selects the format whatever its case; a PNG saved under this name would not
    // decode below.
    std::string path = folder.path("raceshot.JPG");
    ASSERT_TRUE(image.saveToFile(path));
    int width = 0;
    int height = 0;
    std::vector<unsigned char> decoded = readJPEG(path, width, height);
    ASSERT_EQ(width, 16);
    ASSERT_EQ(height, 8);
    // JPEG is lossy, so even a flat colour may come back slightly changed.
    EXPECT_NEAR(decoded[0], 200, 6);
    EXPECT_NEAR(decoded[1], 40, 6);
    EXPECT_NEAR(decoded[2], 90, 6);
}

TEST_F(ImageTest, HeaderSizeWithoutDecoding) {
    Image image = checkerboard(7, 3);
    std::string path = folder.path("size.png");
    ASSERT_TRUE(image.saveToFile(path));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(Image::readPNGFileSize(path, width, height));
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 3);

    // Only the first 24 bytes are looked at: a truncated file still has a size.
    std::vector<unsigned char> head(24);
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_EQ(std::fread(head.data(), 1, head.size(), file), head.size());
    std::fclose(file);
    EXPECT_TRUE(Image::readPNGSize(head.data(), head.size(), width, height));
    // Width and height end at byte 24 (8 of signature, 8 of chunk header, 4 for each size), so 23
    // bytes are one too few.
    EXPECT_FALSE(Image::readPNGSize(head.data(), 23, width, height));
}

TEST_F(ImageTest, RejectsBrokenAndOversizedPictures) {
    Image source = checkerboard(4, 4);
    std::string path = folder.path("whole.png");
    ASSERT_TRUE(source.saveToFile(path));
    std::vector<unsigned char> whole;
    {
        FILE* file = std::fopen(path.c_str(), "rb");
        // Large enough for the whole file, as the picture has only 16 pixels.
        unsigned char buffer[4096];
        size_t got = std::fread(buffer, 1, sizeof buffer, file);
        whole.assign(buffer, buffer + got);
        std::fclose(file);
    }
    std::vector<unsigned char> truncated(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    std::vector<unsigned char> huge = whole;
    // Byte 16 is the highest byte of the big-endian width, which becomes at least 0x7f000000.
    huge[16] = 0x7f;  // width far beyond the limit
    std::vector<unsigned char> notPNG = {'G', 'I', 'F', '8', '9', 'a'};
    const std::vector<unsigned char>* cases[] = {&truncated, &huge, &notPNG};
    for (const auto* bytes : cases) {
        Image image;
        EXPECT_FALSE(image.initWithPNGData(bytes->data(), bytes->size()));
        EXPECT_TRUE(image.getData().empty());
    }
    Image image;
    EXPECT_FALSE(image.initWithPNGFile(folder.path("missing.png")));
    // Two by two pixels need 16 bytes, so 15 is one short.
    EXPECT_FALSE(image.initWithRGBA(2, 2, std::vector<unsigned char>(15)));
    // The data size matches a width of zero, but an image without area is still refused.
    EXPECT_FALSE(image.initWithRGBA(0, 2, {}));
}

TEST_F(ImageTest, EveryTruncatedPNGIsRefused) {
    Image source = checkerboard(6, 5);
    std::string path = folder.path("cut.png");
    ASSERT_TRUE(source.saveToFile(path));
    std::vector<unsigned char> whole;
    ASSERT_TRUE(engine::FileUtils().getFileData(path, whole));
    // The last 12 bytes are the end chunk, which a decoder may do without.
    for (size_t length = 0; length + 12 < whole.size(); ++length) {
        // The loop adds 12 to the length; subtracting it from the unsigned size would wrap around
        // for a very short file.
        Image image;
        EXPECT_FALSE(image.initWithPNGData(whole.data(), length)) << length;
    }
}

TEST_F(ImageTest, SavingFailsForAnEmptyImageOrUnwritablePath) {
    Image empty;
    EXPECT_FALSE(empty.saveToFile(folder.path("empty.png")));
    Image image = checkerboard(2, 2);
    // Saving does not create missing folders, and both the PNG and the JPEG writer have to report
    // that.
    EXPECT_FALSE(image.saveToFile(folder.path("no/such/folder/x.png")));
    EXPECT_FALSE(image.saveToFile(folder.path("no/such/folder/x.jpg")));
}

TEST_F(ImageTest, PacksSixteenBitFormats) {
    Image image;
    ASSERT_TRUE(image.initWithRGBA(2, 1, {0xff, 0x80, 0x10, 0xf0, 0x08, 0x04, 0xff, 0x00}));
    struct Case {
        PixelFormat format;
        uint16_t first;
        uint16_t second;
    };
    // Channels lose their low bits and are not rounded. For 4444, ff 80 10 f0 keeps the digits f,
    // 8, 1, f and gives 0xf81f. For 565, 0x80 >> 2 is 0x20 and 0x10 >> 3 is 0x02, and alpha is
    // dropped.
    const Case cases[] = {
        {PixelFormat::RGBA4444, 0xf81f, 0x00f0},
        {PixelFormat::RGB565, static_cast<uint16_t>((0x1f << 11) | (0x20 << 5) | 0x02),
         static_cast<uint16_t>((0x01 << 11) | (0x01 << 5) | 0x1f)},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> packed = image.pixelsAs(c.format);
        ASSERT_EQ(packed.size(), 4u);
        uint16_t words[2];
        // Copied into whole words because the packed pixels are 16-bit values in the machine's own
        // byte order.
        std::memcpy(words, packed.data(), sizeof words);
        EXPECT_EQ(words[0], c.first);
        EXPECT_EQ(words[1], c.second);
    }
    // The 8888 format is the stored layout, so nothing is converted.
    EXPECT_EQ(image.pixelsAs(PixelFormat::RGBA8888), image.getData());
}

}  // namespace
