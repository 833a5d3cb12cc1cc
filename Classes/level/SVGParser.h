#pragma once

#include "Classes/level/SVGParserSettings.h"
#include "Classes/level/TrackShape.h"
#include "engine/Ref.h"
#include "engine/SAXDelegate.h"
#include "engine/Types.h"

#include <string>
#include <vector>

class b2Body;
class b2World;
class SVGParserDelegate;

// Reads a track drawing into a physics world. Every path, rectangle and arc
// inside a group labelled "physics:..." becomes one body; shapes with a
// "game_data" attribute are handed to the delegate (the race scene's object
// factory) with their body. The root's "game_config" sets the world's
// gravity and the control configuration.
//
// The whole drawing is read first and the bodies are made only when it was
// read without error, so a broken file leaves the world untouched. Shapes
// that would upset the physics engine (a box thinner than the engine keeps, a
// circle without radius) make their body and object without that fixture,
// and every start object ("heroround") after the first is skipped with a log
// line. A drawing that no race can use is refused
// whole, like a broken file: one larger than kMaxFileBytes, one past the
// body, fixture, outline or overlap budgets, or one with a coordinate beyond
// kMaxCoordinate metres.
class SVGParser : public engine::Ref, public engine::SAXDelegate {
public:
    static constexpr int kStackSize = 32;

    // Content budgets. Our largest track is about 20 KB with some 120 shapes,
    // 2,500 fixtures and 2,000 points in one outline; the budgets stand far
    // above that and far below what makes a load take seconds or the physics
    // engine's contact buffers overflow (hundreds of thousands of fixtures).
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static constexpr size_t kMaxBodies = 2000;
    static constexpr size_t kMaxFixtures = 20000;
    // Points in one outline (a path's edges), which the ground triangulates.
    static constexpr size_t kMaxOutlineVertices = 10000;
    // Fixtures whose boxes overlap, each pair a slot in the physics engine's
    // pair buffer on the first step; a pile of fixtures on one spot makes
    // that grow with the square of their number.
    static constexpr size_t kMaxOverlappingPairs = 100000;
    // Beyond 2^15 m a float's spacing nears the physics engine's 5 mm
    // contact slop, so collisions stop working; our tracks stay within 1.3 km.
    static constexpr float kMaxCoordinate = 32768.0f;

    // Reads the file and builds its bodies. Returns the parser (one reference
    // for the caller to release), also when the file cannot be read, is
    // refused or fails to parse; nothing is built then.
    static SVGParser* parserWithSVGFilename(const std::string& fileName, b2World* world, const SVGParserSettings& settings,
                                            SVGParserDelegate* game);

    bool initWithSVGFilename(const std::string& fileName, b2World* world, const SVGParserSettings& settings,
                             SVGParserDelegate* game);
    bool parseXMLFile(const std::string& path);

    void startElement(const std::string& name, const Attributes& attributes) override;
    void endElement(const std::string& name) override;
    void textHandler(const std::string& text) override;

    const std::string& getTransformAttribs() const { return transformAttribs_; }
    void setTransformAttribs(const std::string& text) { transformAttribs_ = text; }
    const std::string& getPhysicsAttribs() const { return physicsAttribs_; }
    void setPhysicsAttribs(const std::string& text) { physicsAttribs_ = text; }
    const std::string& getGameAttribs() const { return gameAttribs_; }
    void setGameAttribs(const std::string& text) { gameAttribs_ = text; }

    // The bodies made, in drawing order.
    const std::vector<b2Body*>& getBodies() const { return bodies_; }
    // The pairs of the drawing's fixtures whose boxes overlap (counted up to
    // just past the budget).
    size_t getOverlappingPairs() const { return overlappingPairs_; }
    // Whether the file was read and its bodies built.
    bool didParse() const { return parsed_; }

private:
    SVGParser() = default;

    void readRoot(const Attributes& attributes);
    void parseAttribs(const Attributes& attributes);
    void pushTransformMatrix();
    void popTransformMatrix();
    engine::AffineTransform combinedTransform() const;

    void parsePath(const Attributes& attributes);
    void parseRect(const Attributes& attributes);
    void parseEllipse(const Attributes& attributes);
    void addShape(TrackShape shape);
    void refuse(const char* reason);
    TrackShape::Physics parsePhysics() const;

    engine::Point convertToLocal(float x, float y) const;
    engine::Point convertPoint(float x, float y) const;
    float convertLength(float length) const;

    void buildWorld();
    void applyGameConfiguration();
    b2Body* buildBody(const TrackShape& shape);

    b2World* world_ = nullptr;
    SVGParserDelegate* game_ = nullptr;
    SVGParserSettings settings_;

    engine::AffineTransform stack_[kStackSize];
    int top_ = 0;
    // Groups nested deeper than the stack holds keep the top transform.
    int overflow_ = 0;
    bool physicsLayer_ = false;
    engine::Size drawingSize_;
    std::string gameConfig_;

    std::string transformAttribs_;
    std::string physicsAttribs_;
    std::string gameAttribs_;

    std::vector<TrackShape> shapes_;
    size_t fixtureCount_ = 0;
    size_t overlappingPairs_ = 0;
    // Why the drawing cannot be raced; nullptr while it can.
    const char* refusal_ = nullptr;
    std::vector<b2Body*> bodies_;
    bool parsed_ = false;
};
