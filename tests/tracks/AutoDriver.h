#pragma once

#include "tests/tracks/TrackDrawing.h"

#include <string>

// Drives a stand-in of the race car over a track drawing in a physics world:
// the ground outlines as edge chains, the plank bridges built as the game
// builds them, and a chassis on two sprung wheels pushed forward whenever a
// wheel touches the ground (the car drives itself). A car that lies on its
// back for a second is set upright again, as the game's recovery does.
class AutoDriver {
public:
    struct Result {
        bool finished = false;    // the chassis passed the goal
        float seconds = 0;        // simulated time used
        float reachedX = 0;       // furthest chassis x (m)
        int recoveries = 0;       // times the car was set upright
        std::string failure;      // why the drive ended early
    };

    static Result drive(const TrackDrawing& drawing, float maxSeconds);
};
