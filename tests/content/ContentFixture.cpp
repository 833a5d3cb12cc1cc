/*
 * Points the shared file utilities at the content folder through the tablet resolver for the
 * length of a test, and offers helpers that read content through them. SetUp and TearDown change
 * process-wide state, so they must stay paired. The readers take a content name and resolve it
 * first, except decodePNG, which expects a path that is already resolved.
 */
#include "tests/content/ContentFixture.h"

#include <cstdio>

#include "Classes/app/TabletAssetResolver.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PlistReader.h"

void ContentFixture::SetUp() {
    // The resolver logs every look-up; the assertions name what is missing.
    engine::setLogToStderr(false);
    engine::FileUtils* files = engine::FileUtils::shared();
    files->setResourceRoot(VORN_ASSET_DIR);
    TabletAssetResolver::install(files);
    TabletAssetResolver::setTabletScale(GetParam());
}

void ContentFixture::TearDown() {
    // The scale and the resolver are shared, so both are reset here; otherwise later tests outside
    // this fixture would still get tablet look-ups.
    TabletAssetResolver::setTabletScale(1.0f);
    engine::FileUtils::shared()->setLookupResolver(engine::FileUtils::LookupResolver());
    // Releases the objects the test left in the autorelease pool, so they don't pile up from one
    // test to the next.
    engine::AutoreleasePool::shared()->drain();
    engine::setLogToStderr(true);
}

std::string ContentFixture::fullPath(const std::string& name) {
    return engine::FileUtils::shared()->fullPathForFilename(name);
}

std::string ContentFixture::relativeTo(const std::string& name, const std::string& file) {
    return engine::FileUtils::shared()->fullPathFromRelativeFile(name, file);
}

bool ContentFixture::readBytes(const std::string& name, std::vector<unsigned char>& out) {
    // An empty file counts as a failure, as does one that can't be read.
    return engine::FileUtils::shared()->getFileData(fullPath(name), out) && !out.empty();
}

bool ContentFixture::readPlist(const std::string& name, engine::Value& out) {
    return engine::PlistReader::readFile(fullPath(name), out) && out.isDict();
}

bool ContentFixture::decodePNG(const std::string& path, int& width, int& height) {
    engine::Image image;
    if (!image.initWithPNGFile(path)) {
        return false;
    }
    width = image.getWidth();
    height = image.getHeight();
    return width > 0 && height > 0;
}

bool ContentFixture::parseRect(const std::string& text, engine::Rect& out) {
    float x, y, w, h;
    char end;
    // The literal "}" closes the size, and %c then reads the outer brace. sscanf doesn't report
    // whether closing text matched, so the brace is read as a fifth value: "{{1,2},{3,4}" converts
    // only four and is refused.
    if (std::sscanf(text.c_str(), "{{%f,%f},{%f,%f}%c", &x, &y, &w, &h, &end) != 5 || end != '}') {
        return false;
    }
    out = engine::Rect(x, y, w, h);
    return true;
}

bool ContentFixture::parseSize(const std::string& text, engine::Size& out) {
    float w, h;
    char end;
    // The closing brace is read as a third value here too, so "{3,4" converts two and fails.
    if (std::sscanf(text.c_str(), "{%f,%f%c", &w, &h, &end) != 3 || end != '}') {
        return false;
    }
    out = engine::Size(w, h);
    return true;
}

bool ContentFixture::isPowerOfTwo(int value) {
    // Subtracting one flips the lowest set bit and those below it, so only a single-bit value
    // gives zero: 64 & 63 is 0, but 96 & 95 is 64. Zero would pass that test, hence the first
    // condition.
    return value > 0 && (value & (value - 1)) == 0;
}
