#include "Classes/menus/VornMenu.h"

#include "engine/Scene.h"

engine::Scene* VornMenu::scene() {
    engine::Scene* scene = engine::Scene::create();
    VornMenu* layer = node();
    if (scene && layer) {
        scene->addChild(layer);
    }
    return scene;
}

VornMenu* VornMenu::node() {
    VornMenu* layer = new VornMenu();
    return engine::autoreleased(layer, layer->init());
}
