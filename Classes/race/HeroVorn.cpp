/*
 * Builds the local car and the opponents' ghost cars, and turns buttons and tilt into driving.
 * initWithBody() makes the bodies, sprites, weapons, drive rules and, in a live race, the sync
 * object; doStart() then enables thrust. In a racing frame the base update() calls readJoystick(),
 * which leads through jump() to the ground or air step and the buttons, and then
 * updateCollisions(), which places effects and runs the sync. The physics decisions are left to
 * rules_, which shares the bodies kept in cars_. The last part serves the weapons, with matching
 * operations for the local car and for ghosts.
 */
#include "Classes/race/HeroVorn.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <initializer_list>

#include "Classes/app/GameApplication.h"
#include "Classes/app/VornShopTables.h"
#include "Classes/hud/FireTrailParticles.h"
#include "Classes/hud/InfiniteParticles.h"
#include "Classes/hud/JoystickTouch.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/RevengeStake.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/HeroPart.h"
#include "Classes/race/Mine.h"
#include "Classes/race/MineDrop.h"
#include "Classes/race/RaceMetrics.h"
#include "Classes/race/RaceSync.h"
#include "Classes/race/SuspensionSpring.h"
#include "Classes/race/VornWeapons.h"
#include "Classes/race/Wheel.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

// These tables are indexed by car number, so an index must have passed validCar() first. An entry
// left out at the end still compiles and reads as 0, so a new car needs a value in every table.
// The first three shape the physics bodies; driverYAnchor and carHeights place the torso and board
// sprites on them.
const float HeroVorn::chassisDiffs[kCarCount] = {0, 1, 1, 0, 0, 1.25f, 1.25f, 0, 0, 0, 1.25f, 0, 0, 1.2f, 0, 0.5f, 0, 0, 1};
const float HeroVorn::wheelDiffs[kCarCount] = {0, 2.5f, 5, 3.5f, 1.5f, 5.5f, 5.5f, 0, 0, 3.5f,
                                              5.5f, 4, 2, 6.5f, 0, 2, 0, 1.7f, 5.5f};
const float HeroVorn::driverXDiff[kCarCount] = {0, 2, 3, 6.5f, 6, 18, 11, 3.5f, 0, 11.5f,
                                               6.5f, 10.5f, 2, 4, 4, -2, 3.5f, 12, 7};
const float HeroVorn::driverYAnchor[kCarCount] = {0.15f, 0.35f, 0.15f, 0.15f, 0.15f, 0, 0.05f, 0.25f, 0.15f, 0,
                                                 0.15f, 0.15f, 0.15f, 0.15f, 0, 0, 0.25f, 0, 0.1f};
const float HeroVorn::carHeights[kCarCount] = {0.35f, 0.5f, 0.4f, 0.15f, 0.3f, 0.27f, 0.25f, 0.35f, 0.35f, 0.2f,
                                              0.35f, 0.25f, 0.35f, 0.3f, 0.2f, 0.27f, 0.35f, 0.2f, 0.25f};
const float HeroVorn::wheelSpriteXCorrections[kCarCount] = {0, 4.5f, 3.25f, 3, 4.5f, 8, 11, 0, 1, 5,
                                                           9.5f, 4, 2, 7, 8, 7, 0, 2.8f, 9.5f};
const float HeroVorn::wheelSpriteYCorrections[kCarCount] = {0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 18, 0, 0, 0};
const float HeroVorn::frontWheelSpriteXCorrections[kCarCount] = {0, 6.5f, 4, 3, 5.5f, 10, 10, 0, 2, 3,
                                                                10.5f, 4, 2, 10, 8, 6, 0, 2.9f, 10.5f};
const float HeroVorn::driverSpriteCorrections[kCarCount] = {0, 8, 3.5f, 6.5f, 6.5f, 11, 13, 0.5f, 3, 4,
                                                           9, 7, 2, 9, 10, 9.5f, 0.5f, 4, 9};
const float HeroVorn::driverYSpriteCorrections[kCarCount] = {0, 0, 0, 0, 0, 10, 0, 0, 0, 10,
                                                            0, 0, 0, 0, 17, 25, 0, 10, 0};
// The empty initialiser makes every entry 0, so no wheel choice changes the wheel size passed to
// the body builder.
const float HeroVorn::wheelSizeDiffs[kWheelSizeCount] = {};

namespace {

// Among the children of the head node the torso is lowest, the board comes next and the wheels are
// on top.
constexpr float kTorsoZ = -2;
constexpr int kWheelZ = 10;
constexpr int kBoardZ = 5;
// Seconds between two ouch sounds; the head can stay on the ground for many frames.
constexpr float kOuchInterval = 1.5f;

GameApplication* application()
{
    return GameApplication::sharedApplication();
}

VornLiveManager* liveManager()
{
    // The manager is not asked for until an application exists. Callers must be ready for null,
    // which also stands for a race without live play.
    return application() ? VornLiveManager::sharedManager() : nullptr;
}

LivePlayer* localRacer()
{
    VornLiveManager* live = liveManager();
    return live ? live->getMyLivePlayer() : nullptr;
}

}  // namespace

HeroVorn* HeroVorn::heroWithBody(b2Body* body, GameNode* game)
{
    HeroVorn* hero = new HeroVorn();
    return engine::autoreleased(hero, hero->initWithBody(body, game));
}

HeroVorn::HeroVorn() = default;
HeroVorn::~HeroVorn() = default;

int HeroVorn::validCar(int car)
{
    // An index outside the table, such as -1, falls back to car 0 instead of reading past the
    // array.
    return car >= 0 && car < kCarCount ? car : 0;
}

int HeroVorn::validWheel(int wheel)
{
    return wheel >= 0 && wheel < VornShopTables::kWheelCount ? wheel : 0;
}

// The car decides speed and acceleration, the wheel decides traction and gravity, and two cars add
// bonuses on top of the tables. Car 17 gets 1 more speed and 1 more acceleration; car 18 gets
// those and 1 more traction, whatever its wheel.
VornDriveRules::Stats HeroVorn::statsFor(int car, int wheel)
{
    car = validCar(car);
    wheel = validWheel(wheel);
    VornDriveRules::Stats stats;
    stats.topSpeed = VornShopTables::carTopSpeedStats[car];
    stats.acceleration = VornShopTables::carAccelStats[car];
    stats.traction = VornShopTables::tractionStats[wheel];
    stats.gravity = VornShopTables::gravityStats[wheel];
    if (car == 17 || car == 18) {
        stats.topSpeed += 1;
        stats.acceleration += 1;
    }
    if (car == 18) {
        stats.traction += 1;
    }
    return stats;
}

bool HeroVorn::initWithBody(b2Body* body, GameNode* game)
{
    if (!Hero::initWithBody(body, game) || !body) {
        return true;
    }
    GameApplication* app = application();
    const int car = validCar(app ? app->getCurrentCar() : 0);
    const int wheel = validWheel(app ? app->getCurrentWheel() : 0);

    // The head is raised and levelled before any car is built, because both the ghosts and the
    // local car are built from this body.
    body->SetTransform(body->GetPosition() + b2Vec2(0, kHeadLift), 0);
    // Must be set before buildGhost() and addVornRG(), which copy it into the shape they build.
    springFrequency_ = kSpringFrequency;
    // The scheduler is shared, so a time scale left by an earlier scene would otherwise carry over
    // into this race.
    engine::Director::shared()->getScheduler()->setTimeScale(1);
    buildExplosionFrames();

    if (app && app->getRevengeRace()) {
        RevengeStake::take(*app);
        // Saved after the stake is taken, so the file holds the state that follows from it.
        app->saveItemsToFile();
    }
    engineKilled_ = false;
    thrustEnabled_ = false;
    isInvincible_ = false;
    liveRace_ = app && app->getMatchType() == GameApplication::kMatchTypeLive;
    if (liveRace_ && liveManager()) {
        myLiveId_ = liveManager()->getMyLiveID();
        for (LivePlayer* player : liveManager()->getLivePlayers()) {
            // The local racer is in the list too, but its car is this hero, so it gets no ghost.
            if (player && player->getLiveID() != myLiveId_) {
                buildGhost(player);
            }
        }
    }

    addLocalSprites(car);
    ownWeapons_ = std::make_unique<VornWeapons>(*this);
    // weapons_ is a plain pointer to the object that ownWeapons_ owns, and is valid no longer than
    // that owner.
    weapons_ = ownWeapons_.get();
    game->setBurnType(1);
    setPreferredParent(kParentBatch);
    destroyAllFixturesFromBody(body);
    addEmitters(app ? app->getCurrentFire() : 0, game->getLevel());
    // Besides building the car, this fills cars_ and the part pointers that the lines below depend
    // on.
    if (!addVornRG(body, false, nullptr, wheelSizeDiffs[wheel], wheelDiffs[car], chassisDiffs[car], car, wheel)) {
        return true;
    }
    // Made once cars_ is filled, since it works on those bodies. Until this line runs rules_ is
    // null, which is why the driving methods test it before use. The stats are worked out here
    // once; a later change of car or wheel does not reach them.
    rules_ = std::make_unique<VornDriveRules>(cars_, statsFor(car, wheel), springFrequency_, RaceMetrics::tabletScale());
    setWorldGravity(VornDriveRules::kRaceGravity);
    if (auto* burn = dynamic_cast<FireTrailParticles*>(burnEmitter_)) {
        burn->setFlinder();
    }
    // The car waits for the start on these springs; doStart() sets both again from
    // springFrequency_.
    SuspensionSpring::setSpring(cars_.rearSpring, VornDriveRules::kStiffSpringHz, VornCarBodies::kSpringDampingRatio);
    SuspensionSpring::setSpring(cars_.frontSpring, VornDriveRules::kStiffSpringHz, VornCarBodies::kSpringDampingRatio);
    game->updateSprites();
    game->followHero();
    // Created last because it is handed this hero, which must be complete by then. It does nothing
    // until onEnter() calls begin().
    if (liveRace_ && liveManager()) {
        sync_ = std::make_unique<RaceSync>(*liveManager(), *game, *this);
    }
    return true;
}

void HeroVorn::onEnter()
{
    Hero::onEnter();
    if (sync_) {
        sync_->begin();
    }
}

void HeroVorn::liveData(const std::string& text)
{
    // Without a sync object, as in a race that is not live, the message is dropped.
    if (sync_) {
        sync_->receive(text);
    }
}

// Loads the animation as every second frame and ends it on a blank one, so nothing stays on screen
// after the last picture. explosionFrames_ keeps the frames and explosionFramePointers_ holds raw
// pointers to the same ones, so the two lists must be rebuilt together.
void HeroVorn::buildExplosionFrames()
{
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    explosionFrames_.clear();
    char name[64];
    for (int n = 2; n <= 50; n += 2) {
        // The format pads to four digits: 2 gives explosion1_0002.png and 10 gives
        // explosion1_0010.png. The loop yields 25 names, from 2 to 50.
        std::snprintf(name, sizeof name, n < 10 ? "explosion1_000%d.png" : "explosion1_00%d.png", n);
        explosionFrames_.emplace_back(cache->spriteFrameByName(name));
    }
    explosionFrames_.emplace_back(cache->spriteFrameByName("blank.png"));
    explosionFramePointers_.clear();
    for (const auto& frame : explosionFrames_) {
        explosionFramePointers_.push_back(frame.get());
    }
}

void HeroVorn::addLocalSprites(int car)
{
    const float scale = RaceMetrics::tabletScale();
    // The bubbles move back by four points for each unit of the driver's offset: car 0 gives 15
    // and car 1, with offset 2, gives 7, both before scaling.
    const float x = (15 - driverXDiff[car] * 4) * scale;
    // The two bubbles start hidden at opacity 210. The missile lock is the other way round,
    // visible but with opacity 0, so it appears by raising its opacity. A sprite that cannot be
    // made leaves its pointer null.
    struct Bubble {
        const char* frame;
        int z;
        int opacity;
        bool visible;
        engine::Sprite** slot;
    } bubbles[] = {{"bubble.png", 10, 210, false, &shieldBubble_},
                   {"super.png", 11, 210, false, &superBubble_},
                   {"missilelock.png", 12, 0, true, &missileLock_}};
    for (const Bubble& bubble : bubbles) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(bubble.frame);
        if (!sprite) {
            continue;
        }
        sprite->setPosition(x, 0);
        sprite->setScale(3);
        sprite->setOpacity(static_cast<uint8_t>(bubble.opacity));
        sprite->setVisible(bubble.visible);
        addChild(sprite, bubble.z);
        *bubble.slot = sprite;
    }
    // Ghosts get no such arrow, so it tells the local car from the others.
    if (engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("greenarrow.png")) {
        arrow->setScale(0.6f);
        arrow->setPosition(10 * scale, 50 * scale);
        addChild(arrow);
    }
}

// Makes one car's set of file effects, for the local car or a ghost, and leaves storing them to
// the caller. File names count from 1, so fire skin 0 loads vornThrust1.plist. Three of the
// effects last 0.125 s and have to be restarted each frame to look continuous; the nuke flame
// burns for 2 s on its own.
HeroVorn::FileEmitters HeroVorn::addFileEmitters(int fire, bool snowDirt)
{
    const float scale = RaceMetrics::tabletScale();
    char thrust[64];
    std::snprintf(thrust, sizeof thrust, "vornThrust%d.plist", fire + 1);
    FileEmitters emitters;
    emitters.angledBurn = addFileEmitter(thrust, engine::Point(0, 0), 0.125f, -1);
    emitters.dirt = addFileEmitter("dirt.plist", engine::Point(0, -10 * scale), 0.125f, 100);
    emitters.backWheel = addFileEmitter("gravity.plist", engine::Point(0, 10 * scale), 0.125f, -1);
    emitters.nuke = addFileEmitter("flame.plist", engine::Point(0, 0), 2, 100);
    if (emitters.dirt && snowDirt) {
        // The dirt emitter keeps its own texture when the snow picture cannot be loaded.
        if (engine::Texture2D* snow = engine::TextureCache::shared()->addImage("dirtsnow.png")) {
            emitters.dirt->setTexture(snow);
        }
    }
    for (engine::ParticleSystem* emitter : {emitters.angledBurn, emitters.dirt, emitters.backWheel, emitters.nuke}) {
        if (emitter) {
            VornHUD::doubleEmitter(emitter);
        }
    }
    return emitters;
}

void HeroVorn::addEmitters(int fire, unsigned level)
{
    const FileEmitters emitters = addFileEmitters(fire, level > 6);
    // Kept in the base class's slots, so moveEmittersToNode() moves them with the hero and the
    // restart helpers find them.
    angledBurnEmitter_ = emitters.angledBurn;
    dirtEmitter_ = emitters.dirt;
    backWheelEmitter_ = emitters.backWheel;
    nukeEmitter_ = emitters.nuke;
}

// Builds the bodies of one car, wraps them in nodes and hands these to their owner: this hero for
// the local car, the racer's record for a ghost. Returns the head body of the built car, or null
// when the bodies or a node could not be made. The head itself gets no node here; the local one
// already has this hero, and buildGhost() wraps a ghost's.
b2Body* HeroVorn::addVornRG(b2Body* head, bool isGhost, LivePlayer* player, float wheelSizeDiff, float wheelDiff,
                            float chassisDiff, int car, int wheel)
{
    car = validCar(car);
    (void)wheel;
    VornCarBodies bodies;
    VornCarBodies::Shape shape;
    shape.wheelSizeDiff = wheelSizeDiff;
    shape.wheelDiff = wheelDiff;
    shape.chassisDiff = chassisDiff;
    shape.driverXDiff = driverXDiff[car];
    shape.springFrequency = springFrequency_;
    if (!bodies.build(getWorld(), head, isGhost, shape)) {
        return nullptr;
    }
    GameNode* game = getGame();
    Wheel* rear = Wheel::wheelWithBody(bodies.rearWheel, game);
    Wheel* front = Wheel::wheelWithBody(bodies.frontWheel, game);
    HeroPart* torso = HeroPart::partWithBody(bodies.torso, game);
    HeroPart* board = HeroPart::partWithBody(bodies.chassis, game);
    if (!rear || !front || !torso || !board) {
        return nullptr;
    }
    // A wheel node is its own picture.
    rear->setWheelSprite(rear);
    front->setWheelSprite(front);
    // torso1.png and car1.png are placeholders: updateVornSkins() at the end puts in the chosen
    // skins. It also replaces the board's anchor, but the torso's anchor set here stays.
    torso->setDisplayFrameWithName("torso1.png");
    torso->setAnchorPoint(engine::Point(0.7f, driverYAnchor[car]));
    board->setDisplayFrameWithName("car1.png");
    board->setAnchorPoint(engine::Point(0.5f, 0.35f));
    for (engine::Sprite* part : {static_cast<engine::Sprite*>(rear), static_cast<engine::Sprite*>(front),
                                 static_cast<engine::Sprite*>(torso), static_cast<engine::Sprite*>(board)}) {
        // Each part follows its own physics body, so it must not take on the transform of the head
        // node it hangs under as well; it would be moved and turned twice.
        part->setIgnoreParentTransform(true);
        part->setVisible(true);
    }

    if (!isGhost) {
        // The hero shows an empty picture, since the driver is drawn by the torso sprite. A
        // visible parent is still needed for its children to be drawn.
        setDisplayFrameWithName("blank.png");
        setAnchorPoint(engine::Point(0.5f, 0.45f));
        setVisible(true);
        addChild(rear, kWheelZ);
        addChild(front, kWheelZ);
        addChild(torso, static_cast<int>(kTorsoZ));
        addChild(board, kBoardZ);
        // Stored for the local car alone. rules_ and the knock-out code drive whatever cars_
        // holds, so a ghost must not overwrite it.
        cars_ = bodies;
        wheel1_ = rear;
        wheel2_ = front;
        torsoPart_ = torso;
        boardPart_ = board;
    } else if (player) {
        player->setGhostBody(bodies.chassis);
        player->setWheel1(rear);
        player->setWheel2(front);
        player->setSpring1(bodies.rearSpring);
        player->setSpring2(bodies.frontSpring);
        player->setBoardSprite(board);
        player->setTorsoSprite(torso);
        // The record releases its parts when it goes.
        for (engine::Node* part : {static_cast<engine::Node*>(rear), static_cast<engine::Node*>(front),
                                   static_cast<engine::Node*>(torso), static_cast<engine::Node*>(board)}) {
            part->retain();
        }
        // Ghosts get their own spring frequency, in place of the one the build used.
        SuspensionSpring::setSpring(bodies.rearSpring, kGhostSpringHz, VornCarBodies::kSpringDampingRatio);
        SuspensionSpring::setSpring(bodies.frontSpring, kGhostSpringHz, VornCarBodies::kSpringDampingRatio);
    }
    // Called after the parts are stored, because it looks them up in the record or in this hero.
    updateVornSkins(isGhost ? player : nullptr);
    return bodies.head;
}

// Gives an opponent a full car. addVornRG() puts the wheels, torso and board in the racer's
// record, and this method reads them back, hangs them under a new head node and adds effects,
// bubbles and a name label. When the car or its head node cannot be made it returns early and the
// record gets no sprite.
void HeroVorn::buildGhost(LivePlayer* player)
{
    const int car = validCar(player->getCarSkin());
    const int wheel = validWheel(player->getWheelSkin());
    b2Body* head = addVornRG(getBody(), true, player, wheelSizeDiffs[wheel], wheelDiffs[car], chassisDiffs[car], car,
                             wheel);
    GameNode* game = getGame();
    HeroPart* ghostHead = head ? HeroPart::partWithBody(head, game) : nullptr;
    if (!ghostHead) {
        return;
    }
    ghostHead->setDisplayFrameWithName("blank.png");
    ghostHead->setAnchorPoint(engine::Point(0.5f, 0.45f));
    ghostHead->setVisible(true);
    Wheel* rear = player->getWheel1();
    Wheel* front = player->getWheel2();
    HeroPart* torso = player->getTorsoSprite();
    HeroPart* board = player->getBoardSprite();
    ghostHead->addChild(rear, kWheelZ);
    ghostHead->addChild(front, kWheelZ);
    ghostHead->addChild(torso, static_cast<int>(kTorsoZ));
    ghostHead->addChild(board, kBoardZ);
    // The head node alone is added to the race; the other parts come with it as its children.
    game->addBodyNode(ghostHead, 0);
    ghostHead->setIsGhost(true);
    ghostHead->setGhostPlayer(player);
    // Held for the racer's record, just like the four parts in addVornRG().
    ghostHead->retain();
    player->setSprite(ghostHead);
    // Every part has to be marked, not just the head: an unmarked one would report its touches as
    // the local car's, and a ghost could then pick things up or finish for the player.
    for (Wheel* w : {rear, front}) {
        w->setIsGhost(true);
        w->setGhostPlayer(player);
    }
    for (HeroPart* part : {torso, board}) {
        part->setIsGhost(true);
        part->setGhostPlayer(player);
    }

    const float scale = RaceMetrics::tabletScale();
    const char* bubbles[] = {"bubble.png", "super.png"};
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* bubble = engine::Sprite::createWithSpriteFrameName(bubbles[i]);
        if (!bubble) {
            continue;
        }
        bubble->setOpacity(210);
        bubble->setScale(3);
        bubble->setVisible(false);
        bubble->setPosition(10 * scale, 0);
        ghostHead->addChild(bubble, 10);
        // The order of the names above decides which setter gets which bubble: 0 is the ghost
        // bubble, 1 the super bubble.
        if (i == 0) {
            player->setGhostBubble(bubble);
        } else {
            player->setSuperBubble(bubble);
        }
    }
    if (engine::LabelBMFont* name = engine::LabelBMFont::create(player->getFacebookName(), "ba-24.fnt")) {
        name->setAnchorPoint(engine::Point(0.5f, 0.5f));
        name->setVisible(false);
        // The label is a child of the race layer and not of the ghost, so it does not turn with
        // the car. It starts hidden.
        game->addChild(name, 101);
        player->setTxt(name);
    }
    // Snow-coloured dirt on the middle snow tracks only.
    const unsigned level = game->getLevel();
    const FileEmitters emitters = addFileEmitters(player->getFireSkin(), level >= 7 && level <= 9);
    player->setAngledBurnEmitter(emitters.angledBurn);
    player->setDirtEmitter(emitters.dirt);
    player->setBackWheelEmitter(emitters.backWheel);
    player->setNukeEmitter(emitters.nuke);
}

// Puts the chosen car, wheel and driver pictures on one car; a null player means the local one,
// whose choices come from the application. Skins count from 0 and files from 1, so car 3 shows
// car4.png. A part that is missing is left out.
void HeroVorn::updateVornSkins(LivePlayer* player)
{
    GameApplication* app = application();
    const int car = validCar(player ? player->getCarSkin() : (app ? app->getCurrentCar() : 0));
    const int wheel = player ? player->getWheelSkin() : (app ? app->getCurrentWheel() : 0);
    const int driver = player ? player->getDriverSkin() : (app ? app->getCurrentSkin() : 0);
    HeroPart* board = player ? player->getBoardSprite() : boardPart_;
    HeroPart* torso = player ? player->getTorsoSprite() : torsoPart_;
    Wheel* wheels[] = {player ? player->getWheel1() : wheel1_, player ? player->getWheel2() : wheel2_};

    char name[32];
    if (board) {
        std::snprintf(name, sizeof name, "car%d.png", car + 1);
        board->setDisplayFrameWithName(name);
        // The height of the anchor differs from car to car, so it must change along with the
        // picture.
        board->setAnchorPoint(engine::Point(0.5f, carHeights[car]));
    }
    std::snprintf(name, sizeof name, "wheel%d.png", wheel + 1);
    for (Wheel* w : wheels) {
        if (w) {
            w->setDisplayFrameWithName(name);
        }
    }
    if (torso) {
        std::snprintf(name, sizeof name, "torso%d.png", driver + 1);
        torso->setDisplayFrameWithName(name);
    }
}

// Gravity belongs to the whole world, so a change made for this car acts on ghosts and loose
// bodies as well.
void HeroVorn::setWorldGravity(float y)
{
    if (b2World* world = getWorld()) {
        world->SetGravity(b2Vec2(0, y));
    }
}

// For a car the wheels count and not the head, unlike the base version; one wheel down is enough.
// At or above kGroundHeightLimit a wheel contact is not taken as ground.
bool HeroVorn::touchingGround()
{
    const bool wheelDown = (wheel1_ && wheel1_->touchingGround()) || (wheel2_ && wheel2_->touchingGround());
    return wheelDown && getBody() && getBody()->GetPosition().y < kGroundHeightLimit;
}

bool HeroVorn::headTouchingGround()
{
    // The qualified call is needed: a plain touchingGround() would reach the override above and
    // test the wheels.
    return Hero::touchingGround();
}

// Turns the held buttons into one jump() call per racing frame: fire alone gives type 1, both
// buttons give type 3, downforce alone gives type 0 with gas, and no button gives type 0 without
// gas. That last call matters too, since it keeps the car driving and lets go of the downforce.
void HeroVorn::readJoystick()
{
    JoystickTouch* joystick = getJoystick();
    if (!joystick) {
        engine::log("ERROR ERROR DO YOU HAVE 2 heros???");
        return;
    }
    joystick->getNextGesturePendingInDegrees();
    joystick->getNextGesturePendingInDegreesInProgress();
    if (!rules_) {
        return;
    }
    // Until doStart() the car is held in place every frame and the buttons do nothing.
    if (!thrustEnabled_) {
        rules_->holdStill();
        return;
    }
    const bool fireHeld = joystick->isButtonPressed(0);
    const bool downforceHeld = joystick->isButtonPressed(1);
    if (fireHeld && downforceHeld) {
        jump(true, 3);
    } else if (fireHeld) {
        jump(true, 1);
    } else {
        jump(downforceHeld, 0);
    }
}

// Copies the upside-down and last-impulse times between the racer's record and the rules, in the
// direction asked for. jump() loads them before the tilt check and stores them after it, so the
// record stays the lasting copy.
void HeroVorn::syncRecoveryClocks(bool toRules)
{
    // A race without a local racer record keeps the clocks in the rules alone.
    LivePlayer* racer = localRacer();
    if (!racer) {
        return;
    }
    if (toRules) {
        rules_->setTimeUpsideDown(racer->getTimeUpsideDown());
        rules_->setLastImpulse(racer->getLastImpulse());
    } else {
        racer->setTimeUpsideDown(rules_->getTimeUpsideDown());
        racer->setLastImpulse(rules_->getLastImpulse());
    }
}

// Runs one frame of driving, with the cases in order of priority. A killed engine comes first,
// then recovery from a tilt, then ground or air driving, and the buttons last. Each of the first
// two ends the frame, so a stopped or overturned car can neither drive nor fire.
void HeroVorn::jump(bool gas, int type)
{
    if (!rules_) {
        return;
    }
    if (engineKilled_) {
        LivePlayer* racer = localRacer();
        // A non-zero finish time means the racer is home, so the car brakes to a halt. Otherwise
        // it was knocked out and is pinned in place; this is repeated each frame because gravity
        // and contacts would set it moving again.
        if (racer && racer->getFinishTime() != 0) {
            rules_->brake();
        } else {
            cars_.chassis->SetLinearVelocity(b2Vec2(0, 0));
            cars_.chassis->SetAngularVelocity(0);
        }
        return;
    }
    syncRecoveryClocks(true);
    const VornDriveRules::TiltCheck tilt = rules_->checkTilt(elapsedTime_);
    // Written back before the early return below, so a frame spent tilted is not lost from the
    // clocks.
    syncRecoveryClocks(false);
    if (tilt != VornDriveRules::TiltCheck::Upright) {
        return;
    }
    if (touchingGround()) {
        groundFrame();
    } else {
        airFrame();
    }
    buttonsFrame(gas, type);
}

void HeroVorn::airFrame()
{
    // -1 marks a car in the air; the next ground frame sees it and starts the count anew.
    groundStartTime_ = -1;
    if (playingRev_) {
        stopLoop(revSound_, playingRev_);
        playLoop(idleSound_, playingIdle_, "idlenew.wav", 1, 0.75f);
    }
}

void HeroVorn::groundFrame()
{
    if (groundStartTime_ < 0) {
        groundStartTime_ = elapsedTime_;
    }
    // playingRocket_ doubles as the sign that downforce is held, and the car is not driven during
    // that time. buttonsFrame() sets it after this step, so the first frame of a press still
    // drives.
    if (playingRocket_) {
        return;
    }
    if (elapsedTime_ - groundStartTime_ > 0.1f) {
        if (!playingRev_) {
            stopLoop(idleSound_, playingIdle_);
            playLoop(revSound_, playingRev_, "rev.wav", 1, 0.35f);
        }
        if (angledBurnEmitter_) {
            // Box2D gives radians and the emitter is set in degrees: a level chassis gives 120,
            // and one turned by 0.5 gives about 148.6.
            angledBurnEmitter_->setAngle(cars_.chassis->GetAngle() * 57.29578f + 120);
        }
        runBurnParticles();
        // wheel1_ is the rear wheel; with just the front one down no dirt is thrown.
        if (wheel1_ && wheel1_->touchingGround()) {
            runDirtEmitter();
        }
    }
    rules_->drive(elapsedTime_);
}

// Acts on the buttons once the car has been driven. Type 3 goes through both blocks, downforce
// first and then the weapon; type 0 stops after the first and type 1 takes the second alone.
void HeroVorn::buttonsFrame(bool gas, int type)
{
    if (!gas) {
        releaseDownforce();
        return;
    }
    if (type == 0 || type == 3) {
        if (getGame()) {
            getGame()->setBurnType(1);
        }
        runGravityEmitters();
        // The flag lets the sounds start once for a press, while the emitters and the force are
        // renewed each frame.
        if (!playingRocket_) {
            engine::AudioEngine::shared()->playEffect("teleport2.wav", false, 2, 0, 0.85f);
            playLoop(rocketSound_, playingRocket_, "rocket.wav", 3, 0.2f);
        }
        gravityActive_ = true;
        applyGravityForce(nullptr);
    }
    if (type == 1 || type == 3) {
        VornHUD* hud = getGame() ? getGame()->getHud() : nullptr;
        const int held = hud ? hud->getCurrentWeapon() : VornHUD::kWeaponNone;
        if (held != VornHUD::kWeaponNone) {
            // Codes outside this range fire nothing here, but the HUD is still told that the held
            // weapon was used.
            if (weapons_ && held >= VornHUD::kWeaponMissile && held <= VornHUD::kWeaponMine) {
                weapons_->fireHeldWeapon(held);
            }
            hud->weaponUsed();
        }
        // Fire without downforce means the other button is up, so any downforce still active must
        // end here.
        if (type == 1) {
            releaseDownforce();
        }
    }
}

// Runs on every frame without downforce, so it has to bear repeating: stopLoop() ignores a loop
// that is not playing, and the gravity is set to the same value again.
void HeroVorn::releaseDownforce()
{
    stopLoop(rocketSound_, playingRocket_);
    gravityActive_ = false;
    setWorldGravity(VornDriveRules::kRaceGravity);
}

void HeroVorn::applyGravityForce(LivePlayer* player)
{
    // Downforce exists for the local car alone; a call for a ghost does nothing.
    if (rules_ && !player) {
        rules_->applyDownforce(elapsedTime_);
    }
}

void HeroVorn::didAccelerate(const engine::Acceleration& acceleration)
{
    GameApplication* app = application();
    if ((app && app->getNoTilt()) || !rules_) {
        return;
    }
    // Tilt can arrive at any time while the node is in the scene, so the conditions for driving
    // are tested here as well: racing, started and not knocked out.
    if (isRacing() && thrustEnabled_ && !engineKilled_) {
        rules_->tilt(static_cast<float>(acceleration.x));
    }
}

// Extends the base walk and, like it, also runs outside racing frames, so a finished car still
// brakes and its effects and sync carry on.
void HeroVorn::updateCollisions()
{
    Hero::updateCollisions();
    if (!rules_) {
        return;
    }
    if (engineKilled_) {
        rules_->brake();
    } else {
        rules_->checkStuck(elapsedTime_);
    }
    // Must follow the base call, which has just moved these emitters to the head; here they go to
    // the parts they belong to.
    placeEffects();
    // Asked again because the walk above may have ended the race, for instance by touching the
    // finish line.
    if (isRacing()) {
        checkCombos();
    }
    // Last in the frame, so the sync sees the contacts and brakes already dealt with.
    if (sync_) {
        sync_->frame(elapsedTime_);
    }
}

void HeroVorn::placeEffects()
{
    const float scale = RaceMetrics::tabletScale();
    if (wheel1_ && angledBurnEmitter_) {
        // The flame sits 20 points above the rear wheel and the dirt 10 points below it, both
        // before tablet scaling.
        angledBurnEmitter_->setPosition(wheel1_->getPosition() + engine::Point(0, 20 * scale));
    }
    if (boardPart_ && backWheelEmitter_) {
        backWheelEmitter_->setPosition(boardPart_->getPosition());
    }
    if (wheel1_ && dirtEmitter_) {
        dirtEmitter_->setPosition(wheel1_->getPosition() - engine::Point(0, 10 * scale));
    }
    if (torsoPart_ && nukeEmitter_) {
        nukeEmitter_->setPosition(torsoPart_->getPosition());
    }
}

void HeroVorn::checkCombos()
{
    if (headTouchingGround() && elapsedTime_ - lastOuchTime_ > kOuchInterval) {
        lastOuchTime_ = elapsedTime_;
        char name[16];
        // The remainder is 0 to 5, so the name runs from ouch1.wav to ouch6.wav.
        std::snprintf(name, sizeof name, "ouch%d.wav", static_cast<int>(lrand48() % 6) + 1);
        engine::AudioEngine::shared()->playEffect(name);
    }
    // Outside the sound test on purpose: the springs are updated in every racing frame.
    rules_->updateSprings(thrustEnabled_);
}

void HeroVorn::moveHeroUp()
{
    if (rules_) {
        rules_->lift();
    }
}

void HeroVorn::doStart()
{
    if (cars_.rearSpring) {
        SuspensionSpring::setSpring(cars_.rearSpring, static_cast<float>(double(springFrequency_) + 0.2),
                                    VornCarBodies::kSpringDampingRatio);
        SuspensionSpring::setSpring(cars_.frontSpring, springFrequency_, VornCarBodies::kSpringDampingRatio);
    }
    thrustEnabled_ = true;
    engine::AudioEngine::shared()->playEffect("ouch4.wav");
    VornHUD* hud = getGame() ? getGame()->getHud() : nullptr;
    if (hud && hud->getPauseButtonMenu()) {
        hud->getPauseButtonMenu()->setVisible(true);
    }
}

void HeroVorn::finishWin()
{
    GameNode* game = getGame();
    if (!game) {
        return;
    }
    if (VornHUD* hud = game->getHud()) {
        // The score is stored unsigned, so a negative one is raised to 0 first; -5 would otherwise
        // wrap to a huge number.
        game->setScore(static_cast<unsigned>(std::max(hud->getScore(), 0)));
    }
    game->gameOverWin();
    // The race clock, as sent to the other racers, so every client holds the same time.
    if (LivePlayer* racer = localRacer()) {
        // From now on the finish time is normally above 0, which makes jump() brake a stopped
        // engine rather than pin the car.
        racer->setFinishTime(getGameTime());
    }
}

void HeroVorn::onGameOver(bool won)
{
    if (!won) {
        return;
    }
    // Runs as an action on this node, so the camera stays with the winner for kFollowLosersDelay
    // before it moves on.
    runAction(engine::Sequence::create(engine::DelayTime::create(kFollowLosersDelay),
                                       engine::CallFunc::create([this] { followLosers(); })));
}

// After the finish the camera watches the racers still out.
void HeroVorn::followLosers()
{
    if (VornHUD* hud = getGame() ? getGame()->getHud() : nullptr) {
        hud->showPopMessage("Race Finishing.. (watching)", kWatchingMessageSeconds);
        hud->displayWinMenu();
    }
    if (sync_) {
        sync_->setFollowingLosers(true);
    }
}

void HeroVorn::hitMine()
{
    if (weapons_) {
        weapons_->hitMine();
    }
}

void HeroVorn::ghostHitMine(LivePlayer* player)
{
    if (weapons_ && player) {
        weapons_->ghostHitMine(player);
    }
}

void HeroVorn::botLoadWeapon(LivePlayer* player)
{
    if (sync_ && player) {
        sync_->botLoadWeapon(*player);
    }
}

// Silences the engine loops. Rev and idle replace each other and do not play together, so stopping
// the one that is on is enough.
void HeroVorn::stopSounds()
{
    stopLoop(rocketSound_, playingRocket_);
    if (playingRev_) {
        stopLoop(revSound_, playingRev_);
    } else {
        stopLoop(idleSound_, playingIdle_);
    }
}

// Starts a looping sound and overwrites the handle. A loop already running under that handle must
// be stopped first, or it could no longer be reached; callers check the flag for this.
void HeroVorn::playLoop(unsigned& handle, bool& playing, const char* name, float pitch, float gain)
{
    handle = engine::AudioEngine::shared()->playEffect(name, true, pitch, 0, gain);
    playing = true;
}

void HeroVorn::stopLoop(unsigned& handle, bool& playing)
{
    // The flag guards the handle, which is stale once its loop has been stopped.
    if (playing) {
        engine::AudioEngine::shared()->stopEffect(handle);
        playing = false;
    }
}

void HeroVorn::runDirtEmitter()
{
    restartEmitter(dirtEmitter_);
}

void HeroVorn::runGravityEmitters()
{
    restartEmitter(backWheelEmitter_);
}

void HeroVorn::runBurnParticles()
{
    restartEmitter(angledBurnEmitter_);
}

// ---------------------------------------------------------------------------
// What the weapons ask of the race and the car

namespace {

// Drops the empty places and keeps the order, so weapons can walk the result without testing for
// null.
std::vector<LivePlayer*> presentRacers(std::initializer_list<LivePlayer*> racers)
{
    std::vector<LivePlayer*> present;
    for (LivePlayer* racer : racers) {
        if (racer) {
            present.push_back(racer);
        }
    }
    return present;
}

// Sets the speed and also stops the spin, so a car that resumes does not go on turning as it did
// before.
void setBodyVelocity(b2Body* body, const b2Vec2& velocity)
{
    if (body) {
        body->SetLinearVelocity(velocity);
        body->SetAngularVelocity(0);
    }
}

}  // namespace

engine::Node* HeroVorn::getRaceLayer()
{
    return getGame();
}

void HeroVorn::removeNodeNextFrame(engine::Node* node)
{
    // The race layer takes care of the removal when there is one; without it the node is detached
    // at once.
    if (GameNode* game = getGame()) {
        game->removeNodeCallback(node);
    } else if (node) {
        node->removeFromParentAndCleanup(true);
    }
}

float HeroVorn::getHeadVelocityX() const
{
    // 0 until the car has been built.
    return cars_.head ? cars_.head->GetLinearVelocity().x : 0;
}

engine::Point HeroVorn::getChassisPosition() const
{
    return boardPart_ ? boardPart_->getPosition() : getPosition();
}

// Lists this hero's own node as well as its parts, since hiding or blinking a car has to cover all
// of them. Parts not yet built are left out.
std::vector<engine::Node*> HeroVorn::getVehicleParts()
{
    std::vector<engine::Node*> parts;
    for (engine::Node* part : {static_cast<engine::Node*>(this), static_cast<engine::Node*>(boardPart_),
                               static_cast<engine::Node*>(torsoPart_), static_cast<engine::Node*>(wheel1_),
                               static_cast<engine::Node*>(wheel2_)}) {
        if (part) {
            parts.push_back(part);
        }
    }
    return parts;
}

engine::Node* HeroVorn::getShieldBubble()
{
    return shieldBubble_;
}

engine::Node* HeroVorn::getSuperBubble()
{
    return superBubble_;
}

engine::Node* HeroVorn::getMissileLock()
{
    return missileLock_;
}

// The car stops where it is; its velocity comes back when the engine does.
void HeroVorn::knockOutCar(bool nuked)
{
    stopLoop(revSound_, playingRev_);
    if (nuked) {
        burnBlack(torsoPart_, nukeEmitter_);
    }
    // The speed has to be read before the loop below clears it; resumeCarSpeed() gives it back.
    if (cars_.chassis) {
        const b2Vec2 velocity = cars_.chassis->GetLinearVelocity();
        savedVelocity_ = engine::Point(velocity.x, velocity.y);
    }
    // With this flag set jump() pins the car every frame, so clearing the speeds once below is
    // enough to begin the stop.
    engineKilled_ = true;
    isInvincible_ = true;
    for (b2Body* body : {cars_.head, cars_.torso, cars_.chassis, cars_.rearWheel, cars_.frontWheel}) {
        setBodyVelocity(body, b2Vec2(0, 0));
    }
}

void HeroVorn::resumeCarSpeed()
{
    engineKilled_ = false;
    // The saved chassis speed goes to all the bodies listed, so they set off together and the
    // joints are not pulled apart.
    const b2Vec2 velocity(savedVelocity_.x, savedVelocity_.y);
    for (b2Body* body : {cars_.chassis, cars_.rearWheel, cars_.frontWheel, cars_.torso}) {
        setBodyVelocity(body, velocity);
    }
    for (engine::Node* part : std::initializer_list<engine::Node*>{wheel1_, wheel2_, torsoPart_, boardPart_}) {
        // White means no tint, which undoes the black left by a nuke.
        if (part) part->setColor(engine::Color3B(255, 255, 255));
    }
}

// A nuke leaves the driver burnt black with the flame running.
void HeroVorn::burnBlack(engine::Node* torso, engine::ParticleSystem* flame)
{
    if (torso) {
        torso->setColor(engine::Color3B(0, 0, 0));
    }
    restartEmitter(flame);
}

std::vector<b2Body*> HeroVorn::ghostBodies(const LivePlayer& racer)
{
    // The ghost body is the chassis, which the board node also wraps, so it can appear twice. That
    // does no harm as the callers just set a velocity. Null entries are passed over by
    // setBodyVelocity().
    std::vector<b2Body*> bodies{racer.getGhostBody()};
    for (BodyNode* part : std::initializer_list<BodyNode*>{racer.getWheel1(), racer.getWheel2(), racer.getTorsoSprite(),
                                                           racer.getBoardSprite()}) {
        if (part) bodies.push_back(part->getBody());
    }
    return bodies;
}

// The immunity ends with the blinking: every part is shown again, whatever
// phase a blink was left in.
void HeroVorn::resumeCarNormal()
{
    isInvincible_ = false;
    for (engine::Node* part : getVehicleParts()) {
        part->setVisible(true);
    }
}

void HeroVorn::knockOutGhost(LivePlayer* racer, bool nuked)
{
    b2Body* body = racer ? racer->getGhostBody() : nullptr;
    if (!body) {
        return;
    }
    if (nuked) {
        burnBlack(racer->getTorsoSprite(), racer->getNukeEmitter());
    }
    // Kept in the racer's record and not in this hero, because several ghosts can be stopped at
    // the same time. It must be read before the loop clears it.
    racer->setPreviousVelocity(body->GetLinearVelocity());
    for (b2Body* part : ghostBodies(*racer)) {
        setBodyVelocity(part, b2Vec2(0, 0));
    }
}

void HeroVorn::resumeGhostSpeed(LivePlayer* racer)
{
    if (!racer) {
        return;
    }
    for (b2Body* part : ghostBodies(*racer)) {
        setBodyVelocity(part, racer->getPreviousVelocity());
    }
    if (HeroPart* torso = racer->getTorsoSprite()) {
        // Done after any knock-out; for a torso that was not burnt it changes nothing.
        torso->setColor(engine::Color3B(255, 255, 255));
    }
}

// Uses the board when there is one, then the ghost's head node, and the origin when neither
// exists.
engine::Point HeroVorn::getGhostBoardPosition(LivePlayer* racer) const
{
    if (!racer) {
        return engine::Point();
    }
    if (HeroPart* board = racer->getBoardSprite()) {
        return board->getPosition();
    }
    return racer->getSprite() ? racer->getSprite()->getPosition() : engine::Point();
}

// The ghost's counterpart of getVehicleParts(), with the head node first and missing parts left
// out.
std::vector<engine::Node*> HeroVorn::getGhostParts(LivePlayer* racer)
{
    std::vector<engine::Node*> parts;
    if (!racer) {
        return parts;
    }
    for (engine::Node* part :
         {static_cast<engine::Node*>(racer->getSprite()), static_cast<engine::Node*>(racer->getBoardSprite()),
          static_cast<engine::Node*>(racer->getTorsoSprite()), static_cast<engine::Node*>(racer->getWheel1()),
          static_cast<engine::Node*>(racer->getWheel2())}) {
        if (part) {
            parts.push_back(part);
        }
    }
    return parts;
}

void HeroVorn::runNukeEffects()
{
    GameNode* game = getGame();
    if (!game) {
        return;
    }
    game->shakeScreen(true);
    game->runWhiteoutNuke();
    game->runNuke();
    // The shaking ends after 1 s. The action runs on the race layer and captures nothing but that
    // layer, so it does not depend on this hero.
    game->runAction(engine::Sequence::create(engine::DelayTime::create(1),
                                             engine::CallFunc::create([game] { game->shakeScreen(false); })));
}

void HeroVorn::dropMine(bool isPlayers, LivePlayer* owner)
{
    GameNode* game = getGame();
    // The local mine drops from the driver's head with the chassis's speed; a
    // ghost's from its chassis.
    b2Body* from = owner ? owner->getGhostBody() : cars_.head;
    b2Body* moving = owner ? owner->getGhostBody() : cars_.chassis;
    if (!game || !from || !moving) {
        return;
    }
    b2Body* body = MineDrop::createBody(game->getWorld(), from->GetPosition(), moving->GetLinearVelocity());
    if (!body) {
        return;
    }
    Mine* mine = Mine::mineWithBody(body, game);
    if (!mine) {
        // Without its node the body must go too: it would stay in the world, and a body with no
        // node is taken for terrain by the contact walk.
        game->getWorld()->DestroyBody(body);
        return;
    }
    mine->setIsPlayers(isPlayers);
    mine->setGhostPlayer(owner);
    // Stamped with the running clock, so the mine's age has to be measured against elapsedTime_
    // and not against the race time.
    mine->setTimeCreated(elapsedTime_);
    mine->setParticleSystem(MineDrop::createFuse(game));
    game->addBodyNode(mine, 0);
}

LivePlayer* HeroVorn::getLocalRacer()
{
    return localRacer();
}

std::vector<LivePlayer*> HeroVorn::getRacers()
{
    VornLiveManager* live = liveManager();
    return live ? live->getLivePlayers() : std::vector<LivePlayer*>();
}

LivePlayer* HeroVorn::getRacerAheadOfMe()
{
    VornLiveManager* live = liveManager();
    // Sends this car's position and the running clock along, as the manager compares the other
    // racers with them. Null means nobody is ahead or there is no live manager.
    return live ? live->getPlayerAheadOfMe(getPositionX(), elapsedTime_) : nullptr;
}

std::vector<LivePlayer*> HeroVorn::getRacersAheadOfMe()
{
    VornLiveManager* live = liveManager();
    LivePlayer* a = nullptr;
    LivePlayer* b = nullptr;
    LivePlayer* c = nullptr;
    if (live) {
        // Fills up to three places, which start as null. The empty ones are dropped below, so the
        // result has none to three racers.
        live->getPlayersAheadOfMe(getPositionX(), elapsedTime_, a, b, c);
    }
    return presentRacers({a, b, c});
}

LivePlayer* HeroVorn::getRacerAheadOf(LivePlayer* racer)
{
    VornLiveManager* live = liveManager();
    return live && racer ? live->getPlayerAheadOfGhost(racer) : nullptr;
}

std::vector<LivePlayer*> HeroVorn::getRacersAheadOf(LivePlayer* racer)
{
    VornLiveManager* live = liveManager();
    LivePlayer* a = nullptr;
    LivePlayer* b = nullptr;
    LivePlayer* c = nullptr;
    if (live && racer) {
        live->getPlayersAheadOfGhost(racer, a, b, c);
    }
    return presentRacers({a, b, c});
}

void HeroVorn::publishMissile(LivePlayer* target, bool stinger)
{
    // Without a live manager there is nobody to tell, and the shot stays local.
    if (VornLiveManager* live = liveManager()) {
        live->fireMissle(target, stinger);
    }
}

void HeroVorn::publishWeapon(int code)
{
    if (VornLiveManager* live = liveManager()) {
        live->fireNoTargetWeapon(code);
    }
}
