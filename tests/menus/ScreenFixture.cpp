/*
 * Builds and tears down an engine rig together with a GameApplication for a chosen design size. A
 * start first drops what an earlier start left, so one test can start again with another size, and
 * the content scale and the routes are in place before initInstance runs.
 */
#include "tests/menus/ScreenFixture.h"

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/TabletAssetResolver.h"
#include "Classes/game/GameFacadeRoutes.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

void ScreenFixture::startWith(engine::Size design, float contentScale) {
    dropApplication();
    rig.reset();
    rig = std::make_unique<testing_support::EngineTestRig>(design, design);
    engine::FileUtils::shared()->setResourceRoot(VORN_ASSET_DIR);
    // Phone and tablet atlases share frame names: start from an empty cache.
    engine::SpriteFrameCache::shared()->removeSpriteFrames();
    engine::Director::shared()->setContentScaleFactor(contentScale);
    GameApplication* app = new GameApplication();
    CommonGameManager::sharedManager()->setRoutes(GameFacadeRoutes::shared());
    app->initInstance();
}

void ScreenFixture::dropApplication() {
    delete GameApplication::sharedApplication();
    TabletAssetResolver::setTabletScale(1.0f);
    engine::FileUtils::shared()->setLookupResolver(nullptr);
}

void ScreenFixture::TearDown() {
    // Without a startWith call there is no rig; otherwise an empty scene replaces the tested one
    // while the application still exists.
    if (rig) {
        rig->show(engine::Scene::create());
    }
    engine::Director::shared()->setContentScaleFactor(1);
    dropApplication();
    rig.reset();
}
