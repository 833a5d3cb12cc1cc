/*
 * Maps names to animations in one process-wide table that holds its entries through RefPtr.
 */
#include "engine/AnimationCache.h"

#include "engine/Log.h"

namespace engine {

AnimationCache* AnimationCache::shared()
{
    static AnimationCache* cache = new AnimationCache();
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (animation) {
        // A null animation never gets here, so it leaves an existing entry of that name as it was.
        animations_[name] = animation;
    }
}

Animation* AnimationCache::animationByName(const std::string& name) const
{
    auto found = animations_.find(name);
    if (found == animations_.end()) {
        engine::log("AnimationCache: animation %s not found", name.c_str());
        return nullptr;
    }
    // The caller gets a plain pointer, while the reference stays with the map.
    return found->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name)
{
    animations_.erase(name);
}

}  // namespace engine
