/*
 * Builds the title screen and answers its buttons. The atlas is loaded first, as the pictures and
 * buttons are made from frame names, and the switch animations are registered before the menu,
 * which takes its first switch pictures from them. A missing picture or button is left out, while
 * a missing menu makes init fail. The music and sound switches keep no state of their own: the
 * audio engine's volumes decide both what a press does and which picture shows. Play replaces this
 * scene, while the shop is pushed on top of it.
 */
#include "Classes/menus/MenuScene.h"

#include <algorithm>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/hud/FireTrailParticles.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/ScreenMetrics.h"
#include "Classes/menus/SelectWorldScene.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/shop/ShopScene.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionFade.h"

namespace {

constexpr const char* kAtlas = "main-menu.plist";
constexpr const char* kTitleMusic = "music-title.mp3";
constexpr const char* kMusicAnimation = "music";
constexpr const char* kSoundAnimation = "sound";
constexpr float kSwitchFrameDelay = 0.1f;
constexpr float kRaySpinSeconds = 50;
constexpr float kJitterStep = 0.05f;
constexpr float kBadgeRotation = 20;
const engine::Color3B kWhite(255, 255, 255);

// Scales a full-screen picture up so that it covers the window.
void coverWindow(engine::Sprite* sprite) {
    const engine::Size window = engine::Director::shared()->getWinSize();
    const engine::Size size = sprite->getContentSize();
    if (size.width > 0 && size.height > 0) {
        // The larger ratio leaves no gap: a 480x320 picture in a 1024x768 window has ratios 2.13
        // and 2.4, so it is scaled by 2.4 and overhangs at the sides.
        sprite->setScale(std::max(window.width / size.width, window.height / size.height));
    }
}

// A missing frame gives null and adds nothing, so callers that go on to use the sprite test it
// first.
engine::Sprite* addFrame(engine::Node* parent, const char* frame, const engine::Point& at, int z) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) {
        return nullptr;
    }
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

engine::Scene* MenuScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    MenuScene* layer = node();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

MenuScene* MenuScene::node() {
    MenuScene* layer = new MenuScene();
    return engine::autoreleased(layer, layer->init());
}

int MenuScene::liveScreens_ = 0;

// Counted here rather than in init, so a layer whose init fails still balances the destructor's
// decrement.
MenuScene::MenuScene() { ++liveScreens_; }

MenuScene::~MenuScene() {
    if (facebookButton_) {
        facebookButton_->stopAllActions();
    }
    if (--liveScreens_ == 0) {
        engine::SpriteFrameCache::shared()->removeSpriteFramesFromFile(kAtlas);
    }
}

bool MenuScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    if (!engine::SpriteFrameCache::shared()->addSpriteFramesWithFile(kAtlas)) {
        engine::log("MenuScene: the title menu's pictures are missing");
    }
    addBackdrop();
    addLightRays();
    addBurningTitle();
    registerSwitchAnimations();
    addMenu();
    return menu_ != nullptr;
}

// The z values stack the screen: the backdrop at -10, the light rays at -7, the ground at -5 over
// them, and the title at -1 in front.
void MenuScene::addBackdrop() {
    const engine::Size window = engine::Director::shared()->getWinSize();
    const engine::Point middle(window.width / 2, window.height / 2);
    if (engine::Sprite* back = addFrame(this, "main-back.png", middle, -10)) {
        if (ScreenMetrics::isTablet()) {
            coverWindow(back);
        }
    }
    if (engine::Sprite* ground = addFrame(this, "main-ground.png", engine::Point(window.width / 2, 0), -5)) {
        // Anchored at its bottom middle, the ground stays on the window's lower edge when it is
        // scaled up.
        ground->setAnchorPoint(engine::Point(0.5f, 0));
        if (ScreenMetrics::isTablet()) {
            const float width = ground->getContentSize().width;
            // Widens the ground to the window but never shrinks it: a width of 480 in a 1024
            // window gives 2.13, a width of 1200 stays at 1.
            ground->setScale(width > 0 ? std::max(1.0f, window.width / width) : 1.0f);
        }
    }
    addFrame(this, "title.png", ScreenMetrics::designPoint(250, 232), -1);
}

void MenuScene::addLightRays() {
    const GameApplication* app = GameApplication::sharedApplication();
    // The application object may be null, and then the tablet test alone decides.
    const bool largeArt = ScreenMetrics::isTablet() || (app && app->getRetinaScale() > 1);
    const engine::Size window = engine::Director::shared()->getWinSize();
    const int rays = largeArt ? 2 : 1;
    for (int i = 0; i < rays; ++i) {
        engine::Sprite* ray = engine::Sprite::createWithSpriteFrameName("whiteglow.png");
        if (!ray) {
            return;
        }
        if (largeArt) {
            // The anchor lies near the picture's lower edge, so each ray reaches out from the
            // shared centre point, and the second, turned by 180 degrees, covers the opposite
            // side.
            ray->setAnchorPoint(engine::Point(0.5f, 0.05f));
            ray->setScale(ScreenMetrics::tabletRatio().x / ScreenMetrics::tabletScale() * 1.75f);
            ray->setPosition(engine::Point(window.width / 2, window.height / 3));
            ray->setRotation(i == 0 ? 0 : 180);
        } else {
            ray->setScale(1.3f);
            ray->setPosition(ScreenMetrics::designPoint(247, 111));
        }
        // A full turn in 50 seconds is 7.2 degrees a second. The turn is relative, so two rays
        // keep their half turn apart.
        ray->runAction(engine::RepeatForever::create(engine::RotateBy::create(kRaySpinSeconds, -360)));
        addChild(ray, -7);
    }
}

void MenuScene::addBurningTitle() {
    engine::Sprite* title = addFrame(this, "burnTitle.png", ScreenMetrics::designPoint(53, 270), 0);
    if (FireTrailParticles* fire = FireTrailParticles::node()) {
        fire->setLargeTitleVersion();
        // The fire is a child of the layer, not of the title, so it stays still while the title
        // shakes in front of it.
        fire->setPosition(ScreenMetrics::designPoint(53, 240));
        addChild(fire, -5);
    }
    if (title) {
        // Both moves go to fixed points, so the shaking cannot drift. The first move also brings
        // the title down from its starting height of 270; after that it swings between (51, 252)
        // and (55, 248).
        title->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveTo::create(kJitterStep, ScreenMetrics::designPoint(51, 252)),
                                     engine::MoveTo::create(kJitterStep, ScreenMetrics::designPoint(55, 248)))));
    }
}

// The order of the frames matters: switchFrameForVolume returns an index into these lists, with
// the on picture first and the off picture second. This screen picks frames by index and does not
// play the animations.
void MenuScene::registerSwitchAnimations() {
    engine::AnimationCache* cache = engine::AnimationCache::shared();
    cache->addAnimation(
        engine::Animation::createWithSpriteFrameNames({"music.png", "music-off.png"}, kSwitchFrameDelay),
        kMusicAnimation);
    cache->addAnimation(
        engine::Animation::createWithSpriteFrameNames({"sound.png", "sound-off.png"}, kSwitchFrameDelay),
        kSoundAnimation);
}

void MenuScene::addMenu() {
    // Wraps a handler as a button callback. The inner lambda copies the member pointer, as it
    // outlives this call, and calling through it reaches a subclass's override of a virtual
    // handler.
    auto call = [this](void (MenuScene::*action)(engine::Ref*)) {
        return [this, action](engine::Ref* sender) { (this->*action)(sender); };
    };
    auto button = [&](const char* frame, void (MenuScene::*action)(engine::Ref*), const engine::Point& at) {
        SoundMenuItem* item = SoundMenuItem::itemFromNormalSpriteFrameName(frame, frame, call(action));
        if (item) {
            item->setPosition(at);
        } else {
            engine::log("MenuScene: no button %s", frame);
        }
        return item;
    };
    const float s = ScreenMetrics::tabletScale();
    const float middle = engine::Director::shared()->getWinSize().width / 2;
    const float buttonY = ScreenMetrics::designPoint(0, 111).y;
    // Play and its neighbour sit evenly about the window's middle: at scale 2 in a window 1024
    // wide they are at x 402 and 622.
    playButton_ = button("play.png", &MenuScene::play, engine::Point(middle - 55 * s, buttonY));
    facebookButton_ = button("fbmatch.png", &MenuScene::onFacebook, engine::Point(middle + 55 * s, buttonY));
    musicButton_ = button("music.png", &MenuScene::onMusic, ScreenMetrics::designPoint(178, 35));
    soundButton_ = button("sound.png", &MenuScene::onSound, ScreenMetrics::designPoint(218, 35));
    achievementsButton_ =
        button("achievements.png", &MenuScene::gameCenterShowAchievements, ScreenMetrics::designPoint(274, 35));
    leaderboardsButton_ =
        button("leaderboards.png", &MenuScene::gameCenterShowLeaderboard, ScreenMetrics::designPoint(313, 35));
    shopButton_ = button("shop.png", &MenuScene::onShop, ScreenMetrics::designPoint(400, 53));
    if (facebookButton_) {
        // The badge is a child of the button, so its position is measured within the button and it
        // moves along with it.
        facebookBadge_ = addFrame(facebookButton_, "badge.png", engine::Point(120 * s, 75 * s), 0);
        if (facebookBadge_) {
            facebookBadge_->setRotation(kBadgeRotation);
            facebookBadge_->setVisible(false);
        }
    }
    std::vector<engine::MenuItem*> items;
    for (SoundMenuItem* item : {playButton_, facebookButton_, musicButton_, soundButton_, achievementsButton_,
                                leaderboardsButton_, shopButton_}) {
        // Nulls must be left out here, because menuWithItems stops at the first one: a missing
        // music button would otherwise cost the menu every button after it.
        if (item) {
            items.push_back(item);
        }
    }
    menu_ = MenuPlus::menuWithItems(items);
    if (!menu_) {
        return;
    }
    // With the menu at the origin, the items' positions, worked out for the window, hold as they
    // are.
    menu_->setPosition(engine::Point(0, 0));
    addChild(menu_);
    engine::AudioEngine* audio = engine::AudioEngine::shared();
    // The buttons are made with their on pictures, so a volume already at 0 needs the off picture
    // put in now.
    showSwitchFrame(musicButton_, kMusicAnimation, audio->getBackgroundMusicVolume());
    showSwitchFrame(soundButton_, kSoundAnimation, audio->getEffectsVolume());
}

int MenuScene::switchFrameForVolume(float volume) { return volume == 0 ? 1 : 0; }

void MenuScene::showSwitchFrame(SoundMenuItem* button, const char* animation, float volume) {
    engine::Animation* frames = engine::AnimationCache::shared()->animationByName(animation);
    auto* image = button ? dynamic_cast<engine::Sprite*>(button->getNormalImage()) : nullptr;
    const size_t index = static_cast<size_t>(switchFrameForVolume(volume));
    // A missing button, an image that is not a sprite, or an animation with too few frames leaves
    // the picture as it was.
    if (!frames || !image || index >= frames->getFrames().size()) {
        return;
    }
    image->setDisplayFrame(frames->getFrames()[index].get());
}

void MenuScene::play(engine::Ref*) {
    // The next scene is made before the transition starts, so a failure leaves the player on this
    // menu.
    engine::Scene* next = SelectWorldScene::scene();
    if (!next) {
        engine::log("MenuScene: the world carousel could not be made");
        return;
    }
    engine::Director::shared()->replaceScene(engine::TransitionFade::create(kFadeDuration, next, kWhite));
}

void MenuScene::onShop(engine::Ref*) {
    engine::Scene* shop = ShopScene::scene(nullptr);
    if (!shop) {
        engine::log("MenuScene: the shop could not be made");
        return;
    }
    // Pushed rather than replaced, so this menu stays on the scene stack beneath the shop.
    engine::Director::shared()->pushScene(engine::TransitionFade::create(kFadeDuration, shop, kWhite));
}

void MenuScene::onSound(engine::Ref*) {
    engine::AudioEngine* audio = engine::AudioEngine::shared();
    // The earlier level is not remembered: a volume of 0.6 goes to 0 on one press and to 0.25 on
    // the next.
    audio->setEffectsVolume(audio->getEffectsVolume() == 0 ? kEffectsOnVolume : 0);
    showSwitchFrame(soundButton_, kSoundAnimation, audio->getEffectsVolume());
}

void MenuScene::onMusic(engine::Ref*) {
    engine::AudioEngine* audio = engine::AudioEngine::shared();
    // Switching off only sets the volume to 0, while switching on also starts the title track
    // again. The volume is raised before the track starts.
    if (audio->getBackgroundMusicVolume() == 0) {
        audio->setBackgroundMusicVolume(kMusicOnVolume);
        audio->playBackgroundMusic(kTitleMusic, true);
    } else {
        audio->setBackgroundMusicVolume(0);
    }
    showSwitchFrame(musicButton_, kMusicAnimation, audio->getBackgroundMusicVolume());
}

void MenuScene::onFacebook(engine::Ref*) {
    stopAllActions();
    if (facebookBadge_) {
        facebookBadge_->setVisible(false);
    }
}

void MenuScene::onTwitter(engine::Ref*) { CommonGameManager::sharedManager()->openURL(ShopScene::kSocialPage); }

void MenuScene::gameCenterShowAchievements(engine::Ref*) { CommonGameManager::sharedManager()->showAchievements(); }

void MenuScene::gameCenterShowLeaderboard(engine::Ref*) { CommonGameManager::sharedManager()->showLeaderboard(); }

void MenuScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    GameApplication* app = GameApplication::sharedApplication();
    // Groups up to 9 are raised to 10 and saved. A player at 10 or above is left alone, so a later
    // group is never lowered and coming back to this screen does not write the file again.
    if (app && app->getUserGroup() <= 9) {
        app->setUserGroup(kSeenTitleUserGroup);
        app->saveItemsToFile();
    }
}
