/*
 * Records which foreign fixtures a body touches, with normal and point, in reusable slots. begin()
 * fills the first free slot and end() frees a slot with the same fixture, so two contacts with one
 * fixture take two slots and need two ends.
 */
#include "Classes/race/ContactTable.h"

#include <box2d/box2d.h>

void ContactTable::begin(b2Contact* contact, const b2Body* own, bool storePoint)
{
    int free = 0;
    while (free < kCapacity && entries_[free].fixture) {
        ++free;
    }
    if (free == kCapacity) {
        return;
    }
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    const bool ownIsA = fixtureA->GetBody() == own;

    Entry& entry = entries_[free];
    entry.normal.SetZero();
    entry.point.SetZero();
    if (contact->GetManifold()->pointCount > 0) {
        b2WorldManifold world;
        contact->GetWorldManifold(&world);
        // Box2D's world normal points from fixture A to fixture B, so it is flipped when the own
        // body is A.
        entry.normal = ownIsA ? -world.normal : world.normal;
        if (storePoint) {
            entry.point = world.points[0];
        }
    }
    // Setting the fixture is what marks the slot as taken.
    entry.fixture = ownIsA ? fixtureB : fixtureA;
    entry.active = 1;
    ++count_;
}

void ContactTable::end(b2Contact* contact, const b2Body* own)
{
    const b2Fixture* other = contact->GetFixtureA()->GetBody() == own ? contact->GetFixtureB() : contact->GetFixtureA();
    for (Entry& entry : entries_) {
        if (entry.fixture == other) {
            entry.fixture = nullptr;
            entry.active = 0;
            --count_;
            return;
        }
    }
}

b2Vec2 ContactTable::currentContactPoint() const
{
    return count_ < 1 ? b2Vec2(0, 0) : entries_[0].point;
}

void ContactTable::clear()
{
    for (Entry& entry : entries_) {
        entry = Entry();
    }
    count_ = 0;
}
