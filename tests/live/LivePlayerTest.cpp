#include <gtest/gtest.h>

#include <memory>

#include "Classes/live/LivePlayer.h"
#include "Classes/race/Wheel.h"
#include "engine/AutoreleasePool.h"
#include "engine/Sprite.h"

namespace {

// Here the fire skin comes before the ranking, whereas a join message sends the ranking first.
std::unique_ptr<LivePlayer> makeRacer() {
    return std::unique_ptr<LivePlayer>(LivePlayer::livePlayer(3, "Ann", 4, 12, 5, 7, 2500, "uuid-a"));
}

TEST(LivePlayer, FactoryGivesIdentityLooksAndDefaults) {
    auto racer = makeRacer();
    EXPECT_EQ(racer->getLiveID(), 3);
    EXPECT_EQ(racer->getFacebookName(), "Ann");
    EXPECT_EQ(racer->getDriverSkin(), 4);
    EXPECT_EQ(racer->getCarSkin(), 12);
    EXPECT_EQ(racer->getWheelSkin(), 5);
    EXPECT_EQ(racer->getFireSkin(), 7);
    EXPECT_EQ(racer->getPlayerRanking(), 2500);
    EXPECT_EQ(racer->getUniqueID(), "uuid-a");
    EXPECT_DOUBLE_EQ(racer->getPlayerLatency(), 0.25);
    EXPECT_FLOAT_EQ(racer->getLastUpdateTime(), -1.0f);
    EXPECT_FLOAT_EQ(racer->getlastGravity(), -9.5f);
    EXPECT_FLOAT_EQ(racer->getLastWeaponLoad(), -1.0f);
    EXPECT_FLOAT_EQ(racer->getWeaponWait(), -1.0f);
    EXPECT_FLOAT_EQ(racer->getFinishTime(), 0.0f);
    EXPECT_FALSE(racer->getMyBot());
    EXPECT_EQ(racer->getSprite(), nullptr);
    EXPECT_TRUE(racer->getFullName().empty());
}

TEST(LivePlayer, IdentityOnlyFactoryKeepsDefaults) {
    std::unique_ptr<LivePlayer> racer(LivePlayer::livePlayer(2, "Bob", 900));
    EXPECT_EQ(racer->getPlayerRanking(), 900);
    EXPECT_EQ(racer->getCarSkin(), 0);
    EXPECT_DOUBLE_EQ(racer->getPlayerLatency(), 0.25);
}

TEST(LivePlayer, LatencyIsARunningAverageOfTwentySamples) {
    auto racer = makeRacer();
    racer->calculateAverageLatency(1.0f);
    EXPECT_DOUBLE_EQ(racer->getPlayerLatency(), 0.2875);
    racer->calculateAverageLatency(1.0f);
    EXPECT_DOUBLE_EQ(racer->getPlayerLatency(), 0.323125);
}

// The value 1001 marks a lost connection and overwrites even a time already set.
TEST(LivePlayer, DisconnectReplacesAFinishTime) {
    auto racer = makeRacer();
    racer->setFinishTime(48.2f);
    racer->disconnected();
    EXPECT_FLOAT_EQ(racer->getFinishTime(), 1001.0f);
}

TEST(LivePlayer, XPositionFollowsTheGhostWhenThereIsOne) {
    auto racer = makeRacer();
    // Used as the position as long as no sprite is set.
    racer->setLocalPlayerXPos(320.0f);
    racer->updateXPosition();
    EXPECT_FLOAT_EQ(racer->getXPosition(), 320.0f);

    engine::Sprite* ghost = engine::Sprite::create();
    // Keeps the sprite alive when the pool is drained below.
    ghost->retain();
    ghost->setPosition(engine::Point(512.0f, 40.0f));
    racer->setSprite(ghost);
    engine::AutoreleasePool::shared()->drain();
    racer->updateXPosition();
    EXPECT_FLOAT_EQ(racer->getXPosition(), 512.0f);
    // The reference from retain is the one left, so setSprite added none of its own.
    EXPECT_EQ(ghost->getReferenceCount(), 1u);
}

// A wheel whose ground contact and body the test sets.
class GroundedWheel : public Wheel {
public:
    GroundedWheel(bool down, b2Body* body) : down_(down), body_(body) {}
    bool touchingGround() const override { return down_; }
    b2Body* getBody() const override { return body_; }

private:
    bool down_;
    // Not owned: the Box2D world that created the body frees it.
    b2Body* body_;
};

class GhostGround : public ::testing::Test {
protected:
    b2Body* bodyAt(float y) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(3.0f, y);
        return world.CreateBody(&def);
    }

    // Belongs to the fixture, so it outlives the racers that are local to a test. It is not
    // stepped, so bodies stay at the height they were given.
    b2World world{b2Vec2(0.0f, -9.8f)};
};

// One wheel on the ground is enough, whichever it is. The height limit is exclusive for the second
// wheel: at 19.5 it counts, at exactly 20.0 it no longer does.
TEST_F(GhostGround, ASecondWheelDownCountsBelowTwentyMetres) {
    const struct {
        bool first;
        bool second;
        float height;
        bool touching;
    } cases[] = {
        {false, true, 19.5f, true}, {true, false, 3.0f, true}, {false, true, 20.0f, false},
        {false, false, 3.0f, false},
    };
    for (const auto& c : cases) {
        auto racer = makeRacer();
        racer->setGhostBody(bodyAt(c.height));
        racer->setWheel1(new GroundedWheel(c.first, nullptr));
        racer->setWheel2(new GroundedWheel(c.second, nullptr));
        EXPECT_EQ(racer->touchingGround(), c.touching) << c.first << c.second << " at " << c.height;
    }
}

TEST_F(GhostGround, ARecordKnowsTheBodiesOfItsParts) {
    auto racer = makeRacer();
    b2Body* chassis = bodyAt(1.0f);
    b2Body* wheel = bodyAt(2.0f);
    b2Body* stranger = bodyAt(3.0f);
    racer->setGhostBody(chassis);
    // Wheel 1 stays unset, so containsBody has to cope with a missing part, and a null body must
    // not match it.
    racer->setWheel2(new GroundedWheel(false, wheel));
    EXPECT_TRUE(racer->containsBody(chassis));
    EXPECT_TRUE(racer->containsBody(wheel));
    EXPECT_FALSE(racer->containsBody(stranger));
    EXPECT_FALSE(racer->containsBody(nullptr));
}

}  // namespace
