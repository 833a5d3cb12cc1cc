#pragma once

#include "engine/Types.h"

#include <map>
#include <string>
#include <vector>

// A track drawing read the way the game's reader reads it: the physics-layer
// rule of labelled groups, absolute M/L/C/Z path commands with 20 samples per
// curve, rectangles and arcs, and the "game_data" text split into its object
// kind and parameters. Everything is converted to metres, y up.
class TrackDrawing {
public:
    enum class ShapeKind { Path, Rect, Circle };

    struct Contour {
        // Drawn points in order: the move-to point, every line end and every
        // curve sample after the first (which repeats the current point).
        std::vector<engine::Point> points;
        bool closed = false;
    };

    struct Shape {
        ShapeKind kind = ShapeKind::Path;
        std::string id;
        bool inPhysicsLayer = false;
        bool hasTransform = false;
        std::map<std::string, std::string> physics;   // "physics" pairs
        std::string objectKind;                       // lower-cased "object" value
        std::map<std::string, std::string> params;    // "objectparams" pairs
        std::vector<std::string> unknownKeys;         // other "game_data" keys
        std::vector<Contour> contours;                // paths
        engine::Point position;                       // rect top-left corner, circle centre
        engine::Size size;                            // rect size
        float radius = 0;                             // circle radius
    };

    // Reads a file or a text; false when it is not well-formed XML or has no
    // "svg" root. Path data the reader would misread is listed in problems().
    bool loadFile(const std::string& path);
    bool loadText(const std::string& text);

    float width() const { return width_; }
    float height() const { return height_; }
    const std::map<std::string, std::string>& gameConfig() const { return gameConfig_; }
    const std::vector<Shape>& shapes() const { return shapes_; }
    const std::vector<std::string>& problems() const { return problems_; }

    // Shapes whose object kind begins with the prefix.
    std::vector<const Shape*> shapesOfKind(const std::string& prefix) const;

    static std::map<std::string, std::string> splitPairs(const std::string& text, char pairSeparator,
                                                         char keySeparator);

private:
    using Attributes = std::map<std::string, std::string>;

    bool loadDocument(void* document);
    void visit(void* node);
    void readShape(const std::string& element, const Attributes& attributes);
    void readPath(const std::string& data, Shape& shape);
    void readGameData(const std::string& text, Shape& shape);
    engine::Point toWorld(double x, double y) const;

    float width_ = 0;
    float height_ = 0;
    bool physicsLayer_ = false;
    std::map<std::string, std::string> gameConfig_;
    std::vector<Shape> shapes_;
    std::vector<std::string> problems_;
};
