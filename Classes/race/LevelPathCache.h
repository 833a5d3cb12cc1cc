#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/level/Texturedpath.h"

// The binary cache of a level's textured ground: for each path its name and
// its four finished vertex lists (fill positions, fill texture coordinates,
// strip positions, strip texture coordinates). Little-endian, no header, no
// padding: a path count, then per path the name's length and bytes and each
// list's point count and float x, y pairs.
class LevelPathCache {
public:
    using Record = std::vector<Texturedpath::PointList>;

    static constexpr size_t kListsPerRecord = 4;
    // The longest name kept; longer ones are cut to this many bytes.
    static constexpr size_t kMaxNameBytes = 63;

    // "level%d-hd.lvl" for high-resolution content, else "level%d.lvl".
    static std::string fileName(unsigned level, bool highResolution);

    // The file's bytes for records paired with names by index (a missing
    // name is written empty, a record without its four lists gets empty ones).
    static std::vector<unsigned char> encode(const std::vector<Record>& records, const std::vector<std::string>& names);
    // Appends the file's records and names; false, changing nothing, when a
    // count runs past the end of the data or a point is not finite.
    static bool decode(const std::vector<unsigned char>& data, std::vector<Record>& records,
                       std::vector<std::string>& names);
};
