#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Types.h"
#include "engine/Value.h"

// Looks content up the way the game does: below the generated content folder, through
// the game's tablet asset resolver at the tablet scale given as the test parameter.
class ContentFixture : public ::testing::TestWithParam<float> {
public:
    void SetUp() override;
    void TearDown() override;

    static std::string fullPath(const std::string& name);
    static std::string relativeTo(const std::string& name, const std::string& file);
    static bool readBytes(const std::string& name, std::vector<unsigned char>& out);
    static bool readPlist(const std::string& name, engine::Value& out);
    // Decodes the PNG and gives its size; false when it is missing or unreadable.
    static bool decodePNG(const std::string& path, int& width, int& height);

    // "{{x,y},{w,h}}" and "{w,h}" as written in atlas property lists.
    static bool parseRect(const std::string& text, engine::Rect& out);
    static bool parseSize(const std::string& text, engine::Size& out);
    static bool isPowerOfTwo(int value);
};

// Both tablet scales the game runs at: phone art and the "-hd" twins.
#define CONTENT_TEST_AT_BOTH_SCALES(Suite) \
    INSTANTIATE_TEST_SUITE_P(Scales, Suite, ::testing::Values(1.0f, 2.0f), \
                             [](const ::testing::TestParamInfo<float>& info) { \
                                 return info.param > 1.0f ? std::string("Tablet") : std::string("Phone"); \
                             })
