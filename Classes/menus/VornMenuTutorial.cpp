/*
 * Builds the tutorial as a cover, backdrop, text, buttons and car, then drives it with one tagged
 * endless action on car_. Callback steps in that action call the public press methods, which
 * switch emitters, thumb, sounds and missile. The text and buttons are children of the tutorial
 * itself, while car, thumb, box and missile are children of the backdrop and use its coordinates.
 * showWeaponPage turns the page one way: it ends the first loop by its tag, undoes whatever that
 * loop left half done and starts the second loop under the same tag.
 */
#include "Classes/menus/VornMenuTutorial.h"

#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/ScreenMetrics.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenu.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Hide.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/RotateTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"

namespace {

// Depths within the tutorial, which itself lies at the menu's depth 1000.
constexpr int kCoverDepth = 0;
constexpr int kBackdropDepth = 2;
constexpr int kButtonsDepth = 10;
constexpr int kTextDepth = 100;

constexpr float kWheelTurnTime = 0.5f;
constexpr float kGravitySoundPitch = 2;
constexpr float kGravitySoundGain = 0.85f;
constexpr float kRevGain = 0.35f;
// The page's line never runs past the window's edges.
constexpr float kTextWidthShare = 0.95f;

// Places on the backdrop, as fractions of its size.
const engine::Point kHillStart(0.12f, 0.62f);
// Start and top share the height 0.62, and foot and end share 0.3, so the car drives level,
// descends once and drives level again.
const engine::Point kHillTop(0.38f, 0.62f);
const engine::Point kHillFoot(0.7f, 0.3f);
const engine::Point kHillEnd(0.92f, 0.3f);
// The three road points share one height, so on the weapon page the car never climbs or tilts.
const engine::Point kRoadStart(0.12f, 0.35f);
const engine::Point kBoxPlace(0.45f, 0.35f);
const engine::Point kRoadEnd(0.85f, 0.35f);
const engine::Point kThumbPlace(0.88f, 0.18f);

void playTap() {
    engine::AudioEngine::shared()->playEffect(SoundMenuItem::kTapSound);
}

}  // namespace

// Both handlers must hold a callable: the button lambdas call them untested, and calling an empty
// std::function throws.
VornMenuTutorial* VornMenuTutorial::create(std::function<void()> next, std::function<void()> end) {
    VornMenuTutorial* tutorial = new VornMenuTutorial();
    return engine::autoreleased(tutorial, tutorial->initWithHandlers(std::move(next), std::move(end)));
}

bool VornMenuTutorial::initWithHandlers(std::function<void()> next, std::function<void()> end) {
    // The chain stops at the first step that fails. addCar hangs the car and thumb on backdrop_,
    // so it must come after addBackdrop.
    if (!Node::init() || !addCover() || !addBackdrop() || !addText() ||
        !addButtons(std::move(next), std::move(end)) || !addCar()) {
        engine::log("tutorial could not be built");
        return false;
    }
    // Runs last because the demo's callbacks use the car, thumb and emitters without building
    // them.
    runGravityDemo();
    return true;
}

bool VornMenuTutorial::addCover() {
    const engine::Size window = ScreenMetrics::windowSize();
    // Alpha 255 makes the cover opaque.
    engine::LayerColor* cover =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), window.width, window.height);
    if (!cover) {
        return false;
    }
    addChild(cover, kCoverDepth);
    return true;
}

bool VornMenuTutorial::addBackdrop() {
    backdrop_ = engine::Sprite::createWithSpriteFrameName("tutback.png");
    if (!backdrop_) {
        return false;
    }
    const engine::Size window = ScreenMetrics::windowSize();
    backdrop_->setPosition(engine::Point(window.width / 2, window.height / 2));
    addChild(backdrop_, kBackdropDepth);
    return true;
}

bool VornMenuTutorial::addText() {
    text_ = engine::LabelBMFont::create(kGravityText, "ba-24.fnt");
    if (!text_) {
        return false;
    }
    const engine::Size window = ScreenMetrics::windowSize();
    text_->setPosition(engine::Point(window.width / 2, window.height - 60 * ScreenMetrics::tabletScale()));
    // Fits the first line here; showWeaponPage has to fit again because its text has another
    // width.
    fitTextToWindow();
    addChild(text_, kTextDepth);
    return true;
}

void VornMenuTutorial::fitTextToWindow() {
    const float widest = ScreenMetrics::windowSize().width * kTextWidthShare;
    const float width = text_->getContentSize().width;
    text_->setScale(width > widest ? widest / width : 1);
}

bool VornMenuTutorial::addButtons(std::function<void()> next, std::function<void()> end) {
    // The lambda keeps its own copy of the handler and drops the sender argument.
    nextButton_ = SoundMenuItem::itemFromNormalSpriteFrameName(
        "nextbutton.png", "nextbutton.png", [next](engine::Ref*) { next(); });
    endButton_ = SoundMenuItem::itemFromNormalSpriteFrameName("nextbutton.png", "nextbutton.png",
                                                              [end](engine::Ref*) { end(); });
    if (!nextButton_ || !endButton_) {
        return false;
    }
    buttons_ = MenuPlus::menuWithItems({nextButton_, endButton_});
    if (!buttons_) {
        return false;
    }
    const engine::Point at(ScreenMetrics::windowSize().width / 2, 40 * ScreenMetrics::tabletRatio().y);
    // Both buttons share one picture and one place, and only one is visible at a time. Turning the
    // page therefore looks like the same button but runs the other handler.
    nextButton_->setPosition(at);
    endButton_->setPosition(at);
    endButton_->setVisible(false);
    // With the menu at the origin, the item positions above count from the tutorial's own origin.
    buttons_->setPosition(engine::Point(0, 0));
    addChild(buttons_, kButtonsDepth);
    return true;
}

bool VornMenuTutorial::addCar() {
    engine::Sprite* body = engine::Sprite::createWithSpriteFrameName("tutcar.png");
    car_ = engine::Node::create();
    thumb_ = engine::Sprite::createWithSpriteFrameName("thumb-up1.png");
    if (!body || !car_ || !thumb_) {
        return false;
    }
    const engine::Size size = body->getContentSize();
    // The plain node is given the body's size, so that the middle anchor makes the car turn and be
    // placed about the body's centre.
    car_->setContentSize(size);
    car_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    body->setPosition(engine::Point(size.width / 2, size.height / 2));
    car_->addChild(body, 1);
    // Wheel centres as fractions of the body's width.
    const float wheelX[] = {0.22f, 0.78f};
    for (float x : wheelX) {
        engine::Sprite* wheel = engine::Sprite::createWithSpriteFrameName("tutwheel.png");
        if (!wheel) {
            return false;
        }
        wheel->setPosition(engine::Point(size.width * x, size.height * 0.1f));
        wheel->runAction(engine::RepeatForever::create(engine::RotateBy::create(kWheelTurnTime, -360)));
        car_->addChild(wheel, 2);
    }
    // An emitter that cannot be loaded stays null and does not fail the build, unlike a missing
    // wheel; code that uses gravity_ or exhaust_ must test it first.
    gravity_ = addStoppedEmitter("gravity.plist", engine::Point(size.width / 2, size.height / 2));
    // x 0 is the body's left edge, the rear of a car that drives to the right.
    exhaust_ = addStoppedEmitter("vornThrust1.plist", engine::Point(0, size.height * 0.3f));
    backdrop_->addChild(car_, 2);

    const engine::Size back = backdrop_->getContentSize();
    thumb_->setPosition(engine::Point(back.width * kThumbPlace.x, back.height * kThumbPlace.y));
    backdrop_->addChild(thumb_, 5);
    return true;
}

// Needs car_ to exist. The infinite duration leaves switching to resetSystem and stopSystem alone,
// and the emitter waits stopped until a press method restarts it. Depth 0 puts it behind the body
// at 1 and the wheels at 2.
engine::ParticleSystem* VornMenuTutorial::addStoppedEmitter(const char* plist, const engine::Point& at) {
    engine::ParticleSystemQuad* emitter = engine::ParticleSystemQuad::create(plist);
    if (!emitter) {
        engine::log("tutorial emitter %s missing", plist);
        return nullptr;
    }
    emitter->setDuration(engine::ParticleSystem::kDurationInfinity);
    emitter->setPositionType(engine::ParticleSystem::PositionType::Grouped);
    emitter->setPosition(at);
    emitter->stopSystem();
    car_->addChild(emitter, 0);
    return emitter;
}

void VornMenuTutorial::showThumb(bool down) {
    thumb_->setDisplayFrameWithName(down ? "thumb-down1.png" : "thumb-up1.png");
}

namespace {

// Turns a fraction into the backdrop's own coordinates, as its children need: on a 400 by 300
// backdrop, kHillTop (0.38, 0.62) becomes (152, 186).
engine::Point onBackdrop(const engine::Node* backdrop, const engine::Point& fraction) {
    const engine::Size size = backdrop->getContentSize();
    return engine::Point(size.width * fraction.x, size.height * fraction.y);
}

}  // namespace

// One round lasts 4 s: 1 level, 1.2 downhill, 0.2 straightening, 1 with exhaust and 0.6 of rest.
// The spawn takes as long as its longer part, so the 0.3 s tilt ends early in the descent. The
// jump back to the start is the last step, hence the first placement before the loop.
void VornMenuTutorial::runGravityDemo() {
    car_->setPosition(onBackdrop(backdrop_, kHillStart));
    engine::Action* loop = engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(1, onBackdrop(backdrop_, kHillTop)), engine::CallFunc::create([this] { gravOn(); }),
        engine::Spawn::create(engine::MoveTo::create(1.2f, onBackdrop(backdrop_, kHillFoot)),
                              engine::RotateTo::create(0.3f, 25)),
        engine::CallFunc::create([this] { gravOff(); }), engine::RotateTo::create(0.2f, 0),
        engine::CallFunc::create([this] { burnOn(); }), engine::MoveTo::create(1, onBackdrop(backdrop_, kHillEnd)),
        engine::CallFunc::create([this] { burnOff(); }), engine::DelayTime::create(0.6f),
        engine::CallFunc::create([this] { car_->setPosition(onBackdrop(backdrop_, kHillStart)); })));
    // The tag is how showWeaponPage finds this loop to stop it.
    loop->setTag(kDemoActionTag);
    car_->runAction(loop);
}

void VornMenuTutorial::showWeaponPage() {
    // A second call would add another box and missile and run a second loop on the same car.
    if (page_ == 2) {
        return;
    }
    page_ = 2;
    text_->setString(kWeaponText);
    // Must follow setString, since it measures the text now shown.
    fitTextToWindow();
    nextButton_->setVisible(false);
    endButton_->setVisible(true);
    // Has to come before runWeaponDemo, whose loop carries the same tag.
    car_->stopActionByTag(kDemoActionTag);
    // The loop may have been stopped at any step, for example halfway downhill with the emitter on
    // and the car tilted. The weapon loop never rotates the car, so a tilt left here would stay.
    gravOff();
    burnOff();
    car_->setRotation(0);
    runWeaponDemo();
}

void VornMenuTutorial::runWeaponDemo() {
    box_ = engine::Sprite::createWithSpriteFrameName("mysterybox2.png");
    missile_ = engine::Sprite::createWithSpriteFrameName("missle.png");
    // Box and missile are optional: without their pictures the car still drives and the sounds
    // still play.
    if (box_) {
        box_->setPosition(onBackdrop(backdrop_, kBoxPlace));
        backdrop_->addChild(box_, 1);
    }
    if (missile_) {
        missile_->setVisible(false);
        VornMenu::attachedParticleToMissle(missile_, false);
        backdrop_->addChild(missile_, 3);
    }
    resetWeaponDemo();
    // One round lasts 3.8 s: 1.2 to the box, 0.6 until the shot, 0.4 until the thumb lifts, 1 to
    // the road's end and 0.6 of rest. The missile leaves at 1.8 s and flies for 0.8 s, so it is
    // hidden again well before the next round.
    engine::Action* loop = engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(1.2f, onBackdrop(backdrop_, kBoxPlace)),
        engine::CallFunc::create([this] { loadMissle(); }), engine::DelayTime::create(0.6f),
        engine::CallFunc::create([this] { fireMissle(); }), engine::DelayTime::create(0.4f),
        engine::CallFunc::create([this] { showThumb(false); }),
        engine::MoveTo::create(1, onBackdrop(backdrop_, kRoadEnd)), engine::DelayTime::create(0.6f),
        engine::CallFunc::create([this] { resetWeaponDemo(); })));
    loop->setTag(kDemoActionTag);
    car_->runAction(loop);
}

// Leaves the missile alone, as its own flight ends by hiding it.
void VornMenuTutorial::resetWeaponDemo() {
    car_->setPosition(onBackdrop(backdrop_, kRoadStart));
    if (box_) {
        box_->setVisible(true);
    }
}

// The loop ends this press with gravOff, which stops the emitter and lifts the thumb.
void VornMenuTutorial::gravOn() {
    playTap();
    engine::AudioEngine::shared()->playEffect("teleport2.wav", false, kGravitySoundPitch, 0, kGravitySoundGain);
    showThumb(true);
    if (gravity_) {
        gravity_->resetSystem();
    }
}

// May also run when gravity is already off, as showWeaponPage calls it at any point of the loop.
void VornMenuTutorial::gravOff() {
    if (gravity_) {
        gravity_->stopSystem();
    }
    showThumb(false);
}

void VornMenuTutorial::burnOn() {
    playTap();
    if (exhaust_) {
        exhaust_->resetSystem();
    }
    // Without this, a second call would overwrite the handle of a sound still looping, and nothing
    // could stop it afterwards.
    stopRevSound();
    revSound_ = engine::AudioEngine::shared()->playEffect("rev.wav", true, 1, 0, kRevGain);
}

void VornMenuTutorial::burnOff() {
    if (exhaust_) {
        exhaust_->stopSystem();
    }
    stopRevSound();
}

// The box stays hidden until resetWeaponDemo shows it for the next round.
void VornMenuTutorial::loadMissle() {
    engine::AudioEngine::shared()->playEffect("pop.wav");
    engine::AudioEngine::shared()->playEffect("reward.wav");
    if (box_) {
        box_->setVisible(false);
    }
}

void VornMenuTutorial::fireMissle() {
    engine::AudioEngine::shared()->playEffect("missle.wav");
    // The thumb stays down until the loop lifts it 0.4 s later.
    showThumb(true);
    if (!missile_) {
        return;
    }
    // Car and missile are both children of the backdrop, so the position needs no conversion.
    const engine::Point from = car_->getPosition();
    missile_->stopAllActions();
    missile_->setPosition(from);
    missile_->setVisible(true);
    missile_->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.8f, engine::Point(backdrop_->getContentSize().width * 1.05f, from.y)),
        engine::Hide::create()));
}

// 0 means no sound is held. Clearing the handle lets burnOn, burnOff and onExit all call this in
// any order without stopping a sound twice.
void VornMenuTutorial::stopRevSound() {
    if (revSound_ != 0) {
        engine::AudioEngine::shared()->stopEffect(revSound_);
        revSound_ = 0;
    }
}

// Matters when the tutorial leaves between burnOn and burnOff.
void VornMenuTutorial::onExit() {
    // A looping engine sound must not outlive the page that started it.
    stopRevSound();
    Node::onExit();
}
