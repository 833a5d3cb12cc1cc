/*
 * Makes a bonus body a small sensor and passes the hero's touch on to the race.
 */
#include "Classes/race/Perfect.h"

#include <box2d/box2d.h>

#include "Classes/race/GameNode.h"

bool Perfect::initWithBody(b2Body* body, GameNode* game)
{
    if (!BonusNode::initWithBody(body, game) || !body) {
        return false;
    }
    setDisplayFrameWithName("blank.png");
    makeSensor(body, kSensorRadius);
    body->SetFixedRotation(true);
    setPreferredParent(kParentHiddenBatch);
    return true;
}

void Perfect::touchedByHero()
{
    GameNode* game = getGame();
    // A touch during the respawn wait is neither collected nor judged.
    if (!game || isWaitingToRespawn()) {
        return;
    }
    BonusNode::touchedByHero();
    game->perfectLanding();
}
