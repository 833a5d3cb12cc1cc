/*
 * Parses CSV text into one row per level and answers lookups from those rows. parse walks the
 * lines, parseRow checks and converts the fields of one line, and parseLoops reads the last field;
 * a single bad value rejects the whole text. Rows are stored at their number minus one, which
 * level() relies on. shared() parses the text compiled into the program on first use and keeps
 * that table for the rest of the run.
 */
#include "Classes/race/LevelTable.h"

#include "engine/Log.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// The included file supplies the initializer, so the table is part of the program and no file is
// opened at run time.
const char kBuiltInTable[] =
#include "Classes/race/LevelTableCsv.inc"
    ;

constexpr size_t kFieldCount = 11;

std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream stream(text);
    while (std::getline(stream, piece, separator)) pieces.push_back(piece);
    // getline yields no piece after a trailing separator, so the empty one is added here: "0:100:"
    // gives "0", "100" and "". Without it a row with an empty loops field would come out one field
    // short.
    if (!text.empty() && text.back() == separator) pieces.emplace_back();
    return pieces;
}

bool readLong(const std::string& text, long minimum, long maximum, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    // Text left after the digits, as in "12a", is refused, and errno catches numbers too large for
    // a long, which strtol would clamp. out is untouched on failure.
    if (errno != 0 || *end != '\0' || value < minimum || value > maximum) return false;
    out = value;
    return true;
}

bool readFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    float value = std::strtof(text.c_str(), &end);
    // strtof accepts "inf" and "nan" without an error, so finiteness needs its own test.
    if (errno != 0 || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// A track name is a plain file name: it never leaves the content folder.
bool isPlainSvgName(const std::string& name) {
    const std::string suffix = ".svg";
    // The size test also refuses a bare ".svg" with no name before it.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    if (name[0] == '.') return false;
    for (char c : name) {
        // Slash and backslash are not in the set, so the name cannot carry a folder.
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
        if (!allowed) return false;
    }
    return true;
}

}  // namespace

bool LevelTable::LoopRange::contains(const engine::Point& point) const {
    // A NaN x fails the comparisons and so counts as outside.
    if (!(point.x > minX && point.x < maxX)) return false;
    return !hasMinY || point.y > minY;
}

bool LevelTable::Level::inLoopArea(const engine::Point& point) const {
    for (const LoopRange& range : loops) {
        if (range.contains(point)) return true;
    }
    return false;
}

const LevelTable& LevelTable::shared() {
    static const LevelTable table = [] {
        LevelTable built;
        // A failed parse leaves this table without rows; level() then returns null for every
        // number, and callers have to cope with that.
        if (!built.parse(kBuiltInTable)) engine::log("LevelTable: the built-in level table is damaged");
        return built;
    }();
    return table;
}

const char* LevelTable::builtInText() {
    return kBuiltInTable;
}

// The pointer leads into levels_, so it is valid only while the table lives and is not
// successfully parsed again.
const LevelTable::Level* LevelTable::level(unsigned number) const {
    if (number < 1 || number > levels_.size()) return nullptr;
    const Level& row = levels_[number - 1];
    return row.number == number ? &row : nullptr;
}

unsigned LevelTable::largestDrawingLevel(const std::string& folder) const {
    unsigned largest = 0;
    std::uintmax_t largestSize = 0;
    for (const Level& row : levels_) {
        std::error_code error;
        // With the error_code argument a missing file is reported in error instead of thrown, and
        // that level is skipped.
        const std::uintmax_t size = std::filesystem::file_size(folder + "/" + row.svgFileName, error);
        // The strict comparison lets the lower level number win a tie and never picks an empty
        // file.
        if (!error && size > largestSize) {
            largestSize = size;
            largest = row.number;
        }
    }
    return largest;
}

bool LevelTable::parse(const std::string& csvText) {
    // Each slot starts with number 0, which marks it as free: a non-zero number found on storing
    // means a repeated level, and a 0 left at the end means a missing one.
    std::vector<Level> rows(kLevelCount);
    std::istringstream lines(csvText);
    std::string line;
    bool header = true;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The first line is dropped whatever it holds, even when it is empty; later empty lines
        // are skipped.
        if (header || line.empty()) {
            header = false;
            continue;
        }
        Level row;
        if (!parseRow(line, row)) {
            engine::log("LevelTable: bad row \"%s\"", line.c_str());
            return false;
        }
        // parseRow has limited the number to 1-75, so the index lies in 0-74.
        Level& slot = rows[row.number - 1];
        if (slot.number != 0) {
            engine::log("LevelTable: level %u listed twice", row.number);
            return false;
        }
        slot = row;
    }
    for (unsigned i = 0; i < kLevelCount; ++i) {
        if (rows[i].number == 0) {
            engine::log("LevelTable: level %u is missing", i + 1);
            return false;
        }
    }
    // Replaced only after all checks, so a failed parse keeps the rows the table had before.
    levels_ = std::move(rows);
    return true;
}

bool LevelTable::parseRow(const std::string& line, Level& out) const {
    std::vector<std::string> fields = splitAt(line, ',');
    if (fields.size() != kFieldCount) return false;
    long number = 0, world = 0, scorePar = 0, timePar = 0, setsTimePar = 0;
    float x = 0, y = 0, width = 0, height = 0;
    if (!readLong(fields[0], 1, kLevelCount, number) || !readLong(fields[1], 1, 5, world) ||
        !isPlainSvgName(fields[2]) || !readLong(fields[3], 0, 100000000, scorePar) ||
        !readLong(fields[4], 0, 100000, timePar) || !readLong(fields[5], 0, 1, setsTimePar) ||
        !readFloat(fields[6], x) || !readFloat(fields[7], y) || !readFloat(fields[8], width) ||
        !readFloat(fields[9], height) || !parseLoops(fields[10], out.loops))
        return false;
    out.number = static_cast<unsigned>(number);
    out.world = static_cast<unsigned>(world);
    out.svgFileName = fields[2];
    out.scorePar = static_cast<int>(scorePar);
    out.setsTimePar = setsTimePar == 1;
    // The time par field must hold a valid number even when the flag is 0; its value is then
    // dropped for the default of 80.
    out.timePar = out.setsTimePar ? static_cast<int>(timePar) : kDefaultTimePar;
    out.contentRect = engine::Rect(x, y, width, height);
    return true;
}

// Loops are written "minX:maxX:minY" (minY empty when there is no height
// condition), separated by blanks.
bool LevelTable::parseLoops(const std::string& field, std::vector<LoopRange>& out) {
    out.clear();
    std::istringstream items(field);
    std::string item;
    // Extraction skips runs of blanks, so an empty field gives no loops and still succeeds.
    // "100:250:40 300:400:" gives two ranges, the second without a height condition.
    while (items >> item) {
        std::vector<std::string> parts = splitAt(item, ':');
        LoopRange range;
        if (parts.size() != 3 || !readFloat(parts[0], range.minX) || !readFloat(parts[1], range.maxX)) return false;
        range.hasMinY = !parts[2].empty();
        if (range.hasMinY && !readFloat(parts[2], range.minY)) return false;
        out.push_back(range);
    }
    return true;
}
