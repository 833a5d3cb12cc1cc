/*
 * Builds a room of racers with physics bodies and drives it frame by frame. The constructor feeds
 * one text line per racer to the live manager, then gives each other racer it finds a body in
 * world_. steerAndStep lets the driver steer all records, steps the world and checks the outcome.
 * The application is shared between rooms, while the manager and the world belong to one room.
 */
#include "fuzz/support/GhostRoom.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Classes/app/GameApplication.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/race/GhostDriver.h"
#include "fuzz/support/FiniteBodies.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// Wider than the 2-unit boxes, so neighbours start 1 unit apart: racer 2 at x = 6, racer 3 at x =
// 9.
constexpr float kGhostSpacing = 3;

void requireFinitePoint(const engine::Point& p, const char* what) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        std::fprintf(stderr, "racer %s not finite: %g %g\n", what, p.x, p.y);
        std::abort();
    }
}

}  // namespace

GhostRoom::GhostRoom(int ownLiveID, bool bots)
    : services_(&application()), live_(services_), world_(b2Vec2(0, -10)) {
    // This client's identity is in place before the first racer line arrives.
    live_.setMyUUID(services_.uuid());
    live_.setMyChannel(kRoom);
    live_.setMyLiveID(ownLiveID);
    addGround();
    for (int id = 1; id <= VornLiveManager::kRoomSize; ++id) {
        const std::string number = std::to_string(id);
        // The own line carries the same uuid that setMyUUID was given; the others get made-up ones
        // such as "uuid-2".
        const std::string uuid = id == ownLiveID ? services_.uuid() : "uuid-" + number;
        live_.liveData("j,3," + uuid + "," + number + ",Racer" + number + ",1,2,3,1500,4", kRoom);
        LivePlayer* racer = live_.getPlayerWithID(id);
        // The own racer gets no ghost body, and an ID the manager has no record for is skipped.
        if (racer && id != ownLiveID) {
            racer->setMyBot(bots);
            racer->setGhostBody(addGhost(static_cast<float>(id) * kGhostSpacing));
        }
    }
}

// The world owns the bodies; the records must not outlive them holding one.
GhostRoom::~GhostRoom() {
    // Members are destroyed in reverse order, so world_ and its bodies go before live_ and its
    // records.
    for (LivePlayer* racer : live_.getLivePlayers()) {
        racer->setGhostBody(nullptr);
    }
}

GameApplication& GhostRoom::application() {
    // Made on the first call and never deleted, so whatever one room changes in it is still there
    // for the next.
    static GameApplication* made = new GameApplication();
    return *made;
}

void GhostRoom::steerAndStep(const GhostDriver& driver, float now, float raceClock) {
    for (LivePlayer* racer : live_.getLivePlayers()) {
        driver.steer(*racer, now, raceClock);
    }
    // 8 velocity and 3 position iterations of the Box2D solver.
    world_.Step(kFrame, 8, 3);
    requireFinite();
}

void GhostRoom::addGround() {
    // A b2BodyDef is static by default, so the ground does not move.
    b2BodyDef def;
    b2Body* ground = world_.CreateBody(&def);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-100, 0), b2Vec2(2000, 0));
    ground->CreateFixture(&edge, 0);
}

b2Body* GhostRoom::addGhost(float x) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(x, 1);
    b2Body* body = world_.CreateBody(&def);
    b2PolygonShape box;
    // SetAsBox takes half sizes: the box is 2 wide and 1 high. With its centre at y = 1 it starts
    // half a unit above the ground.
    box.SetAsBox(1, 0.5f);
    body->CreateFixture(&box, 1);
    return body;
}

// Looks at the records besides the bodies, since a bad value in a record need not have reached a
// body yet.
void GhostRoom::requireFinite() const {
    FiniteBodies::requireAll(world_, "ghost");
    for (const LivePlayer* racer : live_.getLivePlayers()) {
        requireFinitePoint(racer->getLastPos(), "target position");
        requireFinitePoint(racer->getLastVelocity(), "target velocity");
        requireFinitePoint(racer->getLastFramePos(), "frame position");
        requireFinitePoint(racer->getLastFrameVelocity(), "frame velocity");
    }
}
