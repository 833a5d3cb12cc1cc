/*
 * Turns the transform function at the start of an attribute into an affine matrix. parse finds the
 * name, readArguments collects the numbers in its brackets and fromFunction builds the matrix from
 * them. Unknown names, missing brackets and unusable numbers all end in the identity, so the
 * caller gets a matrix it can multiply without checking for failure.
 */
#include "Classes/level/SVGTransform.h"

#include "Classes/level/SVGText.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

// The numbers between the "(" after the name and the last ")"; false when
// either is missing or a number is not finite.
bool readArguments(const std::string& text, size_t nameLength, std::vector<float>& arguments) {
    const size_t open = text.find('(', nameLength);
    const size_t close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return false;
    }
    for (const std::string& piece : SVGText::split(text.substr(open + 1, close - open - 1), ',')) {
        bool finite = true;
        arguments.push_back(SVGText::leadingNumber(piece, &finite));
        if (!finite) {
            return false;
        }
    }
    return true;
}

// Each branch checks the argument count before indexing v. Angles arrive in degrees and are
// converted for the trigonometric functions: "rotate(90)" gives a, b, c, d of about 0, 1, -1, 0.
engine::AffineTransform fromFunction(const std::string& name, const std::vector<float>& v) {
    using engine::AffineTransform;
    if (name == "translate" && v.size() >= 2) {
        return AffineTransform::make(1, 0, 0, 1, v[0], v[1]);
    }
    if (name == "scale" && v.size() >= 2) {
        return AffineTransform::make(v[0], 0, 0, v[1], 0, 0);
    }
    if (name == "rotate" && !v.empty()) {
        const float angle = v[0] * kRadiansPerDegree;
        return AffineTransform::make(std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0);
    }
    if (name == "matrix" && v.size() >= 6) {
        return AffineTransform::make(v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    if (name == "skewX" && !v.empty()) {
        return AffineTransform::make(1, 0, std::tan(v[0] * kRadiansPerDegree), 1, 0, 0);
    }
    if (name == "skewY" && !v.empty()) {
        return AffineTransform::make(1, std::tan(v[0] * kRadiansPerDegree), 0, 1, 0, 0);
    }
    // A known name with too few numbers ends here too, as "matrix(1,0,0,1)" does with four of its
    // six.
    return AffineTransform::identity();
}

bool isFinite(const engine::AffineTransform& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

}  // namespace

engine::AffineTransform SVGTransform::parse(const std::string& text) {
    static const char* const kNames[] = {"translate", "scale", "rotate", "matrix", "skewX", "skewY"};
    for (const char* name : kNames) {
        // The match is case-sensitive and must begin at the first character. No name in the list
        // is a prefix of another, so their order does not matter and the first match can settle
        // the result.
        if (!SVGText::hasPrefix(text, name)) {
            continue;
        }
        const std::string function(name);
        std::vector<float> arguments;
        if (!readArguments(text, function.size(), arguments)) {
            return engine::AffineTransform::identity();
        }
        const engine::AffineTransform transform = fromFunction(function, arguments);
        // One infinite or NaN coefficient would spread to every point multiplied by it, so the
        // whole matrix is dropped.
        return isFinite(transform) ? transform : engine::AffineTransform::identity();
    }
    return engine::AffineTransform::identity();
}
