#pragma once

// The state of a race.
enum GameState {
    // Set up; the world is not stepped yet.
    GameStateWaiting = 0,
    GameStateRacing = 1,
    // The local vehicle crossed the finish line.
    GameStateFinished = 2,
    GameStateGaveUp = 3,
};
