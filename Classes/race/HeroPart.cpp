/*
 * Records a part's contacts during the physics step and reports them once a frame from update(),
 * to either the local-car or the ghost handler of the touched node. Bodies without a node are
 * skipped.
 */
#include "Classes/race/HeroPart.h"

#include <box2d/box2d.h>

#include "Classes/race/BodyUserData.h"
#include "Classes/race/GameNode.h"

HeroPart* HeroPart::partWithBody(b2Body* body, GameNode* game)
{
    HeroPart* part = new HeroPart();
    return engine::autoreleased(part, part->initWithBody(body, game));
}

bool HeroPart::initWithBody(b2Body* body, GameNode* game)
{
    if (!BodyNode::initWithBody(body, game)) {
        return false;
    }
    setReportContacts(kReportBegin | kReportEnd);
    setPreferredParent(kParentBatch);
    setIsTouchable(false);
    contacts_.clear();
    gameTime_ = 0;
    allTime_ = 0;
    isGhost_ = false;
    scheduleUpdateWithPriority(kUpdatePriority);
    return true;
}

void HeroPart::beginContact(b2Contact* contact)
{
    contacts_.begin(contact, getBody(), false);
}

void HeroPart::endContact(b2Contact* contact)
{
    contacts_.end(contact, getBody());
}

bool HeroPart::partsReport(const GameNode* game)
{
    if (!game) {
        return false;
    }
    const GameState state = game->getGameState();
    // Finished counts too, so parts go on reporting after the local finish, and gameTime_ here
    // runs longer than the hero's.
    return state == GameStateRacing || state == GameStateFinished;
}

void HeroPart::update(float dt)
{
    allTime_ += dt;
    if (partsReport(getGame())) {
        updateCollisions();
        gameTime_ += dt;
    }
}

engine::Point HeroPart::currentContactPoint() const
{
    const b2Vec2 point = contacts_.currentContactPoint();
    return engine::Point(point.x, point.y);
}

void HeroPart::report(BodyNode* node)
{
    // The flag decides whose touch it is; a ghost part without it would act as the local car.
    if (isGhost_) {
        node->touchedByGhost(ghostPlayer_);
        return;
    }
    node->touchedByHero();
}

void HeroPart::updateCollisions()
{
    // The contacts stay in the table, so touchingGround() still works for a plank.
    if (isBridgePlank_) {
        return;
    }
    contacts_.forEach([this](const ContactTable::Entry& entry) {
        if (BodyNode* node = BodyUserData::node(entry.fixture->GetBody())) {
            report(node);
        }
    });
}
