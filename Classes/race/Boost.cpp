/*
 * Sets up a pad with a circular sensor and a looping two-frame animation, and turns its rotation
 * into a push on the hero's chassis. setRotation() keeps picture and body in step, while
 * touchedByHero() derives the direction from the node's rotation, not from the body's angle.
 */
#include "Classes/race/Boost.h"

#include <box2d/box2d.h>

#include "Classes/race/BonusNode.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/Hero.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/RepeatForever.h"

bool Boost::initWithBody(b2Body* body, GameNode* game)
{
    if (!BodyNode::initWithBody(body, game) || !body) {
        return false;
    }
    setDisplayFrameWithName("boost_1.png");
    destroyAllFixturesFromBody(body);
    b2CircleShape circle;
    circle.m_radius = kSensorRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.isSensor = true;
    fixture.friction = 0.2f;
    body->CreateFixture(&fixture);
    // GameNode::updateSprites() leaves the rotation of nodes with such bodies alone, so the angle
    // given to setRotation() stays.
    body->SetFixedRotation(true);
    setReportContacts(0);
    setPreferredParent(kParentBatch);
    setIsTouchable(true);

    if (engine::Animation* animation =
            engine::Animation::createWithSpriteFrameNames({"boost_1.png", "boost_9.png"}, 1.0f)) {
        runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
    return true;
}

void Boost::setRotation(float degrees)
{
    BodyNode::setRotation(degrees);
    if (b2Body* body = getBody()) {
        // Node rotation counts clockwise in degrees and Box2D counts counterclockwise in radians:
        // 90 becomes about -1.571.
        body->SetTransform(body->GetPosition(), -degrees * 0.017453292f);
    }
}

engine::Point Boost::directionForRotation(float degrees)
{
    // Rotation 0 pushes straight up (0, 1), 90 pushes right (1, 0) and 45 pushes up and right.
    return BonusNode::deg2vec(90 - degrees);
}

void Boost::touchedByHero()
{
    GameNode* game = getGame();
    Hero* hero = game ? game->getHero() : nullptr;
    b2Body* chassis = hero ? hero->getChassisBody() : nullptr;
    if (!chassis || !hero->getBody()) {
        return;
    }
    const engine::Point direction = directionForRotation(getRotation());
    chassis->SetAwake(true);
    // The impulse acts at the position of the hero's body, so it can also turn the chassis when
    // that point is off its centre of mass.
    chassis->ApplyLinearImpulse(kImpulse * b2Vec2(direction.x, direction.y), hero->getBody()->GetPosition(), true);
    hero->runBoostParticles(false);
}
