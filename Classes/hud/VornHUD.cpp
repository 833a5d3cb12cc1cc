/*
 * Builds and runs the overlay drawn over a race: counters, weapon buttons, messages, kill feed,
 * standings, countdown, pause menu and the ways out. race_ answers for the vehicle and the level,
 * while flow_ holds, releases and ends the race and may be null. buildOverlay creates the nodes in
 * a fixed order, because later steps read positions set by earlier ones. Delayed work runs as
 * actions on the overlay, tagged where a repeat has to replace the pending one. raceReleased_
 * records that the start has happened, and closing the pause menu lets the race run only then.
 */
#include "Classes/hud/VornHUD.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/GameConfiguration.h"
#include "Classes/hud/ConfettiParticles.h"
#include "Classes/hud/GameNodeRaceFlow.h"
#include "Classes/hud/InfiniteParticles.h"
#include "Classes/hud/JoystickTouch.h"
#include "Classes/hud/RaceOverlayHost.h"
#include "Classes/hud/StockWeaponButton.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenu.h"
#include "Classes/race/GameNode.h"
#include "engine/AudioEngine.h"
#include "engine/Blink.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeOut.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TransitionFade.h"

namespace {

constexpr const char* kCounterFont = "ba-24.fnt";
constexpr const char* kCountFont = "count.fnt";
constexpr const char* kSpriteAtlas = "vornsprites.plist";
constexpr float kPopStep = 0.2f;
constexpr float kBounceStep = 0.07f;
constexpr float kKillIconScale = 0.5f;
constexpr int kKillIconDepth = 11;
constexpr int kPickupDepth = 220;
// A toast slides in for 0.25 seconds, rests for 7 and slides out for 0.25, 7.5 in all. Its bar,
// icon and text share these values so that they move together.
constexpr float kToastStay = 7;
constexpr float kToastSlide = 0.25f;
// Overlay action tags of the countdown chain, the early-start retry and the
// pause menu's closing slide.
constexpr int kCountdownTag = 556;
constexpr int kEarlyStartTag = 557;
constexpr int kPauseSlideTag = 558;
constexpr float kPauseSlide = 0.1f;
constexpr float kPauseSlideDistance = 120;
constexpr int kPauseMenuDepth = 10;
constexpr int kCloseMenuDepth = 1000;
constexpr int kLocalHeadDepth = 10;
// Upper bound of the value given to setAvailableForRevenge; it also keeps the float well inside
// the range of an int before the cast.
constexpr float kMaxRevengeWait = 3600;

// Indexed by the kind passed to showParticle, 0 to 5, so reordering the list changes which weather
// a caller gets.
const char* const kWeatherFiles[] = {"flinder-mist.plist", "leaflevel.plist",  "firewall-flinder.plist",
                                     "flinder-mistgreen.plist", "snow.plist", "rain.plist"};
const char* const kCoinEmitterFiles[] = {"coins10.plist", "coins20.plist", "coins40.plist", "coins80.plist"};
// worldTitle takes the first three for worlds 1 to 3 and the last one for any other world number.
const char* const kWorldNames[] = {"Grassy Hills", "Sandy Dunes", "Icy Slopes", "Ocean Beach"};

GameApplication* app()
{
    return GameApplication::sharedApplication();
}

// Room kept between the level number and the trophy count, and between a
// pause item and the window's edge, in points before the tablet scale.
constexpr float kLayoutMargin = 4;

// A right-aligned label too wide for the room right of its neighbour is drawn
// smaller instead of over it.
void fitRightOf(engine::LabelBMFont* label, const engine::Node* neighbour, float margin)
{
    // The label must be anchored at its right edge, so its x is where the text ends. With x at
    // 300, a neighbour ending at 236 and a margin of 4, the room is 60; a text 80 wide is then
    // scaled to 0.75. With no room at all the scale is left alone, since it would become zero or
    // negative.
    const float room = label->getPositionX() - (neighbour->boundingBox().getMaxX() + margin);
    const float width = label->getContentSize().width;
    if (width > room && room > 0) {
        label->setScale(room / width);
    }
}

// A place relative to the middle of the window, moved in just enough for a
// picture of the given size centred there to stay on screen.
float keptWithin(float place, float picture, float window, float margin)
{
    // In a window 480 wide, a picture 100 wide with a margin of 4 may sit at most 240 - 50 - 4 =
    // 186 from the middle, so a place of -210 becomes -186.
    const float limit = window / 2 - picture / 2 - margin;
    return std::max(-limit, std::min(limit, place));
}

float tabletScale()
{
    return app() ? app()->getTabletScale() : 1;
}

engine::Point tabletRatio()
{
    return app() ? app()->getTabletRatio() : engine::Point(1, 1);
}

engine::Size windowSize()
{
    return engine::Director::shared()->getWinSize();
}

void playEffect(const char* name, float pitch = 1, float pan = 0, float gain = 1)
{
    engine::AudioEngine::shared()->playEffect(name, false, pitch, pan, gain);
}

// Whether the node's bounds cover the whole window (a full-screen invisible button).
bool coversWindow(const engine::Node* node)
{
    const engine::Size window = windowSize();
    // The node's own rectangle is taken through its full transform, so the scale and position of
    // its parents count as well.
    const engine::Rect bounds =
        node->nodeToWorldTransform().applyToRect(engine::Rect(engine::Point(0, 0), node->getContentSize()));
    return bounds.getMinX() <= 0 && bounds.getMinY() <= 0 && bounds.getMaxX() >= window.width &&
           bounds.getMaxY() >= window.height;
}

const char* killIconFrame(int code)
{
    switch (code) {
    case VornHUD::kWeaponMissile: return "missle.png";
    case VornHUD::kWeaponNuke: return "nuke.png";
    case VornHUD::kWeaponMine: return "mine.png";
    case VornHUD::kWeaponStingers: return "stinger.png";
    case VornHUD::kWeaponSuperShield: return "superbutton.png";
    // Null means the weapon has no icon in the feed; placeKillIcon then leaves the row without
    // one.
    default: return nullptr;
    }
}

const char* pickupFrame(int code)
{
    switch (code) {
    case VornHUD::kWeaponNuke: return "nuke.png";
    case VornHUD::kWeaponBubbleShield: return "bubblebutton.png";
    case VornHUD::kWeaponMine: return "mine.png";
    // Unlisted codes fall back to the missile picture, so the result is never null.
    default: return "missle.png";
    }
}

// The kill-feed line of a weapon, or empty for weapons the feed leaves out.
std::string killLine(int code, const std::string& attacker, const std::string& victim)
{
    switch (code) {
    case VornHUD::kWeaponMissile:
    // The run of spaces leaves a gap for the weapon icon that updateKill lays over the text. The
    // icon's offset is worked out there, so a change to the spacing has to be checked against it.
    case VornHUD::kWeaponMine: return attacker + "      " + victim;
    case VornHUD::kWeaponNuke:
    case VornHUD::kWeaponSuperShield: return attacker + "      ";
    case VornHUD::kWeaponStingers: return attacker + "       ";
    default: return std::string();
    }
}

}  // namespace

VornHUD* VornHUD::VornHUDWithGameNode(RaceOverlayHost* race)
{
    VornHUD* hud = new VornHUD();
    return engine::autoreleased(hud, hud->initWithGameNode(race));
}

VornHUD* VornHUD::node()
{
    VornHUD* hud = new VornHUD();
    return engine::autoreleased(hud, hud->init());
}

VornHUD::~VornHUD()
{
    // Unregisters only itself: if a newer overlay has already taken the place, its registration
    // must survive the end of this one.
    if (app() && app()->getHud() == this) {
        app()->setHud(nullptr);
    }
}

bool VornHUD::initWithGameNode(RaceOverlayHost* race)
{
    // The application is required here because the build steps use app() without a check.
    // Layer::init runs only when both the race and the application are present.
    if (!race || !app() || !engine::Layer::init()) {
        engine::log("HUD needs a race and the application");
        return false;
    }
    race_ = race;
    // Only a real race scene gets a flow made for it; with another host flow_ is left as it was.
    // ownedFlow_ keeps the object alive and flow_ is a plain pointer to it.
    if (GameNode* game = dynamic_cast<GameNode*>(race)) {
        ownedFlow_ = std::make_unique<GameNodeRaceFlow>(game, VornLiveManager::sharedManager());
        flow_ = ownedFlow_.get();
    }
    buildOverlay();
    return true;
}

// The sprite atlas is loaded first because the steps after it look up frames by name. Backgrounds
// come before the counters, which take their x from starBack_ and coinBack_. Textures first loaded
// between the two format calls use the default format in force at that moment, so moving a step
// across them can change the colour depth of its pictures.
void VornHUD::buildOverlay()
{
    engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::RGBA4444);
    resetState();
    engine::SpriteFrameCache::shared()->addSpriteFramesWithFile(kSpriteAtlas);
    addTouchControl();
    addConfetti();
    addCounterBackgrounds();
    addCoinEmitters();
    addDimLayer();
    addWeaponButtons();
    engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::RGBA8888);
    addPauseButton();
    addTrophyCounters();
    addCurrencyCounters();
    addKillFeed();
    addMessageLabels();
    app()->setPLoadingLive(nullptr);
    app()->setTutorialMode(false);
    // Registers the overlay once its counters, buttons and labels exist, so code that reaches it
    // through the application finds them in place.
    app()->setHud(this);
    addTouchButtonArt();
    showWorldTitle();
}

void VornHUD::resetState()
{
    setCurrentWeapon(kWeaponNone);
    setGameStarted(false);
    setLifesaverUsed(false);
    setNumRewinds(0);
    setTouchEnabled(false);
}

void VornHUD::addTouchControl()
{
    GameConfiguration* configuration = GameConfiguration::sharedConfiguration();
    configuration->setControlDirection(ControlDirectionTouch);
    joystick_ = JoystickTouch::joystick();
    // Without a joystick the overlay is still built; the vehicle is simply not given one.
    if (!joystick_) {
        return;
    }
    addChild(joystick_);
    // The setting says how many on-screen buttons stay: none switches off both 0 and 1, one
    // switches off button 1, and other values leave both as they are.
    switch (configuration->getControlButton()) {
    case ControlButtonNone:
        joystick_->setButton(0, false);
        joystick_->setButton(1, false);
        break;
    case ControlButtonOne: joystick_->setButton(1, false); break;
    default: break;
    }
    race_->setVehicleJoystick(joystick_);
    // The pad starts disabled and is enabled and placed only for the default control type.
    joystick_->setPadEnabled(false);
    if (configuration->getControlType() == ControlTypeDefault) {
        joystick_->setPadEnabled(true);
        joystick_->setPosition(engine::Point(74, 74), 0);
    }
}

void VornHUD::addConfetti()
{
    const engine::Size win = windowSize();
    for (unsigned side = 0; side < 2; ++side) {
        ConfettiParticles* confetti = ConfettiParticles::node();
        if (!confetti) {
            // A missing emitter leaves its slot unset, and runConfetti skips empty slots.
            continue;
        }
        confetti->setPosition(engine::Point(side == 0 ? 0 : win.width, 0));
        // Only the left emitter gets this gravity; the right one keeps the value it was made with.
        if (side == 0) {
            confetti->setGravity(engine::Point(0, 90));
        }
        addChild(confetti, -100);
        doubleEmitter(confetti);
        confetti_[side] = confetti;
    }
}

void VornHUD::addCounterBackgrounds()
{
    const engine::Size win = windowSize();
    const engine::Point r = tabletRatio();
    const float top = win.height - 17 * r.y;
    struct Background {
        const char* frame;
        engine::Point position;
        int depth;
        engine::Sprite** slot;
    };
    // The tint sprite is not needed after it is added, so its slot is a local variable. That lets
    // it pass through the same loop as the three that are kept in members.
    engine::Sprite* tint = nullptr;
    const Background backgrounds[] = {
        {"coinback.png", engine::Point(70 * r.x, top), 2, &coinBack_},
        {"cashback.png", engine::Point(win.width / 2, top), 2, &cashBack_},
        {"starback.png", engine::Point(win.width - 70 * r.x, top), 5, &starBack_},
        {"starbacktint.png", engine::Point(win.width - 70 * r.x, top), 2, &tint},
    };
    for (const Background& background : backgrounds) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(background.frame);
        if (!sprite) {
            // An empty sprite stands in for a missing frame, so starBack_ and coinBack_ are not
            // left null. The counter steps read their positions and add a child without checking.
            sprite = engine::Sprite::create();
        }
        sprite->setPosition(background.position);
        addChild(sprite, background.depth);
        *background.slot = sprite;
    }
}

void VornHUD::addCoinEmitters()
{
    const engine::Point r = tabletRatio();
    for (const char* file : kCoinEmitterFiles) {
        InfiniteParticles* emitter = InfiniteParticles::particleWithFile(file);
        if (!emitter) {
            engine::log("Missing particle file %s", file);
            continue;
        }
        const engine::Point variance = emitter->getPosVar();
        // Only the vertical spread follows the tablet ratio here, while the position below is
        // scaled on both axes.
        emitter->setPosVar(engine::Point(variance.x, variance.y * r.y));
        const engine::Point position = emitter->getPosition();
        emitter->setPosition(engine::Point(position.x * r.x, position.y * r.y));
        addChild(emitter, -5);
        // Each emitter is set to one second of emission and left stopped, so no coins appear until
        // it is started.
        emitter->setDuration(1);
        emitter->stopSystem();
        doubleEmitter(emitter);
    }
}

void VornHUD::addDimLayer()
{
    dimLayer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100));
    // Hidden until buttonPause shows it; finishUnPause hides it again.
    dimLayer_->setVisible(false);
    addChild(dimLayer_, 1);
}

void VornHUD::addWeaponButtons()
{
    const float s = tabletScale();
    stingerButton_ = StockWeaponButton::buttonWithIcon(
        "stinger.png", -45, 0.8f, app()->getStingers(), [this](engine::Ref* sender) { onStingerButton(sender); });
    superButton_ = StockWeaponButton::buttonWithIcon(
        "superbutton.png", 0, 1, app()->getSupers(), [this](engine::Ref* sender) { onSuperButton(sender); });
    // The two buttons exist together or not at all. Both pointers are cleared on failure, and the
    // press handlers and look changes test them, so a race without the buttons still runs.
    if (!stingerButton_ || !superButton_) {
        engine::log("HUD weapon buttons missing");
        stingerButton_ = superButton_ = nullptr;
        return;
    }
    stingerButton_->setAnchorPoint(engine::Point(0, 0));
    stingerButton_->setPosition(engine::Point(-10 * s, 100 * s));
    superButton_->setAnchorPoint(engine::Point(0, 0));
    superButton_->setPosition(engine::Point(-10 * s, 180 * s));
    weaponMenu_ = MenuPlus::menuWithItems({stingerButton_, superButton_});
    weaponMenu_->setDelayedClick(false);
    weaponMenu_->setPosition(engine::Point(0, 0));
    addChild(weaponMenu_, 1);
    // An empty stock starts the button red and disabled, so it takes no presses.
    if (app()->getStingers() < 1) {
        stingerRed();
        stingerButton_->setEnabled(false);
    }
    if (app()->getSupers() < 1) {
        superRed();
        superButton_->setEnabled(false);
    }
}

void VornHUD::addPauseButton()
{
    const engine::Size win = windowSize();
    const engine::Point r = tabletRatio();
    SoundMenuItem* pause = SoundMenuItem::itemFromNormalSpriteFrameName(
        "btn-pause-normal.png", "btn-pause-normal.png", [this](engine::Ref* sender) { buttonPause(sender); });
    if (!pause) {
        return;
    }
    pause->setScale(0.75f);
    engine::Menu* menu = engine::Menu::create({pause});
    menu->setPosition(engine::Point(20 * r.x, win.height - 45 * r.y));
    addChild(menu, 1);
    // Kept so that the pause and win menus can hide it; buttonPause also treats a hidden button as
    // a sign that pausing is not allowed.
    setPauseButtonMenu(menu);
}

void VornHUD::addTrophyCounters()
{
    const engine::Size win = windowSize();
    const engine::Point r = tabletRatio();
    const float s = tabletScale();
    // A revenge race shows 25 trophies more than the stored ranking. The sum is used for display
    // only and is not written back.
    const int trophies = app()->getRanking() + (app()->getRevengeRace() ? 25 : 0);
    const float y = win.height - 20.5f * r.y;
    const float starX = starBack_->getPositionX();

    char text[16];
    // The level is the count of full hundreds and the bar shows the rest: 1234 trophies give level
    // 12 and a bar at 0.34.
    std::snprintf(text, sizeof text, "%d", trophies / 100);
    levelLabel_ = addLabel(text, kCounterFont, engine::Point(0.5f, 0.5f), engine::Point(starX - 44 * s, y), 10);

    levelBar_ = engine::Sprite::createWithSpriteFrameName("levelprog.png");
    if (levelBar_) {
        const engine::Size bar = levelBar_->getContentSize();
        // Anchored at its right edge, so scaling x moves the left end and the right end stays put.
        levelBar_->setAnchorPoint(engine::Point(1, 0.5f));
        levelBar_->setPosition(engine::Point(bar.width + 3 * s, bar.height / 2 + 8 * s));
        // Adding 100 and taking the remainder again keeps the scale from 0 up to 0.99 for negative
        // counts too: -30 gives 70, not -30.
        levelBar_->setScaleX(static_cast<float>((trophies % 100 + 100) % 100) / 100);
        // Depth -1 puts the bar behind the star picture it belongs to but still above the tint,
        // which lies at a lower depth of the overlay.
        starBack_->addChild(levelBar_, -1);
    }
    trophyLabel_ = addLabel("", kCounterFont, engine::Point(1, 0.5f), engine::Point(starX + 40 * s, y), 10);
    if (trophyLabel_) {
        trophyLabel_->setString(GameNode::format_commas(trophies));
        // Done after the text is set, because the fit depends on the width of the final number.
        if (levelLabel_) {
            fitRightOf(trophyLabel_, levelLabel_, kLayoutMargin * s);
        }
    }
}

void VornHUD::addCurrencyCounters()
{
    const engine::Size win = windowSize();
    const float s = tabletScale();
    const float y = win.height - 20.5f * tabletRatio().y;
    // Right-aligned, so the last digit stays in place while the number grows to the left.
    cashLabel_ = addLabel(GameNode::format_commas(app()->getCash()), kCounterFont, engine::Point(1, 0.5f),
                          engine::Point(win.width / 2 + 50 * s, y), 10);
    coinLabel_ = addLabel(GameNode::format_commas(app()->getCoins()), kCounterFont, engine::Point(1, 0.5f),
                          engine::Point(coinBack_->getPositionX() + 50 * s, y), 10);
}

void VornHUD::addKillFeed()
{
    const engine::Size win = windowSize();
    const float s = tabletScale();
    for (unsigned row = 0; row < kKillFeedRows; ++row) {
        // Rows go down from the top right corner, 28 points apart before scaling: at scale 1 they
        // lie 65, 93 and 121 points below the top edge, and so on. Row 0 holds the newest line.
        killRows_[row].label = addLabel("", kCounterFont, engine::Point(1, 0),
                                        engine::Point(win.width - 5 * tabletRatio().x, win.height - (65 + 28 * row) * s),
                                        2);
    }
}

void VornHUD::addMessageLabels()
{
    const engine::Size win = windowSize();
    const engine::Point r = tabletRatio();
    comboLabel_ = addLabel("1000 x 2", kCounterFont, engine::Point(0, 0.5f),
                           engine::Point(win.width / 2, win.height - 20 * r.y), 1);
    popLabel_ = addLabel("0", kCounterFont, engine::Point(0.5f, 0.5f), engine::Point(win.width / 2, 50 * r.y), 1);
    centerLabel_ =
        addLabel("0", kCountFont, engine::Point(0.5f, 0.5f), engine::Point(win.width / 2, win.height / 2), 1);
    for (engine::LabelBMFont* label : {comboLabel_, popLabel_, centerLabel_}) {
        if (label) {
            // These labels are hidden by a scale of 0 and not by visibility, so their first texts
            // do not show. The message methods bring them up by setting or animating the scale.
            label->setScale(0);
        }
    }
}

void VornHUD::addTouchButtonArt()
{
    const engine::Size win = windowSize();
    const float s = tabletScale();
    engine::Sprite* gravity = engine::Sprite::createWithSpriteFrameName("gravbutton.png");
    if (gravity) {
        gravity->setAnchorPoint(engine::Point(1, 0));
        gravity->setPosition(engine::Point(win.width, 0));
        addChild(gravity);
    }
    weaponButtonArt_ = engine::Sprite::createWithSpriteFrameName("weaponbutton.png");
    if (!weaponButtonArt_) {
        return;
    }
    weaponButtonArt_->setAnchorPoint(engine::Point(0, 0));
    weaponButtonArt_->setPosition(engine::Point(0, 0));
    addChild(weaponButtonArt_);
    // Made with the missile picture only to have a valid frame; showPickup sets the right one
    // before a pickup is seen. As a child of the button art it moves with it.
    pickupIcon_ = engine::Sprite::createWithSpriteFrameName(pickupFrame(kWeaponMissile));
    if (pickupIcon_) {
        const engine::Size art = weaponButtonArt_->getContentSize();
        pickupIcon_->setRotation(-45);
        pickupIcon_->setPosition(engine::Point(art.width / 2 - 7 * s, art.height / 2 - 7 * s));
        pickupIcon_->setVisible(false);
        weaponButtonArt_->addChild(pickupIcon_, kPickupDepth);
    }
}

void VornHUD::showWorldTitle()
{
    const engine::Size win = windowSize();
    worldLabel_ = addLabel(worldTitle(race_->getLevelNumber()), kCounterFont, engine::Point(0.5f, 0.5f),
                           engine::Point(win.width / 2, 0.75f * win.height), 1);
    if (worldLabel_) {
        worldLabel_->setScale(1.5f);
        // The title stays for 2.5 seconds and fades in the next half second.
        worldLabel_->runAction(engine::Sequence::create(engine::DelayTime::create(2.5f), engine::FadeOut::create(0.5f)));
    }
}

std::string VornHUD::worldTitle(int level)
{
    // Three stages make a world, with levels counted from 1: level 5 gives world 4 / 3 + 1 = 2 and
    // stage 4 % 3 + 1 = 2, so "Sandy Dunes 2". Level 10 and above use the fourth name.
    const int world = (level - 1) / 3 + 1;
    // The extra + 3 and second remainder keep the stage between 1 and 3 even for levels below 1:
    // level 0 gives stage 3.
    const int stage = ((level - 1) % 3 + 3) % 3 + 1;
    const char* name = world >= 1 && world <= 3 ? kWorldNames[world - 1] : kWorldNames[3];
    char text[48];
    std::snprintf(text, sizeof text, "%s %d", name, stage);
    return text;
}

engine::LabelBMFont* VornHUD::addLabel(const std::string& text, const char* font, const engine::Point& anchor,
                                       const engine::Point& position, int depth)
{
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, font);
    // Null tells the caller that nothing was added; members filled from here are tested before
    // they are used.
    if (!label) {
        return nullptr;
    }
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    addChild(label, depth);
    return label;
}

void VornHUD::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    if (coinLabel_ && app()) {
        // Coins are read again because the balance may have changed between building the overlay
        // and the end of the scene transition.
        coinLabel_->setString(GameNode::format_commas(app()->getCoins()));
    }
}


// Messages

void VornHUD::showHelperMessage(const std::string& text)
{
    if (!popLabel_) {
        return;
    }
    // A pop still running on this label would go on to scale the helper text away, so it is
    // stopped first. The text then stays until hideHelperMessage or another message on the label.
    popLabel_->stopAllActions();
    popLabel_->setString(text);
    popLabel_->setScale(1);
}

void VornHUD::hideHelperMessage()
{
    if (!popLabel_) {
        return;
    }
    popLabel_->stopAllActions();
    popLabel_->setScale(0);
}

void VornHUD::showPopMessage(const std::string& text, float d)
{
    popMessage(popLabel_, text, d);
}

void VornHUD::showPopMessageHigh(const std::string& text, float d)
{
    popMessage(centerLabel_, text, d);
}

// Shared by the low and the centre message. The value d chooses the mode: 0 only hides the label,
// -1 shows it until replaced at opacity 150, -2 does so at full opacity, and a time shows it for
// that long between a 0.2 second growth and a 0.2 second shrink. "GO!" with 1.25 therefore takes
// 1.65 seconds.
void VornHUD::popMessage(engine::LabelBMFont* label, const std::string& text, float d)
{
    if (!label) {
        return;
    }
    // Visibility and opacity are reset because a blink or fade on the same label may have left it
    // invisible or transparent.
    label->setVisible(true);
    label->setOpacity(255);
    label->setScale(0);
    label->stopAllActions();
    if (d == 0) {
        return;
    }
    label->setString(text);
    if (d == -1) {
        label->setScale(1);
        label->setOpacity(150);
    } else if (d == -2) {
        label->setScale(1);
    } else {
        label->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopStep, 1), engine::DelayTime::create(d),
                                                  engine::ScaleTo::create(kPopStep, 0)));
    }
}

// The centre label's earlier actions are stopped so that a fade still
// running cannot fight the blink.
void VornHUD::showBlinkMessage(const std::string& text, float d)
{
    if (!centerLabel_) {
        return;
    }
    centerLabel_->stopAllActions();
    centerLabel_->setVisible(true);
    centerLabel_->setString(text);
    centerLabel_->setOpacity(255);
    centerLabel_->setScale(1);
    centerLabel_->runAction(engine::Sequence::create(engine::Blink::create(d, 3), engine::FadeOut::create(0.5f)));
}

void VornHUD::showFadeMessage(const std::string& text, float d)
{
    if (!centerLabel_) {
        return;
    }
    centerLabel_->stopAllActions();
    centerLabel_->setVisible(true);
    centerLabel_->setString(text);
    centerLabel_->setScale(2);
    centerLabel_->setOpacity(255);
    // Shrinking from double size and fading run side by side and end together after d seconds. The
    // countdown uses d = 1, so each number is gone as the next one appears.
    centerLabel_->runAction(engine::Spawn::create(engine::ScaleTo::create(d, 1), engine::FadeOut::create(d)));
}

// Slides a bar, an icon and a text in from the top of the given layer, which need not be this
// overlay. A friend notice shows the driver's head and any other notice the trophy; skin matters
// only for friends.
void VornHUD::showAchievementOrOnline(engine::Node* layer, const std::string& text, bool isFriend, int skin)
{
    if (!layer) {
        return;
    }
    const engine::Size win = windowSize();
    const engine::Point r = tabletRatio();
    const float s = tabletScale();
    playEffect("whip.wav");

    engine::LayerColor* bar = engine::LayerColor::create(engine::Color4B(0, 0, 0, 175), win.width, win.height);
    // The bar is as tall as the window, so only its lower part comes into view. In a window 320
    // high with ratio 1 it waits at 330, just off screen, and at 280 covers the top 40 points.
    bar->setPosition(engine::Point(0, 330 * r.y));
    layer->addChild(bar, 250);
    bar->runAction(engine::Sequence::create(engine::MoveTo::create(kToastSlide, engine::Point(0, 280 * r.y)),
                                            engine::DelayTime::create(kToastStay),
                                            engine::MoveTo::create(kToastSlide, engine::Point(0, 330 * r.y))));

    char iconName[32];
    // Head pictures are numbered from 1 and skins from 0, so skin 0 uses head1.png.
    std::snprintf(iconName, sizeof iconName, "head%d.png", skin + 1);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(isFriend ? iconName : "trophy.png");
    if (icon) {
        icon->setScale(1.5f);
        icon->setPosition(engine::Point(30, win.height + 20 * r.y));
        layer->addChild(icon, 251);
        icon->runAction(engine::Sequence::create(
            engine::MoveTo::create(kToastSlide, engine::Point(30 * r.x, win.height - 20 * s)),
            engine::DelayTime::create(kToastStay),
            engine::MoveTo::create(kToastSlide, engine::Point(30 * r.x, win.height + 20 * s))));
    }

    // The text can hold a player's name, so control characters are turned into spaces before it
    // reaches the label.
    engine::LabelBMFont* label = engine::LabelBMFont::create(printableName(text), kCounterFont);
    if (label) {
        label->setPosition(engine::Point(win.width / 2, win.height + 20 * r.y));
        layer->addChild(label, 252);
        label->runAction(engine::Sequence::create(
            engine::MoveTo::create(kToastSlide, engine::Point(win.width / 2, win.height - 20 * s)),
            engine::DelayTime::create(kToastStay),
            engine::MoveTo::create(kToastSlide, engine::Point(win.width / 2, win.height + 20 * s))));
    }
}

// Effects

void VornHUD::runConfetti(bool coins)
{
    for (ConfettiParticles* confetti : confetti_) {
        if (!confetti) {
            continue;
        }
        if (coins) {
            confetti->setCoins();
        } else {
            confetti->setConfetti();
        }
        // The look is chosen before the restart, so the new burst is emitted with it.
        confetti->resetSystem();
    }
}

// Replaces the current weather. The old emitter is removed before the kind is checked, so a kind
// outside 0 to 5, such as -1, serves to clear the weather.
void VornHUD::showParticle(int kind)
{
    if (weather_) {
        weather_->stopSystem();
        weather_->removeFromParentAndCleanup(true);
        weather_ = nullptr;
    }
    if (kind < 0 || kind >= static_cast<int>(sizeof kWeatherFiles / sizeof kWeatherFiles[0])) {
        return;
    }
    InfiniteParticles* weather = InfiniteParticles::particleWithFile(kWeatherFiles[kind]);
    if (!weather) {
        engine::log("Missing particle file %s", kWeatherFiles[kind]);
        return;
    }
    addChild(weather, -5);
    doubleEmitter(weather);
    doublePosition(weather);
    weather_ = weather;
}

// Multiplies the sizes and speeds an emitter already has by the tablet scale. It builds on the
// current values, so it must run once per emitter: at scale 2 a second call would give four times
// the size.
void VornHUD::doubleEmitter(engine::ParticleSystem* system)
{
    if (!system) {
        return;
    }
    const float s = tabletScale();
    system->setStartSize(system->getStartSize() * s);
    system->setStartSizeVar(system->getStartSizeVar() * s);
    system->setEndSize(system->getEndSize() * s);
    system->setEndSizeVar(system->getEndSizeVar() * s);
    system->setSpeed(system->getSpeed() * s);
    system->setSpeedVar(system->getSpeedVar() * s);
}

// Like doubleEmitter it works on the current values and must run once, but it uses the separate x
// and y ratios, since places follow the shape of the window.
void VornHUD::doublePosition(engine::ParticleSystem* system)
{
    if (!system) {
        return;
    }
    const engine::Point r = tabletRatio();
    const engine::Point variance = system->getPosVar();
    system->setPosVar(engine::Point(variance.x * r.x, variance.y * r.y));
    const engine::Point position = system->getPosition();
    system->setPosition(engine::Point(position.x * r.x, position.y * r.y));
}

int VornHUD::getScore() const
{
    const float s = tabletScale();
    const float x = race_ ? race_->getVehicleX() : 0;
    // Turns the vehicle's x into score units of 10 scaled points, counted from x = 401, with 40500
    // scaled points added for each rewind. At scale 1 an x of 1401 gives 100, and after one rewind
    // (1000 + 40500) / 10 = 4150. The cast drops the fraction.
    return static_cast<int>((x - 401 + getNumRewinds() * 40500 * s) / 10 / s);
}

// Weapons held and bought

void VornHUD::onStingerButton(engine::Ref* sender)
{
    if (!stingerButton_) {
        return;
    }
    // A press on an empty stock only plays a sound; nothing is fired or taken.
    if (app()->getStingers() < 1) {
        playEffect("splat.wav");
        return;
    }
    app()->setStingers(app()->getStingers() - 1);
    stingerButton_->setStock(app()->getStingers());
    race_->fireStingers();
    // Disabled until the last step of the sequence below, so a second salvo cannot start while the
    // button blinks.
    stingerButton_->setEnabled(false);
    playEffect("misslebeep.wav");

    std::vector<engine::FiniteTimeAction*> steps;
    // Even steps show the plain look and odd ones the red, each followed by a short pause. After
    // the loop the button stays red for kStingerRedWait and is then enabled, so the whole lock
    // lasts kStingerBlinkPauses * kStingerBlinkStep + kStingerRedWait seconds.
    for (unsigned pause = 0; pause < kStingerBlinkPauses; ++pause) {
        steps.push_back(pause % 2 == 0 ? engine::CallFunc::create([this] { stingerPlain(); })
                                       : engine::CallFunc::create([this] { stingerRed(); }));
        steps.push_back(engine::DelayTime::create(kStingerBlinkStep));
    }
    steps.push_back(engine::CallFunc::create([this] { stingerRed(); }));
    steps.push_back(engine::DelayTime::create(kStingerRedWait));
    steps.push_back(engine::CallFunc::create([this] { stingerEnable(); }));
    runAction(engine::Sequence::create(steps));
}

void VornHUD::onSuperButton(engine::Ref* sender)
{
    if (!superButton_) {
        return;
    }
    if (app()->getSupers() < 1) {
        playEffect("splat.wav");
        return;
    }
    // A refusal leaves the stock and the button untouched, which is why the shot is tried before
    // anything is deducted.
    if (!race_->fireSuper()) {
        return;
    }
    app()->setSupers(app()->getSupers() - 1);
    superButton_->setStock(app()->getSupers());
    superButton_->setEnabled(false);
    // Red marks the waiting time: the button turns red at once and goes back to plain when
    // superEnable makes it usable again.
    runAction(engine::Sequence::create(engine::CallFunc::create([this] { superRed(); }),
                                       engine::DelayTime::create(kSuperWait),
                                       engine::CallFunc::create([this] { superEnable(); })));
}

void VornHUD::stingerPlain()
{
    if (stingerButton_) {
        stingerButton_->showPlainLook();
    }
}

void VornHUD::stingerRed()
{
    if (stingerButton_) {
        stingerButton_->showRedLook();
    }
}

void VornHUD::stingerGreen()
{
    stingerPlain();
}

void VornHUD::stingerEnable()
{
    stingerGreen();
    if (stingerButton_) {
        stingerButton_->setEnabled(true);
    }
}

void VornHUD::superRed()
{
    if (superButton_) {
        superButton_->showRedLook();
    }
}

void VornHUD::superGreen()
{
    if (superButton_) {
        superButton_->showPlainLook();
    }
}

void VornHUD::superEnable()
{
    superGreen();
    if (superButton_) {
        superButton_->setEnabled(true);
    }
}

void VornHUD::superPlain()
{
    superGreen();
}

void VornHUD::randomWeapon()
{
    // A weapon still held blocks a new pickup until weaponUsed clears it.
    if (getCurrentWeapon() != kWeaponNone) {
        return;
    }
    // lrand48 gives 0 to 2^31 - 1, so the product stays below 8 and the cast yields 0 to 7 with
    // equal chances.
    drawWeapon(static_cast<int>(lrand48() * (1.0 / 2147483648.0) * 8));
}

// Maps a draw of 0 to 7 to a weapon: 0 to 2 missile, 3 and 4 mine, 5 and 6 bubble shield, 7 nuke.
// A draw whose condition fails keeps the missile set at the start, so the pickup always yields
// something.
void VornHUD::drawWeapon(int k)
{
    if (getCurrentWeapon() != kWeaponNone) {
        return;
    }
    int code = kWeaponMissile;
    if (k == 3 || k == 4) {
        // Place 4 is also the answer when the local racer is missing from the standings, so that
        // case gets a missile as well.
        if (race_->getLocalStandingsPlace() == 4) {
            engine::log("player is last! - no mine");
        } else {
            code = kWeaponMine;
        }
    } else if (k == 5 || k == 6) {
        code = kWeaponBubbleShield;
    } else if (k == 7 && !race_->getLocalGotNuke() && race_->isRacerAheadOfMe()) {
        race_->setLocalGotNuke(true);
        code = kWeaponNuke;
    }
    showPickup(code);
}

void VornHUD::showPickup(int code)
{
    // Set before the icon is checked, so the weapon is held even when its picture could not be
    // made.
    setCurrentWeapon(code);
    if (!pickupIcon_) {
        return;
    }
    pickupIcon_->setVisible(true);
    pickupIcon_->setDisplayFrameWithName(pickupFrame(code));
    bounceSprite(pickupIcon_);
}

void VornHUD::weaponUsed()
{
    if (pickupIcon_) {
        pickupIcon_->setVisible(false);
    }
    setCurrentWeapon(kWeaponNone);
}

// A node covering the whole window (an invisible full-screen button) is
// left alone: shrinking it would shrink its hit area with it.
void VornHUD::bounceSprite(engine::Node* node)
{
    if (!node || coversWindow(node)) {
        return;
    }
    // Four steps of 0.07 seconds, 0.28 in all. The scales are absolute and end at 1, so a node
    // normally drawn at another scale would not return to it.
    node->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kBounceStep, 1.5f), engine::ScaleTo::create(kBounceStep, 1),
        engine::ScaleTo::create(kBounceStep, 1.25f), engine::ScaleTo::create(kBounceStep, 1)));
}

// Kill feed

engine::LabelBMFont* VornHUD::getKillRow(unsigned row) const
{
    // Rows past the end give null, so a caller may probe any index.
    return row < kKillFeedRows ? killRows_[row].label : nullptr;
}

engine::Sprite* VornHUD::getKillIcon(unsigned row) const
{
    return row < kKillFeedRows ? killRows_[row].icon : nullptr;
}

int VornHUD::getKillCode(unsigned row) const
{
    return row < kKillFeedRows ? killRows_[row].code : kWeaponNone;
}

std::string VornHUD::printableName(const std::string& name)
{
    std::string shown = name;
    for (char& c : shown) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Only control bytes are replaced, one for one. Bytes from 0x80 up pass through, so names
        // in UTF-8 keep their accented letters.
        if (byte < 0x20 || byte == 0x7f) {
            c = ' ';
        }
    }
    return shown;
}

void VornHUD::updateKill(const std::string& attacker, const std::string& victim, int code)
{
    const std::string victimName = printableName(victim);
    const std::string line = killLine(code, printableName(attacker), victimName);
    KillRow& first = killRows_[0];
    // Weapons the feed leaves out stop here, before the rows are shifted, so they do not push
    // older lines down.
    if (line.empty() || !first.label) {
        return;
    }
    // Has to come first: the rows below copy the text, code and icon place of row 0, which is
    // overwritten next.
    shiftKillRows();

    const float s = tabletScale();
    first.code = code;
    // The victim's name is put in the label for a moment just to measure it; the full line
    // replaces it below.
    first.label->setString(victimName);
    const float width =
        code == kWeaponMissile || code == kWeaponMine ? first.label->getContentSize().width : 0;
    const engine::Point at = first.label->getPosition();
    // The text ends at the label's x, so stepping back by the victim's width and 18 points lands
    // in the gap between the names. With x at 475, a name 60 wide and scale 1 the icon goes to 475
    // - 78 = 397. Lines without a victim use width 0.
    placeKillIcon(first, code, engine::Point(at.x - static_cast<int>(width + 18 * s), at.y + 18 * s));
    first.label->setString(line);
    first.label->setVisible(true);
    // Capped at the shown rows, which also limits how far down shiftKillRows writes.
    if (killRowsInUse_ < kKillFeedShownRows) {
        ++killRowsInUse_;
    }
}

// Every used row moves one down; the fourth row takes the oldest line hidden.
void VornHUD::shiftKillRows()
{
    const float s = tabletScale();
    // Runs from the bottom up so that each line is copied before the one above overwrites it. With
    // two rows in use, row 1 goes to row 2 and then row 0 to row 1; with none in use the loop does
    // nothing.
    for (unsigned k = killRowsInUse_; k >= 1; --k) {
        KillRow& row = killRows_[k];
        const KillRow& above = killRows_[k - 1];
        if (!row.label || !above.label) {
            continue;
        }
        row.code = above.code;
        row.label->setString(above.label->getString());
        row.label->setVisible(true);
        // The icon's x is taken over from the row above because it depends on the victim's width,
        // which is not stored. The y comes from the row's own label.
        const float iconX = above.icon ? above.icon->getPositionX() : row.label->getPositionX();
        engine::Sprite* icon =
            placeKillIcon(row, row.code, engine::Point(iconX, row.label->getPositionY() + 18 * s));
        if (k == kKillFeedShownRows) {
            row.label->setVisible(false);
            if (icon) {
                icon->setVisible(false);
            }
        }
    }
}

engine::Sprite* VornHUD::placeKillIcon(KillRow& row, int code, const engine::Point& position)
{
    // The old icon goes even if no new one can be made, so a row cannot show the icon of an
    // earlier weapon.
    if (row.icon) {
        row.icon->removeFromParentAndCleanup(true);
        row.icon = nullptr;
    }
    const char* frame = killIconFrame(code);
    engine::Sprite* icon = frame ? engine::Sprite::createWithSpriteFrameName(frame) : nullptr;
    if (!icon) {
        return nullptr;
    }
    icon->setScale(kKillIconScale);
    icon->setPosition(position);
    addChild(icon, kKillIconDepth);
    row.icon = icon;
    return icon;
}

// A null attacker or victim stands for the local racer, as racerName resolves it.
void VornHUD::updateKill(LivePlayer* attacker, LivePlayer* victim, int code)
{
    updateKill(racerName(attacker), racerName(victim), code);
}

std::string VornHUD::racerName(LivePlayer* racer) const
{
    if (!racer && flow_) {
        racer = flow_->getMyRacer();
    }
    if (racer) {
        return racer->getFacebookName();
    }
    // Outside live play there is no record for the local racer, so the name comes from the
    // application.
    return app() ? app()->getMyFacebookName() : std::string();
}

// Live countdown

void VornHUD::runOnOverlay(float delay, std::function<void()> fn, int tag)
{
    engine::Action* action = engine::Sequence::create(engine::DelayTime::create(std::max(delay, 0.0f)),
                                                      engine::CallFunc::create(std::move(fn)));
    // The tag lets stopActionByTag cancel this delay before it fires; without that, a repeated
    // request would add a second one.
    action->setTag(tag);
    runAction(action);
}

void VornHUD::scheduleForcedStart(float delay, std::function<void()> fn)
{
    // A new request replaces the pending one, so the delay counts from the latest call.
    stopActionByTag(kForcedStartTag);
    runOnOverlay(delay, std::move(fn), kForcedStartTag);
}

// A start message's countdown is held to [0, kMaxCountdown] so that a hostile
// or broken value cannot hold the race forever; a repeated start message
// restarts the count instead of running two.
void VornHUD::liveGameStart(double t)
{
    // Once the race has started, a late start message changes nothing, neither the play counts nor
    // the countdown.
    if (getGameStarted()) {
        return;
    }
    app()->setSessionPlays(app()->getSessionPlays() + 1);
    app()->setPlays(app()->getPlays() + 1);
    app()->saveItemsToFile();
    CommonGameManager::sharedManager()->saveItemsToICloud();

    // Infinite and NaN values are caught here and become 0, which leads to "GO!" at the next run
    // of actions.
    const double held = std::isfinite(t) ? std::min(std::max(t, 0.0), double(kMaxCountdown)) : 0.0;
    // The fraction is waited out first, so that whole seconds remain to be counted. With t = 3.4,
    // and a limit above that, the overlay waits 0.4 seconds, shows 3, 2 and 1 for a second each
    // and then starts, 3.4 seconds after the message.
    const double whole = std::floor(held);
    countdown_ = static_cast<float>(whole);
    // A proper start message takes over from a forced start still waiting.
    stopActionByTag(kForcedStartTag);
    stopActionByTag(kCountdownTag);
    runOnOverlay(static_cast<float>(held - whole), [this] { liveCountdown(); }, kCountdownTag);
}

void VornHUD::liveCountdown()
{
    // Runs on every tick, so the first one also builds the standings heads.
    updateLeaderPositions();
    engine::log("count...");
    // earlyStart may have begun the race between two ticks; the chain then ends here and "GO!" is
    // not given twice.
    if (getGameStarted()) {
        return;
    }
    if (countdown_ > 0) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(countdown_));
        showFadeMessage(text, 1);
        countdown_ -= 1;
        playEffect(SoundMenuItem::kTapSound, 0.75f, 0, 0.5f);
        // Each tick schedules the next under the same tag, so stopping that one tag ends the whole
        // chain.
        runOnOverlay(1, [this] { liveCountdown(); }, kCountdownTag);
        return;
    }
    sayGo();
    engine::log("Start reg!");
}

void VornHUD::sayGo()
{
    showPopMessageHigh("GO!", 1.25f);
    // Set before startGame, so the countdown and early-start checks already see the race as
    // started.
    setGameStarted(true);
    startGame();
    playEffect("airhorn.wav", 1.5f, 0, 0.35f);
    engine::AudioEngine::shared()->playBackgroundMusic("bluegrass1.mp3", true);
}

// The touch-to-start menu may be the one calling: it is kept alive until the
// end of the frame while it leaves the overlay.
void VornHUD::startGame()
{
    // From here on, closing the pause menu may let the race run again, and no new touch-to-start
    // menu is made.
    raceReleased_ = true;
    if (flow_) {
        flow_->unpauseRace();
    }
    if (touchToStartMenu_) {
        touchToStartMenu_->retain();
        touchToStartMenu_->autorelease();
        touchToStartMenu_->removeFromParentAndCleanup(true);
        touchToStartMenu_ = nullptr;
    }
    hideHelperMessage();
    if (flow_) {
        // The vehicle starts only after the race has been released and the start prompt has gone.
        flow_->startVehicle();
    }
}

// Callers may ask on every message from others: one retry is kept pending.
void VornHUD::earlyStart()
{
    engine::log("Early Start?");
    if (getGameStarted()) {
        return;
    }
    engine::log("Early Start!");
    // If the race scene is not ready, the same check is tried again after kEarlyStartRetry
    // seconds, until the race can start or has been started another way.
    if (!flow_ || !flow_->isRaceReady()) {
        stopActionByTag(kEarlyStartTag);
        runOnOverlay(kEarlyStartRetry, [this] { earlyStart(); }, kEarlyStartTag);
        return;
    }
    sayGo();
}

// Standings line

void VornHUD::setupHeadSprites()
{
    if (headsBuilt_ || !flow_) {
        return;
    }
    // Set before the work, so the line and heads are built once, from the racers known at that
    // moment.
    headsBuilt_ = true;
    const engine::Size win = windowSize();
    const float s = tabletScale();
    standingsLine_ = engine::Sprite::createWithSpriteFrameName("line28px.png");
    if (standingsLine_) {
        const bool doubled = app()->getRetinaScale() == 2 && s == 1;
        standingsLine_->setPosition(engine::Point(win.width / 2, 30 * s));
        // The line spans the same stretch the heads travel, from 100 points inside the left edge
        // to 100 inside the right. A window 480 wide at scale 1 gives 280 / 100 = 2.8, or 5.6 when
        // the retina scale is 2.
        standingsLine_->setScaleX((win.width - 200 * s) / 100 * (doubled ? 2 : 1));
        addChild(standingsLine_, -1);
    }
    const int myLiveID = flow_->getMyLiveID();
    for (LivePlayer* racer : flow_->getRacers()) {
        addRacerHead(racer, myLiveID);
    }
}

void VornHUD::addRacerHead(LivePlayer* racer, int myLiveID)
{
    if (!racer) {
        return;
    }
    const float s = tabletScale();
    char frame[32];
    std::snprintf(frame, sizeof frame, "head%d.png", racer->getDriverSkin() + 1);
    engine::Sprite* head = engine::Sprite::createWithSpriteFrameName(frame);
    if (!head) {
        engine::log("Missing head frame %s", frame);
        return;
    }
    head->setPosition(engine::Point(100 * s, 30 * s));
    const bool local = racer->getLiveID() == myLiveID;
    // The local racer's head is drawn above the others, so it stays visible when several are
    // level.
    addChild(head, local ? kLocalHeadDepth : 0);
    if (local) {
        if (engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("greenarrow.png")) {
            arrow->setPosition(engine::Point(10 * s, 30 * s));
            arrow->setScaleX(0.3f);
            arrow->setScaleY(0.5f);
            head->addChild(arrow);
        }
    }
    racer->setLeaderHeadSprite(head);
    // The record is what the update step reads, while this list holds the pointers only for
    // ownsHead to compare.
    heads_.push_back(head);
}

// Only heads this overlay made are moved: a record may still carry the
// marker of an earlier race's overlay.
bool VornHUD::ownsHead(const engine::Sprite* head) const
{
    return head && std::find(heads_.begin(), heads_.end(), head) != heads_.end();
}

void VornHUD::updateLeaderPositions()
{
    setupHeadSprites();
    if (!flow_) {
        return;
    }
    const float goal = flow_->getGoalDistance();
    for (LivePlayer* racer : flow_->getRacers()) {
        // A record without a head, or with one made elsewhere, is skipped; the head is touched
        // only after this check.
        if (racer && ownsHead(racer->getLeaderHeadSprite())) {
            placeRacerHead(racer, goal);
        }
    }
}

void VornHUD::placeRacerHead(LivePlayer* racer, float goal)
{
    engine::Sprite* head = racer->getLeaderHeadSprite();
    // Finished racers are tinted red and made faint, but only for players with more than
    // kFadeOutRacersAfterPlays plays. This comes before the distance check, so it also happens
    // when the goal is unusable.
    if (racer->getFinishTime() > kNotFinishedAbove && app()->getPlays() > kFadeOutRacersAfterPlays) {
        head->setColor(engine::Color3B(255, 15, 15));
        head->setOpacity(100);
    }
    const float s = tabletScale();
    // The share of the track still ahead, with 40 scaled points to the metre. At scale 1, a goal
    // of 1000 and an x of 10000 mean 250 metres done and 0.75 remaining.
    const float remaining = (goal - racer->getLocalPlayerXPos() / (40 * s)) / goal;
    // Written as !(goal > 0) so that a NaN goal is rejected too. The division above may already
    // have given infinity or NaN, which must not reach the position or the int cast below.
    if (!(goal > 0) || !std::isfinite(remaining)) {
        return;
    }
    const float width = windowSize().width;
    // Continuing that example in a window 480 wide: 100 + 0.25 * 280 = 170.
    head->setPosition(engine::Point(100 * s + (1 - remaining) * (width - 200 * s), 30 * s));
    if (racer->getLiveID() == flow_->getMyLiveID()) {
        // The wait shrinks as the local racer nears the finish: 0.75 remaining gives 45, unless
        // the lower bound is higher.
        const float wait = std::min(std::max(remaining * 60, float(kMinRevengeWait)), kMaxRevengeWait);
        app()->setAvailableForRevenge(static_cast<int>(wait));
    }
}

// Pause menu, give-up and the end of a live race

void VornHUD::buttonPause(engine::Ref* sender)
{
    engine::log("HUD PAUSE");
    if (flow_) {
        // Done before the checks, so the vehicle falls silent on any press, even when no menu
        // opens.
        flow_->stopVehicleSounds();
    }
    engine::Menu* button = getPauseButtonMenu();
    // A hidden pause button means a menu is open or the win menu has taken over, so a second pause
    // is refused.
    if (pauseOpen_ || !button || !button->isVisible()) {
        return;
    }
    const engine::Size win = windowSize();
    const engine::Point r = tabletRatio();
    std::vector<engine::MenuItem*> items;
    addPauseItem(items, "resume.png", [this](engine::Ref* item) { resume(item); },
                 engine::Point(-210 * r.x, 20 * r.y));
    addPauseItem(items, "levelbig.png", [this](engine::Ref* item) { giveUp(item); },
                 engine::Point(-210 * r.x, 90 * r.y));
    // The menu is used only if both items were made, so a player never gets one without a way to
    // resume or to leave.
    pauseMenu_ = items.size() == 2 ? MenuPlus::menuWithItems(items) : nullptr;
    if (!pauseMenu_) {
        engine::log("Pause menu could not be made");
        return;
    }
    pauseOpen_ = true;
    button->setVisible(false);
    dimLayer_->setVisible(true);
    // Starts to the left of the centre and slides in; finishPause runs only when the slide has
    // ended.
    pauseMenu_->setPosition(engine::Point(win.width / 2 - kPauseSlideDistance * r.x, win.height / 2));
    addChild(pauseMenu_, kPauseMenuDepth);
    pauseMenu_->runAction(engine::Sequence::create(
        engine::MoveTo::create(kPauseSlide, engine::Point(win.width / 2, win.height / 2)),
        engine::CallFunc::create([this] { finishPause(); })));
    playEffect("whip.wav");
}

void VornHUD::addPauseItem(std::vector<engine::MenuItem*>& items, const char* frame,
                           std::function<void(engine::Ref*)> callback, const engine::Point& position)
{
    SoundMenuItem* item = SoundMenuItem::itemFromNormalSpriteFrameName(frame, frame, std::move(callback));
    if (!item) {
        return;
    }
    // The scale is set before the size is read below, because the bounding box includes it and the
    // item is placed by its drawn size.
    if (tabletRatio().x < 2) {
        item->setScale(0.75f);
    }
    // The open menu sits at the middle of the window.
    const engine::Size win = windowSize();
    const engine::Size picture = item->boundingBox().size;
    const float margin = kLayoutMargin * tabletScale();
    item->setPosition(engine::Point(keptWithin(position.x, picture.width, win.width, margin),
                                    keptWithin(position.y, picture.height, win.height, margin)));
    items.push_back(item);
}

void VornHUD::resume(engine::Ref* sender)
{
    // The tag marks a closing slide already under way, so a second tap cannot start another and
    // run finishUnPause twice.
    if (!pauseOpen_ || !pauseMenu_ || pauseMenu_->getActionByTag(kPauseSlideTag)) {
        return;
    }
    setComboTextVisible(true);
    playEffect("whip.wav");
    // The menu leaves the way it came; finishUnPause does the actual release at the end of the
    // slide.
    engine::Action* slide = engine::Sequence::create(
        engine::MoveBy::create(kPauseSlide, engine::Point(-kPauseSlideDistance * tabletRatio().x, 0)),
        engine::CallFunc::create([this] { finishUnPause(); }));
    slide->setTag(kPauseSlideTag);
    pauseMenu_->runAction(slide);
}

// A race still held for its countdown or its first touch stays held: only
// the start itself lets it go.
void VornHUD::finishUnPause()
{
    dimLayer_->setVisible(false);
    pauseOpen_ = false;
    if (flow_ && raceReleased_) {
        flow_->unpauseRace();
    }
    // Restarts the overlay's own timers and actions, such as a countdown still pending.
    resumeSchedulerAndActions();
    // With the close button up the pause button stays hidden, since the race is over for this
    // player.
    if (getPauseButtonMenu() && !closeMenu_) {
        getPauseButtonMenu()->setVisible(true);
    }
    removePauseMenu();
}

void VornHUD::removePauseMenu()
{
    if (pauseMenu_) {
        // This can run from an action of the menu itself, so the menu is kept alive until the
        // autorelease pool drains; otherwise it could be destroyed while its action is still on
        // the call stack.
        pauseMenu_->retain();
        pauseMenu_->autorelease();
        pauseMenu_->removeFromParentAndCleanup(true);
        pauseMenu_ = nullptr;
    }
    pauseOpen_ = false;
}

void VornHUD::setComboTextVisible(bool flag)
{
    // Acts on the newest kill-feed line and leaves comboLabel_ alone.
    if (killRows_[0].label) {
        killRows_[0].label->setVisible(flag);
    }
}

// Serves both the pause menu's leave item and the close button, so the race state decides the
// outcome. Without a flow it goes straight to the menu. In a finished race it marks the racers
// still out as disconnected and stays on the overlay, and after an earlier give-up it does
// nothing.
void VornHUD::giveUp(engine::Ref* sender)
{
    if (!flow_) {
        mainMenu(sender);
        return;
    }
    const GameState state = flow_->getRaceState();
    if (state == GameStateFinished) {
        flow_->markUnfinishedRacersDisconnected();
        return;
    }
    if (state == GameStateGaveUp) {
        return;
    }
    // The give-up is published before the channel is left, because the other racers are told
    // through it.
    flow_->giveUpRace();
    flow_->leaveGameChannel();
    mainMenu(sender);
}

void VornHUD::mainMenu(engine::Ref* sender)
{
    // The application lets go of the overlay and the race before the scene changes, so nothing
    // reaches them through it during the fade.
    app()->setHud(nullptr);
    app()->setGame(nullptr);
    // mainMenuMaker_, when set, supplies the scene in place of the usual menu.
    engine::Scene* menu = mainMenuMaker_ ? mainMenuMaker_() : VornMenu::scene();
    engine::Director* director = engine::Director::shared();
    if (menu) {
        director->replaceScene(engine::TransitionFade::create(0.5f, menu, engine::Color3B::white()));
    } else {
        engine::log("Main menu could not be made");
    }
    // Called whether or not the menu was made, so a paused director does not stay frozen.
    director->resume();
    engine::AudioEngine::shared()->playBackgroundMusic("vorn-title.mp3", true);
}

void VornHUD::displayWinMenu()
{
    // A second call keeps the existing close button instead of stacking another on it.
    if (closeMenu_) {
        return;
    }
    if (weaponMenu_) {
        // Bought weapons are switched off before the button is made, so they stop working even if
        // that fails.
        weaponMenu_->setEnabled(false);
    }
    SoundMenuItem* close = SoundMenuItem::itemFromNormalSpriteFrameName(
        "closebutton.png", "closebutton.png", [this](engine::Ref* item) { giveUp(item); });
    closeMenu_ = close ? MenuPlus::menuWithItems({close}) : nullptr;
    if (!closeMenu_) {
        engine::log("Close button could not be made");
        return;
    }
    if (getPauseButtonMenu()) {
        // Hiding the button also blocks buttonPause, which refuses to open while it is hidden.
        getPauseButtonMenu()->setVisible(false);
    }
    const engine::Size win = windowSize();
    const float s = tabletScale();
    close->setScale(1.25f);
    closeMenu_->setPosition(engine::Point(win.width - 30 * s, win.height - 55 * s));
    addChild(closeMenu_, kCloseMenuDepth);
}

void VornHUD::createTouchToStartMenu()
{
    // Skipped when the prompt is already up or the race has been released, because holding the
    // race again would stop one in progress.
    if (touchToStartMenu_ || raceReleased_) {
        return;
    }
    if (flow_) {
        flow_->pauseRace();
    }
    SoundMenuItem* button = SoundMenuItem::itemFromNormalSpriteFrameName(
        "blank.png", "blank.png", [this](engine::Ref*) { startGame(); });
    if (!button) {
        engine::log("Touch-to-start button could not be made");
        return;
    }
    button->setNoSound(true);
    button->setAnchorPoint(engine::Point(0, 0));
    const engine::Point r = tabletRatio();
    // The picture is blown up from the lower left corner so that a touch anywhere starts the race.
    // The largest of the three factors is used so that it still covers bigger or differently
    // shaped windows: ratios of 2 and 2.4 with a retina scale of 1 give 120.
    button->setScale(50 * std::max({app()->getRetinaScale(), r.x, r.y}));
    touchToStartMenu_ = engine::Menu::create({button});
    touchToStartMenu_->setPosition(engine::Point(0, 0));
    addChild(touchToStartMenu_);
    showHelperMessage("TOUCH TO START!");
}
