#pragma once

#include <cstdint>

#include "engine/ActionInterval.h"

namespace engine {

// Changes the node's opacity to a value (0-255).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t end_ = 255;
    uint8_t start_ = 255;
};

}  // namespace engine
