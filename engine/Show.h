#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Makes the node visible at once.
class Show : public ActionInstant {
public:
    static Show* create();

protected:
    void execute() override;
};

}  // namespace engine
