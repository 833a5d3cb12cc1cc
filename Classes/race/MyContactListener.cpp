/*
 * Each of the four box2d callbacks passes its report bit and a small lambda to one dispatch
 * template, which finds the node behind each fixture's body and tests its mask. The lambdas carry
 * the contact and, for the solve events, the manifold or impulse. Begin and the solve events
 * arrive while the world is locked, so node handlers must not create or destroy bodies there.
 */
#include "Classes/race/MyContactListener.h"

#include "Classes/race/BodyNode.h"
#include "Classes/race/BodyUserData.h"

#include <box2d/box2d.h>

namespace {

// Calls deliver on node A, then node B, each when its mask has the bit.
template <class Deliver>
void dispatch(b2Contact* contact, unsigned bit, Deliver deliver)
{
    BodyNode* nodeA = BodyUserData::node(contact->GetFixtureA()->GetBody());
    BodyNode* nodeB = BodyUserData::node(contact->GetFixtureB()->GetBody());
    // B's mask is read after A's handler has run.
    if (nodeA && (nodeA->getReportContacts() & bit)) {
        deliver(nodeA);
    }
    if (nodeB && (nodeB->getReportContacts() & bit)) {
        deliver(nodeB);
    }
}

}  // namespace

void MyContactListener::BeginContact(b2Contact* contact)
{
    dispatch(contact, BodyNode::kReportBegin, [contact](BodyNode* node) { node->beginContact(contact); });
}

void MyContactListener::EndContact(b2Contact* contact)
{
    dispatch(contact, BodyNode::kReportEnd, [contact](BodyNode* node) { node->endContact(contact); });
}

void MyContactListener::PreSolve(b2Contact* contact, const b2Manifold* oldManifold)
{
    dispatch(contact, BodyNode::kReportPreSolve,
             [contact, oldManifold](BodyNode* node) { node->preSolveContact(contact, oldManifold); });
}

void MyContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse)
{
    dispatch(contact, BodyNode::kReportPostSolve,
             [contact, impulse](BodyNode* node) { node->postSolveContact(contact, impulse); });
}
