// Reads arbitrary bytes as a level path cache file. Fails when a file that
// reads has a point that is not finite, or does not come back the same when
// written and read again.
#include "Classes/race/LevelPathCache.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void requireFinite(const std::vector<LevelPathCache::Record>& records) {
    for (const LevelPathCache::Record& record : records) {
        for (const Texturedpath::PointList& points : record) {
            for (const engine::Point& p : points) {
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                    std::fprintf(stderr, "cached point that is not finite: %g %g\n", p.x, p.y);
                    std::abort();
                }
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<LevelPathCache::Record> records;
    std::vector<std::string> names;
    if (!LevelPathCache::decode(std::vector<unsigned char>(data, data + size), records, names)) {
        if (!records.empty() || !names.empty()) {
            std::fprintf(stderr, "a refused file changed the lists\n");
            std::abort();
        }
        return 0;
    }
    requireFinite(records);
    const std::vector<unsigned char> written = LevelPathCache::encode(records, names);
    std::vector<LevelPathCache::Record> again;
    std::vector<std::string> againNames;
    if (!LevelPathCache::decode(written, again, againNames) || againNames != names ||
        LevelPathCache::encode(again, againNames) != written) {
        std::fprintf(stderr, "a cache file does not read back as written\n");
        std::abort();
    }
    return 0;
}
