/*
 * Builds the main menu screen and drives it: scenery and looping silhouettes, the button menus,
 * the sliding settings column, the tutorial, and the ways out to the shop, friends screen and
 * lobby. Building happens once in init(), while registration, the title pop and the server time
 * request run whenever the menu finishes appearing. The time answer comes back through recvTime(),
 * which stores the clock difference and hands the time to the daily box. Leaving undoes both
 * registrations, and each is cleared only if it still points at this menu. Child pointers do not
 * own their nodes, so they are tested for null before use and reset when a child is removed.
 */
#include "Classes/menus/VornMenu.h"

#include <sys/time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/FacadeRoutes.h"
#include "Classes/app/GameApplication.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/menus/MainMenuLinks.h"
#include "Classes/menus/MenuChatPanel.h"
#include "Classes/menus/MenuDailyBox.h"
#include "Classes/menus/MenuPlus.h"
#include "Classes/menus/ScreenMetrics.h"
#include "Classes/menus/SoundMenuItem.h"
#include "Classes/menus/VornMenuChat.h"
#include "Classes/menus/VornMenuDailyBox.h"
#include "Classes/menus/VornMenuTutorial.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/AudioEngine.h"
#include "engine/BezierTo.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/Place.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TimeOfDay.h"
#include "engine/TransitionFade.h"

namespace {

// These depths order the menu's children. The friend game button at 10000 sits above the tutorial
// at 1000, while the cliff at -5 stands in front of the silhouettes and title at -7.
constexpr int kWhiteoutDepth = 1000;
constexpr int kBackgroundDepth = -10;
constexpr int kCliffDepth = -5;
constexpr int kSilhouetteDepth = -7;
constexpr int kTitleDepth = -7;
constexpr int kModeratorDepth = 1;
constexpr int kTutorialDepth = 1000;
constexpr int kFriendGameDepth = 10000;
// Marks the sliding move of a settings column button, so that moveSettingsColumn() can stop that
// one action and leave others on the button alone.
constexpr int kSettingsMoveTag = 0x7a2;
constexpr int kNewPlayerUserGroup = 2;
constexpr int kWheelOfNewPlayers = 3;

// The flying silhouettes behind the buttons.
constexpr float kCarStartDelays[] = {0, 1, 2};
// Start delay, the fixed 2.5 s flight slot and this wait add up to 5.5 s for each car (0+2.5+3,
// 1+2.5+2, 2+2.5+1), so the cars stay one second apart however long the loops run. Change both
// arrays together.
constexpr float kCarFinalWaits[] = {3, 2, 1};
// Must stay below the 2.5 s that the car and mine sequences wait before putting their sprite back;
// otherwise the curve would still be moving it.
constexpr float kCurveDuration = 2;
constexpr float kCarParkedScale = 0.15f;
constexpr float kCarFlyingScale = 0.35f;
constexpr float kCarParkedRotation = 70;
constexpr float kCarFlyingRotation = -70;
const engine::Color3B kSilhouetteGrey(20, 20, 20);

// The settings column, bottom to top: settings, sound, music, tilt, help.
constexpr float kColumnOpenY[] = {160, 125, 90, 55, 20};
// Both arrays are indexed settings, sound, music, tilt, help. Each closed height is 140 below its
// open one, which leaves settings at 20 in view and puts the other four below the bottom edge.
constexpr float kColumnClosedY[] = {20, -15, -50, -85, -120};

// 48-bit generator draw scaled into [0, 1).
float uniform() {
    // lrand48() returns 0 to 2147483647, so a draw of 1073741824 gives 0.5. The sequence follows
    // the process-wide seed, which is not set here.
    return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
}

// Live menus: the last one to go removes the atlas frames they share.
int liveMenus = 0;

}  // namespace

// Null when either the scene or the layer could not be made, so callers must test the result.
engine::Scene* VornMenu::scene() {
    engine::Scene* scene = engine::Scene::create();
    VornMenu* layer = node();
    if (!scene || !layer) {
        return nullptr;
    }
    layer->attachChatAndDailyBox();
    scene->addChild(layer);
    return scene;
}

void VornMenu::attachChatAndDailyBox() {
    // One of the two being set is enough to skip both, so a second call adds nothing and a panel
    // or box set beforehand is kept. Past this test each is created on its own: if one fails, its
    // pointer stays null and the other still works.
    if (chatPanel_ || dailyBox_) {
        return;
    }
    if (VornMenuChat* chat = VornMenuChat::create()) {
        addChild(chat, VornMenuChat::kDepth);
        setChatPanel(chat);
    }
    if (VornMenuDailyBox* box = VornMenuDailyBox::create()) {
        addChild(box, VornMenuDailyBox::kDepth);
        setDailyBox(box);
    }
}

VornMenu* VornMenu::node() {
    VornMenu* layer = new VornMenu();
    return engine::autoreleased(layer, layer->init());
}

VornMenu::VornMenu() {
    // Counted in the constructor, so a menu whose init() fails is still balanced by the
    // destructor.
    ++liveMenus;
}

// Repeats the unregistering of onExit() for a menu destroyed without having left the screen. The
// count keeps the atlas frames while another menu lives: if a new menu is built before the old one
// goes, the count falls from 2 to 1 and the frames stay. Only kAtlas is removed here, not the
// second sprite file loaded by buildMenu().
VornMenu::~VornMenu() {
    unregister();
    unregisterFromFacade();
    if (--liveMenus == 0) {
        engine::SpriteFrameCache::shared()->removeSpriteFramesFromFile(kAtlas);
    }
}

// Dereferences without a test. init() fails when there is no application object, so methods of an
// initialised menu may use this; unregister(), which also runs after a failed init(), does its own
// test.
GameApplication& VornMenu::app() const {
    return *GameApplication::sharedApplication();
}

bool VornMenu::init() {
    if (!Layer::init()) {
        return false;
    }
    if (!GameApplication::sharedApplication()) {
        engine::log("main menu needs the application object");
        return false;
    }
    buildMenu();
    return true;
}

// Building.

void VornMenu::buildMenu() {
    // Starts fully transparent, with alpha 0.
    whiteout_ = engine::LayerColor::create(engine::Color4B(255, 255, 255, 0));
    if (whiteout_) {
        addChild(whiteout_, kWhiteoutDepth);
    }
    // Both atlases must be loaded before the add calls below, which look up their pictures by
    // frame name.
    engine::SpriteFrameCache::shared()->addSpriteFramesWithFile(kAtlas);
    engine::SpriteFrameCache::shared()->addSpriteFramesWithFile("vornsprites.plist");
    addBackground();
    addSilhouettes();
    addTitle();
    addModeratorLabel();
    // Has to come before addButtons(), which ends by reading these cached animations to show the
    // stored sound, music and tilt states.
    registerToggleAnimations();
    addButtons();
    addFriendGameButton();
    // Only the main menu is hidden. The friend game button has a menu of its own and is not
    // affected.
    if (mainMenu_ && hidesMainButtons(app())) {
        mainMenu_->setVisible(false);
    }
}

bool VornMenu::hidesMainButtons(const GameApplication& app) {
    // All five conditions must hold: a single coin, a single play or a clicked truck is enough to
    // show the buttons at once.
    return app.getCoins() < 1 && app.getCash() < 1 && app.getPlays() < 1 && app.isWheelOwned(kWheelOfNewPlayers) &&
           !app.getTruckClicked();
}

void VornMenu::addBackground() {
    const engine::Size window = ScreenMetrics::windowSize();
    const float s = ScreenMetrics::tabletScale();
    const engine::Point r = ScreenMetrics::tabletRatio();
    if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("background.png")) {
        background->setAnchorPoint(engine::Point(0, 0));
        background->setPosition(engine::Point(0, 0));
        // At tablet scale 1 the width ratio alone is used. Otherwise the larger ratio wins, so
        // that neither axis falls short, and is divided by the scale: ratios 2.1 and 2.4 at scale
        // 2 give 2.4 / 2 = 1.2.
        background->setScale(s == 1 ? r.x : std::max(r.x, r.y) / s);
        addChild(background, kBackgroundDepth);
    }
    if (engine::Sprite* cliff = engine::Sprite::createWithSpriteFrameName("cliff.png")) {
        // The anchor is the picture's bottom right corner, which keeps the cliff against the right
        // edge at any window width.
        cliff->setAnchorPoint(engine::Point(1, 0));
        cliff->setPosition(engine::Point(window.width, 0));
        addChild(cliff, kCliffDepth);
    }
}

void VornMenu::addSilhouettes() {
    for (int i = 0; i < 3; ++i) {
        addFlyingCar(i);
    }
    addFlyingMine();
    addFlyingMissile();
}

// The index picks the car's entries in the two delay arrays, so it must be 0 to 2.
void VornMenu::addFlyingCar(int index) {
    engine::Sprite* car = engine::Sprite::createWithSpriteFrameName("hero1.png");
    if (!car) {
        return;
    }
    const engine::Point parked(ScreenMetrics::windowSize().width, 0);
    // Tinting with black turns the coloured car picture into a silhouette.
    car->setColor(engine::Color3B(0, 0, 0));
    car->setScale(kCarParkedScale);
    car->setRotation(kCarParkedRotation);
    car->setPosition(parked);
    addChild(car, kSilhouetteDepth);
    // The callbacks start the flight as separate actions beside this sequence, so the 2.5 s delay
    // is what waits for them. Car 1 takes off at 1 s, lands at 3 s, is put back at 3.5 s and
    // starts over at 5.5 s.
    car->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kCarStartDelays[index]),
        engine::CallFuncN::create([this](engine::Node* node) { runRandomCurve(node); }),
        engine::CallFuncN::create([](engine::Node* node) {
            // The turn from 70 to -70 degrees lasts the whole flight, while the growth from 0.15
            // to 0.35 is done after its first second.
            node->runAction(engine::Spawn::create(engine::RotateTo::create(kCurveDuration, kCarFlyingRotation),
                                                  engine::ScaleTo::create(1, kCarFlyingScale)));
        }),
        engine::DelayTime::create(2.5f), engine::CallFuncN::create([parked](engine::Node* node) {
            node->setPosition(parked);
            node->setRotation(kCarParkedRotation);
            node->setScale(kCarParkedScale);
        }),
        engine::DelayTime::create(kCarFinalWaits[index]))));
}

void VornMenu::addFlyingMine() {
    engine::Sprite* mine = engine::Sprite::createWithSpriteFrameName("mine.png");
    if (!mine) {
        return;
    }
    const engine::Size window = ScreenMetrics::windowSize();
    const float s = ScreenMetrics::tabletScale();
    const float h = 200 * uniform();
    mine->setColor(kSilhouetteGrey);
    mine->setScale(0.5f);
    mine->setRotation(180);
    // Waits 50 beyond the right edge at a random height, 150 to 350 at ratio 1. This height
    // matters for the first flight only, because the loop below later puts the mine at the bottom
    // right corner.
    mine->setPosition(engine::Point(window.width + 50, (h + 150) * ScreenMetrics::tabletRatio().y));
    addChild(mine, kSilhouetteDepth);
    // The spin is an action of its own, so it goes on through the waits of the flight loop.
    mine->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
    if (engine::ParticleSystem* sparkler = attachedParticleToMine(mine)) {
        sparkler->setPosition(engine::Point(60 * s, 20 * s));
    }
    // One round takes 10.5 s: 4 s of waiting, 2.5 s for the 2 s curve, the instant return to the
    // corner and another 4 s.
    mine->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(4), engine::CallFuncN::create([this](engine::Node* node) { runRandomCurve(node); }),
        engine::DelayTime::create(2.5f), engine::Place::create(engine::Point(window.width, 0)),
        engine::DelayTime::create(4))));
}

void VornMenu::addFlyingMissile() {
    engine::Sprite* missile = engine::Sprite::createWithSpriteFrameName("missle.png");
    if (!missile) {
        return;
    }
    const float width = ScreenMetrics::windowSize().width;
    const float h = 200 * uniform();
    missile->setColor(kSilhouetteGrey);
    missile->setScale(0.5f);
    missile->setRotation(180);
    // The height is drawn once, 100 to 300 at ratio 1, and kept for the life of the menu because
    // the loop below moves sideways only.
    missile->setPosition(engine::Point(width + 50, (h + 100) * ScreenMetrics::tabletRatio().y));
    attachedParticleToMissle(missile, true);
    addChild(missile, kSilhouetteDepth);
    // The two relative moves cancel out, so the missile starts each round from the same place.
    // With a width of 480 it goes from 530 to -430 in 4 s, waits 5 s out of sight and jumps back
    // by 960. A round lasts 11.5 s.
    missile->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(2.5f), engine::MoveBy::create(4, engine::Point(-2 * width, 0)),
        engine::DelayTime::create(5), engine::MoveBy::create(0, engine::Point(2 * width, 0)))));
}

void VornMenu::runRandomCurve(engine::Node* node) {
    const engine::Size window = ScreenMetrics::windowSize();
    const float s = ScreenMetrics::tabletScale();
    const float u = uniform();
    const float v = uniform();
    engine::BezierConfig curve;
    // The first control point lies below the window and at or left of its left edge, by a random
    // amount up to 200 times the scale.
    curve.controlPoint_1 = engine::Point(-200 * s * u, -100 * s);
    // This point and the end share the same v and so the same height, which makes the flight level
    // out as it arrives. With height 320, scale 1 and v 0.5 both lie at 270. The curve starts
    // wherever the node is, so callers put it back between flights.
    curve.controlPoint_2 = engine::Point(window.width, window.height - 100 * s * v);
    curve.endPosition = engine::Point(0, window.height - 100 * s * v);
    node->runAction(engine::BezierTo::create(kCurveDuration, curve));
}

engine::ParticleSystem* VornMenu::attachedParticleToMissle(engine::Sprite* sprite, bool black) {
    engine::ParticleSystemQuad* trail = engine::ParticleSystemQuad::create("missle.plist");
    if (!sprite || !trail) {
        return nullptr;
    }
    trail->setDuration(engine::ParticleSystem::kDurationInfinity);
    trail->setPositionType(engine::ParticleSystem::PositionType::Grouped);
    // Setting both variances to zero as well takes the random spread out of the file's colours, so
    // the particles are plain black from start to end.
    if (black) {
        const engine::Color4F opaqueBlack(0, 0, 0, 1);
        const engine::Color4F none(0, 0, 0, 0);
        trail->setStartColor(opaqueBlack);
        trail->setStartColorVar(none);
        trail->setEndColor(opaqueBlack);
        trail->setEndColorVar(none);
    }
    // Restarted only after the duration and colours are set, so that the emission begins with
    // them.
    trail->resetSystem();
    VornHUD::doubleEmitter(trail);
    // The tag lets the trail be found among the sprite's children later; the mine's trail gets
    // none.
    sprite->addChild(trail, 0, kMissleTrailTag);
    return trail;
}

engine::ParticleSystem* VornMenu::attachedParticleToMine(engine::Sprite* sprite) {
    engine::ParticleSystemQuad* trail = engine::ParticleSystemQuad::create("sparkler.plist");
    if (!sprite || !trail) {
        return nullptr;
    }
    trail->setDuration(engine::ParticleSystem::kDurationInfinity);
    trail->setPositionType(engine::ParticleSystem::PositionType::Grouped);
    trail->resetSystem();
    VornHUD::doubleEmitter(trail);
    sprite->addChild(trail);
    return trail;
}

void VornMenu::addTitle() {
    title_ = engine::Sprite::createWithSpriteFrameName("title.png");
    if (!title_) {
        return;
    }
    const engine::Size window = ScreenMetrics::windowSize();
    title_->setPosition(engine::Point(window.width / 2, window.height - 70 * ScreenMetrics::tabletScale()));
    // Invisible at first: popTitle() scales it up once the menu has finished appearing.
    title_->setScale(0);
    addChild(title_, kTitleDepth);
}

void VornMenu::addModeratorLabel() {
    // Read once while building, so a later change of the moderator state shows only in a new menu.
    if (!app().getIsMod()) {
        return;
    }
    if (engine::LabelBMFont* label = engine::LabelBMFont::create("MODERATOR", "tip.fnt")) {
        const engine::Size window = ScreenMetrics::windowSize();
        label->setPosition(engine::Point(window.width / 2, window.height / 2 + 10 * ScreenMetrics::tabletScale()));
        addChild(label, kModeratorDepth);
    }
}

SoundMenuItem* VornMenu::addButton(const std::string& frame, const engine::Point& at,
                                   void (VornMenu::*handler)(engine::Ref*)) {
    // The same frame serves as normal and selected picture, which is why showToggleFrame() has to
    // change both. The handler is called through a member pointer, so an override in a subclass is
    // the one that runs.
    SoundMenuItem* button = SoundMenuItem::itemFromNormalSpriteFrameName(
        frame, frame, [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    if (button) {
        button->setPosition(at);
    }
    return button;
}

void VornMenu::addButtons() {
    const engine::Size window = ScreenMetrics::windowSize();
    const float s = ScreenMetrics::tabletScale();
    const engine::Point r = ScreenMetrics::tabletRatio();
    const float column = window.width - 20 * s;
    playButton_ = addButton("play-large.png", engine::Point(130 * r.x, 100 * r.y), &VornMenu::play);
    friendsButton_ = addButton("friends.png", engine::Point(200 * r.x, 60 * r.y), &VornMenu::onFriendOnline);
    // The column buttons start at their closed heights, matching settingsOpen_, which starts
    // false.
    musicButton_ = addButton("music.png", engine::Point(column, kColumnClosedY[2] * s), &VornMenu::onMusic);
    soundButton_ = addButton("sound.png", engine::Point(column, kColumnClosedY[1] * s), &VornMenu::onSound);
    tiltButton_ = addButton("tilt-on.png", engine::Point(column, kColumnClosedY[3] * s), &VornMenu::onTilt);
    shopButton_ = addButton("shop.png", engine::Point(40 * s, 35 * s), &VornMenu::onShop);
    helpButton_ = addButton("help.png", engine::Point(column, kColumnClosedY[4] * s), &VornMenu::onTutorial);
    SoundMenuItem* leaderboards = addButton("leaderboards.png", engine::Point(window.width - 110 * s, 20 * s),
                                            &VornMenu::gameCenterShowLeaderboard);
    SoundMenuItem* moreApps = addButton("info.png", engine::Point(window.width - 65 * s, 20 * s), &VornMenu::moreApps);
    settingsButton_ = addButton("settings.png", engine::Point(column, kColumnClosedY[0] * s), &VornMenu::settings);

    mainMenu_ = MenuPlus::menuWithItems({playButton_, friendsButton_, musicButton_, soundButton_, tiltButton_,
                                         shopButton_, helpButton_, leaderboards, moreApps, settingsButton_});
    // All or nothing: one missing button drops the whole menu.
    if (!mainMenu_ || !playButton_ || !friendsButton_ || !musicButton_ || !soundButton_ || !tiltButton_ ||
        !shopButton_ || !helpButton_ || !leaderboards || !moreApps || !settingsButton_) {
        // The items go with the unused menu at the end of the frame.
        engine::log("main menu buttons missing");
        // The menu was not added as a child, so nothing here keeps it or its items alive. Clearing
        // the pointers makes the null tests in the other methods skip them.
        mainMenu_ = nullptr;
        playButton_ = friendsButton_ = musicButton_ = soundButton_ = tiltButton_ = nullptr;
        shopButton_ = helpButton_ = settingsButton_ = nullptr;
        return;
    }
    // Hidden from the start, though its handler is connected.
    friendsButton_->setVisible(false);
    mainMenu_->setPosition(engine::Point(0, 0));
    addChild(mainMenu_);
    // The buttons are created with their "on" pictures, so the current settings are applied here.
    // A volume of 0 counts as off.
    showToggleFrame(soundButton_, "sound", engine::AudioEngine::shared()->getEffectsVolume() == 0);
    showToggleFrame(musicButton_, "music", engine::AudioEngine::shared()->getBackgroundMusicVolume() == 0);
    showToggleFrame(tiltButton_, "tilt", app().getNoTilt());
}

void VornMenu::registerToggleAnimations() {
    // Each animation is used as a pair of pictures, with index 0 for on and 1 for off.
    // showToggleFrame() relies on this order.
    const struct {
        const char* name;
        const char* on;
        const char* off;
    } toggles[] = {{"sound", "sound.png", "sound-off.png"},
                   {"music", "music.png", "music-off.png"},
                   {"tilt", "tilt-on.png", "tilt-off.png"}};
    for (const auto& toggle : toggles) {
        if (engine::Animation* animation =
                engine::Animation::createWithSpriteFrameNames({toggle.on, toggle.off}, 0.1f)) {
            engine::AnimationCache::shared()->addAnimation(animation, toggle.name);
        }
    }
}

void VornMenu::showToggleFrame(SoundMenuItem* button, const char* animation, bool off) {
    engine::Animation* frames = engine::AnimationCache::shared()->animationByName(animation);
    const size_t index = off ? 1 : 0;
    // With fewer frames than needed, such as one frame when the off picture is wanted, the button
    // keeps its present picture.
    if (!button || !frames || frames->getFrames().size() <= index) {
        return;
    }
    engine::SpriteFrame* frame = frames->getFrames()[index].get();
    for (engine::Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        // The cast gives null for a missing image as well as for one that is not a sprite, so both
        // are skipped.
        if (engine::Sprite* sprite = dynamic_cast<engine::Sprite*>(image)) {
            sprite->setDisplayFrame(frame);
        }
    }
}

void VornMenu::addFriendGameButton() {
    const engine::Size window = ScreenMetrics::windowSize();
    // Placed 30 scaled units above the top edge, out of sight until showFriendButton() slides it
    // in.
    friendGameButton_ = addButton("friendsGame.png",
                                  engine::Point(window.width - 30 * ScreenMetrics::tabletRatio().x,
                                                window.height + 30 * ScreenMetrics::tabletScale()),
                                  &VornMenu::onFriends);
    // A menu of its own keeps this button usable while the main menu is hidden or disabled.
    friendGameMenu_ = friendGameButton_ ? MenuPlus::menuWithItems({friendGameButton_}) : nullptr;
    if (!friendGameMenu_) {
        engine::log("friend game button missing");
        friendGameButton_ = nullptr;
        return;
    }
    friendGameMenu_->setPosition(engine::Point(0, 0));
    addChild(friendGameMenu_, kFriendGameDepth);
}

// Appearing and registration.

void VornMenu::onEnterTransitionDidFinish() {
    // Also runs when the player comes back from a pushed screen, so it renews the registrations
    // that onExit() cleared.
    Layer::onEnterTransitionDidFinish();
    app().setAvailableForRevenge(0);
    if (chatPanel_) {
        chatPanel_->menuShown();
    }
    app().setPVornMenu(this);
    if (dailyBox_) {
        // Hidden before getTime() asks for the time, so that the box is not hidden again after an
        // answer has reached it.
        dailyBox_->hideAll();
    }
    // Stops actions run on the menu itself; the silhouettes, title and buttons run theirs on their
    // own nodes.
    stopAllActions();
    popTitle();
    getTime();
    // Groups 0 and 1 become 2 and are saved. On the next appearance the test fails, so the file is
    // not written again from here.
    if (app().getUserGroup() <= 1) {
        app().setUserGroup(kNewPlayerUserGroup);
        app().saveItemsToFile();
    }
}

void VornMenu::popTitle() {
    if (!title_) {
        return;
    }
    // Ends a pop still under way, so that two do not scale the title at once. The first pop grows
    // from 0 to 1.2 and settles at 1; a later one starts from the size the title has.
    title_->stopAllActions();
    title_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.2f), engine::ScaleTo::create(0.1f, 1)));
}

void VornMenu::onExit() {
    // A callback that arrives after the menu has left must not reach it.
    unregister();
    unregisterFromFacade();
    Layer::onExit();
}

void VornMenu::unregister() {
    GameApplication* application = GameApplication::sharedApplication();
    // Another menu may have registered meanwhile, and its entry must survive this one leaving. The
    // application is tested because the destructor also gets here after an init() that failed for
    // lack of it.
    if (application && application->getPVornMenu() == this) {
        application->setPVornMenu(nullptr);
    }
}

void VornMenu::unregisterFromFacade() {
    CommonGameManager* facade = CommonGameManager::sharedManager();
    if (facade->getVornMenuP() == this) {
        facade->setVornMenuP(nullptr);
    }
}

void VornMenu::getTime() {
    // Registers before sending the request, so that the menu can already be found when the answer
    // comes.
    CommonGameManager::sharedManager()->setVornMenuP(this);
    VornLiveManager::sharedManager()->sendTimeLatencyTest();
}

void VornMenu::recvTime(double serverTime) {
    engine::log("got time %f", serverTime);
    // An answer below 1 is no time at all: the menu waits on unchanged.
    if (serverTime < 1) {
        return;
    }
    struct timeval now;
    // No usable answer (not a number, no connection): the buttons a new
    // player waits for are shown and the menu keeps waiting for a later answer.
    if (!std::isfinite(serverTime) || !engine::getTimeOfDay(&now)) {
        if (mainMenu_) {
            mainMenu_->setVisible(true);
        }
        return;
    }
    // Turns 100 ns units into seconds: 17000000000000000 becomes 1700000000.
    const double seconds = serverTime / 10000000.0;
    // Stored as server minus device: server 1700000005.0 and device 1700000002.5 give 2.5. Adding
    // the difference to the device clock gives the server time.
    app().setPubNubTimeDiff(seconds - (static_cast<double>(now.tv_sec) + now.tv_usec / 1e6));
    // With a daily box the buttons are not touched here. Without one they are shown at once, since
    // a new player would have no box to wait for.
    if (dailyBox_) {
        dailyBox_->serverTimeArrived(seconds);
    } else if (mainMenu_) {
        mainMenu_->setVisible(true);
    }
    // One good answer is enough, so the menu gives up its place at the facade until getTime() runs
    // again. The early returns above keep it registered.
    unregisterFromFacade();
}

// Buttons.

void VornMenu::settings(engine::Ref*) {
    settingsOpen_ = !settingsOpen_;
    moveSettingsColumn(settingsOpen_);
}

void VornMenu::moveSettingsColumn(bool open) {
    const float s = ScreenMetrics::tabletScale();
    const float x = ScreenMetrics::windowSize().width - 20 * s;
    // Must keep the order of the two height arrays, which are read with the same index.
    SoundMenuItem* column[] = {settingsButton_, soundButton_, musicButton_, tiltButton_, helpButton_};
    for (size_t i = 0; i < 5; ++i) {
        if (!column[i]) {
            continue;
        }
        const float y = (open ? kColumnOpenY[i] : kColumnClosedY[i]) * s;
        engine::Action* move = engine::MoveTo::create(kSettingsMoveDuration, engine::Point(x, y));
        // A second tap during the slide would otherwise leave two moves pulling the button to
        // different heights. The new move starts from where the button is, so the column simply
        // turns round.
        column[i]->stopActionByTag(kSettingsMoveTag);
        move->setTag(kSettingsMoveTag);
        column[i]->runAction(move);
    }
}

void VornMenu::onSound(engine::Ref*) {
    engine::AudioEngine* audio = engine::AudioEngine::shared();
    const bool mute = audio->getEffectsVolume() != 0;
    // Switching on sets the fixed volume, not the one in use before muting.
    audio->setEffectsVolume(mute ? 0 : kEffectsVolumeOn);
    showToggleFrame(soundButton_, "sound", mute);
}

void VornMenu::onMusic(engine::Ref*) {
    engine::AudioEngine* audio = engine::AudioEngine::shared();
    const bool mute = audio->getBackgroundMusicVolume() != 0;
    audio->setBackgroundMusicVolume(mute ? 0 : kMusicVolumeOn);
    showToggleFrame(musicButton_, "music", mute);
    // The title track is asked for again only when switching on, after the volume has been raised.
    if (!mute) {
        audio->playBackgroundMusic("vorn-title.mp3", true);
    }
}

void VornMenu::onTilt(engine::Ref*) {
    // The stored flag is negative: true means tilt is off, so it also selects the off picture
    // below.
    const bool noTilt = !app().getNoTilt();
    app().setNoTilt(noTilt);
    if (noTilt) {
        engine::messageBox("Tilt has been disabled. ", "Accelerometer OFF");
    } else {
        engine::messageBox("Tilt has been enabled. ", "Accelerometer ON");
    }
    showToggleFrame(tiltButton_, "tilt", noTilt);
}

void VornMenu::gameCenterShowLeaderboard(engine::Ref*) {
    CommonGameManager::sharedManager()->showLeaderboard();
}

void VornMenu::moreApps(engine::Ref*) {
    CommonGameManager::sharedManager()->playAd4VC();
}

void VornMenu::stopTruckSounds() {
    if (dailyBox_) {
        dailyBox_->stopTruckSounds();
    }
}

bool VornMenu::collectWaitingBox() {
    // True means the tap was spent on collecting a waiting box, and the calling button handler
    // must then do nothing more. Without a daily box the answer is false.
    return dailyBox_ && dailyBox_->collectIfWaiting();
}

void VornMenu::pushThroughWhite(engine::Scene* screen) {
    // Pushed, not replaced, so this menu stays on the scene stack and can appear again.
    engine::Director::shared()->pushScene(
        engine::TransitionFade::create(kScreenFadeDuration, screen, engine::Color3B::white()));
}

void VornMenu::onShop(engine::Ref*) {
    if (collectWaitingBox()) {
        return;
    }
    // The shop is made before anything is stopped or unregistered, so that if it is missing the
    // menu carries on as before.
    engine::Scene* shop = MainMenuLinks::shopScene();
    if (!shop) {
        return;
    }
    stopTruckSounds();
    stopAllActions();
    unregister();
    pushThroughWhite(shop);
}

void VornMenu::onFriends(engine::Ref*) {
    stopTruckSounds();
    if (collectWaitingBox()) {
        return;
    }
    stopAllActions();
    goMatchScene();
}

void VornMenu::onFriendOnline(engine::Ref*) {
    goMatchScene();
}

void VornMenu::goMatchScene() {
    engine::Scene* friends = MainMenuLinks::friendsScene();
    if (!friends) {
        return;
    }
    // Done only once the friends screen exists; otherwise the menu stays on screen and must remain
    // registered.
    unregister();
    pushThroughWhite(friends);
}

void VornMenu::showFriendButton() {
    if (!friendGameButton_) {
        return;
    }
    FriendButtonSlide::run(*friendGameButton_, kFriendButtonSlideTag, ScreenMetrics::tabletRatio().x,
                           ScreenMetrics::tabletScale());
}

// Play.

int VornMenu::checkName() {
    static const std::string kGuestPrefix = "Guest ";
    const std::string name = app().getMyFacebookName();
    // A placeholder name counts as no name: "Guest 42" is cleared, while "Guest" without the space
    // is kept. Names shorter than the prefix are fine, as compare() stops at their end.
    if (name.compare(0, kGuestPrefix.size(), kGuestPrefix) == 0) {
        app().setMyFacebookName("");
    }
    if (!app().getMyFacebookName().empty()) {
        return 0;
    }
    // The name is only requested here, so the 1 tells the caller to stop and not go on to a race.
    CommonGameManager::sharedManager()->getGameCenterName();
    return 1;
}

void VornMenu::play(engine::Ref*) {
    app().setRaceCost(0);
    if (collectWaitingBox()) {
        return;
    }
    stopTruckSounds();
    if (app().getPlays() == 0) {
        // Set before onTutorial(), which calls onTutorialEnd() directly when no tutorial can be
        // made; the flag makes that call go on to the race.
        tutorialFromPlay_ = true;
        onTutorial(nullptr);
    } else {
        // Returning here skips the disabling below, so the player can press play again once a name
        // is there.
        if (checkName() != 0) {
            return;
        }
        unregisterFromFacade();
        finishplay();
    }
    if (mainMenu_) {
        mainMenu_->setDisabled(true);
    }
}

void VornMenu::finishplay() {
    // A blocked player gets the message and stays: nothing has been stopped, unregistered or
    // cleaned up yet.
    if (app().getSkinUltimate()) {
        engine::messageBox(std::string("Racing has been disabled due to abuse. Please email ") + kSupportAddress +
                               " to re-enable.",
                           "Racing Blocked");
        return;
    }
    stopAllActions();
    // The match type is set, and the menu's registration and chat are gone, before the lobby
    // opens.
    app().setMatchType(GameApplication::kMatchTypeLive);
    unregister();
    cleanUpChat();
    CommonGameManager::sharedManager()->routes()->openLobby(kLobbyModePublic);
}

// Tutorial.

void VornMenu::onTutorial(engine::Ref*) {
    // One tutorial at a time: a further call while it is open does nothing.
    if (tutorial_) {
        return;
    }
    tutorial_ = VornMenuTutorial::create([this] { onTutorialWeapon(nullptr); }, [this] { onTutorialEnd(nullptr); });
    if (!tutorial_) {
        // Without the tutorial a first play goes straight on.
        if (tutorialFromPlay_) {
            onTutorialEnd(nullptr);
        }
        return;
    }
    addChild(tutorial_, kTutorialDepth);
    // The buttons under the black cover must not take its touches.
    if (mainMenu_) {
        mainMenu_->setDisabled(true);
    }
}

void VornMenu::onTutorialWeapon(engine::Ref*) {
    if (tutorial_) {
        tutorial_->showWeaponPage();
    }
}

void VornMenu::onTutorialEnd(engine::Ref*) {
    // Opened from the help button, the tutorial just closes and the menu comes back. Opened from
    // play, it leads on to the race.
    if (!tutorialFromPlay_) {
        removeTutorial();
        return;
    }
    unregisterFromFacade();
    // Cleared before the name check. If the name is missing the tutorial stays up, and ending it
    // once more then closes it like one opened from help.
    tutorialFromPlay_ = false;
    if (checkName() == 0) {
        finishplay();
    }
}

void VornMenu::removeTutorial() {
    if (tutorial_) {
        tutorial_->removeFromParent();
        // Must be cleared, as the menu no longer holds the node and onTutorial() refuses to open
        // another while this is set.
        tutorial_ = nullptr;
    }
    if (mainMenu_) {
        mainMenu_->setDisabled(false);
    }
}

// Chat.

void VornMenu::refreshChat() {
    if (chatPanel_) {
        chatPanel_->refreshRows();
    }
}

void VornMenu::chatMessageSent() {
    if (chatPanel_) {
        chatPanel_->messageSent();
    }
}

void VornMenu::cleanUpChat() {
    if (chatPanel_) {
        chatPanel_->removeFromMenu();
        // From here on refreshChat() and chatMessageSent() do nothing, and a second clean-up is
        // harmless.
        chatPanel_ = nullptr;
    }
}
