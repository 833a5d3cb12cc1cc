#pragma once

#include <map>
#include <string>

namespace engine {

class Image;
class Texture2D;

// Shares textures by resolved full path, so an atlas's sheet and a sprite
// batch's texture named alike are one object. The cache holds one reference
// to each texture it hands out.
class TextureCache {
public:
    static TextureCache* shared();

    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a PNG: a full path is used as it is, another name goes
    // through FileUtils::fullPathForFilename. Null and a log line when the
    // file is missing or not a PNG.
    Texture2D* addImage(const std::string& name);
    // A picture made in memory, cached under `key` (an existing entry wins).
    Texture2D* addImage(const Image& image, const std::string& key);

    // The cached texture of that name (resolved as by addImage), or null.
    Texture2D* textureForKey(const std::string& name) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    // Drops every texture that nobody but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();

    // After the GL context was lost: forgets every GL name and uploads again
    // through Texture2D's hooks.
    void reloadAllTextures();

    size_t count() const { return textures_.size(); }

private:
    std::string keyFor(const std::string& name) const;

    std::map<std::string, Texture2D*> textures_;
};

}  // namespace engine
