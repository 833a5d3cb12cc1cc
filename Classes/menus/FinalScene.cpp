/*
 * Puts two centred lines of text, a back button and a fire effect on a layer, and wraps that layer
 * in a scene. The parts are optional: one that cannot be made is left out, and init() fails only
 * when the base layer does.
 */
#include "Classes/menus/FinalScene.h"

#include "Classes/hud/FirewallParticles.h"
#include "Classes/menus/CornerBackButton.h"
#include "Classes/menus/ScreenMetrics.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Scene.h"

engine::Scene* FinalScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    FinalScene* layer = node();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

FinalScene* FinalScene::node() {
    FinalScene* layer = new FinalScene();
    return engine::autoreleased(layer, layer->init());
}

bool FinalScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    const engine::Point ratio = ScreenMetrics::tabletRatio();
    // Popping returns to the scene below on the director's stack, so this screen has to be pushed,
    // not put in place of another.
    backButton_ = CornerBackButton::add(*this, 35, [](engine::Ref*) { engine::Director::shared()->popScene(); });
    if (engine::LabelBMFont* title = engine::LabelBMFont::create("CONGRATULATIONS!\n ", "gc-32.fnt")) {
        // At a ratio of 1 the title sits 75 points above the second line.
        title->setPosition(engine::Point(window.width / 2, window.height / 2 + 100 * ratio.y));
        addChild(title);
    }
    if (engine::LabelBMFont* text = engine::LabelBMFont::create("You have completed all worlds.", "gc-24.fnt")) {
        text->setPosition(engine::Point(window.width / 2, window.height / 2 + 25 * ratio.y));
        addChild(text);
    }
    if (FirewallParticles* fire = FirewallParticles::node()) {
        // Depth 100 draws the fire in front of the texts.
        addChild(fire, 100);
    }
    return true;
}
