#pragma once

#include "Classes/live/LivePlayer.h"
#include "engine/Types.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

// The winner's confetti and fireworks on the results screen.
class WinnersCelebration {
public:
    static constexpr int kDepth = 1000;
    static constexpr float kNotFinishedAbove = LivePlayer::kNotFinishedAbove;
    static constexpr const char* kSound = "fireworks.wav";

    // Only a first place in a race somebody really finished is celebrated.
    static bool isDue(int place, float winnerFinishTime);
    // Adds two confetti throwers at the bottom corners and three fireworks,
    // and runs the timed fireworks on the screen.
    static void addTo(engine::Node* screen);
    // Sizes by the retina scale, speeds by the tablet scale.
    static void doubleEmitter(engine::ParticleSystem* system);
    // Position and its variance by the tablet ratio.
    static void doublePosition(engine::ParticleSystem* system);

private:
    static void addConfetti(engine::Node* screen);
    static void addFireworks(engine::Node* screen);
};
