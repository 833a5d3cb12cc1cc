/*
 * Checks how contacts reported by Box2D end up in a wheel's contact table and when they count as
 * ground. The fixture steps a real world with the race's listener attached, so entries arrive
 * through the callbacks; the capacity test fills a table by hand instead.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "Classes/race/ContactTable.h"
#include "Classes/race/HeroPart.h"
#include "Classes/race/MyContactListener.h"
#include "Classes/race/Wheel.h"
#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

namespace {

// A world with the race's contact listener and one wheel node resting on
// whatever the test puts under it.
class WheelContacts : public ::testing::Test {
protected:
    // With radius 0.5 at height 0.45 the wheel reaches 0.05 below y = 0. It therefore overlaps
    // ground whose top is at 0, and touches it in the very first step. The extra reference keeps
    // the wheel alive until TearDown.
    void SetUp() override
    {
        world.SetContactListener(&listener);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(0, 0.45f);
        b2Body* body = world.CreateBody(&def);
        b2CircleShape disc;
        disc.m_radius = 0.5f;
        body->CreateFixture(&disc, 1);
        wheel = Wheel::wheelWithBody(body, nullptr);
        wheel->retain();
    }

    void TearDown() override
    {
        wheel->release();
        engine::AutoreleasePool::shared()->drain();
    }

    b2Body* addStatic(float y, bool sensor)
    {
        b2BodyDef def;
        def.position.Set(0, y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(5, 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = sensor;
        body->CreateFixture(&fixture);
        return body;
    }

    // The step fires the contact callbacks, and updateCollisions then lets the wheel evaluate what
    // they recorded, so the order matters.
    void step()
    {
        world.Step(1.0f / 60, 8, 3);
        wheel->updateCollisions();
    }

    b2World world{b2Vec2(0, -10)};
    MyContactListener listener;
    Wheel* wheel = nullptr;
};

TEST_F(WheelContacts, TerrainIsGroundAndTheNormalPointsAtTheWheel)
{
    addStatic(-0.5f, false);
    step();
    ASSERT_EQ(wheel->getContacts().count(), 1);
    EXPECT_TRUE(wheel->touchingGround());
    const ContactTable::Entry& entry = wheel->getContacts().entry(0);
    EXPECT_NEAR(entry.normal.y, 1, 1e-3f);
    EXPECT_NEAR(entry.point.y, 0, 0.1f);
}

// Box2D computes no contact manifold for sensors, so there is no normal or point to record and
// both stay exactly 0.
TEST_F(WheelContacts, SensorWithoutANodeIsGroundAndHasNoNormal)
{
    addStatic(0.3f, true);
    step();
    ASSERT_EQ(wheel->getContacts().count(), 1);
    const ContactTable::Entry& entry = wheel->getContacts().entry(0);
    EXPECT_EQ(entry.normal.x, 0);
    EXPECT_EQ(entry.normal.y, 0);
    EXPECT_EQ(entry.point.x, 0);
    EXPECT_EQ(entry.point.y, 0);
    EXPECT_TRUE(wheel->touchingGround());
}

// Differs from the terrain test only in the node attached to the body: the contact is still
// recorded, but no longer counts as ground.
TEST_F(WheelContacts, BodyWithANodeIsNotGround)
{
    b2Body* plank = addStatic(-0.5f, false);
    engine::RefPtr<HeroPart> node(HeroPart::partWithBody(plank, nullptr));
    step();
    ASSERT_EQ(wheel->getContacts().count(), 1);
    EXPECT_FALSE(wheel->touchingGround());
}

TEST_F(WheelContacts, EndedContactFreesItsEntry)
{
    b2Body* ground = addStatic(-0.5f, false);
    step();
    ASSERT_EQ(wheel->getContacts().count(), 1);
    // Destroying a body ends its touching contacts at once, so the entry is freed without another
    // step.
    world.DestroyBody(ground);
    EXPECT_EQ(wheel->getContacts().count(), 0);
    EXPECT_EQ(wheel->getContacts().entry(0).fixture, nullptr);
    wheel->updateCollisions();
    EXPECT_FALSE(wheel->touchingGround());
}

// The 130 small sensors form a grid of 13 by 10 well inside the big circle, so all of them touch
// it. As sensors they cause no collision response.
TEST(ContactTableCapacity, ContactsBeyond128AreIgnored)
{
    b2World world(b2Vec2(0, 0));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* own = world.CreateBody(&def);
    b2CircleShape big;
    big.m_radius = 50;
    own->CreateFixture(&big, 1);
    for (int i = 0; i < 130; ++i) {
        b2BodyDef sensorDef;
        sensorDef.position.Set(static_cast<float>(i % 13), static_cast<float>(i / 13));
        b2Body* body = world.CreateBody(&sensorDef);
        b2CircleShape small;
        small.m_radius = 0.1f;
        b2FixtureDef fixture;
        fixture.shape = &small;
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
    }
    world.Step(1.0f / 60, 8, 3);

    ContactTable table;
    int contacts = 0;
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        // The world's list also holds pairs whose bounding boxes merely overlap, so these are
        // filtered out.
        if (contact->IsTouching()) {
            table.begin(contact, own, false);
            ++contacts;
        }
    }
    ASSERT_EQ(contacts, 130);
    EXPECT_EQ(table.count(), ContactTable::kCapacity);
    int filled = 0;
    table.forEach([&filled](const ContactTable::Entry&) { ++filled; });
    EXPECT_EQ(filled, ContactTable::kCapacity);
    // Ending a contact that was never recorded changes nothing.
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        table.end(contact, own);
    }
    EXPECT_EQ(table.count(), 0);
}

}  // namespace
