#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Fades the node from opaque to transparent.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);

    void update(float t) override;
};

}  // namespace engine
