#pragma once

#include "engine/Types.h"

#include <string>
#include <utility>
#include <vector>

// Turns a path's "d" text into straight edges, in drawing units. Absolute
// "M", "L", "C" and "Z"/"z" are read; every other command is skipped with
// its numbers. Numbers after a command repeat it ("M" repeats as further
// move-tos). A command whose numbers are missing or not finite makes
// nothing; the reader always moves on, so no input makes it loop.
class SVGPathReader {
public:
    using Edge = std::pair<engine::Point, engine::Point>;

    // Removes line breaks and tabs and turns blanks into ",".
    static std::string normalise(const std::string& pathData);

    // The edges of the normalised text. Each cubic curve is sampled at
    // `bezierSamples` points (both ends included, at least 2), each sample
    // joined to the one before: the first edge of a curve has zero length.
    static std::vector<Edge> readEdges(const std::string& normalisedText, unsigned bezierSamples);

private:
    SVGPathReader(const std::string& text, unsigned bezierSamples);

    void run();
    void runCommand(char command);
    void skipSeparators();
    void skipNumber();
    void skipUntilNextCommand();
    bool atNumber() const;
    // Reads `count` numbers; false when one is missing or not finite.
    bool readNumbers(float* values, int count);
    void addEdge(const engine::Point& to);
    void addCurve(const engine::Point& control1, const engine::Point& control2, const engine::Point& end);

    const std::string& text_;
    unsigned samples_;
    size_t cursor_ = 0;
    char lastCommand_ = '\0';
    engine::Point current_;
    engine::Point subpathStart_;
    std::vector<Edge> edges_;
};
