/*
 * Runs the frame loop of a vehicle node: its clocks, its contacts and its effect emitters. Physics
 * callbacks merely record contacts; update() later reads the controls and then walks the table
 * through updateCollisions(), and both steps are virtual so that a concrete car can hook in. The
 * walk tells the touched world objects and decides whether the head is on terrain, which
 * touchingGround() and airTime() then read. initWithBody() needs a game, since the world, the
 * emitter layer and the race state come from it.
 */
#include "Classes/race/Hero.h"

#include <box2d/box2d.h>

#include "Classes/hud/BoostParticles.h"
#include "Classes/hud/FireTrailParticles.h"
#include "Classes/hud/FlorishParticles.h"
#include "Classes/hud/GalaxyParticles.h"
#include "Classes/hud/InfiniteParticles.h"
#include "Classes/hud/RingParticles.h"
#include "Classes/hud/SmokeParticles.h"
#include "Classes/race/BodyUserData.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/RaceMetrics.h"
#include "engine/Accelerometer.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"

Hero::~Hero() = default;

bool Hero::initWithBody(b2Body* body, GameNode* game)
{
    if (!BodyNode::initWithBody(body, game) || !game) {
        return false;
    }
    engine::log("Hero::initWithBody");
    setReportContacts(kReportBegin | kReportEnd);
    setIsTouchable(false);
    world_ = game->getWorld();
    addPresetEmitters();
    game->setHero(this);
    contacts_.clear();
    gameTime_ = 0;
    elapsedTime_ = 0;
    raceClock_ = 0;
    scheduleUpdateWithPriority(kUpdatePriority);
    return true;
}

void Hero::addPresetEmitters()
{
    GameNode* game = getGame();
    BoostParticles* boost = BoostParticles::node();
    SmokeParticles* cloud = SmokeParticles::node();
    if (cloud) {
        cloud->setClouds();
    }
    const struct {
        engine::ParticleSystem* emitter;
        int zOrder;
        engine::ParticleSystem** slot;
    } presets[] = {{boost, 20, &boostEmitter_},
                   {RingParticles::node(), 20, &ringEmitter_},
                   {SmokeParticles::node(), 19, &smokeEmitter_},
                   {cloud, 19, &cloudEmitter_},
                   {FireTrailParticles::node(), 19, &burnEmitter_},
                   {FlorishParticles::node(), 21, &florishEmitter_},
                   {GalaxyParticles::node(), 19, &galaxyEmitter_}};
    // A preset that could not be made leaves its slot null, and users of the slots test for that.
    for (const auto& preset : presets) {
        if (preset.emitter) {
            game->addChild(preset.emitter, preset.zOrder);
            *preset.slot = preset.emitter;
        }
    }
}

InfiniteParticles* Hero::addFileEmitter(const std::string& file, const engine::Point& source, float duration,
                                        int zOrder)
{
    InfiniteParticles* emitter = InfiniteParticles::particleWithFile(file);
    if (!emitter) {
        return nullptr;
    }
    emitter->setSourcePosition(source);
    emitter->setPositionType(engine::ParticleSystem::PositionType::Grouped);
    emitter->setDuration(duration);
    // Left stopped, so nothing is emitted until restartEmitter() or a reset starts it.
    emitter->stopSystem();
    if (getGame()) {
        getGame()->addChild(emitter, zOrder);
    }
    return emitter;
}

void Hero::restartEmitter(engine::ParticleSystem* emitter)
{
    if (!emitter) {
        return;
    }
    // Rewinding the clock of a running emitter prolongs it without a reset. One with a 0.125 s
    // duration that is restarted each frame keeps emitting until about 0.125 s after the last
    // call.
    if (emitter->isActive()) {
        emitter->setElapsed(0);
    } else {
        emitter->resetSystem();
    }
}

void Hero::beginContact(b2Contact* contact)
{
    // Recorded and no more: Box2D locks the world during a step, so touched objects are told
    // later, from updateCollisions().
    contacts_.begin(contact, getBody(), false);
}

void Hero::endContact(b2Contact* contact)
{
    contacts_.end(contact, getBody());
}

bool Hero::isRacing() const
{
    return getGame() && getGame()->getGameState() == GameStateRacing;
}

void Hero::update(float dt)
{
    elapsedTime_ += dt;
    if (getGame() && getGame()->getGameState() != GameStateWaiting) {
        raceClock_ += dt;
    }
    // The controls come before the contacts, and gameTime_ moves last, so a ground contact is
    // stamped with the time at the start of the frame. At gameTime_ 3.00 and dt 0.02, airTime()
    // gives 0.02 after a frame on the ground.
    if (isRacing()) {
        readJoystick();
        updateCollisions();
        gameTime_ += dt;
    } else {
        updateCollisions();
    }
}

void Hero::moveEmittersToNode()
{
    const engine::Point at = getPosition();
    for (engine::ParticleSystem* emitter : {angledBurnEmitter_, dirtEmitter_, backWheelEmitter_, nukeEmitter_}) {
        if (emitter) {
            emitter->setPosition(at);
        }
    }
}

void Hero::updateCollisions()
{
    moveEmittersToNode();
    // Rebuilt from nothing on every walk: a touched body without a node counts as terrain.
    groundFlag_ = false;
    contacts_.forEach([this](const ContactTable::Entry& entry) {
        BodyNode* node = BodyUserData::node(entry.fixture->GetBody());
        if (node) {
            node->touchedByHero();
        } else {
            groundFlag_ = true;
        }
    });
    if (contacts_.count() > 0 && groundFlag_) {
        lastGroundTime_ = gameTime_;
    }
}

bool Hero::touchingGround()
{
    // The flag is from the last walk while the count is current, so losing the last contact shows
    // at once, but a first contact waits for the next walk.
    return contacts_.count() >= 1 && groundFlag_;
}

engine::Point Hero::currentContactPoint() const
{
    const b2Vec2 point = contacts_.currentContactPoint();
    return engine::Point(point.x, point.y);
}

float Hero::airTime()
{
    return gameTime_ - lastGroundTime_;
}

void Hero::onEnter()
{
    BodyNode::onEnter();
    engine::Director::shared()->getAccelerometer()->addDelegate(this);
}

void Hero::onExit()
{
    engine::Director::shared()->getAccelerometer()->removeDelegate(this);
    BodyNode::onExit();
}

void Hero::onAcceleration(const engine::Acceleration& acceleration)
{
    didAccelerate(acceleration);
}

void Hero::teleportTo(const engine::Point& point)
{
    if (getBody()) {
        const float metres = RaceMetrics::pointsPerMetre();
        // Box2D works in metres: at 40 points per metre, x = 200 becomes 5. SetTransform leaves
        // the velocity as it was.
        getBody()->SetTransform(b2Vec2(point.x / metres, point.y / metres), 0);
    }
}

void Hero::runRingParticles(const engine::Point& point)
{
    if (ringEmitter_) {
        ringEmitter_->setPosition(point);
        ringEmitter_->resetSystem();
    }
}

void Hero::runBoostParticles(bool big)
{
    // A burst no older than 0.25 s is left alone, sound included, so repeated triggers do not
    // stack.
    if (boostEmitter_ && boostEmitter_->isActive() && boostEmitter_->getElapsed() <= 0.25f) {
        return;
    }
    if (auto* boost = dynamic_cast<BoostParticles*>(boostEmitter_)) {
        if (!boost->isActive()) {
            boost->stopSystem();
        }
        boost->runBoostBig(big);
    }
    engine::AudioEngine::shared()->playEffect("teleport2.wav", false, 2, 0, 0.5f);
}

void Hero::runCloudParticles()
{
    restartEmitter(cloudEmitter_);
}

void Hero::runFlorishParticles()
{
    if (florishEmitter_ && florishEmitter_->isActive() && florishEmitter_->getElapsed() <= 0.25f) {
        return;
    }
    if (florishEmitter_) {
        florishEmitter_->resetSystem();
    }
}
