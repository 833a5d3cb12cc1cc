/*
 * Creates scenes sized to the director's window size, which init reads once, so the director must
 * know it beforehand.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene* Scene::create()
{
    Scene* scene = new Scene();
    return autoreleased(scene, scene->init());
}

bool Scene::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::shared()->getWinSize());
    return true;
}

}  // namespace engine
