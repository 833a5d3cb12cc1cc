/*
 * Checks the objects that a race makes from shapes in its drawing, along with the helpers that
 * read a boost's direction and a decoration's picture. Most race tests write one shape with its
 * game_data, start the race, find the object by type and call touchedByHero themselves instead of
 * driving there. What a touch removes or brings back is settled in later frames, so those tests
 * step the rig before they look. The bridge plank test lets real contacts happen instead.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <string>

#include "Classes/race/BonusBox.h"
#include "Classes/race/Boost.h"
#include "Classes/race/Bridge.h"
#include "Classes/race/GoalLine.h"
#include "Classes/race/HeroPart.h"
#include "Classes/race/HeroVorn.h"
#include "Classes/race/Mine.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/race/Perfect.h"
#include "Classes/race/Spritebg.h"
#include "engine/RecordingAudioBackend.h"
#include "Classes/app/GameApplication.h"
#include "tests/vehicle/VehicleRace.h"

namespace {

// Rotation runs clockwise from straight up, while the direction is measured anticlockwise from the
// x axis: a rotation of -45 becomes 90 + 45 = 135 degrees, which points up and to the left.
TEST(BoostDirection, IsNinetyMinusTheRotation)
{
    struct Case {
        float rotation;
        float x;
        float y;
    } cases[] = {{0, 0, 1}, {90, 1, 0}, {-90, -1, 0}, {180, 0, -1}, {45, 0.7071f, 0.7071f}, {-45, -0.7071f, 0.7071f}};
    for (const Case& c : cases) {
        const engine::Point d = Boost::directionForRotation(c.rotation);
        EXPECT_NEAR(d.x, c.x, 1e-4f) << c.rotation;
        EXPECT_NEAR(d.y, c.y, 1e-4f) << c.rotation;
    }
}

// The suffix depends on both level and picture: at level 8 the bush becomes bush-3 and the rock
// stays plain, while at level 11 the rock becomes rock-4 and the bush stays plain.
TEST(DecorationFrames, WorldVariantsByLevel)
{
    struct Case {
        unsigned level;
        const char* name;
        const char* expected;
    } cases[] = {{1, "tree.png", "tree.png"},   {3, "bush.png", "bush.png"},    {4, "tree.png", "tree-2.png"},
                 {6, "bush.png", "bush-2.png"}, {8, "bush.png", "bush-3.png"},  {8, "grass.png", "grass-3.png"},
                 {8, "rock.png", "rock.png"},   {11, "bush.png", "bush.png"},   {11, "rock.png", "rock-4.png"},
                 {13, "rock.png", "rock.png"},  {75, "tree.png", "tree.png"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Spritebg::worldVariant(c.name, c.level), c.expected) << c.level << " " << c.name;
    }
}

TEST(DecorationFrames, ValueHoldsAngleAndFrame)
{
    const Spritebg::Value full = Spritebg::parseValue("spritebg_30;tree.png");
    EXPECT_TRUE(full.hasFrame);
    EXPECT_FLOAT_EQ(full.angle, 30);
    EXPECT_EQ(full.frameName, "tree.png");
    // A frame needs a name after the semicolon; an angle alone, or a semicolon with nothing behind
    // it, does not count.
    for (const char* bare : {"spritebg_", "spritebg", "spritebg_30", "spritebg_30;"}) {
        EXPECT_FALSE(Spritebg::parseValue(bare).hasFrame) << bare;
    }
}

class WorldObjects : public VehicleRaceTest {};

TEST_F(WorldObjects, BoostPushesTheChassisAlongItsDirection)
{
    startRace("<rect id=\"b\" x=\"2000\" y=\"1700\" width=\"20\" height=\"20\" game_data=\"object=boost_-90\"/>\n");
    ASSERT_EQ(objects<Boost>().size(), 1u);
    Boost* boost = objects<Boost>()[0];
    // The -90 in the drawing becomes a node rotation of 90, which is clockwise; Box2D counts
    // anticlockwise, so the body's angle is -pi / 2.
    EXPECT_FLOAT_EQ(boost->getRotation(), 90);
    EXPECT_NEAR(boost->getBody()->GetAngle(), -b2_pi / 2, 1e-4f);
    EXPECT_TRUE(boost->getBody()->GetFixtureList()->IsSensor());

    ASSERT_NE(hero(), nullptr);
    b2Body* chassis = hero()->getChassisBody();
    const b2Vec2 before = chassis->GetLinearVelocity();
    boost->touchedByHero();
    // No step runs between the two readings, so the push must act as an impulse: the speed changes
    // at once by 0.08 divided by the mass.
    const b2Vec2 change = chassis->GetLinearVelocity() - before;
    EXPECT_NEAR(change.x, 0.08f / chassis->GetMass(), 1e-4f);
    EXPECT_NEAR(change.y, 0, 1e-4f);
}

TEST_F(WorldObjects, MysteryBoxIsTakenOnceAndStays)
{
    startRace("<rect id=\"m\" x=\"3000\" y=\"1700\" width=\"20\" height=\"20\" game_data=\"object=star\"/>\n");
    ASSERT_EQ(objects<BonusBox>().size(), 1u);
    BonusBox* box = objects<BonusBox>()[0];
    // The pickup radius is 3 m, although the drawn square is only 20 / 40 = 0.5 m wide.
    EXPECT_FLOAT_EQ(box->getBody()->GetFixtureList()->GetShape()->m_radius, 3.0f);
    // Drops the sounds made while the race was starting, so the count below covers the two
    // touches.
    rig.clearRecordings();
    box->touchedByHero();
    box->touchedByHero();
    EXPECT_TRUE(box->isTaken());
    int pickups = 0;
    for (const auto& event : rig.sounds()->eventsOf(engine::RecordingAudioBackend::Kind::PlayEffect)) {
        // Adds 1 for a matching name and 0 for any other.
        pickups += event.name == "pickup_coin.wav";
    }
    EXPECT_EQ(pickups, 1);
    // Gives a late removal time to happen before the box is checked again.
    rig.step(30);
    EXPECT_TRUE(box->isVisible());
    EXPECT_NE(box->getParent(), nullptr);
    EXPECT_NE(box->getBody(), nullptr);
}

TEST_F(WorldObjects, PickupWithoutRespawnIsGoneAfterTheFrame)
{
    startRace("<rect id=\"p\" x=\"3000\" y=\"1700\" width=\"20\" height=\"20\" game_data=\"object=perfect\"/>\n");
    ASSERT_EQ(objects<Perfect>().size(), 1u);
    Perfect* sensor = objects<Perfect>()[0];
    // Keeps the sensor alive after the race lets go of it, so the test can still ask for its
    // parent; the release at the end balances this.
    sensor->retain();
    const int bodies = race_->getWorld()->GetBodyCount();
    sensor->touchedByHero();
    rig.step();
    EXPECT_EQ(sensor->getParent(), nullptr);
    EXPECT_EQ(race_->getWorld()->GetBodyCount(), bodies - 1);
    sensor->release();
}

TEST_F(WorldObjects, PickupWithRespawnTimeComesBackInPlace)
{
    startRace("<rect id=\"p\" x=\"3000\" y=\"1700\" width=\"20\" height=\"20\" "
              "game_data=\"object=perfect,objectparams=respawnTime:5\"/>\n");
    ASSERT_EQ(objects<Perfect>().size(), 1u);
    Perfect* sensor = objects<Perfect>()[0];
    EXPECT_FLOAT_EQ(sensor->getRespawnTime(), 5);
    // Copied now, because the pickup destroys the body it is read from.
    const b2Vec2 place = sensor->getBody()->GetPosition();
    const int bodies = race_->getWorld()->GetBodyCount();

    // Unlike a pickup without a respawn time, this one stays as a hidden node and loses just its
    // body.
    sensor->touchedByHero();
    rig.step();
    EXPECT_FALSE(sensor->isVisible());
    EXPECT_EQ(sensor->getBody(), nullptr);
    EXPECT_EQ(race_->getWorld()->GetBodyCount(), bodies - 1);
    // Together with the single frame above this is still short of 5 s; the next 0.3 s goes past
    // it.
    rig.stepSeconds(4.8f);
    EXPECT_FALSE(sensor->isVisible());
    rig.stepSeconds(0.3f);
    ASSERT_TRUE(sensor->isVisible());
    ASSERT_NE(sensor->getBody(), nullptr);
    EXPECT_FLOAT_EQ(sensor->getBody()->GetPosition().x, place.x);
    EXPECT_FLOAT_EQ(sensor->getBody()->GetPosition().y, place.y);
    // The new body has its old size: 20 units are 0.5 m, so the radius is 0.25 m.
    EXPECT_FLOAT_EQ(sensor->getBody()->GetFixtureList()->GetShape()->m_radius, 0.25f);
    EXPECT_EQ(race_->getWorld()->GetBodyCount(), bodies);
}

TEST_F(WorldObjects, BridgeBoxBecomesPlanksFromItsPosition)
{
    // A box 6 m wide, its centre 9.75 m high.
    startRace("<rect id=\"br\" x=\"2000\" y=\"1600\" width=\"240\" height=\"20\" game_data=\"object=bridge\"/>\n");
    ASSERT_EQ(objects<Bridge>().size(), 1u);
    EXPECT_EQ(objects<Bridge>()[0]->getPlankCount(), 8);
    int planks = 0;
    for (HeroPart* part : objects<HeroPart>()) {
        // Counted by the flag, since being a HeroPart does not by itself make an object a plank.
        if (part->getIsBridgePlank()) {
            ++planks;
            EXPECT_FALSE(part->getIsGhost());
        }
    }
    EXPECT_EQ(planks, 8);
}

// Planks are parts of no car: a landing sensor they hang in stays, and a
// ghost's mine resting on them does not go off against the local car.
TEST_F(WorldObjects, BridgePlanksDoNotActAsTheCar)
{
    // A landing sensor right where the first planks hang.
    startRace("<rect id=\"br\" x=\"2000\" y=\"1600\" width=\"240\" height=\"20\" game_data=\"object=bridge\"/>\n"
              "<rect id=\"p\" x=\"2010\" y=\"1635\" width=\"60\" height=\"30\" game_data=\"object=perfect\"/>\n");
    ASSERT_EQ(objects<Perfect>().size(), 1u);
    Perfect* sensor = objects<Perfect>()[0];
    ASSERT_EQ(race_->getGameState(), GameStateRacing);
    std::unique_ptr<LivePlayer> owner(LivePlayer::livePlayer(7, "owner", 100));
    HeroPart* plank = nullptr;
    for (HeroPart* part : objects<HeroPart>()) {
        // Picks the plank furthest to the right for the mine to land on.
        if (part->getIsBridgePlank() && (!plank || part->getPositionX() > plank->getPositionX())) plank = part;
    }
    ASSERT_NE(plank, nullptr);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // The box is 0.25 m in half height, so it starts a little above the plank and falls onto it.
    def.position = plank->getBody()->GetPosition() + b2Vec2(0, 0.5f);
    b2Body* body = race_->getWorld()->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.25f);
    body->CreateFixture(&box, 0.1f);
    Mine* mine = Mine::mineWithBody(body, race_);
    // Gives the mine to another player, so the local car is one it could go off against.
    mine->setGhostPlayer(owner.get());
    race_->addBodyNode(mine, 0);

    // About a second for the planks to swing into the sensor and the mine to settle.
    rig.step(60);
    bool planksTouchSensor = false;
    bool planksTouchMine = false;
    for (HeroPart* part : objects<HeroPart>()) {
        for (int i = 0; i < ContactTable::kCapacity; ++i) {
            const ContactTable::Entry& entry = part->getContacts().entry(i);
            // Skips empty slots of the table as well as parts that are not planks.
            if (!part->getIsBridgePlank() || !entry.fixture) continue;
            planksTouchSensor |= entry.fixture->GetBody() == sensor->getBody();
            planksTouchMine |= entry.fixture->GetBody() == mine->getBody();
        }
    }
    // These two prove that the contacts took place; without them the checks below would pass even
    // if nothing had touched.
    EXPECT_TRUE(planksTouchSensor);
    EXPECT_TRUE(planksTouchMine);
    EXPECT_NE(sensor->getParent(), nullptr);
    EXPECT_FALSE(mine->isSpent());
    EXPECT_FALSE(hero()->getEngineKilled());
}

// A finish line drawn too thin for a box still becomes the finish line.
TEST_F(WorldObjects, ThinGoalStillMakesTheFinishLine)
{
    startRace("<rect id=\"g\" x=\"4000\" y=\"0\" width=\"0\" height=\"1600\" game_data=\"object=goal\"/>\n");
    const std::vector<GoalLine*> goals = objects<GoalLine>();
    ASSERT_EQ(goals.size(), 1u);
    ASSERT_NE(goals[0]->getBody(), nullptr);
    const b2Fixture* fixture = goals[0]->getBody()->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_TRUE(fixture->IsSensor());
    // The line is drawn at x 4000, and 4000 / 40 = 100 m.
    EXPECT_NEAR(race_->getGoalDistance(), 100, 1);
}

}  // namespace
