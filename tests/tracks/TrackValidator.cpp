/*
 * Judges a parsed track drawing and turns each broken rule into a line of text. Terrain outlines
 * become one list of segments, which is then sorted into 1 m columns of x so that surfaceAt can
 * find the ground height from a few candidates. The checks of surface, walls, bridges, boosts and
 * pickups build on that lookup, so problems() has to run its steps in a set order. A check reports
 * and carries on where it can, so one run may list several faults.
 */
#include "tests/tracks/TrackValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

constexpr float kRouteBefore = 10;       // terrain needed before the start (m)
constexpr float kRouteAfter = 50;        // and after the goal
constexpr float kMinRouteLength = 100;   // start to goal
constexpr float kSurfaceMin = 2, kSurfaceMax = 18, kSurfaceLow = 8;
constexpr float kLowShare = 2.0f / 3.0f; // share of the route below kSurfaceLow
constexpr float kStep = 0.25f;           // sampling step along the route
constexpr float kMaxClimb = 0.75f;       // rise per metre the car can drive up
constexpr float kWallRise = 5;           // walls stand this far above the route's ends
constexpr float kWallReach = 25;         // and begin within this distance of them
constexpr float kMinSpacing = 0.25f;     // points must differ this much in some axis
constexpr float kPlankHalfHeight = 0.1875f;
constexpr float kBoxSkin = 0.01f;        // margin the physics engine adds around boxes

const std::set<std::string> kKinds = {"texturedpath", "spritebg", "spritefg", "boost", "star",
                                      "bridge",       "perfect",  "goal",     "heroround"};
const char* const kThemes[] = {"grass", "sand", "rock"};

// Values travel as doubles, so a pattern may hold only floating-point conversions such as %.0f,
// and callers cast counts to double. A pattern with fewer than three conversions ignores the spare
// arguments, and text beyond 159 characters is cut.
std::string format(const char* pattern, double a, double b = 0, double c = 0) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}

// Accepts the text only if strtof consumes all of it: "-45" passes, "45x" does not. Empty text is
// refused first because strtof would stop at its terminator and look like a complete 0.
bool readNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

// Signed area of the turn from a to b seen from o: positive for counter-clockwise, negative for
// clockwise, 0 when the three points lie on one line.
double cross(const engine::Point& o, const engine::Point& a, const engine::Point& b) {
    return double(a.x - o.x) * (b.y - o.y) - double(a.y - o.y) * (b.x - o.x);
}

// Tests only the bounding box of a-b, so the answer is meaningful only for a p already known to be
// collinear with a and b.
bool onSegment(const engine::Point& p, const engine::Point& a, const engine::Point& b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// A proper crossing needs the ends of each segment on opposite sides of the other. A zero cross
// product means an end lies on the other's line, and it counts as a meeting if it also falls
// within that segment, so mere touching is reported too.
bool segmentsMeet(const engine::Point& a, const engine::Point& b, const engine::Point& c, const engine::Point& d) {
    double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && onSegment(a, c, d)) || (d2 == 0 && onSegment(b, c, d)) || (d3 == 0 && onSegment(c, a, b)) ||
           (d4 == 0 && onSegment(d, a, b));
}

// Plank count and plank height of a bridge box, as the bridge builds them
// from the box's bounding box (with or without the physics skin).
struct Planks {
    int count;
    float y;
};

// The count is the box's full width times two, divided by 1.5 and truncated: a box 7.8 m wide has
// a half width of 3.9, giving 10.4 and so 10 planks. The height is measured down from the box's
// position by four half heights, so a skin lowers the planks slightly.
Planks planksFor(const TrackDrawing::Shape& box, float skin) {
    float halfWidth = box.size.width / 2 + skin;
    float halfHeight = box.size.height / 2 + skin;
    return {static_cast<int>(double(halfWidth) * 4 / 1.5), box.position.y - 4 * halfHeight};
}

}  // namespace

TrackValidator::TrackValidator(const TrackDrawing& drawing, const LevelTable::Level& level)
    : drawing_(drawing), level_(level) {}

// Levels 1 to 3 give grass, 4 to 6 sand, 7 to 9 rock, and later ones beach. Level 0 wraps around
// in the unsigned subtraction and also ends up as beach.
std::string TrackValidator::themeForLevel(unsigned level) {
    unsigned group = (level - 1) / 3;
    return group < 3 ? kThemes[group] : "beach";
}

void TrackValidator::problem(const std::string& rule, const std::string& detail) {
    problems_.push_back(rule + ": " + detail);
}

// checkTerrainOutlines must come first, as it fills the segments that indexSegments and
// checkIntersections read. checkBridges needs the index for surfaceAt, and has to precede
// checkSurface, which leaves the recorded bridge spans out of its climb rule. The list starts with
// the problems the drawing itself found.
std::vector<std::string> TrackValidator::problems() {
    problems_ = drawing_.problems();
    checkDrawing();
    checkShapes();
    checkTerrainOutlines();
    indexSegments();
    checkIntersections();
    checkBridges();
    // Without exactly one start and a goal to its right there is no route to sample, so the checks
    // that depend on startX_ and goalX_ are skipped.
    if (checkStartAndGoal()) {
        checkSurface();
        checkWalls();
        checkBoosts();
        checkPickups("star", 4.0f);
        checkPickups("perfect", 2.0f);
    }
    checkDecorations();
    return problems_;
}

void TrackValidator::checkDrawing() {
    if (drawing_.width() <= 0 || drawing_.height() <= 0) problem("size", "the drawing has no width or height");
    if (drawing_.height() != level_.contentRect.size.height)
        problem("size", format("drawing height %.0f differs from the camera's %.0f", drawing_.height(),
                               level_.contentRect.size.height));
    static const std::set<std::string> configKeys = {"gravity_x", "gravity_y", "controls", "buttons"};
    for (const auto& entry : drawing_.gameConfig()) {
        if (!configKeys.count(entry.first)) problem("config", "unknown game_config key " + entry.first);
    }
}

void TrackValidator::checkShapes() {
    for (const TrackDrawing::Shape& shape : drawing_.shapes()) {
        if (!shape.inPhysicsLayer) problem("layer", "shape " + shape.id + " lies outside the physics layer");
        if (shape.hasTransform) problem("layer", "shape " + shape.id + " has a transform");
        for (const std::string& key : shape.unknownKeys) problem("kind", "shape " + shape.id + " has key " + key);
        // Only the part before the first separator names the kind: "texturedpath_grass" gives
        // "texturedpath". Without a separator the whole text is compared.
        std::string kind = shape.objectKind.substr(0, shape.objectKind.find_first_of("_:;"));
        if (shape.objectKind.empty() || !kKinds.count(kind))
            problem("kind", "shape " + shape.id + " has no known object kind (" + shape.objectKind + ")");
    }
}

// Stores the route's ends for the later checks. A route that is too short is reported but still
// returns true, so its surface is checked as well; false means the counts are wrong or the goal is
// not right of the start.
bool TrackValidator::checkStartAndGoal() {
    auto starts = drawing_.shapesOfKind("heroround");
    auto goals = drawing_.shapesOfKind("goal");
    if (starts.size() != 1) problem("start", format("%.0f start objects instead of one", double(starts.size())));
    if (goals.size() != 1) problem("goal", format("%.0f goals instead of one", double(goals.size())));
    if (starts.size() != 1 || goals.size() != 1) return false;
    const TrackDrawing::Shape& start = *starts[0];
    auto type = start.physics.find("type");
    auto density = start.physics.find("density");
    // Either an explicit dynamic type or a non-zero density makes the start object dynamic. A
    // density that is not a number reads as 0.
    bool dynamic = (type != start.physics.end() && type->second == "dynamic") ||
                   (density != start.physics.end() && std::strtof(density->second.c_str(), nullptr) != 0);
    if (!dynamic) problem("start", "the start object is not dynamic");
    if (start.kind != TrackDrawing::ShapeKind::Circle || start.radius <= 0)
        problem("start", "the start object is not a circle");
    startX_ = start.position.x;
    startY_ = start.position.y;
    goalX_ = goals[0]->position.x;
    if (goalX_ < startX_ + kMinRouteLength)
        problem("goal", format("goal at %.1f m is not %.0f m right of the start at %.1f m", goalX_,
                               kMinRouteLength, startX_));
    // The camera's rectangle is in units of 40 per metre, so the end of the run-out is scaled
    // before the comparison.
    if ((goalX_ + kRouteAfter) * 40 > level_.contentRect.getMaxX())
        problem("goal", "the run-out after the goal leaves the camera's rectangle");
    return goalX_ > startX_;
}

void TrackValidator::checkTerrainOutlines() {
    auto terrain = drawing_.shapesOfKind("texturedpath");
    if (terrain.empty()) problem("terrain", "no textured ground");
    for (const TrackDrawing::Shape* shape : terrain) {
        // Skips the 12 letters of "texturedpath" and one separator, leaving "grass" from
        // "texturedpath_grass". A kind without a material yields an empty string, which matches no
        // theme.
        std::string material = shape->objectKind.size() > 13 ? shape->objectKind.substr(13) : "";
        if (material != themeForLevel(level_.number))
            problem("terrain", "material \"" + material + "\" is not the theme " + themeForLevel(level_.number));
        if (shape->kind != TrackDrawing::ShapeKind::Path) {
            problem("terrain", "ground " + shape->id + " is not a path");
            continue;
        }
        for (const TrackDrawing::Contour& contour : shape->contours) {
            std::vector<engine::Point> points = contour.points;
            // A repeated closing point would add an edge of zero length, break the spacing rule
            // and shift the neighbour test in checkIntersections.
            if (points.size() > 1 && points.front() == points.back()) points.pop_back();
            if (!contour.closed) problem("closed", "outline of " + shape->id + " is not closed");
            if (points.size() < 3) {
                problem("closed", "outline of " + shape->id + " has fewer than 3 points");
                continue;
            }
            // Numbers run across all shapes and advance only for outlines that are kept, so a
            // segment's contour is always a valid index into contourSizes_.
            size_t contourIndex = contourSizes_.size();
            contourSizes_.push_back(points.size());
            for (size_t i = 0; i < points.size(); ++i) {
                const engine::Point& a = points[i];
                // The modulo joins the last point to the first, so even an outline reported as
                // open is treated as a closed ring from here on.
                const engine::Point& b = points[(i + 1) % points.size()];
                // Being 0.25 m apart in one axis is enough; only a pair that is closer than that
                // in both is reported.
                if (std::fabs(a.x - b.x) < kMinSpacing && std::fabs(a.y - b.y) < kMinSpacing)
                    problem("apart", format("points (%.2f, %.2f) and the next are not 0.25 m apart in any axis (%.3f)",
                                            a.x, a.y, std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y))));
                segments_.push_back({a, b, contourIndex, i});
            }
        }
    }
}

// Sweeps the segments from left to right, so that each is compared only with those whose x range
// overlaps its own. It stops after five reports, and gives each segment at most one, to keep a
// badly tangled outline from flooding the list.
void TrackValidator::checkIntersections() {
    std::vector<const Segment*> order;
    for (const Segment& s : segments_) order.push_back(&s);
    std::sort(order.begin(), order.end(),
              [](const Segment* l, const Segment* r) { return std::min(l->a.x, l->b.x) < std::min(r->a.x, r->b.x); });
    size_t reported = 0;
    for (size_t i = 0; i < order.size() && reported < 5; ++i) {
        const Segment& s = *order[i];
        float maxX = std::max(s.a.x, s.b.x);
        // The list is sorted by left end, so the first segment starting beyond maxX ends the
        // search: the ones after it start no further left.
        for (size_t j = i + 1; j < order.size() && std::min(order[j]->a.x, order[j]->b.x) <= maxX; ++j) {
            const Segment& t = *order[j];
            if (s.contour == t.contour) {
                size_t count = contourSizes_[s.contour];
                // Adjacent edges touch at their common corner, which segmentsMeet would count. In
                // an outline of 8 edges, edges 2 and 3 have gap 1, and edges 0 and 7 have gap 7,
                // which is count - 1.
                size_t gap = s.index > t.index ? s.index - t.index : t.index - s.index;
                if (gap == 1 || gap == count - 1) continue;  // neighbours share a corner
            }
            if (segmentsMeet(s.a, s.b, t.a, t.b)) {
                problem("intersect", format("outline crosses itself near (%.2f, %.2f)", s.a.x, s.a.y));
                ++reported;
                break;
            }
        }
    }
}

void TrackValidator::indexSegments() {
    if (segments_.empty()) return;
    float minX = segments_[0].a.x, maxX = minX;
    for (const Segment& s : segments_) {
        minX = std::min({minX, s.a.x, s.b.x});
        maxX = std::max({maxX, s.a.x, s.b.x});
    }
    cellsOrigin_ = std::floor(minX);
    cells_.assign(static_cast<size_t>(maxX - cellsOrigin_) + 1, {});
    for (size_t i = 0; i < segments_.size(); ++i) {
        const Segment& s = segments_[i];
        size_t first = static_cast<size_t>(std::min(s.a.x, s.b.x) - cellsOrigin_);
        size_t last = static_cast<size_t>(std::max(s.a.x, s.b.x) - cellsOrigin_);
        for (size_t cell = first; cell <= last && cell < cells_.size(); ++cell) cells_[cell].push_back(i);
    }
}

// Reads one column and interpolates along each segment that spans x. An outline is crossed at its
// underside as well as its top, so the highest crossing is the one to drive on. On false, height
// is left unchanged.
bool TrackValidator::surfaceAt(float x, float& height) const {
    bool found = false;
    if (x < cellsOrigin_ || x >= cellsOrigin_ + cells_.size()) return false;
    for (size_t index : cells_[static_cast<size_t>(x - cellsOrigin_)]) {
        const Segment& s = segments_[index];
        float lo = std::min(s.a.x, s.b.x), hi = std::max(s.a.x, s.b.x);
        if (x < lo || x > hi) continue;
        // A vertical edge has no slope to interpolate and would divide by zero, so its upper end
        // counts.
        float y = hi - lo < 1e-6f ? std::max(s.a.y, s.b.y) : s.a.y + (s.b.y - s.a.y) * (x - s.a.x) / (s.b.x - s.a.x);
        if (!found || y > height) height = y;
        found = true;
    }
    return found;
}

// The margin of 1 m on both sides also covers the step from the banks into the ditch.
bool TrackValidator::inBridge(float x) const {
    for (const auto& span : bridgeSpans_) {
        if (x >= span.first - 1 && x <= span.second + 1) return true;
    }
    return false;
}

bool TrackValidator::onRoute(float x) const {
    return x > startX_ && x < goalX_;
}

// Samples the ground every 0.25 m from 10 m before the start to 50 m after the goal. Only climbs
// are limited; a drop of any steepness passes this check.
void TrackValidator::checkSurface() {
    size_t samples = 0, low = 0;
    float previous = 0;
    bool havePrevious = false;
    for (float x = startX_ - kRouteBefore; x <= goalX_ + kRouteAfter; x += kStep) {
        float h = 0;
        if (!surfaceAt(x, h)) {
            problem("terrain", format("no terrain under the route at x = %.2f m", x));
            // After a gap there is no neighbouring sample, so the next height must not be compared
            // with the one before the gap.
            havePrevious = false;
            continue;
        }
        ++samples;
        low += h < kSurfaceLow;
        if (h < kSurfaceMin || h > kSurfaceMax)
            problem("height", format("surface at x = %.2f m is %.2f m high", x, h));
        // At this step the limit of 0.75 per metre means a rise of more than 0.1875 m between two
        // samples. Near a bridge the terrain is the ditch below the planks, so its slope is not
        // judged.
        if (havePrevious && !inBridge(x) && (h - previous) / kStep > kMaxClimb)
            problem("climb", format("surface at x = %.2f m climbs %.2f per metre", x, (h - previous) / kStep));
        previous = h;
        havePrevious = true;
    }
    if (samples > 0 && float(low) / samples < kLowShare)
        problem("height", format("only %.0f%% of the route lies below %.0f m", 100.0 * low / samples, kSurfaceLow));
    float ground = 0;
    if (surfaceAt(startX_, ground) && (startY_ < ground || startY_ > ground + 2))
        problem("start", format("start at %.2f m high over ground at %.2f m", startY_, ground));
}

void TrackValidator::checkWalls() {
    // Takes the ground height at the outer end of the run-in or run-out as the base, then walks
    // outwards for up to 25 m until the terrain stands 5 m above it. No ground at that end counts
    // as no wall.
    auto wallBeyond = [&](float from, float direction) {
        float base = 0;
        if (!surfaceAt(from, base)) return false;
        for (float d = 0; d <= kWallReach; d += kStep) {
            float h = 0;
            if (surfaceAt(from + direction * d, h) && h >= base + kWallRise) return true;
        }
        return false;
    };
    if (!wallBeyond(startX_ - kRouteBefore, -1)) problem("wall", "no wall before the start");
    if (!wallBeyond(goalX_ + kRouteAfter, 1)) problem("wall", "no wall after the goal");
}

void TrackValidator::checkBoosts() {
    for (const TrackDrawing::Shape* boost : drawing_.shapesOfKind("boost")) {
        // The angle follows the kind and one separator, up to the first ';'.
        std::string value = boost->objectKind.size() > 6 ? boost->objectKind.substr(6) : "";
        float angle = 0;
        // The accepted range is -90 up to but not including 0: "boost_-45" passes and "boost_45"
        // fails. A plain "boost" leaves an empty value, which readNumber refuses.
        if (!readNumber(value.substr(0, value.find(';')), angle) || angle >= 0 || angle < -90)
            problem("boost", "boost " + boost->id + " does not push forward (" + boost->objectKind + ")");
        float ground = 0;
        float x = boost->position.x;
        if (!onRoute(x) || !surfaceAt(x, ground) || boost->position.y - ground < 0.2f ||
            boost->position.y - ground > 3)
            problem("boost", format("boost at (%.2f, %.2f) is out of the car's reach", x, boost->position.y));
    }
}

// The kind doubles as the rule name in the report. A pickup must lie strictly between start and
// goal, from ground level up to maxLift above it.
void TrackValidator::checkPickups(const std::string& kind, float maxLift) {
    for (const TrackDrawing::Shape* pickup : drawing_.shapesOfKind(kind)) {
        float ground = 0;
        float x = pickup->position.x;
        if (!onRoute(x) || !surfaceAt(x, ground) || pickup->position.y < ground ||
            pickup->position.y > ground + maxLift)
            problem(kind, format("pickup at (%.2f, %.2f) is out of the car's reach", x, pickup->position.y));
    }
}

void TrackValidator::checkBridges() {
    for (const TrackDrawing::Shape* box : drawing_.shapesOfKind("bridge")) {
        if (box->kind != TrackDrawing::ShapeKind::Rect) {
            problem("bridge", "bridge " + box->id + " is not a box");
            continue;
        }
        // The count must be the same with and without the skin, or truncation could add a plank. A
        // box 7.49 m wide gives 9.99 and so 9 planks, but 10.01 and so 10 with the skin, and is
        // rejected.
        Planks tight = planksFor(*box, 0), skinned = planksFor(*box, kBoxSkin);
        if (tight.count != skinned.count || tight.count < 2) {
            problem("bridge", "bridge " + box->id + " has no stable plank count");
            continue;
        }
        // The planks run right from the box's position at 1.5 m each, so they can end short of or
        // beyond the box: 10 planks cover 15 m.
        float left = box->position.x, right = left + 1.5f * tight.count;
        bridgeSpans_.emplace_back(left, right);
        float high = std::max(tight.y, skinned.y) + kPlankHalfHeight;
        float low = std::min(tight.y, skinned.y) - kPlankHalfHeight;
        // The banks are sampled half a metre outside the planks and must be level with the plank
        // tops to within 0.2 m.
        for (float end : {left - 0.5f, right + 0.5f}) {
            float h = 0;
            if (!surfaceAt(end, h) || std::fabs(h - high) > 0.2f)
                problem("bridge", format("ground at x = %.2f m does not meet the planks at %.2f m", end, high));
        }
        // Under the planks the ground has to stay at least 0.02 m below the lowest plank underside
        // of both layouts.
        for (float x = left; x <= right; x += kStep) {
            float h = 0;
            if (surfaceAt(x, h) && h > low - 0.02f)
                problem("bridge", format("ground at x = %.2f m reaches into the planks", x));
        }
    }
}

void TrackValidator::checkDecorations() {
    for (const char* kind : {"spritebg", "spritefg"}) {
        for (const TrackDrawing::Shape* sprite : drawing_.shapesOfKind(kind)) {
            const std::string& value = sprite->objectKind;
            // Drops the 8 letters of the kind and one separator: "spritebg_0;tree.png" leaves
            // "0;tree.png", which splits into angle 0 and frame "tree.png".
            std::string rest = value.size() > 9 ? value.substr(9) : "";
            size_t split = rest.find(';');
            float angle = 0;
            std::string frame = split == std::string::npos ? "" : rest.substr(split + 1);
            // The length test comes before compare, since a frame shorter than four characters
            // would make the start position wrap around. It also refuses a bare ".png".
            if (split == std::string::npos || !readNumber(rest.substr(0, split), angle) || frame.size() <= 4 ||
                frame.compare(frame.size() - 4, 4, ".png") != 0)
                problem("decoration", "decoration " + sprite->id + " has no angle and frame (" + value + ")");
        }
    }
}
