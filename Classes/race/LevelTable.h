#pragma once

#include "engine/Types.h"

#include <string>
#include <vector>

// The data of the 75 levels: number, world, track drawing, score and time
// pars, the camera's content rectangle and the loop ranges. The table is the
// level table file of the track generator (tools/tracks/levels.csv), built
// into the game, so the tracks and the level classes never disagree.
class LevelTable {
public:
    static constexpr unsigned kLevelCount = 75;
    // Time par of a race whose level sets none.
    static constexpr int kDefaultTimePar = 80;

    // One x range of a loop, in pixels, bounds exclusive; when hasMinY is set
    // the point must also lie above minY.
    struct LoopRange {
        float minX = 0;
        float maxX = 0;
        bool hasMinY = false;
        float minY = 0;

        bool contains(const engine::Point& point) const;
    };

    struct Level {
        unsigned number = 0;
        unsigned world = 0;
        std::string svgFileName;
        int scorePar = 0;
        int timePar = kDefaultTimePar;
        bool setsTimePar = true;
        engine::Rect contentRect;
        std::vector<LoopRange> loops;

        // True when the point (pixels) lies in one of the level's loops.
        bool inLoopArea(const engine::Point& point) const;
    };

    // The built-in table (parsed once; every level present).
    static const LevelTable& shared();

    // Reads a table in the generator's CSV layout (header line first).
    // Returns false and logs the line when a row is malformed, a level
    // number is outside 1-75 or repeated, or a level is missing.
    bool parse(const std::string& csvText);

    // The level's row, or null for a number outside 1-75.
    const Level* level(unsigned number) const;

    // The level whose track drawing in `folder` is the largest file (the
    // heaviest track to load and to race), or 0 when no drawing is there.
    unsigned largestDrawingLevel(const std::string& folder) const;

    // The CSV text built into the game.
    static const char* builtInText();

private:
    bool parseRow(const std::string& line, Level& out) const;
    static bool parseLoops(const std::string& field, std::vector<LoopRange>& out);

    std::vector<Level> levels_;
};
