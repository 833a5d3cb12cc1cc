#include "engine/CallFunc.h"

#include "engine/Log.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function)
{
    CallFunc* action = new CallFunc();
    action->function_ = std::move(function);
    bool ok = static_cast<bool>(action->function_);
    if (!ok) {
        log("CallFunc::create: no function given");
    }
    return autoreleased(action, ok);
}

void CallFunc::execute()
{
    // A copy: the function may stop this action, dropping the stored one.
    std::function<void()> function = function_;
    function();
}

}  // namespace engine
