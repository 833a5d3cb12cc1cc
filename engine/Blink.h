#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Hides and shows the node a number of times; when it completes, the node's
// visibility is what it was at the start.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned blinks);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    unsigned blinks_ = 1;
    bool originalVisible_ = true;
};

}  // namespace engine
