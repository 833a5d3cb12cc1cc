#pragma once

#include <functional>

#include "engine/ActionInstant.h"

namespace engine {

// Calls a function once with the node running the action and a data pointer
// given at creation.
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> function, void* data);

protected:
    void execute() override;

private:
    std::function<void(Node*, void*)> function_;
    void* data_ = nullptr;
};

}  // namespace engine
