/*
 * Puts up the loading label, trims the engine's caches and, after a short delay, replaces itself
 * with the race scene. The level stored at set-up picks both the race and the music. Set-up and
 * adFinished share one tagged timer, and the loaded_ flag lets only the first callback change the
 * scene.
 */
#include "Classes/menus/LoadingScene.h"

#include "Classes/menus/RaceSceneFactory.h"
#include "Classes/menus/VornMenu.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/TransitionFade.h"

engine::Scene* LoadingScene::scene(int level) {
    engine::Scene* scene = engine::Scene::create();
    LoadingScene* layer = new LoadingScene();
    layer = engine::autoreleased(layer, layer->initWithLevel(level));
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

bool LoadingScene::initWithLevel(int level) {
    if (!Layer::init()) {
        return false;
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    if (engine::LabelBMFont* label = engine::LabelBMFont::create("Loading...", "ba-24.fnt")) {
        // Anchored at its bottom right corner, so the label stays 10 from the right and bottom
        // edges whatever its text width.
        label->setAnchorPoint(engine::Point(1, 0));
        label->setPosition(engine::Point(window.width - 10, 10));
        addChild(label, kLabelDepth);
    }
    level_ = level;
    purgeUnusedCaches();
    scheduleLoad();
    return true;
}

void LoadingScene::adFinished() {
    scheduleLoad();
}

void LoadingScene::scheduleLoad() {
    engine::Action* load = engine::Sequence::create(engine::DelayTime::create(kLoadDelay),
                                                    engine::CallFunc::create([this] { loadingCallback(); }));
    if (!load) {
        return;
    }
    // A load still waiting is dropped first, so calling adFinished during the wait restarts the
    // delay rather than queueing a second callback.
    stopActionByTag(kLoadActionTag);
    load->setTag(kLoadActionTag);
    runAction(load);
}

void LoadingScene::purgeUnusedCaches() {
    engine::Director::shared()->purgeCachedData();
    engine::SpriteFrameCache::shared()->removeUnusedSpriteFrames();
    engine::TextureCache::shared()->removeUnusedTextures();
}

void LoadingScene::loadingCallback() {
    // adFinished may schedule another callback after the load has run; the flag turns that one
    // into a no-op.
    if (loaded_) {
        return;
    }
    loaded_ = true;
    engine::Director* director = engine::Director::shared();
    engine::Scene* race = RaceSceneFactory::sceneForLevel(level_);
    if (!race) {
        engine::log("LoadingScene: no race for level %d, back to the main menu", level_);
        director->replaceScene(engine::TransitionFade::create(kFadeDuration, VornMenu::scene()));
        return;
    }
    director->replaceScene(engine::TransitionFade::create(kFadeDuration, race));
    // Reached only when a race was made, so the way back to the main menu leaves the music alone.
    startWorldMusic(level_);
}

const char* LoadingScene::worldMusicForLevel(int level) {
    // The upper limits are inclusive in effect: 15 is still the first band, 16 and 30 the second,
    // 31 the third, and 61 upward the last. Zero and negative levels fall into the first.
    if (level < 16) {
        return "forestSFX.mp3";
    }
    if (level <= 30) {
        return "music-world2-1.mp3";
    }
    if (level <= 45) {
        return "music-world3-1.mp3";
    }
    if (level <= 60) {
        return "music-world4-1.mp3";
    }
    return "music-world5-1.mp3";
}

void LoadingScene::startWorldMusic(int level) {
    engine::AudioEngine* audio = engine::AudioEngine::shared();
    // At zero volume no track is started at all.
    if (audio->getBackgroundMusicVolume() > 0) {
        audio->playBackgroundMusic(worldMusicForLevel(level), true);
    }
}
