#pragma once

class LevelObjectFactory;

// Plugs the car and the world objects into a level object registry: boost
// pads, mystery boxes, bridges, perfect-landing sensors, the finish line,
// the player's car and the decoration sprites.
class VornObjectKinds {
public:
    static void registerAll(LevelObjectFactory& factory);
};
