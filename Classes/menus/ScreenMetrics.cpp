/*
 * Answers layout questions from the running application when there is one, and otherwise works
 * them out from the director's window size.
 */
#include "Classes/menus/ScreenMetrics.h"

#include "Classes/app/GameApplication.h"
#include "engine/Director.h"

engine::Size ScreenMetrics::windowSize() {
    return engine::Director::shared()->getWinSize();
}

float ScreenMetrics::tabletScale() {
    if (const GameApplication* app = GameApplication::sharedApplication()) {
        return app->getTabletScale();
    }
    return engine::Director::shared()->getWinSize().height > 480 ? 2.0f : 1.0f;
}

engine::Point ScreenMetrics::tabletRatio() {
    if (const GameApplication* app = GameApplication::sharedApplication()) {
        return app->getTabletRatio();
    }
    // Without the application a 960x640 window gives the ratio (2, 2), and designPoint(240, 160)
    // then lands on (480, 320), still the middle.
    const engine::Size window = engine::Director::shared()->getWinSize();
    return engine::Point(window.width / 480.0f, window.height / 320.0f);
}

engine::Point ScreenMetrics::designPoint(float x, float y) {
    const engine::Point ratio = tabletRatio();
    return engine::Point(x * ratio.x, y * ratio.y);
}

bool ScreenMetrics::isTablet() {
    const engine::Point ratio = tabletRatio();
    return ratio.x > 1 || ratio.y > 1;
}
