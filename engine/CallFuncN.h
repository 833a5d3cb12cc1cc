#pragma once

#include <functional>

#include "engine/ActionInstant.h"

namespace engine {

// Calls a function once with the node running the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);

protected:
    void execute() override;

private:
    std::function<void(Node*)> function_;
};

}  // namespace engine
