#pragma once

#include "engine/Types.h"

// Defaults the race scene hands to the track reader.
struct SVGParserSettings {
    float restitution = 0;
    float friction = 0.2f;
    float density = 0;
    // Points sampled on each cubic curve, both ends included.
    unsigned bezierSamples = 20;
    // World gravity in metres per second squared when the drawing sets none.
    engine::Point gravity{0, -10};
    // 40 x tabletScale; drawing units are divided by it and multiplied by
    // tabletScale, which makes 40 drawing units one metre on every device.
    float pixelsPerMetre = 40;
    float tabletScale = 1;
};
