/*
 * Makes a pickup out of a track body and takes it through collection and return. collect() either
 * queues the body for removal, which takes the node along, or parts the two, hides the node and
 * schedules respawnBody(), which builds a new body at the saved place. The vector helpers at the
 * end convert between angles and directions.
 */
#include "Classes/race/BonusNode.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>

#include "Classes/race/BodyUserData.h"
#include "Classes/race/GameNode.h"

namespace {

const char* const kRespawnSchedule = "respawnBody";

}  // namespace

bool BonusNode::initWithBody(b2Body* body, GameNode* game)
{
    if (!BodyNode::initWithBody(body, game)) {
        return false;
    }
    makeSensor(body, kPickupRadius);
    setReportContacts(0);
    setPreferredParent(kParentBatch);
    setIsTouchable(false);
    respawnTime_ = 0;
    return true;
}

void BonusNode::makeSensor(b2Body* body, float radius)
{
    if (!body) {
        return;
    }
    destroyAllFixturesFromBody(body);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.isSensor = true;
    fixture.friction = 0.2f;
    body->CreateFixture(&fixture);
}

void BonusNode::setParameters(const Parameters& parameters)
{
    const auto found = parameters.find(kRespawnKey);
    if (found == parameters.end()) {
        return;
    }
    char* end = nullptr;
    const float seconds = std::strtof(found->second.c_str(), &end);
    // Text without a number leaves end at the start and gives 0, as do negative, infinite and NaN
    // values: "5" gives 5, "abc" and "-2" give 0.
    respawnTime_ = (end != found->second.c_str() && std::isfinite(seconds) && seconds > 0) ? seconds : 0;
}

void BonusNode::touchedByHero()
{
    collect();
}

void BonusNode::collect()
{
    b2Body* body = getBody();
    GameNode* game = getGame();
    if (!body || !game || waiting_) {
        return;
    }
    if (respawnTime_ <= 0) {
        // The body still names this node, so GameNode::removeB2Bodies() removes the node from its
        // parent too.
        game->removeB2Body(body);
        return;
    }
    setVisible(false);
    savedPosition_ = engine::Point(body->GetPosition().x, body->GetPosition().y);
    // Both links are cut before the body is queued; otherwise its destruction would also remove
    // this node, and nothing would be left to respawn.
    BodyUserData::setNode(body, nullptr);
    setBody(nullptr);
    game->removeB2Body(body);
    waiting_ = true;
    schedule([this](float) { respawnBody(); }, kRespawnSchedule, respawnTime_);
}

void BonusNode::respawnBody()
{
    // Ends the schedule, so one collection leads to one respawn.
    unschedule(kRespawnSchedule);
    waiting_ = false;
    setVisible(true);
    GameNode* game = getGame();
    b2World* world = game ? game->getWorld() : nullptr;
    if (!world) {
        return;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(savedPosition_.x, savedPosition_.y);
    b2Body* body = world->CreateBody(&def);
    // The new body gets the default pickup radius, whatever radius the old sensor had.
    makeSensor(body, kPickupRadius);
    setBody(body);
    BodyUserData::setNode(body, this);
}

engine::Point BonusNode::rad2vec(float radians)
{
    return engine::Point(std::cos(radians), std::sin(radians));
}

engine::Point BonusNode::deg2vec(float degrees)
{
    return rad2vec(degrees * 0.017453292f);
}

float BonusNode::vec2rad(const engine::Point& vector)
{
    return std::atan2(vector.y, vector.x);
}

float BonusNode::vec2deg(const engine::Point& vector)
{
    return vec2rad(vector) * 57.29578f;
}
