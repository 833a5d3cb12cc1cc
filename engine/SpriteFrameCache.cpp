/*
 * Turns atlas property lists into named sprite frames and holds them until they are removed.
 * Loading resolves the file to a full path, reads the list, finds the sheet texture and builds a
 * frame for each usable entry. The resolved path ties it together: it marks the atlas as loaded
 * and is stored with the frames it supplied, which is how removal by file finds them. A frame
 * added under a name already in use replaces the earlier one together with its recorded source.
 */
#include "engine/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PlistReader.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/Value.h"

namespace engine {

namespace {

// The numbers of a text such as "{{1,2},{3,4}}", in order; none at all
// when one of them is not finite, so that no frame is placed at infinity.
std::vector<float> numbersIn(const std::string& text)
{
    std::vector<float> numbers;
    const char* cursor = text.c_str();
    while (*cursor) {
        char* end = nullptr;
        float value = std::strtof(cursor, &end);
        // strtof leaves end at cursor when no number starts there, so braces and commas are
        // stepped over one character at a time. "{{1,2},{3,4}}" gives 1, 2, 3, 4.
        if (end == cursor) {
            ++cursor;
            continue;
        }
        if (!std::isfinite(value)) {
            return {};
        }
        numbers.push_back(value);
        cursor = end;
    }
    return numbers;
}

bool readRect(const std::string& text, Rect& out)
{
    std::vector<float> n = numbersIn(text);
    // A negative origin passes, a negative size does not; out keeps its value on failure.
    if (n.size() != 4 || n[2] < 0 || n[3] < 0) {
        return false;
    }
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

Point readPoint(const std::string& text)
{
    std::vector<float> n = numbersIn(text);
    return n.size() == 2 ? Point(n[0], n[1]) : Point(0, 0);
}

Size readSize(const std::string& text, const Size& fallback)
{
    std::vector<float> n = numbersIn(text);
    // A missing or malformed size yields the fallback; addFrames passes the rectangle's size, so
    // such a frame counts as untrimmed.
    return n.size() == 2 && n[0] >= 0 && n[1] >= 0 ? Size(n[0], n[1]) : fallback;
}

std::string sheetNameFor(const Value& root, const std::string& plistPath)
{
    std::string name = root["metadata"]["textureFileName"].asString();
    if (!name.empty()) {
        return name;
    }
    // Without a name in the metadata the sheet is assumed to share the list's name:
    // "ui/hero.plist" gives "hero.png". Only the last extension is cut.
    size_t slash = plistPath.find_last_of('/');
    std::string base = plistPath.substr(slash == std::string::npos ? 0 : slash + 1);
    size_t dot = base.find_last_of('.');
    return (dot == std::string::npos ? base : base.substr(0, dot)) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::shared()
{
    // Created on the first call and never deleted, so the frames it holds are not released during
    // program exit.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

std::string SpriteFrameCache::keyFor(const std::string& plistFile) const
{
    return FileUtils::shared()->fullPathForFilename(plistFile);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile)
{
    return addSpriteFramesWithFile(plistFile, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile, Texture2D* texture)
{
    std::string path = keyFor(plistFile);
    // This test comes before the texture is looked at, so a second load with a different texture
    // changes nothing and still returns true.
    if (loadedAtlases_.count(path)) {
        return true;
    }
    Value root;
    if (!PlistReader::readFile(path, root) || !root["frames"].isDict()) {
        engine::log("SpriteFrameCache: cannot read atlas %s", plistFile.c_str());
        return false;
    }
    if (!texture) {
        std::string sheet = FileUtils::shared()->fullPathFromRelativeFile(sheetNameFor(root, path), path);
        texture = TextureCache::shared()->addImage(sheet);
        if (!texture) {
            engine::log("SpriteFrameCache: sheet %s of atlas %s not found", sheet.c_str(), plistFile.c_str());
            return false;
        }
    }
    if (!addFrames(root["frames"], texture, path)) {
        return false;
    }
    // Recorded only after the frames are in, so an atlas whose list or sheet could not be read can
    // be tried again.
    loadedAtlases_.insert(path);
    return true;
}

bool SpriteFrameCache::addFrames(const Value& frames, Texture2D* texture, const std::string& plistPath)
{
    for (const auto& entry : frames.asDict()) {
        const Value& data = entry.second;
        Rect rect;
        if (!readRect(data["frame"].asString(), rect)) {
            engine::log("SpriteFrameCache: frame %s of %s has no usable rectangle", entry.first.c_str(),
                        plistPath.c_str());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, rect, data["rotated"].asBool(false),
                                                 readPoint(data["offset"].asString()),
                                                 readSize(data["sourceSize"].asString(), rect.size));
        frames_[entry.first] = Entry{frame, plistPath};
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame) {
        frames_[name] = Entry{frame, std::string()};
    }
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        engine::log("SpriteFrameCache: frame %s not found", name.c_str());
        return nullptr;
    }
    return found->second.frame.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile)
{
    std::string path = keyFor(plistFile);
    for (auto it = frames_.begin(); it != frames_.end();) {
        // erase returns the following iterator, which keeps the walk valid while entries
        // disappear.
        it = it->second.atlas == path ? frames_.erase(it) : std::next(it);
    }
    loadedAtlases_.erase(path);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means the cache's own RefPtr is the last holder.
        if (it->second.frame->getReferenceCount() == 1) {
            // An atlas that lost frames is read again when next asked for.
            loadedAtlases_.erase(it->second.atlas);
            // Reading the atlas again later also replaces its surviving frames with new objects;
            // whoever holds an old one keeps that one.
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames()
{
    // Both go together: an atlas still marked as loaded would not bring its frames back.
    frames_.clear();
    loadedAtlases_.clear();
}

}  // namespace engine
