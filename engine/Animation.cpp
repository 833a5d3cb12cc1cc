/*
 * Builds an ordered list of frames and derives the playing time from it. The longer factories
 * start from an empty animation and add frames one at a time, by pointer or through a cache
 * lookup. Both ways end in addSpriteFrame, which drops nulls, so users of the list need no null
 * check.
 */
#include "engine/Animation.h"

#include "engine/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create()
{
    return autoreleased(new Animation(), true);
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops)
{
    Animation* animation = create();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation* Animation::createWithSpriteFrameNames(const std::vector<std::string>& names, float delayPerUnit,
                                                 unsigned loops)
{
    Animation* animation = create({}, delayPerUnit, loops);
    for (const std::string& name : names) {
        animation->addSpriteFrameWithName(name);
    }
    return animation;
}

Animation::~Animation() = default;

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (frame) {
        frames_.emplace_back(frame);
    }
}

bool Animation::addSpriteFrameWithName(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::shared()->spriteFrameByName(frameName);
    addSpriteFrame(frame);
    return frame != nullptr;
}

float Animation::getDuration() const
{
    // Four frames of 0.1 seconds in 2 loops last 0.8 seconds. Without frames, or with zero loops,
    // the result is 0.
    return delayPerUnit_ * static_cast<float>(frames_.size()) * static_cast<float>(loops_);
}

}  // namespace engine
