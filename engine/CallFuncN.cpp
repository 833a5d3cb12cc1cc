/*
 * Wraps a callable that receives the target node; create() logs an empty one and reports it to
 * autoreleased() as a failure.
 */
#include "engine/CallFuncN.h"

#include "engine/Log.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    CallFuncN* action = new CallFuncN();
    action->function_ = std::move(function);
    bool ok = static_cast<bool>(action->function_);
    if (!ok) {
        log("CallFuncN::create: no function given");
    }
    return autoreleased(action, ok);
}

void CallFuncN::execute()
{
    // The local copy stays valid even if the call drops function_.
    std::function<void(Node*)> function = function_;
    function(target_);
}

}  // namespace engine
