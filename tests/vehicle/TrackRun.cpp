/*
 * Builds a drivable track out of an SVG level and lets the autopilot drive a car along it. While
 * the level is parsed, each body is sorted by the kind in its text: it stays solid ground, becomes
 * a sensor, turns into a bridge or loses its fixtures. The bodies that are not ground are
 * remembered, because the wheels may drive only on ground. Each frame then reads the contacts of
 * the previous step, applies the driving rules and steps the world, so load has to succeed before
 * a frame is run.
 */
#include "tests/vehicle/TrackRun.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Classes/level/SVGParser.h"
#include "Classes/race/BridgePlanks.h"

namespace {

std::string lowered(std::string text)
{
    // The unsigned char matters, since std::tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The kind named by "object=..." in a game_data text, lower-cased.
std::string objectKind(const std::string& gameData)
{
    const std::string text = lowered(gameData);
    const size_t at = text.find("object=");
    if (at == std::string::npos) {
        return "";
    }
    const size_t from = at + 7;
    // "a=1,object=Boost_30;,b=2" gives "boost_30;". Without a comma the text is taken to its end,
    // and a text without "object=" gives an empty kind, which leaves the body as ground.
    return text.substr(from, text.find(',', from) - from);
}

void destroyFixtures(b2Body* body)
{
    for (b2Fixture* fixture = body->GetFixtureList(); fixture;) {
        // Taken first, because destroying the fixture ends its place in the list.
        b2Fixture* next = fixture->GetNext();
        body->DestroyFixture(fixture);
        fixture = next;
    }
}

// The boost angle: the number after the kind and one separator, up to ';'.
float boostRotation(const std::string& kind)
{
    if (kind.size() <= 6) {
        return 45;
    }
    // The sign is turned: "boost_30;" gives -30, and strtof stops at the semicolon. A bare "boost"
    // gets 45 as it stands.
    return -std::strtof(kind.c_str() + 6, nullptr);
}

}  // namespace

bool TrackRun::load(const std::string& svgPath, unsigned level)
{
    SVGParser* parser = SVGParser::parserWithSVGFilename(svgPath, &world_, SVGParserSettings(), this);
    // The callbacks have already run when the parser is returned, so a level without a start or a
    // goal is caught here.
    if (!parser || !start_ || !goal_) {
        return false;
    }
    parser->release();
    world_.SetGravity(b2Vec2(0, VornDriveRules::kRaceGravity));

    // The start body becomes the driver's head, 2 m up and level.
    start_->SetTransform(start_->GetPosition() + b2Vec2(0, 2), 0);
    destroyFixtures(start_);
    if (!car_.build(&world_, start_, false, {})) {
        return false;
    }
    // Made last, since drive takes a null rules_ as a sign that loading failed.
    rules_ = std::make_unique<VornDriveRules>(car_, VornDriveRules::Stats{}, 3.25f, 1);
    rules_->updateSprings(true);
    (void)level;
    return true;
}

void TrackRun::physicsCallbackWithBody(b2Body* body, const std::string& gameData)
{
    const std::string kind = objectKind(gameData);
    if (startsWith(kind, "texturedpath") || startsWith(kind, "texturedhotquelbyt") || startsWith(kind, "cloud")) {
        // These keep their fixtures and are not noted as nodes, so they count as ground.
        return;
    }
    if (startsWith(kind, "spritebg") || startsWith(kind, "spritefg")) {
        destroyFixtures(body);
    } else if (startsWith(kind, "boost")) {
        turnIntoSensor(body);
        boosts_.emplace_back(body, boostRotation(kind));
    } else if (startsWith(kind, "star") || startsWith(kind, "perfect")) {
        turnIntoSensor(body);
    } else if (startsWith(kind, "bridge")) {
        b2Fixture* box = body->GetFixtureList();
        if (box) {
            // Measured before the fixtures go, as the planks are sized from it: a box from x = 10
            // to 14 has a half-width of 2.
            const b2AABB bounds = box->GetAABB(0);
            const float halfWidth = (bounds.upperBound.x - bounds.lowerBound.x) / 2;
            const float halfHeight = (bounds.upperBound.y - bounds.lowerBound.y) / 2;
            destroyFixtures(body);
            for (b2Body* plank : BridgePlanks::build(&world_, body, halfWidth, halfHeight)) {
                nodeBodies_.insert(plank);
            }
        }
        nodeBodies_.insert(body);
    } else if (startsWith(kind, "goal")) {
        // The finish line: a sensor 10 points wide and 10000 tall, as the race makes it.
        destroyFixtures(body);
        b2PolygonShape line;
        // SetAsBox takes half sizes, and 40 points make a metre, so the line is 0.25 m wide and
        // 250 m tall.
        line.SetAsBox(5.0f / 40, 5000.0f / 40);
        b2FixtureDef fixture;
        fixture.shape = &line;
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
        nodeBodies_.insert(body);
        goal_ = body;
    } else if (startsWith(kind, "heroround")) {
        start_ = body;
    }
}

void TrackRun::turnIntoSensor(b2Body* body)
{
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        // A sensor still reports contacts but no longer blocks the car.
        fixture->SetSensor(true);
    }
    nodeBodies_.insert(body);
}

bool TrackRun::isCarPart(const b2Body* body) const
{
    return body == car_.head || body == car_.torso || body == car_.chassis || body == car_.rearWheel ||
           body == car_.frontWheel;
}

bool TrackRun::wheelOnGround(const b2Body* wheel) const
{
    for (const b2ContactEdge* edge = wheel->GetContactList(); edge; edge = edge->next) {
        const b2Contact* contact = edge->contact;
        // Contacts exist as soon as the bounding boxes overlap, so IsTouching is needed to tell a
        // real touch.
        if (!contact->IsTouching() || contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
            continue;
        }
        if (!isCarPart(edge->other) && !nodeBodies_.count(edge->other)) {
            return true;
        }
    }
    return false;
}

bool TrackRun::touchesGoal() const
{
    for (const b2Body* part : {car_.head, car_.torso, car_.chassis, car_.rearWheel, car_.frontWheel}) {
        for (const b2ContactEdge* edge = part->GetContactList(); edge; edge = edge->next) {
            if (edge->other == goal_ && edge->contact->IsTouching()) {
                return true;
            }
        }
    }
    return false;
}

void TrackRun::pushByBoosts()
{
    for (const auto& [boost, rotation] : boosts_) {
        for (const b2ContactEdge* edge = boost->GetContactList(); edge; edge = edge->next) {
            if (!edge->contact->IsTouching() || !isCarPart(edge->other)) {
                continue;
            }
            // Counts once per touching contact, so three car parts in a boost give three impulses
            // in a frame. The default rotation of 45 pushes forward and up at 45 degrees, while
            // -30 gives 120 degrees, up and backward.
            const float radians = (90 - rotation) * 0.017453292f;
            car_.chassis->ApplyLinearImpulse(0.08f * b2Vec2(std::cos(radians), std::sin(radians)),
                                             car_.head->GetPosition(), true);
        }
    }
}

void TrackRun::frame()
{
    elapsed_ += kFrame;
    // Above a height of 20 the car counts as airborne even when a wheel touches.
    const bool onGround =
        (wheelOnGround(car_.rearWheel) || wheelOnGround(car_.frontWheel)) && car_.head->GetPosition().y < 20;

    VornAutopilot::Car state;
    state.angle = rules_->chassisAngle();
    state.angularVelocity = car_.chassis->GetAngularVelocity();
    state.onGround = onGround;
    const VornAutopilot::Input input = autopilot_.decide(state);
    if (input.tilt) {
        rules_->tilt(input.tiltX);
    }

    const VornDriveRules::TiltCheck tilt = rules_->checkTilt(elapsed_);
    if (tilt == VornDriveRules::TiltCheck::Lifted) {
        ++lifts_;
    }
    if (tilt == VornDriveRules::TiltCheck::Upright && onGround) {
        rules_->drive(elapsed_);
    }
    if (rules_->checkStuck(elapsed_)) {
        // Both checks add to the same count, so one frame can add two lifts.
        ++lifts_;
    }
    pushByBoosts();
    rules_->updateSprings(true);
    world_.Step(kFrame, 16, 6);
}

TrackRun::Result TrackRun::drive(float maxSeconds)
{
    Result result;
    result.loaded = rules_ != nullptr;
    if (!result.loaded) {
        return result;
    }
    result.goalX = goal_->GetPosition().x;
    while (result.seconds < maxSeconds) {
        frame();
        result.seconds += kFrame;
        // Keeps the farthest point, so rolling back does not lower it.
        result.reachedX = std::max(result.reachedX, car_.chassis->GetPosition().x);
        if (touchesGoal()) {
            result.finished = true;
            break;
        }
    }
    // The lifts add up over the life of the object, while the seconds start at 0 in each call.
    result.lifts = lifts_;
    return result;
}
