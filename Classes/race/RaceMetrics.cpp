/*
 * Reads the device scales from the shared application on each call and replaces unusable values
 * with 1, so callers can divide by them.
 */
#include "Classes/race/RaceMetrics.h"

#include "Classes/app/GameApplication.h"

namespace {

// Zero, negative and NaN values fail the comparison and become 1.
float positiveOrOne(float value)
{
    return value > 0 ? value : 1.0f;
}

}  // namespace

float RaceMetrics::tabletScale()
{
    const GameApplication* application = GameApplication::sharedApplication();
    return positiveOrOne(application ? application->getTabletScale() : 1.0f);
}

engine::Point RaceMetrics::tabletRatio()
{
    const GameApplication* application = GameApplication::sharedApplication();
    const engine::Point ratio = application ? application->getTabletRatio() : engine::Point(1, 1);
    // Each axis is checked alone: (2, 0) becomes (2, 1).
    return engine::Point(positiveOrOne(ratio.x), positiveOrOne(ratio.y));
}

float RaceMetrics::retinaScale()
{
    const GameApplication* application = GameApplication::sharedApplication();
    return positiveOrOne(application ? application->getRetinaScale() : 1.0f);
}

float RaceMetrics::pointsPerMetre()
{
    return 40.0f * tabletScale();
}
