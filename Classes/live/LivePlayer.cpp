/*
 * Creates and tears down the record of one racer and answers questions about the ghost vehicle
 * attached to it. Both factories go through the private constructor, which sets the starting
 * values, and then fill in what the join data gave them. The ghost's sprite, body, wheels and
 * rider parts may be absent, so they are tested for null before use.
 */
#include "Classes/live/LivePlayer.h"

#include "Classes/hud/InfiniteParticles.h"
#include "Classes/race/Hero.h"
#include "Classes/race/HeroPart.h"
#include "Classes/race/Wheel.h"
#include "engine/Sprite.h"

LivePlayer::LivePlayer(int liveID, const std::string& name) {
    m_PreviousVelocity = b2Vec2(0.0f, 0.0f);
    m_PlayerLatency = 0.25;
    m_LastUpdateTime = -1.0f;
    m_lastGravity = -9.5f;
    m_LastWeaponLoad = -1.0f;
    m_WeaponWait = -1.0f;
    m_LiveID = liveID;
    m_FacebookName = name;
}

LivePlayer* LivePlayer::livePlayer(int liveID, const std::string& name, int driver, int car, int wheel,
                                   int fire, int ranking, const std::string& uniqueID) {
    LivePlayer* player = new LivePlayer(liveID, name);
    player->m_DriverSkin = driver;
    player->m_CarSkin = car;
    player->m_WheelSkin = wheel;
    player->m_FireSkin = fire;
    player->m_PlayerRanking = ranking;
    player->m_UniqueID = uniqueID;
    return player;
}

// The skins and the unique ID are not set by this overload.
LivePlayer* LivePlayer::livePlayer(int liveID, const std::string& name, int ranking) {
    LivePlayer* player = new LivePlayer(liveID, name);
    player->m_PlayerRanking = ranking;
    return player;
}

namespace {

void releasePart(engine::Node* part) {
    if (part) {
        part->release();
    }
}

bool isBodyOf(const BodyNode* part, const b2Body* body) {
    return part && part->getBody() == body;
}

}  // namespace

// Deletes a bot's recorded run and drops the creating references of the
// ghost's parts, which the record holds.
LivePlayer::~LivePlayer() {
    // The recorded run is deleted only for a bot; for other racers m_BotFile is left alone.
    if (m_MyBot) {
        delete m_BotFile;
    }
    releasePart(m_Sprite);
    releasePart(m_Wheel1);
    releasePart(m_Wheel2);
    releasePart(m_TorsoSprite);
    releasePart(m_BoardSprite);
}

bool LivePlayer::containsBody(const b2Body* body) const {
    // Without this test a null body would match a record that has no ghost, since m_GhostBody is
    // null there as well.
    if (!body) {
        return false;
    }
    return body == m_GhostBody || isBodyOf(m_Wheel1, body) || isBodyOf(m_Wheel2, body) ||
           isBodyOf(m_TorsoSprite, body) || isBodyOf(m_BoardSprite, body);
}

bool LivePlayer::touchingGround() const {
    const bool wheelDown = (m_Wheel1 && m_Wheel1->touchingGround()) || (m_Wheel2 && m_Wheel2->touchingGround());
    return wheelDown && m_GhostBody && m_GhostBody->GetPosition().y < kGroundHeight;
}

void LivePlayer::calculateAverageLatency(float sample) {
    // The old average weighs 19 parts and the sample one: from 0.25, a sample of 0.45 gives (4.75
    // + 0.45) / 20 = 0.26.
    m_PlayerLatency = (m_PlayerLatency * 19.0 + static_cast<double>(sample)) / 20.0;
}

void LivePlayer::updateXPosition() {
    if (m_Sprite) {
        m_LocalPlayerXPos = m_Sprite->getPositionX();
    }
}

void LivePlayer::runBurnParticles() {
    Hero::restartEmitter(m_AngledBurnEmitter);
}

void LivePlayer::runDirtEmitter() {
    Hero::restartEmitter(m_DirtEmitter);
}

void LivePlayer::runGravityEmitters() {
    Hero::restartEmitter(m_BackWheelEmitter);
}
