/*
 * Hangs one picture behind a menu layer, scaled by the same ratio as the rest of the menu layout.
 */
#include "Classes/menus/SelectBackground.h"

#include <algorithm>

#include "Classes/app/GameApplication.h"
#include "Classes/menus/ScreenMetrics.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

engine::Sprite* SelectBackground::add(engine::Node& parent, const std::string& file) {
    engine::Sprite* background = engine::Sprite::create(file);
    if (!background) {
        return nullptr;
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    const engine::Point ratio = ScreenMetrics::tabletRatio();
    const GameApplication* app = GameApplication::sharedApplication();
    // A tablet takes the larger ratio: with (2.1, 2.4) both axes scale by 2.4, so a 480x320
    // picture overflows sideways and leaves no gap.
    background->setScale(ScreenMetrics::isTablet() ? std::max(ratio.x, ratio.y)
                                                   : (app ? app->getRetinaScale() : 1) * ratio.x);
    background->setPosition(engine::Point(window.width / 2, window.height / 2));
    parent.addChild(background, kDepth);
    return background;
}
