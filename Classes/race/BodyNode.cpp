/*
 * Links a sprite and a Box2D body in both directions on init and unlinks them in cleanup. The
 * contact and touch handlers do nothing here, so a subclass overrides just those it needs.
 */
#include "Classes/race/BodyNode.h"

#include "Classes/race/BodyUserData.h"
#include "Classes/race/RaceMetrics.h"

#include <box2d/box2d.h>

bool BodyNode::initWithBody(b2Body* body, GameNode* game)
{
    if (!engine::Sprite::init()) {
        return false;
    }
    reportContacts_ = 0;
    body_ = body;
    isTouchable_ = false;
    BodyUserData::setNode(body, this);
    game_ = game;
    preferredParent_ = kParentHiddenBatch;
    properties_ = kPropertyFollowsBody;
    // Without a body the node keeps its position; with one, metres become points.
    if (body) {
        const b2Vec2& position = body->GetPosition();
        const float scale = RaceMetrics::pointsPerMetre();
        setPosition(position.x * scale, position.y * scale);
    }
    bodyCatagory_ = 0;
    return true;
}

void BodyNode::setParameters(const Parameters&) {}

void BodyNode::beginContact(b2Contact*) {}

void BodyNode::endContact(b2Contact*) {}

void BodyNode::preSolveContact(b2Contact*, const b2Manifold*) {}

void BodyNode::postSolveContact(b2Contact*, const b2ContactImpulse*) {}

void BodyNode::touchedByHero() {}

void BodyNode::touchedByGhost(LivePlayer*) {}

void BodyNode::destroyAllFixturesFromBody(b2Body* body)
{
    if (!body) {
        return;
    }
    b2Fixture* fixture = body->GetFixtureList();
    while (fixture) {
        // Read first, because DestroyFixture frees the fixture along with its link.
        b2Fixture* next = fixture->GetNext();
        body->DestroyFixture(fixture);
        fixture = next;
    }
}

void BodyNode::cleanup()
{
    // Must precede setBody(nullptr), which would lose the body whose user data is to be cleared.
    BodyUserData::clearNode(body_, this);
    setBody(nullptr);
    engine::Sprite::cleanup();
}
