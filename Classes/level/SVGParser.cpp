/*
 * Reads a track drawing in two stages and turns it into Box2D bodies. While the XML is parsed,
 * callbacks follow the nested group transforms and collect paths, rectangles and arcs from physics
 * layers as TrackShape records in metres. Limits are checked as shapes arrive, and overlap once
 * the file is read; only then are gravity, controls and bodies set up. A refusal empties the list,
 * so a refused drawing leaves the world untouched. The texts of the current element are held in
 * members, which must be set before its transform or physics are worked out.
 */
#include "Classes/level/SVGParser.h"

#include "Classes/app/GameConfiguration.h"
#include "Classes/level/FixtureOverlaps.h"
#include "Classes/level/SVGParserDelegate.h"
#include "Classes/level/SVGPathReader.h"
#include "Classes/level/SVGText.h"
#include "Classes/level/SVGTransform.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SAXParser.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// The value of the first attribute called `key`, or an empty text.
const std::string& valueForKey(std::string_view key, const engine::SAXDelegate::Attributes& attributes) {
    // A shared empty string lets the result be a reference; a found value lives only as long as
    // the attribute list.
    static const std::string none;
    for (const auto& attribute : attributes) {
        if (std::string_view(attribute.first) == key) {
            return attribute.second;
        }
    }
    return none;
}

float numberForKey(std::string_view key, const engine::SAXDelegate::Attributes& attributes, bool& finite) {
    bool ok = true;
    const float value = SVGText::leadingNumber(valueForKey(key, attributes), &ok);
    // The flag is only ever lowered, so one flag can gather several reads and be tested once at
    // the end.
    finite = finite && ok;
    return value;
}

bool isUsable(float value) {
    return std::isfinite(value) && std::fabs(value) <= SVGParser::kMaxCoordinate;
}

bool isUsable(const b2Vec2& v) {
    return isUsable(v.x) && isUsable(v.y);
}

bool isUsable(const TrackShape& shape) {
    if (!isUsable(shape.position) || !std::isfinite(shape.angle)) {
        return false;
    }
    for (const auto& edge : shape.edges) {
        if (!isUsable(edge.first) || !isUsable(edge.second)) {
            return false;
        }
    }
    return isUsable(shape.size) && isUsable(shape.radius);
}

// Whether a game_data text asks for the start object.
bool namesStartObject(const std::string& gameData) {
    for (const std::string& piece : SVGText::split(gameData, ',')) {
        std::string key, value;
        // Key and value are compared in lower case and the value by prefix, so Object=HeroRound2
        // also asks for the start object.
        if (SVGText::keyValue(piece, '=', key, value) && SVGText::lowerCase(key) == "object" &&
            SVGText::hasPrefix(SVGText::lowerCase(value), "heroround")) {
            return true;
        }
    }
    return false;
}

// The value as a number when it is finite, else `fallback`.
float finiteOr(const std::string& value, float fallback) {
    bool finite = true;
    const float number = SVGText::leadingNumber(value, &finite);
    return finite ? number : fallback;
}

// A path's edges placed as its body will place them: by its position and angle.
std::vector<SVGParserDelegate::Edge> worldEdges(const TrackShape& shape) {
    const b2Transform transform(shape.position, b2Rot(shape.angle));
    std::vector<SVGParserDelegate::Edge> edges;
    edges.reserve(shape.edges.size());
    for (const auto& [from, to] : shape.edges) {
        const b2Vec2 a = b2Mul(transform, from);
        const b2Vec2 b = b2Mul(transform, to);
        edges.emplace_back(engine::Point{a.x, a.y}, engine::Point{b.x, b.y});
    }
    return edges;
}

b2Vec2 toVec(const engine::Point& p) {
    return {p.x, p.y};
}

}  // namespace

SVGParser* SVGParser::parserWithSVGFilename(const std::string& fileName, b2World* world, const SVGParserSettings& settings,
                                            SVGParserDelegate* game) {
    SVGParser* parser = new SVGParser();
    // The parser is returned even when reading fails; parsed_ keeps the outcome.
    parser->parsed_ = parser->initWithSVGFilename(fileName, world, settings, game);
    return parser;
}

bool SVGParser::initWithSVGFilename(const std::string& fileName, b2World* world, const SVGParserSettings& settings,
                                    SVGParserDelegate* game) {
    settings_ = settings;
    world_ = world;
    game_ = game;
    std::fill(std::begin(stack_), std::end(stack_), engine::AffineTransform::identity());
    top_ = 0;
    overflow_ = 0;
    physicsLayer_ = false;
    if (!world_) {
        engine::log("SVGParser: no world for %s", fileName.c_str());
        return false;
    }
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values; lengths are divided by this number.
    if (!(settings_.pixelsPerMetre > 0) || !std::isfinite(settings_.tabletScale)) {
        engine::log("SVGParser: bad pixels per metre %f", settings_.pixelsPerMetre);
        return false;
    }
    if (!parseXMLFile(engine::FileUtils::shared()->fullPathForFilename(fileName))) {
        engine::log("SVGParser: could not read %s, no bodies made", fileName.c_str());
        return false;
    }
    // Counted only for a drawing not yet refused, since refusal has emptied shapes_. The count
    // stops one past the limit, which is enough for the test below.
    overlappingPairs_ = refusal_ ? 0 : FixtureOverlaps::count(shapes_, kMaxOverlappingPairs);
    if (overlappingPairs_ > kMaxOverlappingPairs) {
        refuse("fixtures piled on one another");
    }
    if (refusal_) {
        engine::log("SVGParser: %s refused (%s), no bodies made", fileName.c_str(), refusal_);
        shapes_.clear();
        return false;
    }
    // Box2D cannot create bodies during a step, so this is checked before the configuration or the
    // world is changed.
    if (world_->IsLocked()) {
        engine::log("SVGParser: world is stepping, no bodies made");
        return false;
    }
    buildWorld();
    return true;
}

bool SVGParser::parseXMLFile(const std::string& path) {
    engine::SAXParser parser;
    if (!parser.init("UTF-8")) {
        return false;
    }
    parser.setDelegator(this);
    engine::log("Reading reg svg %s", path.c_str());
    return parser.parseFile(path, kMaxFileBytes);
}

void SVGParser::startElement(const std::string& name, const Attributes& attributes) {
    if (name == "svg") {
        readRoot(attributes);
        return;
    }
    // The texts must be stored first: pushTransformMatrix reads this element's transform from
    // them.
    parseAttribs(attributes);
    if (name == "g") {
        pushTransformMatrix();
        const std::string& label = valueForKey("inkscape:label", attributes);
        // A labelled group decides for what follows it, until the next labelled group; a group
        // without a label leaves the flag as it was, and closing a group does not restore it.
        if (!label.empty()) {
            physicsLayer_ = SVGText::hasPrefix(label, "physics:");
        }
    }
    if (!physicsLayer_) {
        return;
    }
    if (name == "path") {
        parsePath(attributes);
    } else if (name == "rect") {
        parseRect(attributes);
    }
}

void SVGParser::endElement(const std::string& name) {
    transformAttribs_.clear();
    physicsAttribs_.clear();
    gameAttribs_.clear();
    if (name == "g") {
        popTransformMatrix();
    }
}

void SVGParser::textHandler(const std::string&) {}

void SVGParser::readRoot(const Attributes& attributes) {
    drawingSize_.width = SVGText::leadingNumber(valueForKey("width", attributes));
    drawingSize_.height = SVGText::leadingNumber(valueForKey("height", attributes));
    gameConfig_ = valueForKey("game_config", attributes);
}

void SVGParser::parseAttribs(const Attributes& attributes) {
    transformAttribs_ = valueForKey("transform", attributes);
    physicsAttribs_ = valueForKey("physics", attributes);
    gameAttribs_ = valueForKey("game_data", attributes);
}

// Too deep a group is counted in overflow_ instead of stored, so pushes and pops stay paired. Two
// such groups raise it to 2; their two ends bring it back to 0, and only the next end lowers top_.
void SVGParser::pushTransformMatrix() {
    if (top_ + 1 >= kStackSize) {
        if (overflow_ == 0) {
            engine::log("SVGParser: groups nested deeper than %d keep the enclosing transform", kStackSize - 1);
        }
        ++overflow_;
        return;
    }
    // Worked out while top_ still points at the enclosing group, which combinedTransform reads.
    stack_[top_ + 1] = combinedTransform();
    ++top_;
}

void SVGParser::popTransformMatrix() {
    if (overflow_ > 0) {
        --overflow_;
    } else if (top_ > 0) {
        --top_;
    }
}

engine::AffineTransform SVGParser::combinedTransform() const {
    return SVGTransform::parse(transformAttribs_).concat(stack_[top_]);
}

void SVGParser::parsePath(const Attributes& attributes) {
    // Inkscape saves its ellipses as paths marked this way; they become circles instead of edges.
    if (valueForKey("sodipodi:type", attributes) == "arc") {
        parseEllipse(attributes);
        return;
    }
    const engine::AffineTransform matrix = combinedTransform();
    TrackShape shape;
    shape.kind = TrackShape::Kind::Path;
    // The matrix's translation becomes the body's position and its rotation the body's angle, so
    // the points below are converted relative to the body without the matrix.
    shape.position = toVec(convertToLocal(matrix.tx, matrix.ty));
    // The drawing's y axis points down and the world's up, so the turn changes sign: a = 0 and c =
    // -1, a quarter turn in the drawing, give -pi/2.
    shape.angle = std::atan2(matrix.c, matrix.a);
    const std::string text = SVGPathReader::normalise(valueForKey("d", attributes));
    for (const SVGPathReader::Edge& edge : SVGPathReader::readEdges(text, settings_.bezierSamples)) {
        shape.edges.emplace_back(toVec(convertPoint(edge.first.x, edge.first.y)), toVec(convertPoint(edge.second.x, edge.second.y)));
    }
    addShape(std::move(shape));
}

void SVGParser::parseRect(const Attributes& attributes) {
    const engine::AffineTransform matrix = combinedTransform();
    bool finite = true;
    const engine::Point corner{numberForKey("x", attributes, finite), numberForKey("y", attributes, finite)};
    const float width = convertLength(numberForKey("width", attributes, finite));
    const float height = convertLength(numberForKey("height", attributes, finite));
    if (!finite) {
        refuse("a coordinate no track can use");
        return;
    }
    const engine::Point placed = matrix.apply(corner);
    TrackShape shape;
    shape.kind = TrackShape::Kind::Rect;
    // The body sits at the rectangle's transformed corner, not its middle, and its angle turns the
    // box about that point; boxCorners gives the box in the body's own coordinates.
    shape.position = toVec(convertToLocal(placed.x, placed.y));
    shape.angle = std::atan2(matrix.c, matrix.a);
    shape.size = {width, height};
    addShape(std::move(shape));
}

void SVGParser::parseEllipse(const Attributes& attributes) {
    const engine::AffineTransform matrix = combinedTransform();
    bool finite = true;
    const engine::Point centre{numberForKey("sodipodi:cx", attributes, finite), numberForKey("sodipodi:cy", attributes, finite)};
    const float rx = numberForKey("sodipodi:rx", attributes, finite);
    const float ry = numberForKey("sodipodi:ry", attributes, finite);
    // The lengths of the matrix columns scale the radii, also under rotation.
    const float scaleX = std::hypot(matrix.a, matrix.b);
    const float scaleY = std::hypot(matrix.c, matrix.d);
    // A circle stands in for the ellipse, with the mean of the scaled radii: 10 and 20 under a
    // scale of 2 give (20 + 40) / 2 = 30 drawing units.
    const float radius = convertLength((rx * scaleX + ry * scaleY) * 0.5f);
    if (!finite) {
        refuse("a coordinate no track can use");
        return;
    }
    const engine::Point placed = matrix.apply(centre);
    TrackShape shape;
    shape.kind = TrackShape::Kind::Circle;
    shape.position = toVec(convertToLocal(placed.x, placed.y));
    shape.angle = std::atan2(matrix.c, matrix.a);
    shape.radius = radius;
    addShape(std::move(shape));
}

void SVGParser::addShape(TrackShape shape) {
    if (refusal_) {
        return;
    }
    if (!isUsable(shape)) {
        refuse("a coordinate no track can use");
        return;
    }
    // The shape is counted before the test, so a total of exactly kMaxFixtures passes; shapes_
    // does not hold it yet, so >= lets exactly kMaxBodies in.
    fixtureCount_ += shape.fixtureCount();
    if (shapes_.size() >= kMaxBodies) {
        refuse("too many bodies");
    } else if (fixtureCount_ > kMaxFixtures) {
        refuse("too many fixtures");
    } else if (shape.kind == TrackShape::Kind::Path && shape.edges.size() > kMaxOutlineVertices) {
        refuse("an outline with too many points");
    }
    if (refusal_) {
        return;
    }
    shape.physics = parsePhysics();
    shape.gameData = gameAttribs_;
    shapes_.push_back(std::move(shape));
    const TrackShape& added = shapes_.back();
    if (game_ && added.kind == TrackShape::Kind::Path && !added.gameData.empty()) {
        // Sent while the file is still being read: a delegate can receive paths from a drawing
        // that is refused later and never gets a body.
        game_->pathRead(worldEdges(added), added.gameData);
    }
}

// The rest of the drawing is still read, but nothing more is kept.
void SVGParser::refuse(const char* reason) {
    // Only the pointer is kept, so the reason has to be a string that stays alive, such as a
    // literal.
    refusal_ = reason;
    shapes_.clear();
}

TrackShape::Physics SVGParser::parsePhysics() const {
    TrackShape::Physics physics;
    // The settings come first and the text's pairs override them; a repeated key takes its last
    // usable value, and unknown keys are passed over.
    physics.restitution = settings_.restitution;
    physics.friction = settings_.friction;
    physics.density = settings_.density;
    for (const std::string& piece : SVGText::split(physicsAttribs_, ',')) {
        std::string key, value;
        if (!SVGText::keyValue(piece, '=', key, value)) {
            continue;
        }
        if (key == "isSensor") {
            physics.isSensor = value == "true";
        } else if (key == "fixedRotation") {
            physics.fixedRotation = value == "true";
        } else if (key == "restitution") {
            physics.restitution = finiteOr(value, physics.restitution);
        } else if (key == "density") {
            physics.density = finiteOr(value, physics.density);
        } else if (key == "friction") {
            physics.friction = finiteOr(value, physics.friction);
        } else if (key == "type") {
            if (value == "static") {
                physics.type = b2_staticBody;
            } else if (value == "kinematic") {
                physics.type = b2_kinematicBody;
            } else if (value == "dynamic") {
                physics.type = b2_dynamicBody;
            }
        }
    }
    // The clamp comes before the type rule: type=static,density=-1 becomes density 0 and stays
    // static, while type=static,density=2 ends up dynamic.
    physics.density = std::max(physics.density, 0.0f);
    physics.friction = std::max(physics.friction, 0.0f);
    if (physics.type == b2_staticBody && physics.density != 0) {
        physics.type = b2_dynamicBody;
    }
    return physics;
}

// Places a point of the drawing in the world, measuring y up from the bottom edge: with height
// 600, 50 pixels a metre and scale 1, y = 100 gives (600 - 100) / 50 = 10. The root element must
// have been read first, as it supplies the height.
engine::Point SVGParser::convertToLocal(float x, float y) const {
    return {convertLength(x), convertLength(drawingSize_.height - y)};
}

// For points relative to a body, so the axis is flipped but the height is left out: y = 100 with
// the same settings gives -2.
engine::Point SVGParser::convertPoint(float x, float y) const {
    return {convertLength(x), convertLength(-y)};
}

float SVGParser::convertLength(float length) const {
    return length / settings_.pixelsPerMetre * settings_.tabletScale;
}

void SVGParser::buildWorld() {
    applyGameConfiguration();
    bool startMade = false;
    for (const TrackShape& shape : shapes_) {
        const bool isStart = namesStartObject(shape.gameData);
        // A second start object gets neither body nor callback, so bodies_ can end up shorter than
        // the list of shapes.
        if (isStart && startMade) {
            engine::log("SVGParser: second heroround ignored");
            continue;
        }
        startMade = startMade || isStart;
        b2Body* body = buildBody(shape);
        bodies_.push_back(body);
        if (!shape.gameData.empty() && game_) {
            game_->physicsCallbackWithBody(body, shape.gameData);
        }
    }
    shapes_.clear();
}

// Starts from defaults on each run, so a drawing without game_config still overwrites the controls
// and buttons left by an earlier one with 4way and one button. Gravity falls back to the settings.
// A repeated key takes its last usable value.
void SVGParser::applyGameConfiguration() {
    engine::Point gravity = settings_.gravity;
    ControlDirection controls = ControlDirection4Way;
    ControlButton buttons = ControlButtonOne;
    for (const std::string& piece : SVGText::split(gameConfig_, ',')) {
        std::string key, value;
        if (!SVGText::keyValue(piece, '=', key, value)) {
            continue;
        }
        if (key == "gravity_x") {
            gravity.x = finiteOr(value, gravity.x);
        } else if (key == "gravity_y") {
            gravity.y = finiteOr(value, gravity.y);
        } else if (key == "controls") {
            static const std::pair<const char*, ControlDirection> kControls[] = {
                {"2way", ControlDirection2Way},
                {"4way", ControlDirection4Way},
                {"4waycar", ControlDirection4WayCar},
                {"touch", ControlDirectionTouch},
            };
            for (const auto& entry : kControls) {
                if (value == entry.first) {
                    controls = entry.second;
                }
            }
        } else if (key == "buttons") {
            // The test admits a single digit, so the cast yields 0, 1 or 2: '2' - '0' = 2.
            if (value == "0" || value == "1" || value == "2") {
                buttons = static_cast<ControlButton>(value[0] - '0');
            }
        }
    }
    GameConfiguration* configuration = GameConfiguration::sharedConfiguration();
    configuration->setControlDirection(controls);
    configuration->setControlButton(buttons);
    configuration->setGravity(gravity);
    world_->SetGravity({gravity.x, gravity.y});
}

b2Body* SVGParser::buildBody(const TrackShape& shape) {
    b2BodyDef bodyDef;
    // Built static and switched at the end: Box2D works out the mass of a dynamic body anew
    // whenever a fixture with density is added, which a long path would repeat for every edge.
    bodyDef.type = b2_staticBody;
    bodyDef.position = shape.position;
    bodyDef.angle = shape.angle;
    b2Body* body = world_->CreateBody(&bodyDef);

    b2FixtureDef fixtureDef;
    fixtureDef.isSensor = shape.physics.isSensor;
    fixtureDef.restitution = shape.physics.restitution;
    fixtureDef.density = shape.physics.density;
    fixtureDef.friction = shape.physics.friction;

    b2EdgeShape edge;
    b2PolygonShape box;
    b2CircleShape circle;
    switch (shape.kind) {
    case TrackShape::Kind::Path:
        fixtureDef.shape = &edge;
        for (const auto& segment : shape.edges) {
            // CreateFixture clones the shape, so one edge object serves the whole path.
            edge.SetTwoSided(segment.first, segment.second);
            body->CreateFixture(&fixtureDef);
        }
        break;
    case TrackShape::Kind::Rect: {
        // The body is still made, so its game_data callback gets a body even without a fixture.
        if (!shape.hasShapeFixture()) {
            engine::log("SVGParser: rectangle without usable size made without its box");
            break;
        }
        const std::array<b2Vec2, 4> corners = shape.boxCorners();
        box.Set(corners.data(), static_cast<int32>(corners.size()));
        fixtureDef.shape = &box;
        body->CreateFixture(&fixtureDef);
        break;
    }
    case TrackShape::Kind::Circle:
        if (!shape.hasShapeFixture()) {
            engine::log("SVGParser: arc without usable radius made without its circle");
            break;
        }
        circle.m_radius = shape.radius;
        fixtureDef.shape = &circle;
        body->CreateFixture(&fixtureDef);
        break;
    }
    // A body without fixtures stays static whatever its type text says, so gravity does not carry
    // it away.
    if (body->GetFixtureList()) {
        body->SetType(shape.physics.type);
        body->SetFixedRotation(shape.physics.fixedRotation);
        body->ResetMassData();
    }
    return body;
}
