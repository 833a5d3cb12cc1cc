/*
 * Turns finished ground vertex lists into a flat run of bytes and back. encode writes the fields
 * through putInt32 and putFloat, and decode reads them in the same order with a Cursor, so a
 * change of layout has to be made on both sides. Cursor keeps one lasting failure flag, which lets
 * decode read on without testing each field and check the flag at the end. Results gather in local
 * vectors and reach the caller's vectors after the whole read has succeeded.
 */
#include "Classes/race/LevelPathCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Shifting gives the lowest byte first whatever the machine's own byte order: 258 (0x0102) is
// written as 02 01 00 00.
void putInt32(std::vector<unsigned char>& out, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(bits >> shift));
}

void putFloat(std::vector<unsigned char>& out, float value) {
    uint32_t bits = 0;
    // Copying the bit pattern keeps the value exact and avoids the undefined behaviour of reading
    // a float through an integer pointer.
    std::memcpy(&bits, &value, sizeof bits);
    putInt32(out, static_cast<int32_t>(bits));
}

// Reads the little-endian fields in order; any read past the end fails
// this and every later read.
class Cursor {
public:
    explicit Cursor(const std::vector<unsigned char>& data) : data_(data) {}

    bool ok() const { return ok_; }
    int32_t int32() {
        if (!has(4)) return 0;
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(data_[at_ + i]) << (8 * i);
        at_ += 4;
        return static_cast<int32_t>(bits);
    }
    // A float that is not finite fails the read: no ground can be drawn there.
    float real() {
        // After a failed read int32() gives 0, which is a finite float, so the failure stays
        // recorded by has() alone.
        const uint32_t bits = static_cast<uint32_t>(int32());
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) {
            ok_ = false;
            return 0;
        }
        return value;
    }
    // A count of items of itemBytes each that must fit in what is left.
    size_t count(size_t itemBytes) {
        const int32_t n = int32();
        // The test comes before the caller allocates, so a damaged count cannot ask for a huge
        // vector. With 20 bytes left, a count of 3 points of 8 bytes needs 24 and fails.
        if (n < 0 || !has(static_cast<size_t>(n) * itemBytes)) {
            ok_ = false;
            return 0;
        }
        return static_cast<size_t>(n);
    }
    std::string bytes(size_t n) {
        if (!has(n)) return std::string();
        std::string text(reinterpret_cast<const char*>(data_.data() + at_), n);
        at_ += n;
        return text;
    }

private:
    bool has(size_t n) {
        // at_ moves only after a successful check and so never passes the size, which keeps the
        // subtraction from wrapping. Once ok_ is false it stays false.
        ok_ = ok_ && data_.size() - at_ >= n;
        return ok_;
    }

    // Held by reference, so the vector must outlive the cursor.
    const std::vector<unsigned char>& data_;
    size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace

std::string LevelPathCache::fileName(unsigned level, bool highResolution) {
    char name[32];
    // The longest result for a 32-bit level number has 22 characters and fits the buffer.
    std::snprintf(name, sizeof name, highResolution ? "level%u-hd.lvl" : "level%u.lvl", level);
    return name;
}

std::vector<unsigned char> LevelPathCache::encode(const std::vector<Record>& records,
                                                  const std::vector<std::string>& names) {
    std::vector<unsigned char> out;
    putInt32(out, static_cast<int32_t>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string name = i < names.size() ? names[i] : std::string();
        putInt32(out, static_cast<int32_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        for (size_t list = 0; list < kListsPerRecord; ++list) {
            const Texturedpath::PointList empty;
            // Lists past the fourth are not written, and neither are names past the last record.
            const Texturedpath::PointList& points = list < records[i].size() ? records[i][list] : empty;
            putInt32(out, static_cast<int32_t>(points.size()));
            for (const engine::Point& p : points) {
                putFloat(out, p.x);
                putFloat(out, p.y);
            }
        }
    }
    return out;
}

bool LevelPathCache::decode(const std::vector<unsigned char>& data, std::vector<Record>& records,
                            std::vector<std::string>& names) {
    Cursor cursor(data);
    // A record takes at least its name length and four list counts.
    const size_t paths = cursor.count(4 + 4 * kListsPerRecord);
    std::vector<Record> readRecords;
    std::vector<std::string> readNames;
    for (size_t path = 0; path < paths && cursor.ok(); ++path) {
        std::string name = cursor.bytes(cursor.count(1));
        // The cursor has already passed the full name, so cutting it here does not shift the
        // fields that follow.
        name.resize(std::min(name.size(), kMaxNameBytes));
        Record record(kListsPerRecord);
        for (Texturedpath::PointList& points : record) {
            points.resize(cursor.count(8));
            for (engine::Point& p : points) {
                p.x = cursor.real();
                p.y = cursor.real();
            }
        }
        readNames.push_back(std::move(name));
        readRecords.push_back(std::move(record));
    }
    // This tells only that no read failed; bytes after the last record are ignored.
    if (!cursor.ok()) {
        return false;
    }
    records.insert(records.end(), readRecords.begin(), readRecords.end());
    names.insert(names.end(), readNames.begin(), readNames.end());
    return true;
}
