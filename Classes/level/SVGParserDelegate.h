#pragma once

#include "engine/Types.h"

#include <string>
#include <utility>
#include <vector>

class b2Body;

// Receives every body the track reader made from a shape that carries a
// "game_data" attribute (the race scene's object factory).
class SVGParserDelegate {
public:
    using Edge = std::pair<engine::Point, engine::Point>;

    virtual ~SVGParserDelegate();

    virtual void physicsCallbackWithBody(b2Body* body, const std::string& gameData) = 0;
    // The edges of a path with "game_data" as soon as they are read, in the
    // world coordinates its body will have, long before the body is made: a
    // delegate that will draw the path can start on it. Does nothing here.
    virtual void pathRead(const std::vector<Edge>& worldEdges, const std::string& gameData);
};
