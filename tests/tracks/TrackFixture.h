#pragma once

#include <string>

// A small raceable track for level 1 (drawing 2000 high, 40 units a metre):
// walls at both ends, flat ground 4 m high from 4 m to 200 m, the start at
// 18 m, a forward boost at 50 m and the goal at 130 m. Tests break one rule
// at a time by replacing a piece of its text.
class TrackFixture {
public:
    static const char* const kGround;
    static const char* const kGoal;

    static std::string text(const std::string& ground, const std::string& extra = "",
                            const std::string& label = "physics:track");

    // The text with the first occurrence of from replaced by to.
    static std::string replaced(std::string text, const std::string& from, const std::string& to);
};
