#pragma once

#include "engine/Types.h"

#include <string>

// Reads a drawing's "transform" attribute. Exactly one function is honoured,
// recognised by its name at the start of the text: translate(tx, ty),
// scale(sx, sy), rotate(degrees), matrix(a, b, c, d, e, f), skewX(degrees)
// or skewY(degrees). Arguments are separated by ","; a second function is
// ignored. Anything else (no "(...)", too few arguments, a number that is
// not finite) gives the identity.
class SVGTransform {
public:
    static engine::AffineTransform parse(const std::string& text);
};
