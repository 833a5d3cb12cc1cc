#include "Classes/menus/IntroScene.h"

#include "engine/Scene.h"

engine::Scene* IntroScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    IntroScene* layer = node();
    if (scene && layer) {
        scene->addChild(layer);
    }
    return scene;
}

IntroScene* IntroScene::node() {
    IntroScene* layer = new IntroScene();
    return engine::autoreleased(layer, layer->init());
}
