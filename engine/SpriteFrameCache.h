#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Value;

// Sprite frames by name, loaded from atlas property lists. Each atlas file
// remembers the frame names it supplied, so it can be removed again without
// touching frames of other atlases.
class SpriteFrameCache {
public:
    static SpriteFrameCache* shared();

    SpriteFrameCache() = default;
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // Loads an atlas .plist; its sheet is the metadata's textureFileName,
    // resolved next to the plist. Loading the same file again does nothing.
    // False (and a log line) when the file or its sheet cannot be read.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    // The same with a sheet already loaded.
    bool addSpriteFramesWithFile(const std::string& plistFile, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The named frame, or null (with a log line).
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames this atlas supplied (not same-named ones others added later).
    void removeSpriteFramesFromFile(const std::string& plistFile);
    // Drops frames nobody but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t count() const { return frames_.size(); }

private:
    bool addFrames(const Value& frames, Texture2D* texture, const std::string& plistPath);
    std::string keyFor(const std::string& plistFile) const;

    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string atlas;  // the atlas that supplied it ("" when added by hand)
    };

    std::map<std::string, Entry> frames_;
    std::set<std::string> loadedAtlases_;
};

}  // namespace engine
