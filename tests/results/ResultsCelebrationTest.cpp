/*
 * Checks when the winner's celebration is due, what it adds to the results screen and how its
 * particle emitters are scaled. The rule is tested on bare numbers first. The screen test then
 * builds a two-racer room for each case, shows the results, counts the particle nodes and steps
 * the clock past the sound and the bursts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/hud/ConfettiParticles.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/live/WinnersCelebration.h"
#include "Classes/live/WinnersVorn.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/RecordingAudioBackend.h"
#include "tests/results/ResultsFixture.h"

namespace {

using Kind = engine::RecordingAudioBackend::Kind;

TEST(WinnersCelebrationRule, OnlyAFirstPlaceInARaceSomebodyFinished) {
    // The time limit includes 800 itself: 800 is due, 800.5 is not. Any place but first fails even
    // with a good time.
    const struct {
        int place;
        float winnerTime;
        bool due;
    } cases[] = {{1, 31, true}, {1, 800, true}, {1, 800.5f, false}, {1, 999, false},
                 {1, 1001, false}, {2, 31, false}, {4, 31, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(WinnersCelebration::isDue(c.place, c.winnerTime), c.due) << c.place << " " << c.winnerTime;
    }
}

class ResultsCelebration : public ResultsFixture {
protected:
    int fireworksSounds() const {
        int count = 0;
        for (const auto& event : rig->sounds()->eventsOf(Kind::PlayEffect)) {
            count += event.name == WinnersCelebration::kSound ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ResultsCelebration, ConfettiAndFireworksOnlyForARealWin) {
    // In the second case Ann is still first, 999 against 1001, but a winning time of 999 is over
    // the limit of 800, so being first is not enough.
    const struct {
        const char* what;
        float myTime;
        float otherTime;
        bool celebrates;
    } cases[] = {
        {"first of a finished race", 30, 31, true},
        {"first, nobody finished", 999, 1001, false},
        {"second", 32, 31, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one room, so the racers of the previous case must go before IDs 1 and 2
        // join again.
        live().clearLivePlayers();
        racer(kMyLiveID, "Ann", c.myTime);
        racer(2, "P2", c.otherTime);
        // Without this, the fireworks sound of the first case would be counted again in the later
        // ones.
        rig->clearRecordings();
        WinnersVorn* screen = showResults();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->isCelebrating(), c.celebrates);
        int confetti = 0;
        int fireworks = 0;
        for (engine::Node* child : screen->getChildren()) {
            // Confetti is asked for first, so a node that answers to both types is counted as
            // confetti only.
            if (dynamic_cast<ConfettiParticles*>(child)) {
                ++confetti;
                EXPECT_EQ(child->getZOrder(), WinnersCelebration::kDepth);
            } else if (dynamic_cast<engine::ParticleSystemQuad*>(child)) {
                ++fireworks;
            }
        }
        EXPECT_EQ(confetti, c.celebrates ? 2 : 0);
        EXPECT_EQ(fireworks, c.celebrates ? 3 : 0);

        // The two steps bracket the sound: silent at 0.9 seconds, played exactly once by 1.1
        // seconds.
        rig->stepSeconds(0.9f);
        EXPECT_EQ(fireworksSounds(), 0);
        rig->stepSeconds(0.2f);
        EXPECT_EQ(fireworksSounds(), c.celebrates ? 1 : 0);
        if (c.celebrates) {
            // Every firework has burst once the timed sequence is through.
            rig->stepSeconds(1.1f);
            for (engine::Node* child : screen->getChildren()) {
                if (auto* system = dynamic_cast<engine::ParticleSystemQuad*>(child)) {
                    EXPECT_GT(system->getParticleCount(), 0u);
                }
            }
        }
    }
}

TEST_F(ResultsCelebration, EmitterScalingKeepsTheEqualEndSizeMarker) {
    // Scale and ratio differ so that a mixed-up factor shows: speeds grow by 1.5 (10 to 15), while
    // positions grow by 2 across and 3 up (10, 10 to 20, 30). Sizes double, from 4 to 8.
    app().setRetinaScale(2);
    app().setTabletScale(1.5f);
    app().setTabletRatio(engine::Point(2, 3));
    engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::createWithTotalParticles(10);
    ASSERT_NE(system, nullptr);
    system->setStartSize(4);
    system->setStartSizeVar(1);
    // This value is a marker and not a length; multiplied like a size it would stop meaning "same
    // as the start size", so it has to come back unchanged.
    system->setEndSize(engine::ParticleSystem::kStartSizeEqualToEndSize);
    system->setSpeed(10);
    system->setSpeedVar(2);
    system->setPosition(engine::Point(10, 10));
    system->setPosVar(engine::Point(5, 5));
    WinnersCelebration::doubleEmitter(system);
    WinnersCelebration::doublePosition(system);
    EXPECT_FLOAT_EQ(system->getStartSize(), 8);
    EXPECT_FLOAT_EQ(system->getStartSizeVar(), 2);
    EXPECT_FLOAT_EQ(system->getEndSize(), engine::ParticleSystem::kStartSizeEqualToEndSize);
    EXPECT_FLOAT_EQ(system->getSpeed(), 15);
    EXPECT_FLOAT_EQ(system->getSpeedVar(), 3);
    EXPECT_EQ(system->getPosition(), engine::Point(20, 30));
    EXPECT_EQ(system->getPosVar(), engine::Point(10, 15));
    // An ordinary end size is scaled like the start size, from 3 to 6.
    system->setEndSize(3);
    WinnersCelebration::doubleEmitter(system);
    EXPECT_FLOAT_EQ(system->getEndSize(), 6);
}

}  // namespace
