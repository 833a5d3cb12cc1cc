/*
 * Holds a callable that create() checks for being non-empty and execute() runs through a copy.
 */
#pragma once

#include <functional>

#include "engine/ActionInstant.h"

namespace engine {

// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

protected:
    void execute() override;

private:
    std::function<void()> function_;
};

}  // namespace engine
