/*
 * Turns a track body into the finish line and ends the race when the hero touches it. Setup
 * replaces the body's fixtures with one sensor box and adds a laser effect; touchedByHero then
 * celebrates, stops the hero and marks the game finished, once per line.
 */
#include "Classes/race/GoalLine.h"

#include <box2d/box2d.h>

#include "Classes/hud/VornHUD.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/HeroVorn.h"
#include "Classes/race/RaceMetrics.h"
#include "engine/AudioEngine.h"
#include "engine/ParticleSystemQuad.h"

bool GoalLine::initWithBody(b2Body* body, GameNode* game)
{
    if (!BodyNode::initWithBody(body, game) || !body) {
        return false;
    }
    setDisplayFrameWithName("finish.png");
    destroyAllFixturesFromBody(body);
    const float metres = RaceMetrics::pointsPerMetre();
    b2PolygonShape line;
    // SetAsBox takes half sizes in metres, hence the division.
    line.SetAsBox(kHalfWidthPoints / metres, kHalfHeightPoints / metres);
    b2FixtureDef fixture;
    fixture.shape = &line;
    // A sensor detects the overlap without blocking the car.
    fixture.isSensor = true;
    fixture.friction = 0.2f;
    body->CreateFixture(&fixture);
    body->SetFixedRotation(true);
    body->ResetMassData();
    setReportContacts(0);
    setPreferredParent(kParentBatch);
    setIsTouchable(false);
    addLaser();
    setRotation(0);
    reached_ = false;
    return true;
}

void GoalLine::addLaser()
{
    engine::ParticleSystemQuad* laser = engine::ParticleSystemQuad::create("laser.plist");
    // The effect is optional: without it the line still works.
    if (!laser) {
        return;
    }
    VornHUD::doubleEmitter(laser);
    const float scale = RaceMetrics::tabletScale();
    laser->setSourcePosition(engine::Point(35 * scale, 150 * scale));
    laser->setAngle(90);
    laser->setPositionType(engine::ParticleSystem::PositionType::Grouped);
    addChild(laser);
}

void GoalLine::touchedByHero()
{
    // Guards against repeated contacts, which would replay the sound and finish the hero again.
    if (reached_) {
        return;
    }
    reached_ = true;
    GameNode* game = getGame();
    if (!game) {
        return;
    }
    if (VornHUD* hud = game->getHud()) {
        hud->runConfetti(false);
    }
    engine::AudioEngine::shared()->playEffect("crowd.wav", false, 1, 0, 0.8f);
    // Another kind of hero skips this block, but the race still ends below.
    if (HeroVorn* hero = dynamic_cast<HeroVorn*>(game->getHero())) {
        hero->stopSounds();
        hero->killEngine();
        hero->finishWin();
    }
    game->setGameState(GameStateFinished);
}
