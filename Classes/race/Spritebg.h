#pragma once

#include <string>

#include "engine/Sprite.h"

class b2Body;
class GameNode;

// A decoration sprite placed by the track. Its object value may carry an
// angle and a frame name ("<9 characters><angle>;<frame>"); worlds 2 to 4
// swap the frame for their own variant. The body's fixtures are destroyed.
class Spritebg : public engine::Sprite {
public:
    static Spritebg* spriteWithBody(b2Body* body, GameNode* game, const std::string& value);

    virtual bool initWithBody(b2Body* body, GameNode* game, const std::string& value);
    virtual void destroyAllFixturesFromBody(b2Body* body);

    // The frame name of a level's world for a name from the track.
    static std::string worldVariant(const std::string& frameName, unsigned level);

    struct Value {
        bool hasFrame = false;
        float angle = 0;
        std::string frameName;
    };
    // Reads the angle and frame name from an object value.
    static Value parseValue(const std::string& value);
};
