#pragma once

#include "Classes/race/LevelTable.h"
#include "tests/tracks/TrackDrawing.h"

#include <string>
#include <vector>

// Checks that a track drawing is raceable by a car that drives itself and
// matches its row of the level table. Every problem is one line that starts
// with the name of the broken rule ("start: ...", "wall: ...").
class TrackValidator {
public:
    TrackValidator(const TrackDrawing& drawing, const LevelTable::Level& level);

    std::vector<std::string> problems();

    // The terrain theme of a level group ((level - 1) / 3).
    static std::string themeForLevel(unsigned level);

private:
    struct Segment {
        engine::Point a, b;
        size_t contour, index;
    };

    void checkDrawing();
    void checkShapes();
    bool checkStartAndGoal();
    void checkTerrainOutlines();
    void checkIntersections();
    void indexSegments();
    void checkSurface();
    void checkWalls();
    void checkBoosts();
    void checkPickups(const std::string& kind, float maxLift);
    void checkBridges();
    void checkDecorations();

    // Highest terrain crossing at x, false when no terrain lies under x.
    bool surfaceAt(float x, float& height) const;
    bool inBridge(float x) const;
    bool onRoute(float x) const;
    void problem(const std::string& rule, const std::string& detail);

    const TrackDrawing& drawing_;
    const LevelTable::Level& level_;
    std::vector<std::string> problems_;
    std::vector<Segment> segments_;
    std::vector<size_t> contourSizes_;
    std::vector<std::vector<size_t>> cells_;   // segments by 1 m column of x
    float cellsOrigin_ = 0;
    std::vector<std::pair<float, float>> bridgeSpans_;
    float startX_ = 0, startY_ = 0, goalX_ = 0;
};
