#pragma once

#include <map>
#include <string>

#include "engine/Animation.h"
#include "engine/RefPtr.h"

namespace engine {

// Animations kept by name for the whole run (until removed or purged).
class AnimationCache {
public:
    static AnimationCache* shared();

    AnimationCache() = default;
    AnimationCache(const AnimationCache&) = delete;
    AnimationCache& operator=(const AnimationCache&) = delete;

    // Replaces an animation of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // The named animation, or null (with a log line).
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void purge() { animations_.clear(); }
    size_t count() const { return animations_.size(); }

private:
    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
