/*
 * Builds the pack store as one layer and turns its buttons into calls on the app's managers.
 * scene() makes the layer and runs initWithGame(), which loads the sprite atlas and then lays out
 * background, buttons and, when it applies, the deal banner. Pack buttons hand a number from 1 to
 * 5 to the purchase manager, and nothing is credited here. The remaining buttons start the offer
 * wall or a video, or leave. Leaving goes through a static helper that works on the director alone
 * and needs no layer.
 */
#include "Classes/shop/BuyScene.h"

#include <algorithm>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/CommonIAPManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/menus/ScreenMetrics.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionFade.h"

namespace {

constexpr const char* kAtlas = "flindersprites.plist";
constexpr const char* kFont = "gc-24.fnt";
constexpr const char* kDealText = "2-for-1 DEAL IS ON!  Recieve 2x what is shown.";
constexpr int kBackgroundDepth = -10;
const engine::Color3B kDimmed(126, 126, 126);
constexpr int kDimmedOpacity = 125;

}  // namespace

engine::Scene* BuyScene::scene(GameNode* race) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) {
        return nullptr;
    }
    BuyScene* layer = new BuyScene();
    if (!layer->initWithGame(race)) {
        // The layer has not been added to the scene at this point, so it is still this function's
        // to delete. The caller gets the empty scene.
        delete layer;
        return scene;
    }
    scene->addChild(layer);
    // Gives up the reference that came with new. This has to follow addChild(): by then the scene
    // holds the layer, while a release before it would leave nothing to add.
    layer->release();
    return scene;
}

bool BuyScene::initWithGame(GameNode*) {
    if (!engine::Layer::init()) {
        return false;
    }
    // Must come first, because background, buttons and banner look up their pictures by frame
    // name.
    engine::SpriteFrameCache::shared()->addSpriteFramesWithFile(kAtlas);
    addBackground();
    addButtons();
    const GameApplication* app = GameApplication::sharedApplication();
    // A multiplier of 1 means normal amounts and shows no banner, as does a missing application
    // object.
    if (app && app->getMultiplier() > 1) {
        addDealBanner();
    }
    return true;
}

void BuyScene::addBackground() {
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("buy-back-50.png");
    if (!background) {
        return;
    }
    const engine::Size window = engine::Director::shared()->getWinSize();
    background->setPosition(engine::Point(window.width / 2, window.height / 2));
    const engine::Size size = background->getContentSize();
    if (ScreenMetrics::isTablet() && size.width > 0 && size.height > 0) {
        // The larger ratio makes the picture cover the whole window without distortion, at the
        // price of cut edges. A 480x320 picture in a 1024x768 window has ratios 2.13 and 2.4; with
        // 2.4 it becomes 1152x768, so 64 points are lost on each side. The size check above keeps
        // the division from meeting a zero.
        background->setScale(std::max(window.width / size.width, window.height / size.height));
    }
    addChild(background, kBackgroundDepth);
}

// Makes a pack button with its amount written on it. labelX and labelY are unscaled and count in
// the button's own coordinates: 30, 75 at a tablet scale of 2 becomes 60, 150. The result is null
// without the button picture, but a missing label still leaves a usable button. The action is a
// pointer to a virtual method, so an override in a subclass is the one called.
SoundMenuItem* BuyScene::packButton(const char* frame, const char* amount, float labelX, float labelY,
                                    void (BuyScene::*action)(engine::Ref*)) {
    SoundMenuItem* button =
        SoundMenuItem::itemFromNormalSpriteFrameName(frame, frame, [this, action](engine::Ref* sender) {
            (this->*action)(sender);
        });
    if (!button) {
        return nullptr;
    }
    // Both states use the same frame, so the change of size is what shows the press.
    button->setScaleWhenSelected(true);
    if (engine::LabelBMFont* label = engine::LabelBMFont::create(amount, kFont)) {
        const float s = ScreenMetrics::tabletScale();
        label->setPosition(engine::Point(labelX * s, labelY * s));
        button->addChild(label);
    }
    return button;
}

void BuyScene::addButtons() {
    const float lowRowY = ScreenMetrics::tabletRatio().y > 1 ? 50 : 65;
    auto call = [this](void (BuyScene::*action)(engine::Ref*)) {
        return [this, action](engine::Ref* sender) { (this->*action)(sender); };
    };
    SoundMenuItem* back =
        SoundMenuItem::itemFromNormalSpriteFrameName("btn-back-normal.png", "btn-back-selected.png",
                                                     call(&BuyScene::backCallback));
    SoundMenuItem* offers =
        SoundMenuItem::itemFromNormalSpriteFrameName("earncoins.png", "earncoins.png", call(&BuyScene::showTapjoy));
    videoButton_ = SoundMenuItem::itemFromNormalSpriteFrameName("videobutton.png", "videobutton.png",
                                                                call(&BuyScene::showVideo));
    SoundMenuItem* sack = packButton("buysack.png", "20", 30, 75, &BuyScene::buysack);
    SoundMenuItem* bucket = packButton("buybucket.png", "50", 29, 63, &BuyScene::buybucket);
    SoundMenuItem* crate = packButton("buycrate.png", "200", 29, 70, &BuyScene::buycrate);
    SoundMenuItem* barrel = packButton("buybarrel.png", "500", 25, 65, &BuyScene::buybarrel);
    SoundMenuItem* chest = packButton("buychest.png", "2000", 18, 80, &BuyScene::buychest);
    // Pairs each button with its place, so that the loop below handles a missing picture in one
    // spot: that button is logged and left out, and the others still appear.
    const struct {
        SoundMenuItem* button;
        engine::Point at;
    } placements[] = {
        {back, ScreenMetrics::designPoint(20, 270)},    {offers, ScreenMetrics::designPoint(175, lowRowY)},
        {videoButton_, ScreenMetrics::designPoint(330, lowRowY)},
        {sack, ScreenMetrics::designPoint(130, 232)},   {bucket, ScreenMetrics::designPoint(130, 120)},
        {crate, ScreenMetrics::designPoint(355, 232)},  {barrel, ScreenMetrics::designPoint(360, 120)},
        {chest, ScreenMetrics::designPoint(250, 170)},
    };
    engine::Menu* menu = engine::Menu::create();
    if (!menu) {
        return;
    }
    // With the menu at the origin, the positions of its buttons are also positions in the layer.
    menu->setPosition(engine::Point(0, 0));
    for (const auto& placement : placements) {
        if (!placement.button) {
            engine::log("BuyScene: a button of the store could not be made");
            continue;
        }
        placement.button->setPosition(placement.at);
        menu->addChild(placement.button);
    }
    // Built and placed like the others but hidden. getVideoButton() gives other code the means to
    // show it.
    if (videoButton_) {
        videoButton_->setVisible(false);
    }
    addChild(menu);
}

// Puts a stretched black strip and the offer text at the same point. The strip is added first so
// that the text lies over it; either can be missing without affecting the other.
void BuyScene::addDealBanner() {
    const float s = ScreenMetrics::tabletScale();
    const engine::Point at = ScreenMetrics::designPoint(240, 10);
    if (engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName("black.png")) {
        banner->setScaleX(150 * s);
        banner->setScaleY(6 * s);
        banner->setPosition(at);
        addChild(banner);
    }
    if (engine::LabelBMFont* text = engine::LabelBMFont::create(kDealText, kFont)) {
        text->setPosition(at);
        addChild(text);
    }
}

// The numbers passed here follow the packs as addButtons() labels them: 1 is the pack of 20, 2 of
// 50, 3 of 200, 4 of 500 and 5 of 2000. Number, label and callback must stay matched, or a player
// would buy a different pack from the one shown.
void BuyScene::buysack(engine::Ref*) { CommonIAPManager::sharedManager()->purchaseItem(1); }
void BuyScene::buybucket(engine::Ref*) { CommonIAPManager::sharedManager()->purchaseItem(2); }
void BuyScene::buycrate(engine::Ref*) { CommonIAPManager::sharedManager()->purchaseItem(3); }
void BuyScene::buybarrel(engine::Ref*) { CommonIAPManager::sharedManager()->purchaseItem(4); }
void BuyScene::buychest(engine::Ref*) { CommonIAPManager::sharedManager()->purchaseItem(5); }

void BuyScene::showTapjoy(engine::Ref*) { CommonGameManager::sharedManager()->showTapjoy(); }

// Sets the application's flag and dims the button before the ad is requested, so both are already
// in place when playAd4VC() runs.
void BuyScene::showVideo(engine::Ref*) {
    if (GameApplication* app = GameApplication::sharedApplication()) {
        app->setUsedV4VC(true);
    }
    if (videoButton_) {
        videoButton_->setColor(kDimmed);
        videoButton_->setOpacity(kDimmedOpacity);
    }
    CommonGameManager::sharedManager()->playAd4VC();
}

void BuyScene::backCallback(engine::Ref*) { popSceneWithWhiteTransition(kWhiteFade); }

void BuyScene::popSceneWithWhiteTransition(float duration) {
    engine::Director* director = engine::Director::shared();
    if (director->getSceneCount() == 0) {
        engine::log("BuyScene: no scene to pop");
        return;
    }
    director->popScene();
    // Checked again because the pop may have taken the last scene. With two scenes one remains to
    // fade in; with one scene nothing is left to show.
    if (director->getSceneCount() == 0) {
        return;
    }
    // After the pop the revealed scene is the one pending; it is replaced on
    // the stack by the fade that shows it, and comes back when the fade ends.
    engine::Scene* revealed = director->getNextScene();
    engine::TransitionFade* fade = engine::TransitionFade::create(duration, revealed, engine::Color3B(255, 255, 255));
    // Without a fade the pop still stands, and the revealed scene appears at once.
    if (!fade) {
        return;
    }
    director->replaceScene(fade);
}
