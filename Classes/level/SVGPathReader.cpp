/*
 * Walks normalised path text with one cursor and turns its commands into straight edges. run picks
 * each command, runCommand consumes its numbers, and addEdge appends an edge and moves the current
 * point, so each edge starts where the drawing last stood. Text has to go through normalise first,
 * because the comma is the only separator the cursor skips.
 */
#include "Classes/level/SVGPathReader.h"

#include "Classes/level/SVGText.h"

#include <algorithm>
#include <cctype>

namespace {

// Bounds the work one curve can cause.
constexpr unsigned kMaxBezierSamples = 1000;

bool isNumberStart(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
}

}  // namespace

std::string SVGPathReader::normalise(const std::string& pathData) {
    std::string text;
    text.reserve(pathData.size());
    for (char c : pathData) {
        if (c == '\n' || c == '\t' || c == '\r') {
            continue;
        }
        text.push_back(c == ' ' ? ',' : c);
    }
    return text;
}

std::vector<SVGPathReader::Edge> SVGPathReader::readEdges(const std::string& normalisedText, unsigned bezierSamples) {
    SVGPathReader reader(normalisedText, bezierSamples);
    reader.run();
    return std::move(reader.edges_);
}

// At least two samples keep the curve step 1 / (samples_ - 1) from dividing by zero. The text is
// held by reference and must outlive the reader.
SVGPathReader::SVGPathReader(const std::string& text, unsigned bezierSamples)
    : text_(text), samples_(std::clamp(bezierSamples, 2u, kMaxBezierSamples)) {}

void SVGPathReader::run() {
    for (skipSeparators(); cursor_ < text_.size(); skipSeparators()) {
        // A number here repeats the last command: "L,1,2,3,4" makes two edges. Before the first
        // command lastCommand_ is '\0', which runCommand treats as unknown, so such numbers are
        // skipped.
        if (atNumber()) {
            runCommand(lastCommand_);
        } else {
            lastCommand_ = text_[cursor_++];
            runCommand(lastCommand_);
        }
    }
}

void SVGPathReader::runCommand(char command) {
    float v[6];
    switch (command) {
    case 'M':
        if (readNumbers(v, 2)) {
            current_ = subpathStart_ = {v[0], v[1]};
        }
        break;
    case 'L':
        if (readNumbers(v, 2)) {
            addEdge({v[0], v[1]});
        }
        break;
    case 'C':
        if (readNumbers(v, 6)) {
            addCurve({v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]});
        }
        break;
    case 'Z':
    case 'z':
        // Numbers after a close take nothing: step over them.
        if (atNumber()) {
            skipNumber();
        } else {
            // Closing also returns the current point to the start, so an "L" that follows without
            // an "M" continues from there.
            addEdge(subpathStart_);
        }
        break;
    default:
        skipUntilNextCommand();
        break;
    }
}

void SVGPathReader::skipSeparators() {
    while (cursor_ < text_.size() && text_[cursor_] == ',') {
        ++cursor_;
    }
}

bool SVGPathReader::atNumber() const {
    return cursor_ < text_.size() && isNumberStart(text_[cursor_]);
}

void SVGPathReader::skipNumber() {
    const size_t end = text_.find(',', cursor_);
    cursor_ = end == std::string::npos ? text_.size() : end + 1;
}

void SVGPathReader::skipUntilNextCommand() {
    for (skipSeparators(); atNumber(); skipSeparators()) {
        skipNumber();
    }
}

// A number that is not finite does not stop the reading, which keeps later groups aligned: in
// "L,1e99,5,7,8" the first pair is dropped and 7,8 still makes an edge. A missing number stops at
// once, with the cursor left on whatever stands there.
bool SVGPathReader::readNumbers(float* values, int count) {
    bool complete = true;
    for (int i = 0; i < count; ++i) {
        skipSeparators();
        if (!atNumber()) {
            return false;
        }
        const size_t end = std::min(text_.find(',', cursor_), text_.size());
        bool finite = true;
        values[i] = SVGText::leadingNumber(text_.substr(cursor_, end - cursor_), &finite);
        complete = complete && finite;
        skipNumber();
    }
    return complete;
}

void SVGPathReader::addEdge(const engine::Point& to) {
    edges_.emplace_back(current_, to);
    current_ = to;
}

void SVGPathReader::addCurve(const engine::Point& control1, const engine::Point& control2, const engine::Point& end) {
    // Forward differencing of the cubic at t = k / (n - 1).
    const double h = 1.0 / (samples_ - 1);
    const double x0 = current_.x, y0 = current_.y;
    const double ax = -x0 + 3 * control1.x - 3 * control2.x + end.x;
    const double ay = -y0 + 3 * control1.y - 3 * control2.y + end.y;
    const double bx = 3 * x0 - 6 * control1.x + 3 * control2.x;
    const double by = 3 * y0 - 6 * control1.y + 3 * control2.y;
    const double cx = -3 * x0 + 3 * control1.x;
    const double cy = -3 * y0 + 3 * control1.y;
    double x = x0, y = y0;
    // First differences, so that each further sample costs only additions. With x values 0, 0, 1,
    // 1 and three samples, h is 0.5, ax is -2 and bx is 3; dx becomes 0.5, the curve's true
    // middle.
    double dx = ax * h * h * h + bx * h * h + cx * h;
    double dy = ay * h * h * h + by * h * h + cy * h;
    double ddx = 6 * ax * h * h * h + 2 * bx * h * h;
    double ddy = 6 * ay * h * h * h + 2 * by * h * h;
    const double dddx = 6 * ax * h * h * h;
    const double dddy = 6 * ay * h * h * h;
    for (unsigned k = 0; k < samples_; ++k) {
        // The last sample is the given end point itself, so rounding gathered in the sums cannot
        // shift where the next edge starts.
        if (k + 1 == samples_) {
            addEdge(end);
            break;
        }
        addEdge({static_cast<float>(x), static_cast<float>(y)});
        x += dx;
        y += dy;
        dx += ddx;
        dy += ddy;
        ddx += dddx;
        ddy += dddy;
    }
}
