#pragma once

#include "engine/Node.h"

namespace engine {

// The root of a screen; sized to the design resolution, anchored at its centre
// but placed by its lower-left corner.
class Scene : public Node {
public:
    static Scene* create();
    static Scene* node() { return create(); }
    bool init() override;
};

}  // namespace engine
