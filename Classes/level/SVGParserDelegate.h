#pragma once

#include <string>

class b2Body;

// Receives every body the track reader made from a shape that carries a
// "game_data" attribute (the race scene's object factory).
class SVGParserDelegate {
public:
    virtual ~SVGParserDelegate();

    virtual void physicsCallbackWithBody(b2Body* body, const std::string& gameData) = 0;
};
