/*
 * Drives particle systems by hand-fed time and compares particle counts, sizes, positions and
 * quads with values worked out from the emitter's settings. Most cases start from one plain
 * emitter whose numbers are easy to follow, give it a single update just long enough for one
 * particle, stop it, and then let that particle age alone. Further cases cover the frame-to-frame
 * order of particles, texture coordinates, presets read from plist files and the built-in styles.
 * The updates are called directly except where a scene has to remove the system, so little here
 * needs a running scene.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/Director.h"
#include "engine/ParticleExplosion.h"
#include "engine/ParticleFireworks.h"
#include "engine/ParticleFlower.h"
#include "engine/ParticleGalaxy.h"
#include "engine/ParticleSmoke.h"
#include "engine/ParticleSun.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "tests/engine/VisualFixtures.h"
#include "tests/support/EngineTestRig.h"

namespace {

using engine::ParticleSystem;
using engine::ParticleSystemQuad;
using engine::Point;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Restarts the lrand48 sequence before each test, so random draws repeat from run to run and
    // do not depend on which tests ran earlier.
    void SetUp() override { srand48(7); }

    // A steady emitter: 10 particles per second, 2 s life, no variance, no motion.
    ParticleSystemQuad* steady(unsigned total = 100)
    {
        ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(total);
        // One particle falls due each 0.1 s. With a 2 s life about 20 would be alive in the long
        // run, well below the default total of 100, so the cap matters only to tests that pass a
        // smaller one.
        system->setEmissionRate(10);
        system->setLife(2);
        system->setStartSize(30);
        system->setStartColor(engine::Color4F(1, 1, 1, 1));
        system->setEndColor(engine::Color4F(1, 1, 1, 1));
        return system;
    }

    static void run(ParticleSystem* system, float seconds, float dt = 0.05f)
    {
        // The steps are summed in float, so twenty steps of 0.05 may end just below 1.0. The 1e-4
        // margin keeps that rounding from adding a twenty-first step.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            system->update(dt);
        }
    }

    testing_support::EngineTestRig rig;
};

TEST_F(ParticleSystemTest, EndSizeMinusOneKeepsTheStartSize)
{
    // Life 2 s from size 30; a negative end size is an end size of 0.
    const struct {
        float endSize;
        // The loss is (30 - end size) / 2 s of life: (30 - 10) / 2 = 10 for an end size of 10, and
        // (30 - 0) / 2 = 15 for -2, which counts as 0. The constant means no loss at all.
        float shrinkPerSecond;
    } cases[] = {{ParticleSystem::kStartSizeEqualToEndSize, 0}, {10, 10}, {-2, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endSize);
        ParticleSystemQuad* system = steady();
        system->setEndSize(c.endSize);
        system->update(0.11f);  // emits one particle
        ASSERT_EQ(system->getParticleCount(), 1u);
        // Without this, the next second would emit about ten more particles. Stopping ends
        // emission only; the particle already out goes on ageing.
        system->stopSystem();
        run(system, 1.0f);
        // The age is 1.11 s and not 1 s, because the update that emits a particle also ages it by
        // its full 0.11 s. End size 10 therefore gives 30 - 11.1 = 18.9, and end size -2 gives 30
        // - 16.65 = 13.35.
        EXPECT_NEAR(system->getParticles()[0].size, 30 - c.shrinkPerSecond * 1.11f, 0.01f);
        EXPECT_GE(system->getParticles()[0].size, 0);
    }
}

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsTotal)
{
    ParticleSystemQuad* system = steady(100);
    run(system, 1.0f);
    // Ten intervals of 0.1 s fit into the second, but float rounding may leave the last one a hair
    // short, so nine is accepted as well.
    EXPECT_GE(system->getParticleCount(), 9u);
    EXPECT_LE(system->getParticleCount(), 10u);
    ParticleSystemQuad* small = steady(5);
    // 1.9 s would be enough for about 19 particles, so the cap of 5 is what limits the count. It
    // is also less than the 2 s life, so none has died and made room.
    run(small, 1.9f);
    EXPECT_EQ(small->getParticleCount(), 5u);
    EXPECT_TRUE(small->isFull());
}

TEST_F(ParticleSystemTest, ResetClearsLiveParticlesButSettingElapsedDoesNot)
{
    ParticleSystemQuad* system = steady();
    system->setDuration(1);
    // Runs 0.2 s past the duration. The system has turned inactive, yet its particles live for 2 s
    // and are still there.
    run(system, 1.2f);
    EXPECT_FALSE(system->isActive());
    unsigned alive = system->getParticleCount();
    ASSERT_GT(alive, 0u);

    // Rewinding the clock and switching the system on again restarts emission without touching the
    // live particles, unlike resetSystem below.
    system->setElapsed(0);
    system->setActive(true);
    EXPECT_EQ(system->getParticleCount(), alive);
    EXPECT_FLOAT_EQ(system->getElapsed(), 0);
    // Half a second stays inside the 1 s duration, so the system is still active. The oldest
    // particle is about 1.6 s old by then, so none dies and the count can only grow.
    run(system, 0.5f);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), alive);

    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(system->isActive());
    EXPECT_FLOAT_EQ(system->getElapsed(), 0);
}

TEST_F(ParticleSystemTest, FiniteSystemEndsAfterItsDurationAndLastParticle)
{
    ParticleSystemQuad* finite = steady();
    finite->setDuration(0.5f);
    run(finite, 0.4f);
    EXPECT_TRUE(finite->isActive());
    // Brings the total to 0.6 s, past the 0.5 s duration: emission is over while the particles are
    // still within their 2 s life.
    run(finite, 0.2f);
    EXPECT_FALSE(finite->isActive());
    EXPECT_GT(finite->getParticleCount(), 0u);
    // 2.1 s is longer than a full life, so even the particle emitted last has died by now.
    run(finite, 2.1f);
    EXPECT_FALSE(finite->isActive());
    EXPECT_EQ(finite->getParticleCount(), 0u);

    ParticleSystemQuad* endless = steady();
    // No duration is set here, and the system must not end by itself, even after more than two
    // particle lifetimes.
    run(endless, 5);
    EXPECT_TRUE(endless->isActive());

    ParticleSystemQuad* stopped = steady();
    // Stopped before its first update, so it never gets to emit anything.
    stopped->stopSystem();
    run(stopped, 1);
    EXPECT_EQ(stopped->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, FinishedSystemRemovesItselfWhenAsked)
{
    engine::Scene* scene = rig.show(engine::Scene::create());
    ParticleSystemQuad* system = steady();
    system->setDuration(0.2f);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    // Emission ends at 0.2 s and the last particle dies about 2 s later, so 3 s leaves a margin
    // for the removal. Only the scene is asked afterwards, since it may have held the last
    // reference to the system.
    rig.stepSeconds(3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatEmittedParticlesFollow)
{
    const struct {
        ParticleSystem::PositionType type;
        // Draw positions are relative to the system. When the emitter moves 50 to the right, Free
        // and Relative particles stay behind and so read -50, while Grouped ones travel along and
        // stay at 0.
        float xAfterEmitterMoved;
        // The parent then moves 30 to the right. A Free particle keeps its place in the world and
        // falls back to -50 - 30 = -80; a Relative one is carried by the parent and stays at -50.
        float xAfterParentMoved;
    } cases[] = {
        {ParticleSystem::PositionType::Free, -50, -80},
        {ParticleSystem::PositionType::Relative, -50, -50},
        {ParticleSystem::PositionType::Grouped, 0, 0},
    };
    for (const auto& c : cases) {
        engine::Node* parent = engine::Node::create();
        ParticleSystemQuad* system = steady();
        system->setPositionType(c.type);
        system->setPosition(Point(100, 100));
        parent->addChild(system);
        system->update(0.11f);
        system->stopSystem();
        ASSERT_EQ(system->getParticleCount(), 1u);
        // No update follows, so this one particle keeps the state it was emitted with, and only
        // the moves of the nodes can change the result.
        const ParticleSystem::Particle& particle = system->getParticles()[0];
        system->setPosition(Point(150, 100));
        EXPECT_FLOAT_EQ(system->drawPosition(particle).x, c.xAfterEmitterMoved);
        parent->setPosition(Point(30, 0));
        EXPECT_FLOAT_EQ(system->drawPosition(particle).x, c.xAfterParentMoved);
        EXPECT_FLOAT_EQ(system->drawPosition(particle).y, 0);
    }
}

TEST_F(ParticleSystemTest, GravityAndRadiusModesMoveParticles)
{
    ParticleSystemQuad* falling = steady();
    falling->setGravity(Point(0, -100));
    falling->update(0.11f);
    falling->stopSystem();
    run(falling, 1);
    // Falling from rest for 1.11 s gives about 0.5 * 100 * 1.11 * 1.11 = 62 units. The limit of
    // -40 leaves room for the error of stepwise integration.
    EXPECT_LT(falling->getParticles()[0].position.y, -40);

    ParticleSystemQuad* circling = steady();
    circling->setEmitterMode(ParticleSystem::EmitterMode::Radius);
    circling->setStartRadius(50);
    // With equal radii the particle circles at a constant distance. Its angle changes by 90
    // degrees per second, so the length of its position is checked and not its coordinates.
    circling->setEndRadius(ParticleSystem::kStartRadiusEqualToEndRadius);
    circling->setRotatePerSecond(90);
    circling->update(0.11f);
    circling->stopSystem();
    run(circling, 1);
    EXPECT_NEAR(circling->getParticles()[0].position.length(), 50, 0.01f);
}

TEST_F(ParticleSystemTest, QuadsFollowSizeSpinAndColour)
{
    ParticleSystemQuad* system = steady();
    system->setStartColor(engine::Color4F(1, 0, 0, 0.5f));
    system->setEndColor(engine::Color4F(1, 0, 0, 0.5f));
    system->update(0.11f);
    const std::vector<engine::TexturedQuad>& quads = system->updateQuads();
    ASSERT_EQ(quads.size(), 1u);
    const Point centre = system->drawPosition(system->getParticles()[0]);
    // The quad is centred on the particle, so its edges lie half the size of 30 away, at plus and
    // minus 15.
    EXPECT_NEAR(quads[0].topRight.x - centre.x, 15, 1e-3);
    EXPECT_NEAR(quads[0].bottomLeft.y - centre.y, -15, 1e-3);
    // Half alpha is 0.5 * 255 = 127.5, which must round to 128 and not be cut to 127.
    EXPECT_EQ(quads[0].topLeft.color, engine::Color4B(255, 0, 0, 128));
}

TEST_F(ParticleSystemTest, SurvivorsStayInTheOrderTheyWereEmitted)
{
    // Lives of 0.8 to 1.2 s: particles die at the front and in the middle.
    // Only live ones are left, and falling from rest, older ones are lower.
    ParticleSystemQuad* system = steady();
    // 40 per second is less than one per frame at 60 frames per second. Two particles emitted in
    // the same update would be equally high and fail the strict comparison below.
    system->setEmissionRate(40);
    system->setLife(1);
    system->setLifeVar(0.2f);
    system->setGravity(Point(0, -100));
    for (int frame = 0; frame < 600; ++frame) {
        system->update(1.0f / 60);
        const ParticleSystem::Particles particles = system->getParticles();
        for (size_t i = 0; i < particles.size(); ++i) {
            ASSERT_GT(particles[i].timeToLive, 0) << "frame " << frame << ", particle " << i;
            if (i > 0) {
                // Index order must be age order, oldest first and therefore lowest. Filling the
                // gap of a dead particle with the last one would put a young, high particle in
                // front of older ones and fail here.
                ASSERT_LT(particles[i - 1].position.y, particles[i].position.y) << "frame " << frame << ", particle " << i;
            }
        }
    }
    // About 40 are alive once births and deaths balance, at 40 per second times 1 s. The check
    // makes sure the loop above had neighbours to compare.
    EXPECT_GT(system->getParticleCount(), 20u);
}

TEST_F(ParticleSystemTest, TextureRegionsReachTheQuadsAlreadyBuilt)
{
    testing_support::VisualFixtures files;
    engine::Texture2D* sheet = engine::TextureCache::shared()->addImage(files.writeSolidPNG("sheet.png", 8, 255, 255, 255));
    ASSERT_NE(sheet, nullptr);
    ParticleSystemQuad* system = steady();
    system->setTexture(sheet);
    system->update(0.11f);
    ASSERT_EQ(system->updateQuads().size(), 1u);
    const struct {
        const char* change;
        std::function<void()> apply;
        // Texture coordinates are the rectangle divided by the 8 pixel texture: x from 2 to 6
        // gives 0.25 to 0.75, y from 4 to 6 gives 0.5 to 0.75. v grows downwards, so v0 belongs to
        // the top corners.
        float u0, u1, v0, v1;
    } cases[] = {
        {"region", [&] { system->setTextureRect(engine::Rect(2, 4, 4, 2)); }, 0.25f, 0.75f, 0.5f, 0.75f},
        {"whole texture", [&] { system->setTexture(sheet); }, 0, 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        // Emits a second particle, as 0.11 + 0.1 s passes the 0.2 s mark. The loop then covers
        // both a quad built before the change and a new one.
        system->update(0.1f);
        const std::vector<engine::TexturedQuad>& quads = system->updateQuads();
        ASSERT_GE(quads.size(), 2u);
        for (const engine::TexturedQuad& quad : quads) {
            EXPECT_FLOAT_EQ(quad.bottomLeft.u, c.u0);
            EXPECT_FLOAT_EQ(quad.topRight.u, c.u1);
            EXPECT_FLOAT_EQ(quad.topLeft.v, c.v0);
            EXPECT_FLOAT_EQ(quad.bottomRight.v, c.v1);
        }
    }
}

TEST_F(ParticleSystemTest, PresetFilesAreReadOnceWhileTheGameRuns)
{
    // A subclass that lets the test choose between the two ways of loading. A failed load comes
    // back from make as null.
    struct Preset : ParticleSystemQuad {
        static Preset* make(const std::string& path, bool once)
        {
            Preset* system = new Preset();
            return engine::autoreleased(system, once ? system->initWithPresetFile(path) : system->initWithFile(path));
        }
    };
    auto preset = [](int total) {
        return "<plist><dict><key>maxParticles</key><integer>" + std::to_string(total) + "</integer></dict></plist>";
    };
    testing_support::VisualFixtures files;
    const std::string path = files.path("once.plist");
    EXPECT_EQ(Preset::make(path, true), nullptr);  // a missing file is not remembered
    files.write("once.plist", preset(40));
    Preset* first = Preset::make(path, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTotalParticles(), 40u);
    files.write("once.plist", preset(50));
    // The file now says 50, but the preset remembered from the first successful read still answers
    // 40. Only initWithFile below goes back to the disk.
    Preset* again = Preset::make(path, true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getTotalParticles(), 40u);
    Preset* reread = Preset::make(path, false);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->getTotalParticles(), 50u);
}

TEST_F(ParticleSystemTest, LoadsPresetFilesWithTheTextureNextToThem)
{
    testing_support::VisualFixtures files;
    files.writeSolidPNG("spark.png", 8, 255, 255, 255);
    const std::string preset =
        "<plist><dict>"
        "<key>textureFileName</key><string>spark.png</string>"
        "<key>maxParticles</key><integer>40</integer>"
        "<key>duration</key><real>-1</real>"
        "<key>emitterType</key><integer>0</integer>"
        "<key>positionType</key><integer>2</integer>"
        "<key>blendAdditive</key><true/>"
        "<key>angle</key><real>45</real>"
        "<key>speed</key><real>120</real>"
        "<key>gravityy</key><real>-30</real>"
        "<key>particleLifespan</key><real>2</real>"
        "<key>startParticleSize</key><real>12</real>"
        "<key>finishParticleSize</key><real>-1</real>"
        "<key>startColorRed</key><real>0.25</real>"
        "<key>sourcePositionx</key><real>160</real>"
        "<key>sourcePositiony</key><real>90</real>"
        "<key>sourcePositionVariancex</key><real>7</real>"
        "</dict></plist>";
    std::string path = files.write("spark.plist", preset);
    ParticleSystemQuad* system = ParticleSystemQuad::create(path);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 40u);
    EXPECT_EQ(system->getPositionType(), ParticleSystem::PositionType::Grouped);
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_FLOAT_EQ(system->getAngle(), 45);
    EXPECT_FLOAT_EQ(system->getSpeed(), 120);
    EXPECT_EQ(system->getGravity(), Point(0, -30));
    EXPECT_FLOAT_EQ(system->getEndSize(), ParticleSystem::kStartSizeEqualToEndSize);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 20);  // maxParticles / particleLifespan
    EXPECT_FLOAT_EQ(system->getStartColor().r, 0.25f);
    // The source position of the preset becomes the position of the node, and the system's own
    // source position stays at zero. Applying it to both would shift the particles twice.
    EXPECT_EQ(system->getPosition(), Point(160, 90));
    EXPECT_EQ(system->getSourcePosition(), Point(0, 0));
    EXPECT_EQ(system->getPosVar(), Point(7, 0));
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);

    EXPECT_EQ(ParticleSystemQuad::create(files.path("none.plist")), nullptr);
    std::string broken = files.write("broken.plist",
                                     "<plist><dict><key>maxParticles</key><integer>5</integer>"
                                     "<key>textureFileName</key><string>gone.png</string></dict></plist>");
    // A preset whose texture cannot be found fails as a whole, and the log names the missing
    // image.
    EXPECT_EQ(ParticleSystemQuad::create(broken), nullptr);
    EXPECT_TRUE(rig.logged("gone.png"));
}

TEST_F(ParticleSystemTest, BuiltInStylesCarryTheirValues)
{
    struct StyleCase {
        const char* name;
        std::function<ParticleSystem*()> make;
        // The rows below fill these fields by position, so a new field or a changed order must be
        // carried through each row.
        float duration, gravityY, speed, speedVar, radial, tangential, angle, angleVar, life, lifeVar, size, sizeVar;
        float rateDivisor, startRed, endAlpha;
        bool additive, atBottom;
    };
    const StyleCase cases[] = {
        {"sun", [] { return engine::ParticleSun::createWithTotalParticles(100); },
         -1, 0, 20, 5, 0, 0, 90, 360, 1, 0.5f, 30, 10, 1, 0.76f, 1, true, false},
        {"flower", [] { return engine::ParticleFlower::createWithTotalParticles(100); },
         -1, 0, 80, 10, -60, 15, 90, 360, 4, 1, 30, 10, 4, 0.5f, 1, true, false},
        {"explosion", [] { return engine::ParticleExplosion::createWithTotalParticles(100); },
         0.1f, 0, 70, 40, 0, 0, 90, 360, 5, 2, 15, 10, 0.1f, 0.7f, 0, false, false},
        {"galaxy", [] { return engine::ParticleGalaxy::createWithTotalParticles(100); },
         -1, 0, 60, 10, -80, 80, 90, 360, 4, 1, 37, 10, 4, 0.12f, 1, true, false},
        {"smoke", [] { return engine::ParticleSmoke::createWithTotalParticles(100); },
         -1, 0, 25, 10, 0, 0, 90, 5, 4, 1, 60, 10, 4, 0.8f, 1, false, true},
        {"fireworks", [] { return engine::ParticleFireworks::createWithTotalParticles(100); },
         -1, -90, 180, 50, 0, 0, 90, 20, 3.5f, 1, 8, 2, 3.5f, 0.5f, 0.2f, false, false},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* s = c.make();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getEmitterMode(), ParticleSystem::EmitterMode::Gravity);
        EXPECT_FLOAT_EQ(s->getDuration(), c.duration);
        EXPECT_EQ(s->getGravity(), Point(0, c.gravityY));
        EXPECT_FLOAT_EQ(s->getSpeed(), c.speed);
        EXPECT_FLOAT_EQ(s->getSpeedVar(), c.speedVar);
        EXPECT_FLOAT_EQ(s->getRadialAccel(), c.radial);
        EXPECT_FLOAT_EQ(s->getTangentialAccel(), c.tangential);
        EXPECT_FLOAT_EQ(s->getAngle(), c.angle);
        EXPECT_FLOAT_EQ(s->getAngleVar(), c.angleVar);
        EXPECT_FLOAT_EQ(s->getLife(), c.life);
        EXPECT_FLOAT_EQ(s->getLifeVar(), c.lifeVar);
        EXPECT_FLOAT_EQ(s->getStartSize(), c.size);
        EXPECT_FLOAT_EQ(s->getStartSizeVar(), c.sizeVar);
        EXPECT_FLOAT_EQ(s->getEndSize(), ParticleSystem::kStartSizeEqualToEndSize);
        // The rate is the total divided by the life, for example 100 / 4 = 25 for the flower. The
        // explosion divides by its duration instead, 100 / 0.1 = 1000 per second, to let all of
        // them out in one burst.
        EXPECT_FLOAT_EQ(s->getEmissionRate(), 100 / c.rateDivisor);
        EXPECT_FLOAT_EQ(s->getStartColor().r, c.startRed);
        EXPECT_FLOAT_EQ(s->getEndColor().a, c.endAlpha);
        EXPECT_EQ(s->isBlendAdditive(), c.additive);
        engine::Size win = engine::Director::shared()->getWinSize();
        EXPECT_EQ(s->getPosition(), Point(win.width / 2, c.atBottom ? 0 : win.height / 2));
        EXPECT_EQ(s->getPosVar(), c.atBottom ? Point(20, 0) : Point(0, 0));
        EXPECT_EQ(s->getTotalParticles(), 100u);
        // The explosion stops emitting after 0.1 s, but its particles live at least 5 - 2 = 3 s,
        // so it too still has some at this point.
        run(s, 0.5f);  // runs without any GL context
        EXPECT_GT(s->getParticleCount(), 0u);
    }
}

}  // namespace
