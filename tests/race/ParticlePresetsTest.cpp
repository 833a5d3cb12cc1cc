/*
 * Makes the particle presets and compares their settings at two tablet scales. Some values grow
 * with the scale and others are fixed, so an expectation either multiplies by s() or is a bare
 * number. The presets take scale and ratio from the application object and their textures from the
 * asset folder, so the fixture sets up all of these before a preset is made. Tests that switch
 * variants reuse one system, so each variant must overwrite what the previous one set.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Classes/app/GameApplication.h"
#include "Classes/hud/BoostParticles.h"
#include "Classes/hud/ConfettiParticles.h"
#include "Classes/hud/FireTrailParticles.h"
#include "Classes/hud/FirewallParticles.h"
#include "Classes/hud/FlorishParticles.h"
#include "Classes/hud/GalaxyParticles.h"
#include "Classes/hud/InfiniteParticles.h"
#include "Classes/hud/RadarParticles.h"
#include "Classes/hud/RingParticles.h"
#include "Classes/hud/SmokeParticles.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"
#include "tests/support/EngineTestRig.h"

class ParticlePresetsTest : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override
    {
        app = std::make_unique<GameApplication>();
        app->setTabletScale(GetParam());
        // The ratio stays the same at both scales and differs between x and y, so a preset that
        // used the scale or the wrong axis in its place would give another number.
        app->setTabletRatio(engine::Point(2, 1.5f));
        engine::FileUtils::shared()->setResourceRoot(std::string(VORN_ASSET_DIR) + "/");
    }

    float s() const { return GetParam(); }

    // Declared before the rig, so it is destroyed after it and still exists while the rig is torn
    // down.
    std::unique_ptr<GameApplication> app;
    testing_support::EngineTestRig rig;
};

using Maker = std::function<engine::ParticleSystem*()>;

TEST_P(ParticlePresetsTest, EveryPresetIsMadeStoppedWithItsTexture)
{
    // Each factory returns its own type; the lambdas let the table hold them all as pointers to
    // the common base.
    const std::pair<const char*, Maker> makers[] = {
        {"boost", [] { return BoostParticles::node(); }},
        {"fireTrail", [] { return FireTrailParticles::node(); }},
        {"florish", [] { return FlorishParticles::node(); }},
        {"galaxy", [] { return GalaxyParticles::node(); }},
        {"ring", [] { return RingParticles::node(); }},
        {"smoke", [] { return SmokeParticles::node(); }},
        {"confetti", [] { return ConfettiParticles::node(); }},
    };
    for (const auto& [name, make] : makers) {
        engine::ParticleSystem* system = make();
        ASSERT_NE(system, nullptr) << name;
        // These presets wait for an explicit start. The firewall is not in the table, as it is
        // already active when made.
        EXPECT_FALSE(system->isActive()) << name;
        EXPECT_NE(system->getTexture(), nullptr) << name;
        // The default format is shared by later textures, so a preset that changes it while
        // loading its own must put it back.
        EXPECT_EQ(engine::Texture2D::getDefaultPixelFormat(), engine::PixelFormat::RGBA8888) << name;
    }
}

TEST_P(ParticlePresetsTest, ScaledValues)
{
    BoostParticles* boost = BoostParticles::node();
    // Gives 200 particles on the phone and 400 on the tablet, while the emission rate below is 120
    // on both.
    EXPECT_EQ(boost->getTotalParticles(), static_cast<unsigned>(200 * s()));
    EXPECT_FLOAT_EQ(boost->getSourcePosition().x, -10 * s());
    EXPECT_FLOAT_EQ(boost->getPosVar().y, 10 * s());
    EXPECT_FLOAT_EQ(boost->getEmissionRate(), 120);
    EXPECT_EQ(ConfettiParticles::node()->getTotalParticles(), static_cast<unsigned>(200 * s()));

    FireTrailParticles* fire = FireTrailParticles::node();
    EXPECT_FLOAT_EQ(fire->getStartSize(), 64 * s());
    EXPECT_FLOAT_EQ(fire->getSourcePosition().x, 25 * s());
    fire->setFlinder();
    // Replaces the scaled size with a fixed one, so on the tablet the start size drops from 128 to
    // 50.
    EXPECT_FLOAT_EQ(fire->getStartSize(), 50);

    FirewallParticles* wall = FirewallParticles::node();
    EXPECT_TRUE(wall->isActive());
    // The x position follows the ratio and is 502 at both scales; the y position follows the
    // scale, -10 or -20.
    EXPECT_FLOAT_EQ(wall->getPositionX(), 251 * 2);
    EXPECT_FLOAT_EQ(wall->getPositionY(), -10 * s());
    EXPECT_FLOAT_EQ(wall->getEmissionRate(), 1200 / 9.0f);

    GalaxyParticles* galaxy = GalaxyParticles::node();
    EXPECT_FLOAT_EQ(galaxy->getEmissionRate(), 100);
    EXPECT_FLOAT_EQ(galaxy->getSourcePosition().y, -25 * s());
}

TEST_P(ParticlePresetsTest, BigBoostAndBackRestoresTheSmallBurst)
{
    BoostParticles* boost = BoostParticles::node();
    boost->runBoostBig(true);
    EXPECT_FLOAT_EQ(boost->getAngleVar(), 360);
    EXPECT_FLOAT_EQ(boost->getSpeed(), 700);
    // The rate is the particle count over a life of half a second: 400 per second on the phone and
    // 800 on the tablet. The small burst below uses 60 particles, which gives 120 and 240.
    EXPECT_FLOAT_EQ(boost->getEmissionRate(), 200 * s() / 0.5f);
    EXPECT_TRUE(boost->isActive());
    boost->runBoostBig(false);
    EXPECT_FLOAT_EQ(boost->getAngleVar(), 180);
    EXPECT_FLOAT_EQ(boost->getSpeed(), 80);
    EXPECT_FLOAT_EQ(boost->getEmissionRate(), 60 * s() / 0.5f);
}

TEST_P(ParticlePresetsTest, VariantsSetTheirValues)
{
    SmokeParticles* smoke = SmokeParticles::node();
    // Unlike the boost, the smoke keeps the same number of particles at both scales.
    EXPECT_EQ(smoke->getTotalParticles(), SmokeParticles::kParticles);
    smoke->setVolcano();
    EXPECT_FLOAT_EQ(smoke->getDuration(), -1);
    EXPECT_FLOAT_EQ(smoke->getEndSize(), 100 * s());
    // Follows setVolcano on the same system, so the duration of -1 must be replaced and not merely
    // left alone.
    smoke->setClouds();
    EXPECT_FLOAT_EQ(smoke->getDuration(), 1);
    EXPECT_FLOAT_EQ(smoke->getStartColor().a, 0.5f);

    FireTrailParticles* fire = FireTrailParticles::node();
    fire->setLargeTitleVersion();
    EXPECT_FLOAT_EQ(fire->getAngle(), -135);
    EXPECT_FLOAT_EQ(fire->getSpeed(), 600 * s());
    fire->setCutSceneVersion();
    // The title version scales its speed, 600 or 1200, but the cut scene version sets 500 at both
    // scales.
    EXPECT_FLOAT_EQ(fire->getSpeed(), 500);
    fire->setBlue();
    EXPECT_FLOAT_EQ(fire->getStartColor().b, 0.8f);

    ConfettiParticles* confetti = ConfettiParticles::node();
    confetti->setCoins();
    EXPECT_FLOAT_EQ(confetti->getStartSize(), 20 * s());
    // Switches back after the coins, so the start size must shrink again from 20 to 4 times the
    // scale.
    confetti->setConfetti();
    EXPECT_FLOAT_EQ(confetti->getStartSize(), 4 * s());
}

TEST_P(ParticlePresetsTest, ResetElapsedKeepsLiveParticles)
{
    FireTrailParticles* fire = FireTrailParticles::node();
    // The preset is made stopped, so without this start the updates would emit nothing and the
    // check for live particles would fail.
    fire->resetSystem();
    fire->update(0.1f);
    const unsigned alive = fire->getParticleCount();
    ASSERT_GT(alive, 0u);
    fire->update(0.2f);
    // About 0.3 seconds have passed by now. Only the clock goes back to zero; the system keeps
    // running and its particles live on. No update follows, so the elapsed time is still exactly
    // zero when read.
    fire->resetElapsed();
    EXPECT_TRUE(fire->isActive());
    EXPECT_FLOAT_EQ(fire->getElapsed(), 0);
    EXPECT_GT(fire->getParticleCount(), 0u);
}

TEST_P(ParticlePresetsTest, RadarHasNoFactoryButInits)
{
    engine::RefPtr<RadarParticles> radar(new RadarParticles());
    // The RefPtr holds a reference of its own, so the one that came with new is given back here;
    // otherwise the object would never be freed.
    radar->release();
    // With no factory to do it, init must be called by hand before the settings mean anything.
    ASSERT_TRUE(radar->init());
    EXPECT_EQ(radar->getPositionType(), engine::ParticleSystem::PositionType::Relative);
    EXPECT_FLOAT_EQ(radar->getEmissionRate(), 40);
    EXPECT_FLOAT_EQ(radar->getEndSize(), 10 * s());
}

// Runs every test of the fixture once per scale and names the runs after the device; any scale
// other than 1 would be called tablet.
INSTANTIATE_TEST_SUITE_P(Scales, ParticlePresetsTest, ::testing::Values(1.0f, 2.0f),
                         [](const auto& info) { return info.param == 1 ? "phone" : "tablet"; });

TEST(InfiniteParticlesTest, ReadsPresetFilesAndRefusesMissingOnes)
{
    testing_support::EngineTestRig rig;
    // This test does not use the fixture, so it has to point the file helper at the assets itself.
    engine::FileUtils::shared()->setResourceRoot(std::string(VORN_ASSET_DIR) + "/");
    EXPECT_NE(InfiniteParticles::particleWithFile("flame.plist"), nullptr);
    // A missing file must give null and not an empty system, so callers can tell that the preset
    // failed to load.
    EXPECT_EQ(InfiniteParticles::particleWithFile("no-such-preset.plist"), nullptr);
}
