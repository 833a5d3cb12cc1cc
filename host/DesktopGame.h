#pragma once

#include <functional>

#include "host/DesktopReport.h"

namespace host {

// What the desktop program needs of the game, handed in by main() so the
// host layer stays apart from the game code.
struct DesktopGame {
    // The start-up entry with the window size in pixels.
    std::function<void(int width, int height)> launch;
    // Replaces the running screen with the loading screen of a level.
    std::function<void(int level)> openLevel;
    // Starts the autopilot, on the main road from the main menu or (false)
    // only driving the level opened straight away; autoplayDone answers
    // whether it has finished what it plays.
    std::function<void(bool mainRoad)> startAutoplay;
    std::function<bool()> autoplayDone;
    std::function<void()> enterBackground;
    std::function<void()> enterForeground;
    // The balances for the report; false while there is no game state.
    std::function<bool(DesktopReport::Balances& out)> balances;
    // The running race for the report; false without one.
    std::function<bool(DesktopReport::Race& out)> race;
    // The game's name for a node's class in the report's screen field.
    DesktopReport::ClassNamer screenClass;
    // The live session's channel and racers (counts are the host's); false without one.
    std::function<bool(DesktopReport::Live& out)> live;
};

}  // namespace host
