/*
 * Measures the box drawn in the track, strips its fixtures and has BridgePlanks build the hinged
 * chain, then wraps each plank body in a HeroPart node. A box without a fixture, or too narrow for
 * a plank, still gives a valid node with no planks.
 */
#include "Classes/race/Bridge.h"

#include <box2d/box2d.h>

#include "Classes/race/BridgePlanks.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/HeroPart.h"
#include "engine/Log.h"

bool Bridge::initWithBody(b2Body* body, GameNode* game)
{
    if (!BodyNode::initWithBody(body, game) || !body || !game) {
        return false;
    }
    setDisplayFrameWithName("blank.png");
    setPreferredParent(kParentHiddenBatch);

    b2Fixture* box = body->GetFixtureList();
    if (!box) {
        engine::log("Bridge: the level box has no fixture");
        return true;
    }
    // The box has to be measured before its fixtures are destroyed, as its size is taken from
    // them.
    const b2AABB bounds = box->GetAABB(0);
    const float halfWidth = (bounds.upperBound.x - bounds.lowerBound.x) / 2;
    const float halfHeight = (bounds.upperBound.y - bounds.lowerBound.y) / 2;
    destroyAllFixturesFromBody(body);

    const std::vector<b2Body*> planks = BridgePlanks::build(game->getWorld(), body, halfWidth, halfHeight);
    if (planks.empty()) {
        engine::log("Bridge: box %.2f m wide is too narrow for a plank", 2 * halfWidth);
    }
    for (b2Body* plank : planks) {
        HeroPart* part = HeroPart::partWithBody(plank, game);
        if (!part) {
            continue;
        }
        part->setDisplayFrameWithName("wood.png");
        part->setIsBridgePlank(true);
        game->addBodyNode(part, 0);
    }
    // Counts plank bodies, including one for which no part could be made.
    plankCount_ = static_cast<int>(planks.size());
    return true;
}
