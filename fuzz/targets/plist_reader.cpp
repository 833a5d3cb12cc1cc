// Reads arbitrary bytes as a property list and walks the value it made.
#include "engine/Log.h"
#include "engine/PlistReader.h"
#include "engine/Value.h"

#include <vector>

namespace {

// Visits every value below `value`; `depth` guards the walk itself.
size_t countValues(const engine::Value& value, int depth) {
    if (depth > 10000) {
        return 1;
    }
    size_t count = 1;
    if (value.isArray()) {
        for (size_t i = 0; i < value.size(); ++i) {
            count += countValues(value.at(i), depth + 1);
        }
    } else if (value.isDict()) {
        for (const auto& entry : value.asDict()) {
            count += countValues(entry.second, depth + 1);
        }
    } else {
        value.asString();
        value.asDouble();
        value.asInteger();
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    engine::Value root;
    if (engine::PlistReader::readData(bytes, root)) {
        countValues(root, 0);
    }
    return 0;
}
