/*
 * Maps keys to textures and owns one reference to each, which is the creation reference of the
 * Texture2D it makes. Lookups and addImage return plain pointers without retaining, so a caller
 * that keeps a texture must retain it or removal may destroy it. File images are keyed by resolved
 * path, in-memory ones by the caller's key exactly as given.
 */
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {

// Never destroyed: releasing textures during static destruction would reach
// a renderer that is already gone.
TextureCache* TextureCache::shared() {
    static TextureCache* instance = new TextureCache();
    return instance;
}

TextureCache::~TextureCache() { removeAllTextures(); }

std::string TextureCache::keyFor(const std::string& name) const {
    if (FileUtils::isAbsolutePath(name)) return name;
    return FileUtils::shared()->fullPathForFilename(name);
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) {
        log("TextureCache: no file name given");
        return nullptr;
    }
    std::string key = keyFor(name);
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second;
    Texture2D* texture = new Texture2D();
    if (!texture->initWithFile(key)) {
        // A failed texture never enters the map, so its creation reference is dropped here.
        texture->release();
        log("TextureCache: cannot load %s", name.c_str());
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second;
    Texture2D* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    auto found = textures_.find(name);
    // The name is tried as given first, which finds in-memory images whose keys were never
    // resolved; the resolved path comes second.
    if (found == textures_.end()) found = textures_.find(keyFor(name));
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            textures_.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    if (Texture2D* texture = textureForKey(name)) removeTexture(texture);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means the cache's own reference is the last one.
        if (it->second->getReferenceCount() == 1) {
            Texture2D* texture = it->second;
            it = textures_.erase(it);
            texture->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> textures;
    // The member map is emptied before the releases, so it never holds a texture that has already
    // been given up.
    textures.swap(textures_);
    for (auto& entry : textures) entry.second->release();
}

void TextureCache::reloadAllTextures() {
    for (auto& entry : textures_) {
        // The old name must be forgotten first, since upload() returns early while a name is set.
        // It is not passed to the release hook, because it died with its context.
        entry.second->invalidateGLTexture();
        if (!entry.second->upload()) log("TextureCache: cannot reload %s", entry.first.c_str());
    }
}

}  // namespace engine
