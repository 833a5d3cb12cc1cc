/*
 * Creates the back button, pins it near the window's top left corner and wraps it in a menu that
 * is added to the parent.
 */
#include "Classes/menus/CornerBackButton.h"

#include <utility>

#include "Classes/menus/ScreenMetrics.h"
#include "engine/Director.h"
#include "engine/Menu.h"

SoundMenuItem* CornerBackButton::add(engine::Node& parent, float topMargin, SoundMenuItem::Callback callback) {
    SoundMenuItem* button = SoundMenuItem::itemFromNormalSpriteFrameName("btn-back-normal.png",
                                                                         "btn-back-selected.png", std::move(callback));
    if (!button) {
        return nullptr;
    }
    const float s = ScreenMetrics::tabletScale();
    const engine::Size window = engine::Director::shared()->getWinSize();
    // With the top left corner as anchor, the margins run to the button's edges, not to its
    // centre.
    button->setAnchorPoint(engine::Point(0, 1));
    button->setPosition(engine::Point(5 * s, window.height - topMargin * s));
    if (engine::Menu* menu = engine::Menu::create({button})) {
        // A menu at the origin lets the button's position count in the parent's coordinates.
        menu->setPosition(engine::Point(0, 0));
        parent.addChild(menu);
    }
    return button;
}
