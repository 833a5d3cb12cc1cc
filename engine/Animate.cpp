/*
 * Turns an action's progress from 0 to 1 into a frame index and puts that frame on the target
 * sprite. startWithTarget resets the state of a run and remembers the displayed frame if the
 * animation asks for it. update then picks frames, and stop puts the remembered frame back.
 */
#include "engine/Animate.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation)
{
    if (!animation || animation->getFrames().empty()) {
        engine::log("Animate: an animation with frames is needed");
        return nullptr;
    }
    Animate* action = new Animate();
    action->animation_ = animation;
    return autoreleased(action, action->initWithDuration(animation->getDuration()));
}

Animate::~Animate() = default;

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the first update sets a frame even when it is frame 0.
    lastFrame_ = -1;
    Sprite* sprite = target ? target->asSprite() : nullptr;
    originalFrame_ = sprite && animation_->getRestoreOriginalFrame() ? sprite->displayFrame() : nullptr;
}

void Animate::update(float t)
{
    Sprite* sprite = target_ ? target_->asSprite() : nullptr;
    if (!sprite) {
        return;
    }
    const auto& frames = animation_->getFrames();
    const unsigned loops = std::max(1u, animation_->getLoops());
    const size_t total = frames.size() * loops;
    // With 4 frames and 2 loops total is 8, so t = 0.6 gives step 4, frame 0 of the second loop.
    // The cap keeps t = 1 on the last frame instead of wrapping to frame 0.
    size_t step = std::min(total - 1, static_cast<size_t>(std::max(0.0f, t) * static_cast<float>(total)));
    int index = static_cast<int>(step % frames.size());
    if (index != lastFrame_) {
        lastFrame_ = index;
        sprite->setDisplayFrame(frames[index].get());
    }
}

void Animate::stop()
{
    Sprite* sprite = target_ ? target_->asSprite() : nullptr;
    if (sprite && originalFrame_) {
        sprite->setDisplayFrame(originalFrame_.get());
    }
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

}  // namespace engine
