/*
 * Plays a scripted story as a chain of timed actions whose callbacks start the next step. init()
 * builds the scenery, the stopped emitters and the skip button; the end of the enter transition
 * starts the arm, whose sequence launches the crystal, whose flight ends in the hero's hands and
 * brings up the tap menu. A tap drops the hero, and the end of his fall calls nextLevel(), which
 * the skip button can also call at any earlier moment. leaving_ lets just one of these calls
 * replace the scene.
 */
#include "Classes/menus/CutScene.h"

#include "Classes/hud/FireTrailParticles.h"
#include "Classes/hud/FlorishParticles.h"
#include "Classes/hud/SmokeParticles.h"
#include "Classes/menus/LoadingScene.h"
#include "Classes/menus/ScreenMetrics.h"
#include "Classes/menus/SoundMenuItem.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

constexpr const char* kAtlas = "cutscene.plist";
constexpr int kFirstLevel = 1;
constexpr int kHintDepth = 1000;
constexpr float kTapButtonScale = 50;

// Sprites may be null here, since most of the scenery is optional; a missing frame is logged and
// the story goes on.
void showFrame(engine::Sprite* sprite, const char* frame) {
    if (sprite && !sprite->setDisplayFrameWithName(frame)) {
        engine::log("CutScene: no frame %s", frame);
    }
}

}  // namespace

// Returns null when the scene or the layer could not be made, so the caller has to test the result
// before showing it.
engine::Scene* CutScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    CutScene* layer = node();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

CutScene* CutScene::node() {
    CutScene* layer = new CutScene();
    return engine::autoreleased(layer, layer->init());
}

int CutScene::liveScreens_ = 0;

// Counted here and not in init(), so that a screen whose init() fails still balances the count in
// the destructor.
CutScene::CutScene() { ++liveScreens_; }

CutScene::~CutScene() {
    // With two screens alive, the first to go leaves the count at 1 and the atlas loaded; the
    // second brings it to 0 and drops the frames.
    if (--liveScreens_ == 0) {
        engine::SpriteFrameCache::shared()->removeSpriteFramesFromFile(kAtlas);
    }
}

bool CutScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // Must come before addScenery(), which looks its sprites up by frame name. Without the atlas
    // there is no story, so init() fails.
    if (!engine::SpriteFrameCache::shared()->addSpriteFramesWithFile(kAtlas)) {
        engine::log("CutScene: the story's pictures are missing");
        return false;
    }
    addScenery();
    addEmitters();
    addSkipButton();
    hint_ = engine::LabelBMFont::create(kHint, "gc-32.fnt");
    if (hint_) {
        hint_->setPosition(ScreenMetrics::designPoint(240, 280));
        hint_->setVisible(false);
        addChild(hint_, kHintDepth);
    }
    // These three are required: later steps use the crystal and the hero without a null test. The
    // other sprites, the emitters and the hint may be missing.
    return arm_ && crystal_ && hero_;
}

void CutScene::addScenery() {
    // Returns null for a missing frame after logging it, so members keep a null that later steps
    // can test.
    auto add = [this](const char* frame, const engine::Point& at, int z) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        if (sprite) {
            sprite->setPosition(at);
            addChild(sprite, z);
        } else {
            engine::log("CutScene: no frame %s", frame);
        }
        return sprite;
    };
    const engine::Size window = engine::Director::shared()->getWinSize();
    add("sky.png", engine::Point(window.width / 2, window.height / 2), -10);
    volcano_ = add("volcano.png", ScreenMetrics::designPoint(110, 170), -4);
    add("grass.png", ScreenMetrics::designPoint(240, 30), -3);
    fatMan_ = add("fatman.png", ScreenMetrics::designPoint(90, 100), 10);
    arm_ = add("arm.png", ScreenMetrics::designPoint(125, 120), 10);
    if (arm_) {
        // The arm turns about this point near its lower left corner instead of its centre, and its
        // position refers to the same point.
        arm_->setAnchorPoint(engine::Point(0.25f, 0.25f));
    }
    fingers_ = add("fingers.png", ScreenMetrics::designPoint(150, 140), 300);
    hero_ = add("hero1.png", ScreenMetrics::designPoint(260, 100), 20);
    // Starts behind the volcano (-4) and the fat man (10); heroRaisesHands() brings it forward.
    crystal_ = add("crystal_nofingers.png", ScreenMetrics::designPoint(150, 145), -5);
}

void CutScene::addEmitters() {
    smoke_ = SmokeParticles::node();
    if (smoke_) {
        smoke_->setVolcano();
        smoke_->setPosition(ScreenMetrics::designPoint(110, 230));
        addChild(smoke_, -7);
    }
    flourish_ = FlorishParticles::node();
    if (flourish_) {
        // Kept silent until crystalReached() resets it; the fire trail below waits for
        // userTapped() in the same way.
        flourish_->stopSystem();
        flourish_->setPosition(ScreenMetrics::designPoint(220, 160));
        addChild(flourish_, 700);
    }
    fireTrail_ = FireTrailParticles::node();
    if (fireTrail_) {
        fireTrail_->setCutSceneVersion();
        fireTrail_->stopSystem();
        fireTrail_->setPosition(ScreenMetrics::designPoint(61, 46));
        addChild(fireTrail_, 100);
    }
}

void CutScene::addSkipButton() {
    SoundMenuItem* skip = SoundMenuItem::itemFromNormalSpriteFrameName(
        "nextlevel-big.png", "nextlevel-big.png", [this](engine::Ref* sender) { nextLevel(sender); });
    engine::Menu* menu = skip ? engine::Menu::create({skip}) : nullptr;
    if (!menu) {
        return;
    }
    skip->setPosition(ScreenMetrics::designPoint(420, 40));
    menu->setPosition(engine::Point(0, 0));
    addChild(menu, 1000);
}

// Waits for the transition to finish, so the opening of the story is not lost behind it.
void CutScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    if (!arm_) {
        return;
    }
    // The volcano starts to shake at 1.25 s and the crystal leaves at 2.5 s. The last turn takes 3
    // s, as long as the crystal's flight, so both end at about 5.5 s.
    arm_->runAction(engine::Sequence::create(engine::RotateTo::create(1.25f, 30),
                                             engine::CallFunc::create([this] { startVolcanoShaking(); }),
                                             engine::RotateTo::create(1.25f, 20),
                                             engine::CallFunc::create([this] { launchCrystal(); }),
                                             engine::RotateTo::create(3, 0)));
}

void CutScene::startVolcanoShaking() {
    if (!volcano_) {
        return;
    }
    const float s = ScreenMetrics::tabletScale();
    // The two moves cancel out, so the volcano is back in its place every 0.1 s and does not drift
    // however long it shakes.
    volcano_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.05f, engine::Point(-3 * s, 0)),
                                 engine::MoveBy::create(0.05f, engine::Point(3 * s, 0)))));
}

void CutScene::launchCrystal() {
    showFrame(fatMan_, "fatman-open.png");
    crystal_->setScale(0.5f);
    // Two full turns in 2.8 s, finished shortly before the 3 s flight that runs beside them.
    crystal_->runAction(engine::RotateBy::create(2.8f, 720));
    // Up for 1.5 s, then down to the hero for 1.5 s. The callback between the moves changes depth,
    // size and pose at the top of the path.
    crystal_->runAction(engine::Sequence::create(engine::MoveTo::create(1.5f, ScreenMetrics::designPoint(200, 500)),
                                                 engine::CallFunc::create([this] { heroRaisesHands(); }),
                                                 engine::MoveTo::create(1.5f, ScreenMetrics::designPoint(220, 160)),
                                                 engine::CallFunc::create([this] { crystalReached(); })));
}

void CutScene::heroRaisesHands() {
    reorderChild(crystal_, 20);
    crystal_->setScale(1);
    showFrame(hero_, "hero2.png");
}

void CutScene::crystalReached() {
    if (flourish_) {
        flourish_->resetSystem();
    }
    showFrame(crystal_, "crystal.png");
    // The crystal now rides in the hero's hands.
    const float s = ScreenMetrics::tabletScale();
    // Held across the change of parent: removal gives up the layer's reference, and without this
    // one the crystal could be destroyed before the hero takes it.
    crystal_->retain();
    crystal_->stopAllActions();
    crystal_->removeFromParentAndCleanup(false);
    crystal_->setRotation(0);
    // Now in the hero's coordinates, so it moves along with him. Scale 1 gives (23, 115); scale 2
    // gives (46 - 10, 230 - 30) = (36, 200).
    crystal_->setPosition(engine::Point(23 * s - (s - 1) * 10, 115 * s - (s - 1) * 30));
    hero_->addChild(crystal_, 10);
    crystal_->release();
    createTouchToStartMenu();
}

void CutScene::createTouchToStartMenu() {
    // A menu that is still up is kept, so repeated calls do not stack a second one.
    if (tapMenu_) {
        return;
    }
    SoundMenuItem* tap = SoundMenuItem::itemFromNormalSpriteFrameName(
        "blank.png", "blank.png", [this](engine::Ref* sender) { userTapped(sender); });
    if (!tap) {
        engine::log("CutScene: no tap button");
        return;
    }
    // Drawn fully transparent: an invisible item would not take the touch.
    tap->setNoSound(true);
    tap->setBounceWhenSelected(false);
    // The large scale widens the touch area around the window's centre, so the player need not aim
    // at a small button.
    tap->setScale(kTapButtonScale);
    tap->setOpacity(0);
    const engine::Size window = engine::Director::shared()->getWinSize();
    tap->setPosition(engine::Point(window.width / 2, window.height / 2));
    tapMenu_ = engine::Menu::create({tap});
    if (!tapMenu_) {
        return;
    }
    tapMenu_->setPosition(engine::Point(0, 0));
    addChild(tapMenu_, kHintDepth - 1);
    showHelperMessage(kHint);
}

void CutScene::showHelperMessage(const std::string& text) {
    if (!hint_) {
        return;
    }
    hint_->setString(text);
    hint_->setVisible(true);
    // An earlier pulse has to stop first, or two would scale the same label. The scale is then
    // restored because hideHelperMessage() leaves it at 0.
    hint_->stopActionByTag(kPulseTag);
    hint_->setScale(1);
    engine::Action* pulse = engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.25f, 0.5f), engine::ScaleTo::create(0.25f, 1)));
    pulse->setTag(kPulseTag);
    hint_->runAction(pulse);
}

// Hides the hint by scale alone and leaves its visible flag set; the pulse must stop first, as it
// would scale the label up again.
void CutScene::hideHelperMessage() {
    if (!hint_) {
        return;
    }
    hint_->stopActionByTag(kPulseTag);
    hint_->setScale(0);
}

void CutScene::userTapped(engine::Ref*) {
    // Null before the crystal is caught and again after the first tap, so a call at either time
    // does nothing.
    if (!tapMenu_) {
        return;
    }
    tapMenu_->removeFromParentAndCleanup(true);
    tapMenu_ = nullptr;
    hideHelperMessage();
    if (hint_) {
        hint_->setVisible(false);
    }
    if (fireTrail_) {
        fireTrail_->resetSystem();
    }
    showFrame(arm_, "arm2.png");
    if (fingers_) {
        fingers_->setVisible(false);
    }
    showFrame(fatMan_, "fatman-ouch.png");
    showFrame(hero_, "hero3.png");
    reorderChild(hero_, 20);
    // Puts the hero back at his starting point, so the fall begins from a known place.
    hero_->setPosition(ScreenMetrics::designPoint(260, 100));
    crystal_->setVisible(false);
    // Negative because y grows upward: 400 points down at a ratio of 1, 960 at 2.4.
    const float drop = -400 * ScreenMetrics::tabletRatio().y;
    // The level follows 3.25 s after the tap: 0.25 s of pause, 1 s of falling and 2 s of waiting.
    hero_->runAction(engine::Sequence::create(engine::DelayTime::create(0.25f),
                                              engine::MoveBy::create(1, engine::Point(0, drop)),
                                              engine::DelayTime::create(2),
                                              engine::CallFunc::create([this] { nextLevel(nullptr); })));
}

void CutScene::nextLevel(engine::Ref*) {
    // Skip can be pressed while the hero's sequence is still heading here; the first call wins.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    // Stopping the sequences also drops their pending callbacks, so no later story step starts
    // once the scene is being left.
    for (engine::Node* node : {static_cast<engine::Node*>(arm_), static_cast<engine::Node*>(crystal_),
                               static_cast<engine::Node*>(hero_), static_cast<engine::Node*>(this)}) {
        node->stopAllActions();
    }
    if (flourish_) {
        flourish_->stopSystem();
    }
    if (fireTrail_) {
        fireTrail_->stopSystem();
    }
    engine::Scene* loading = LoadingScene::scene(kFirstLevel);
    if (!loading) {
        engine::log("CutScene: the loading screen could not be made");
        // Cleared so that another press of the skip button can try again.
        leaving_ = false;
        return;
    }
    engine::Director::shared()->replaceScene(loading);
}
