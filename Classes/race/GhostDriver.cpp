/*
 * Moves an opponent's ghost body toward the place its racer last reported. A text sample goes
 * through receive and parse into applySample, which stores the target in the LivePlayer record and
 * starts turning the ghost. On each frame steer reads that record and chooses between finishing,
 * righting, holding and driving. What has to survive between calls is kept in the record, while
 * the driver holds just the pace, the goal and the scale, so one instance can serve several
 * ghosts. Stored times are compared with a later now, so callers must keep to one clock.
 */
#include "Classes/race/GhostDriver.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "Classes/hud/InfiniteParticles.h"
#include "Classes/live/LivePlayer.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/race/HeroPart.h"
#include "Classes/race/Wheel.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"

namespace {

// Counts the leading "p" and the trailing live ID, so a line that format wrote without the ID has
// nine fields and parse rejects it.
constexpr size_t kSampleFields = 10;
// Limits on the absolute value of a field; one number outside its limit rejects the whole sample.
constexpr double kMaxDistance = 100000.0;
constexpr double kMaxSpeed = 1000.0;
constexpr double kMaxAngle = 100.0;
constexpr double kMaxGravity = 1000.0;
constexpr float kParkingStep = 0.2f;
constexpr int kParkingSlots = 8;
constexpr float kEarlyClock = 0.05f;
constexpr float kRecentPush = 0.02f;
constexpr float kImpulseGap = 0.15f;
constexpr float kUpsideDownGap = 1.0f;
constexpr float kTiltImpulse = 10.0f;
constexpr float kSlowSpeed = 3.0f;
// Effects, in points before the tablet scale.
constexpr float kExhaustRise = 20;
constexpr float kDirtDrop = 10;
constexpr float kLabelRise = 50;
constexpr float kGroundSettle = 0.1f;
constexpr float kExhaustAngle = 120;
constexpr float kDegreesPerRadian = 57.29578f;
// A sample's gravity above this is the racer's downforce.
constexpr float kDownforceGravity = 30;
constexpr float kWeaponDelay = 2.0f;
constexpr float kLiftPoints = 300.0f;
constexpr float kPointsPerMetre = 40.0f;

void placeAt(engine::Node* node, const engine::Point& at) {
    if (node) node->setPosition(at);
}

// Empty pieces are kept so that each value stays at its index: "a,,b" gives three fields, and
// empty text gives one empty field.
std::vector<std::string> splitFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

// An empty field needs its own test, because strtod would stop at the terminator and the field
// would pass as 0. Text after the number fails the terminator test, and isfinite turns away "nan"
// and "inf", which strtod accepts.
bool readNumber(const std::string& field, double limit, double& value) {
    if (field.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(field.c_str(), &end);
    return *end == '\0' && std::isfinite(value) && std::fabs(value) <= limit;
}

// Leaves out untouched on failure, unlike readNumber, which may already have written its value.
bool readFloat(const std::string& field, double limit, float& out) {
    double value = 0;
    if (!readNumber(field, limit, value)) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool readInt(const std::string& field, int& out) {
    if (field.empty()) {
        return false;
    }
    char* end = nullptr;
    const long value = std::strtol(field.c_str(), &end, 10);
    if (*end != '\0' || value < -2147483647L || value > 2147483647L) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// Box2D angles keep growing over whole turns. The remainder lies between -pi and pi, and the lower
// end is moved to pi so that half a turn has one value: 3.5 becomes about -2.78.
float wrapAngle(float angle) {
    float wrapped = std::remainder(angle, 2.0f * GhostDriver::kPi);
    if (wrapped <= -GhostDriver::kPi) {
        wrapped += 2.0f * GhostDriver::kPi;
    }
    return wrapped;
}

// SetTransform leaves the velocity alone, so a lifted body carries on with the speed it had.
void liftBody(b2Body* body, float metres) {
    if (!body) {
        return;
    }
    const b2Vec2 position = body->GetPosition();
    body->SetTransform(b2Vec2(position.x, position.y + metres), wrapAngle(body->GetAngle()));
}

// Bodies pushed by the race must be dynamic; static and kinematic ones keep their motion.
bool isDynamic(const b2Body* body) {
    return body && body->GetType() == b2_dynamicBody;
}

}  // namespace

// A scale of zero or less becomes 1, because lift divides by it.
GhostDriver::GhostDriver(float botPace, float goalDistance, float tabletScale)
    : botPace_(botPace), goalDistance_(goalDistance), tabletScale_(tabletScale > 0 ? tabletScale : 1.0f) {}

// Reads into a local copy, so the caller's sample changes only when all nine values pass; fields
// after the tenth are ignored.
bool GhostDriver::parse(const std::string& text, Sample& sample) {
    const std::vector<std::string> fields = splitFields(text);
    if (fields.size() < kSampleFields || fields[0] != "p") {
        return false;
    }
    Sample read;
    const bool ok = readFloat(fields[1], kMaxDistance, read.x) && readFloat(fields[2], kMaxDistance, read.y) &&
                    readFloat(fields[3], kMaxSpeed, read.vx) && readFloat(fields[4], kMaxSpeed, read.vy) &&
                    readInt(fields[5], read.frame) && readFloat(fields[6], kMaxGravity, read.gravity) &&
                    readFloat(fields[7], kMaxAngle, read.angle) &&
                    readFloat(fields[8], kMaxSpeed, read.angularVelocity) && readInt(fields[9], read.liveID);
    if (ok) {
        sample = read;
    }
    return ok;
}

std::string GhostDriver::format(const Sample& sample, bool withLiveID) {
    char line[256];
    std::snprintf(line, sizeof line, "p,%.2f,%.2f,%.2f,%.2f,%d,%.2f,%.2f,%.2f", sample.x, sample.y, sample.vx,
                  sample.vy, sample.frame, sample.gravity, sample.angle, sample.angularVelocity);
    std::string text = line;
    if (withLiveID) {
        std::snprintf(line, sizeof line, ",%d", sample.liveID);
        text += line;
    }
    return text;
}

float GhostDriver::sentAngle(float angle) {
    return (angle > kTiltLimit || angle < -kTiltLimit) ? angle - kPi : angle;
}

// The local car's own sample is dropped quietly before the lookup, while a malformed message or an
// unknown ID is logged. None of these cases changes a record.
LivePlayer* GhostDriver::receive(const std::string& text, VornLiveManager& live, float now, bool raceStarted) const {
    Sample sample;
    if (!parse(text, sample)) {
        engine::log("position message dropped");
        return nullptr;
    }
    if (sample.liveID == live.getMyLiveID()) {
        return nullptr;
    }
    LivePlayer* player = live.getPlayerWithID(sample.liveID);
    if (!player) {
        engine::log("NULL player");
        return nullptr;
    }
    applySample(*player, sample, now, raceStarted);
    return player;
}

// The ghost is not moved to the sample: the record takes the position as a target, and the pushes
// in drive close the gap.
void GhostDriver::applySample(LivePlayer& player, const Sample& sample, float now, bool raceStarted) const {
    b2Body* ghost = player.getGhostBody();
    if (!raceStarted) {
        engine::log("Data when game not started!");
        engine::log("Set Pos time = 0");
        player.setLastUpdateTime(now);
        // Ghosts wait for the start stacked a little apart so they do not collide.
        const int slot = ((sample.liveID % kParkingSlots) + kParkingSlots) % kParkingSlots;
        // The slot is made non-negative first, since % keeps the sign: live ID -3 gives slot 5. ID
        // 10 gives slot 2 and parks 0.6 above the reported y.
        const engine::Point parked{sample.x, sample.y + (slot + 1) * kParkingStep};
        player.setLastFramePos(parked);
        player.setLastPos(parked);
        player.setLastVelocity(engine::Point{0, 0});
        player.setLastFrameVelocity(engine::Point{0, 0});
        player.setlastGravity(0);
        player.setLastAngle(0);
        player.setLastAngularVelocity(0);
        if (!ghost) engine::log("NULL GHOST");
        return;
    }
    // Must run before the update time is replaced, or the measured gap would be zero. A record
    // without a ghost still gets its latency updated.
    player.calculateAverageLatency(now - player.getLastUpdateTime());
    player.setLastUpdateTime(now);
    if (!ghost) {
        engine::log("NULL GHOST");
        return;
    }
    const engine::Point position{sample.x, sample.y};
    player.setLastVelocity(engine::Point{sample.vx, sample.vy});
    player.setlastGravity(sample.gravity);
    // This early the sample only seeds the frame position that later samples measure from; the
    // angle and the spin are left alone.
    if (now <= kEarlyClock) {
        player.setLastFrameVelocity(engine::Point{sample.vx, sample.vy});
        player.setLastFramePos(position);
        player.setLastPos(position);
        return;
    }
    // The reported velocity is corrected by twice the distance from the last frame position: vx 5,
    // x 12 and a frame position of 11.5 give 6.
    const engine::Point framePos = player.getLastFramePos();
    player.setLastFrameVelocity(
        engine::Point{sample.vx + 2 * (sample.x - framePos.x), sample.vy + 2 * (sample.y - framePos.y)});
    player.setLastPos(position);
    player.setLastAngularVelocity(sample.angularVelocity);
    player.setLastAngle(sample.angle);
    if (ghost->GetType() != b2_staticBody) {
        // Half the angle error becomes the turning speed, so the ghost eases round: from 0.2 to
        // 0.6 rad it turns at 0.2 rad/s.
        const float spin = (sample.angle - ghost->GetAngle()) * 0.5f;
        ghost->SetAngularVelocity(spin);
        if (spin != 0) ghost->SetAwake(true);
    }
}

bool GhostDriver::steer(LivePlayer& player, float now, float raceClock) const {
    // The helpers below use the ghost body without testing it, so this check has to stay first.
    if (!player.getGhostBody()) {
        return false;
    }
    // Runs before the tilt check because crossing the goal sets the killed flag, which skips the
    // righting and sends the ghost to holdKnockedOut in the same frame.
    finishIfPastGoal(player, raceClock);
    if (!player.getVornEngineKilled() && handleTilt(player, now)) {
        return false;
    }
    if (player.getVornEngineKilled()) {
        holdKnockedOut(player);
        return false;
    }
    placeEffects(player);
    drive(player, now);
    if (player.getlastGravity() > kDownforceGravity) {
        player.runGravityEmitters();
    }
    return true;
}

// The effects follow the ghost's parts: the exhaust flame and the dirt at
// the rear wheel, the downforce glow and the name at the head, the nuke
// flame at the torso.
void GhostDriver::placeEffects(LivePlayer& player) const {
    const float points = tabletScale_;
    if (const Wheel* rear = player.getWheel1()) {
        placeAt(player.getAngledBurnEmitter(), rear->getPosition() + engine::Point(0, kExhaustRise * points));
        placeAt(player.getDirtEmitter(), rear->getPosition() - engine::Point(0, kDirtDrop * points));
    }
    if (const engine::Sprite* head = player.getSprite()) {
        placeAt(player.getBackWheelEmitter(), head->getPosition());
        placeAt(player.getTxt(), head->getPosition() + engine::Point(0, kLabelRise * points));
    }
    if (const HeroPart* torso = player.getTorsoSprite()) {
        placeAt(player.getNukeEmitter(), torso->getPosition());
    }
}

// On the ground for a moment the exhaust burns along the body and the rear
// wheel throws dirt.
void GhostDriver::burnOnGround(LivePlayer& player, float now) const {
    // The start time is set in drive before this call, so each landing waits 0.1 s before the
    // effects start.
    if (now - player.getTouchingGroundStartTime() <= kGroundSettle) {
        return;
    }
    if (engine::ParticleSystem* flame = player.getAngledBurnEmitter()) {
        // A body angle of 0.5 rad is about 28.6 degrees, which points the flame at 148.6.
        flame->setAngle(player.getGhostBody()->GetAngle() * kDegreesPerRadian + kExhaustAngle);
    }
    player.runBurnParticles();
    if (player.getWheel1() && player.getWheel1()->touchingGround()) {
        player.runDirtEmitter();
    }
}

// A bot's finish is its ghost reaching the line; a live racer's is the time
// it reports, the same on every client.
bool GhostDriver::finishIfPastGoal(LivePlayer& player, float raceClock) const {
    if (player.getGhostBody()->GetPosition().x <= goalDistance_) {
        return false;
    }
    player.setVornEngineKilled(true);
    // Frames after the crossing come through here again; the test for 0 keeps the first time.
    if (player.getFinishTime() == 0 && player.getMyBot()) {
        player.setFinishTime(raceClock);
    }
    if (player.getTxt()) player.getTxt()->setVisible(false);
    return true;
}

// Answers true when the ghost is tipped too far and spends this frame righting itself.
bool GhostDriver::handleTilt(LivePlayer& player, float now) const {
    b2Body* board = player.getBoardSprite() && player.getBoardSprite()->getBody() ? player.getBoardSprite()->getBody()
                                                                                  : player.getGhostBody();
    const float angle = board->GetAngle();
    // The limit is about 80 degrees to either side. Inside it the stored time is refreshed, so it
    // holds the last upright moment.
    if (angle <= kTiltLimit && angle >= -kTiltLimit) {
        player.setTimeUpsideDown(now);
        return false;
    }
    // Waiting out the gap between impulses still counts as righting, so steer does not drive
    // meanwhile.
    if (now - player.getLastImpulse() <= kImpulseGap) {
        return true;
    }
    // After more than a second the nudges give way to a lift; restarting the timer allows another
    // second before the next one.
    if (now - player.getTimeUpsideDown() > kUpsideDownGap) {
        player.setTimeUpsideDown(now);
        lift(player);
    } else {
        // Turns against the lean: at 1.5 rad the impulse is -10.
        board->ApplyAngularImpulse(angle > 0 ? -kTiltImpulse : kTiltImpulse, true);
        player.setLastImpulse(now);
    }
    return true;
}

void GhostDriver::holdKnockedOut(LivePlayer& player) const {
    b2Body* ghost = player.getGhostBody();
    // A finished car is braked by a force against its motion. The band of 0.1 around zero keeps
    // that force from flipping back and forth at rest.
    if (player.getFinishTime() > 0) {
        const float vx = ghost->GetLinearVelocity().x;
        if (vx > 0.1f && isDynamic(ghost)) {
            ghost->ApplyForce(ghost->GetWorldVector(b2Vec2(-50, 2.5f)), ghost->GetWorldPoint(b2Vec2(2, 0)), true);
        } else if (vx < -0.1f && isDynamic(ghost)) {
            ghost->ApplyForce(ghost->GetWorldVector(b2Vec2(50, -2.5f)), ghost->GetWorldPoint(b2Vec2(-2, 0)), true);
        }
        return;
    }
    ghost->SetLinearVelocity(b2Vec2(0, 0));
    ghost->SetAngularVelocity(0);
    if (player.getBoardSprite() && player.getBoardSprite()->getBody()) {
        player.getBoardSprite()->getBody()->SetAngularVelocity(0);
    }
}

void GhostDriver::drive(LivePlayer& player, float now) const {
    b2Body* ghost = player.getGhostBody();
    const b2Vec2 v = ghost->GetLinearVelocity();
    const double x = ghost->GetPosition().x;
    // Aims half a second ahead of the report: x 100 at 8 m/s gives 104.
    const double target = static_cast<double>(player.getLastPos().x) + static_cast<double>(player.getLastVelocity().x) * 0.5;
    // At 60 frames a second the gap is about 0.017, so continuous pushing uses the weaker force;
    // at 30 it uses the stronger one.
    const bool recent = now - player.getLastFuelPush() < kRecentPush;
    if (!player.touchingGround()) {
        // The -1 marks the car as airborne, so the next contact counts as a new landing. In the
        // air it is pushed forward but not braked.
        player.setTouchingGroundStartTime(-1);
        if (target > x && v.x < botPace_) push(player, recent ? 21.0f : 30.8f, now);
        return;
    }
    if (player.getTouchingGroundStartTime() < 0) {
        player.setTouchingGroundStartTime(now);
    }
    burnOnGround(player, now);
    // Below about 2.8 m/s the factor is 4.2, giving a force of 92.4, or 63 after a recent push;
    // above it 1.05 gives 23.1 or 15.75.
    const float factor = (v.x * v.x + v.y * v.y < 8 ? 2.8f : 0.7f) * 1.5f;
    const float force = factor * (recent ? 15.0f : 22.0f);
    // A ghost slower than kSlowSpeed is pushed even past its target, so it does not stall. Braking
    // needs it both past the target and above the bot pace.
    if (target > x || v.x < kSlowSpeed) {
        if (v.x < botPace_) push(player, force, now);
    } else if (target < x && v.x > botPace_) {
        push(player, -force, now);
    }
}

void GhostDriver::push(LivePlayer& player, float force, float now) const {
    b2Body* ghost = player.getGhostBody();
    if (!isDynamic(ghost)) {
        return;
    }
    // Force and point are given in the body's own frame, so the push follows the slope of the car
    // and acts behind its origin.
    ghost->ApplyForce(ghost->GetWorldVector(b2Vec2(force, -2.5f)), ghost->GetWorldPoint(b2Vec2(-2, 0)), true);
    player.setLastFuelPush(now);
}

void GhostDriver::lift(LivePlayer& player) const {
    // Gives 7.5 metres at scale 1 and 3.75 at scale 2. The parts below rise by the same amount,
    // which keeps their distances.
    const float metres = kLiftPoints / (kPointsPerMetre * tabletScale_);
    liftBody(player.getGhostBody(), metres);
    if (player.getWheel1()) liftBody(player.getWheel1()->getBody(), metres);
    if (player.getWheel2()) liftBody(player.getWheel2()->getBody(), metres);
    if (player.getTorsoSprite()) liftBody(player.getTorsoSprite()->getBody(), metres);
}

bool GhostDriver::weaponDue(const LivePlayer& player, float now) {
    // A load time of zero or less means that no weapon is waiting.
    return player.getLastWeaponLoad() > 0 && now - player.getLastWeaponLoad() > kWeaponDelay;
}
