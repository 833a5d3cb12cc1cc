/*
 * Pairs a callable with a raw data pointer and passes both the target node and that pointer on
 * when executed.
 */
#include "engine/CallFuncND.h"

#include "engine/Log.h"

namespace engine {

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data)
{
    CallFuncND* action = new CallFuncND();
    action->function_ = std::move(function);
    // Stored as given and not freed by this class, so the caller must keep it valid until the
    // call.
    action->data_ = data;
    bool ok = static_cast<bool>(action->function_);
    if (!ok) {
        log("CallFuncND::create: no function given");
    }
    return autoreleased(action, ok);
}

void CallFuncND::execute()
{
    std::function<void(Node*, void*)> function = function_;
    function(target_, data_);
}

}  // namespace engine
