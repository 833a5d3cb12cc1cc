#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Fades the node from transparent to opaque.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);

    void update(float t) override;
};

}  // namespace engine
