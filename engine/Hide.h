#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Hides the node at once.
class Hide : public ActionInstant {
public:
    static Hide* create();

protected:
    void execute() override;
};

}  // namespace engine
