/*
 * Decides whether a race result deserves a celebration and adds the particle effects for it to a
 * screen. The confetti starts at once, while the fireworks are loaded stopped and then restarted
 * one after another by a single action sequence on the screen. Both kinds pass through the same
 * scaling of size and speed, and the fireworks also have their positions scaled. Nothing is kept
 * between calls, as the screen's children and its action hold all the state.
 */
#include "Classes/live/WinnersCelebration.h"

#include <array>

#include "Classes/app/GameApplication.h"
#include "Classes/hud/ConfettiParticles.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/Sequence.h"

namespace {

// The indices match Burst::firework, and addFireworks loads exactly three, so the list, its array
// and the table below must change together.
constexpr const char* kFireworkFiles[] = {"firework.plist", "firework2.plist", "firework3.plist"};

// Which firework bursts after how long a wait, after the first second.
struct Burst {
    int firework;
    float waitBefore;
};
constexpr Burst kBursts[] = {{0, 0}, {1, 0.25f}, {2, 0.15f}, {1, 0.3f}, {2, 0.05f}, {0, 0.2f}};

}  // namespace

// A time above the limit marks a race nobody finished, so first place alone is not enough; a time
// equal to the limit still counts.
bool WinnersCelebration::isDue(int place, float winnerFinishTime) {
    return place == 1 && winnerFinishTime <= kNotFinishedAbove;
}

void WinnersCelebration::addTo(engine::Node* screen) {
    if (!screen) {
        return;
    }
    addConfetti(screen);
    addFireworks(screen);
}

void WinnersCelebration::addConfetti(engine::Node* screen) {
    const engine::Size window = engine::Director::shared()->getWinSize();
    for (int side = 0; side < 2; ++side) {
        ConfettiParticles* confetti = ConfettiParticles::node();
        if (!confetti) {
            engine::log("Results: confetti could not be made");
            continue;
        }
        confetti->setPosition(engine::Point(side == 0 ? 0 : window.width, 0));
        screen->addChild(confetti, kDepth);
        confetti->setCoins();
        if (side == 0) {
            confetti->setGravity(engine::Point(0, 90));
        }
        // Scaling multiplies whatever values the emitter holds at this moment, so its place
        // between the two presets matters. The restart comes last, with all settings made.
        doubleEmitter(confetti);
        confetti->setConfetti();
        confetti->resetSystem();
    }
}

void WinnersCelebration::addFireworks(engine::Node* screen) {
    std::array<engine::ParticleSystem*, 3> fireworks{};
    for (size_t i = 0; i < fireworks.size(); ++i) {
        engine::ParticleSystemQuad* firework = engine::ParticleSystemQuad::create(kFireworkFiles[i]);
        if (!firework) {
            engine::log("Results: %s could not be loaded", kFireworkFiles[i]);
            // One missing file gives up the whole show, because the bursts index all three entries
            // and would otherwise call through a null pointer.
            return;
        }
        screen->addChild(firework, kDepth);
        doubleEmitter(firework);
        doublePosition(firework);
        // Keeps the firework quiet until its burst in the sequence restarts it.
        firework->stopSystem();
        fireworks[i] = firework;
    }
    // The fireworks are children of the screen running the sequence, so they
    // live as long as it can run.
    std::vector<engine::FiniteTimeAction*> steps{
        engine::DelayTime::create(1),
        engine::CallFunc::create([] { engine::AudioEngine::shared()->playEffect(kSound); })};
    for (const Burst& burst : kBursts) {
        if (burst.waitBefore > 0) {
            steps.push_back(engine::DelayTime::create(burst.waitBefore));
        }
        engine::ParticleSystem* firework = fireworks[burst.firework];
        steps.push_back(engine::CallFunc::create([firework] { firework->resetSystem(); }));
    }
    screen->runAction(engine::Sequence::create(steps));
}

// Multiplies the current values in place, so it must run once per system: a second call would
// scale them again.
void WinnersCelebration::doubleEmitter(engine::ParticleSystem* system) {
    const GameApplication* app = GameApplication::sharedApplication();
    if (!system || !app) {
        return;
    }
    const float retina = app->getRetinaScale();
    const float s = app->getTabletScale();
    system->setStartSize(system->getStartSize() * retina);
    system->setStartSizeVar(system->getStartSizeVar() * retina);
    // "End size equal to start size" is a marker, not a size to scale.
    if (system->getEndSize() != engine::ParticleSystem::kStartSizeEqualToEndSize) {
        system->setEndSize(system->getEndSize() * retina);
    }
    system->setEndSizeVar(system->getEndSizeVar() * retina);
    system->setSpeed(system->getSpeed() * s);
    system->setSpeedVar(system->getSpeedVar() * s);
}

void WinnersCelebration::doublePosition(engine::ParticleSystem* system) {
    const GameApplication* app = GameApplication::sharedApplication();
    if (!system || !app) {
        return;
    }
    const engine::Point ratio = app->getTabletRatio();
    const engine::Point variance = system->getPosVar();
    system->setPosVar(engine::Point(variance.x * ratio.x, variance.y * ratio.y));
    const engine::Point position = system->getPosition();
    system->setPosition(engine::Point(position.x * ratio.x, position.y * ratio.y));
}
