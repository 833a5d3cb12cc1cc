/*
 * Shows a splash picture with the title music, then fades to the main menu. init() starts the
 * music, loads the sprite atlas and places the picture; the wait begins only when the enter
 * transition has finished, and its callback replaces the scene. Picture, scale and rotation all
 * depend on whether the tablet scale is above 1.
 */
#include "Classes/menus/IntroScene.h"

#include <algorithm>

#include "Classes/menus/ScreenMetrics.h"
#include "Classes/menus/VornMenu.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionFade.h"

namespace {

// The landscape splash covers a 1024x768 design at scale 1.
constexpr float kLandscapeRatioX = 2.1333333f;
constexpr float kLandscapeRatioY = 2.4f;
// The phone pictures are portrait: turned to lie along the window.
constexpr float kPortraitRotation = -90;

bool isTablet() {
    return ScreenMetrics::tabletScale() > 1;
}

}  // namespace

engine::Scene* IntroScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    IntroScene* layer = node();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

IntroScene* IntroScene::node() {
    IntroScene* layer = new IntroScene();
    return engine::autoreleased(layer, layer->init());
}

bool IntroScene::init() {
    if (!Layer::init()) {
        return false;
    }
    engine::AudioEngine::shared()->playBackgroundMusic("vorn-title.mp3", true);
    engine::SpriteFrameCache::shared()->addSpriteFramesWithFile("vornsprites.plist");
    addSplash();
    return true;
}

// The tablet test comes first, so the content scale only chooses among the phone pictures. At a
// factor of 2, an x ratio above 1 selects the wider one.
std::string IntroScene::splashFileName() {
    if (isTablet()) {
        return "sDefault-Landscape.png";
    }
    if (engine::Director::shared()->getContentScaleFactor() == 2) {
        return ScreenMetrics::tabletRatio().x > 1 ? "sDefault-568h@2x.png" : "sDefault@2x.png";
    }
    return "sDefault.png";
}

float IntroScene::splashScale() {
    if (!isTablet()) {
        return 1;
    }
    const engine::Point ratio = ScreenMetrics::tabletRatio();
    // The larger factor covers the window on both axes, and the surplus runs over the edge. Ratios
    // of 2.4 and 2.4 give max(1.125, 1) = 1.125.
    return std::max(ratio.x / kLandscapeRatioX, ratio.y / kLandscapeRatioY);
}

void IntroScene::addSplash() {
    splash_ = engine::Sprite::create(splashFileName());
    // Without a picture the screen stays empty, but the wait and the fade still run.
    if (!splash_) {
        return;
    }
    if (isTablet()) {
        splash_->setScale(splashScale());
    } else {
        splash_->setRotation(kPortraitRotation);
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    splash_->setPosition(engine::Point(window.width / 2, window.height / 2));
    addChild(splash_);
}

void IntroScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    engine::Action* wait = engine::Sequence::create(engine::DelayTime::create(kShowTime),
                                                    engine::CallFunc::create([this] { wait1second(); }));
    if (!wait) {
        return;
    }
    // Entering again restarts the wait instead of leaving two timers running.
    stopActionByTag(kWaitActionTag);
    wait->setTag(kWaitActionTag);
    runAction(wait);
}

void IntroScene::wait1second() {
    // Makes sure the scene is replaced once, even if this is called again during the fade.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    engine::Director::shared()->replaceScene(
        engine::TransitionFade::create(kFadeDuration, VornMenu::scene(), engine::Color3B::black()));
}
