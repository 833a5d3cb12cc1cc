#pragma once

#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/RefPtr.h"

namespace engine {

// Shows the frames of an animation on a sprite over the animation's
// duration. On a target that is not a sprite it does nothing.
class Animate : public ActionInterval {
public:
    // Null (with a log line) without an animation or with one of no frames.
    static Animate* create(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    Animation* getAnimation() const { return animation_.get(); }

private:
    Animate() = default;

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    int lastFrame_ = -1;
};

}  // namespace engine
