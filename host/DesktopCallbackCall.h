#pragma once

#include <string>
#include <vector>

namespace host {

class HostCallbacks;

// A host callback named by its native name ("nativeGiveCrystals") with its
// arguments as script words: texts as they are, integers and doubles in
// decimal, flags "true"/"false", string arrays as one text with the
// elements separated by ",". Lets scripts deliver what the phone's host
// would.
class DesktopCallbackCall {
public:
    // False with a reason when the name is no native callback or the
    // arguments do not fit it.
    static bool check(const std::string& name, const std::vector<std::string>& args, std::string& error);
    // Checks, then calls the callback; answers of the value callbacks are dropped.
    static bool invoke(HostCallbacks& callbacks, const std::string& name, const std::vector<std::string>& args,
                       std::string& error);
    // Every native name, in the host's order.
    static std::vector<std::string> names();
};

}  // namespace host
