/*
 * Simulates a particle emitter whose settings come from setters or a property list. Each update
 * emits new particles, then ages and moves the live ones, and finally may detach an emitter that
 * is inactive and empty. Live particles form the tail of one vector, beginning at firstAlive_, and
 * emission, movement and resizing all keep to that layout. The count-based set-up has to run
 * before the settings are filled in, because it resets some of them and schedules the updates;
 * loading from a dictionary follows that order itself.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ParticleRandom.h"
#include "engine/PlistReader.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/Value.h"

namespace engine {

namespace {

float clamp01(float value)
{
    return std::min(1.0f, std::max(0.0f, value));
}

// Alpha is drawn first, red last: the order emission has always drawn them in.
Color4F randomColor(const Color4F& base, const Color4F& variance, ParticleRandom& random)
{
    // Separate statements fix the order of the draws; as constructor arguments the calls could run
    // in any order.
    const float alpha = random.minus1To1();
    const float blue = random.minus1To1();
    const float green = random.minus1To1();
    const float red = random.minus1To1();
    return Color4F(clamp01(base.r + variance.r * red), clamp01(base.g + variance.g * green),
                   clamp01(base.b + variance.b * blue), clamp01(base.a + variance.a * alpha));
}

float readFloat(const Value& dictionary, const char* key, float fallback = 0)
{
    return dictionary[key].asFloat(fallback);
}

Color4F readColor(const Value& dictionary, const std::string& prefix)
{
    return Color4F(readFloat(dictionary, (prefix + "Red").c_str()), readFloat(dictionary, (prefix + "Green").c_str()),
                   readFloat(dictionary, (prefix + "Blue").c_str()), readFloat(dictionary, (prefix + "Alpha").c_str()));
}

void moveByGravity(ParticleSystem::Particle& p, const Point& gravity, float dt)
{
    Point acceleration = gravity;
    // Without radial or tangential acceleration the direction to the
    // emitter adds nothing, and its square root is spared.
    if (p.radialAcceleration != 0 || p.tangentialAcceleration != 0) {
        Point radial;
        // A particle exactly at the origin has no direction to normalise, so radial keeps its
        // default there.
        if (p.position.x != 0 || p.position.y != 0) {
            radial = p.position.normalized();
        }
        // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        Point tangential(-radial.y, radial.x);
        acceleration = radial * p.radialAcceleration + tangential * p.tangentialAcceleration + gravity;
    }
    // Velocity changes before position, so this step's acceleration already counts in this step's
    // move: speed 10 with acceleration 20 over 0.5 s becomes 20 and moves the particle by 10.
    p.direction += acceleration * dt;
    p.position += p.direction * dt;
}

void moveByRadius(ParticleSystem::Particle& p, float dt)
{
    // Both angle and degreesPerSecond hold radians here, since initParticle converts them.
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    // The position is rebuilt from angle and radius, so the source position and its variance have
    // no effect in this mode. Angle 0 with radius 10 lands at (-10, 0).
    p.position = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
}

void fadeAndSpin(ParticleSystem::Particle& p, float dt)
{
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    // Size is held at zero or above, while the colour channels may drift slightly outside 0 to 1
    // and are clamped when the quads are built.
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

}  // namespace

ParticleSystem::~ParticleSystem() = default;

// Clears the particles and the emission clock and restores default blending, position type and
// mode. Other settings, such as life, colours and emission rate, keep their values.
bool ParticleSystem::initWithTotalParticles(unsigned count)
{
    if (!Node::init()) {
        return false;
    }
    totalParticles_ = count;
    particles_.clear();
    // The vector can still outgrow this, because dead particles not yet compacted take up room in
    // front of the live ones.
    particles_.reserve(count);
    firstAlive_ = 0;
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    blendFunc_ = BlendFunc::alphaBlended();
    positionType_ = PositionType::Free;
    emitterMode_ = EmitterMode::Gravity;
    scheduleUpdateWithPriority(1);
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    std::string path = FileUtils::shared()->fullPathForFilename(plistFile);
    Value dictionary;
    return readPreset(path, plistFile, dictionary) && initWithDictionary(dictionary, path);
}

// Parsed files are kept by resolved path until the process ends, so later edits on disk go unseen.
// A failed read is not stored, and the next call tries again.
bool ParticleSystem::initWithPresetFile(const std::string& plistFile)
{
    static std::unordered_map<std::string, Value> presets;
    std::string path = FileUtils::shared()->fullPathForFilename(plistFile);
    auto preset = presets.find(path);
    if (preset == presets.end()) {
        Value dictionary;
        if (!readPreset(path, plistFile, dictionary)) {
            return false;
        }
        preset = presets.emplace(path, std::move(dictionary)).first;
    }
    return initWithDictionary(preset->second, path);
}

bool ParticleSystem::readPreset(const std::string& path, const std::string& plistFile, Value& dictionary)
{
    if (!PlistReader::readFile(path, dictionary) || !dictionary.isDict()) {
        engine::log("ParticleSystem: cannot read particle file %s", plistFile.c_str());
        return false;
    }
    return true;
}

bool ParticleSystem::initWithDictionary(const Value& dictionary, const std::string& plistPath)
{
    int count = dictionary["maxParticles"].asInt(0);
    // The range is checked before the cast, so a negative count cannot turn into a huge unsigned
    // one; a missing count reads as 0 and is refused. The call is virtual, so a subclass's own
    // style is applied here and the values read below replace it.
    if (count <= 0 || count > 100000 || !initWithTotalParticles(static_cast<unsigned>(count))) {
        engine::log("ParticleSystem: bad particle count %d in %s", count, plistPath.c_str());
        return false;
    }
    duration_ = readFloat(dictionary, "duration", kDurationInfinity);
    setBlendAdditive(dictionary["blendAdditive"].asBool(false));
    int positionType = dictionary["positionType"].asInt(0);
    // Any number other than 1 or 2 falls back to Free.
    positionType_ = positionType == 1 ? PositionType::Relative
                    : positionType == 2 ? PositionType::Grouped
                                        : PositionType::Free;
    angle_ = readFloat(dictionary, "angle");
    angleVar_ = readFloat(dictionary, "angleVariance");
    life_ = readFloat(dictionary, "particleLifespan");
    lifeVar_ = readFloat(dictionary, "particleLifespanVariance");
    startSize_ = readFloat(dictionary, "startParticleSize");
    startSizeVar_ = readFloat(dictionary, "startParticleSizeVariance");
    // Without this key particles keep their start size.
    endSize_ = readFloat(dictionary, "finishParticleSize", kStartSizeEqualToEndSize);
    endSizeVar_ = readFloat(dictionary, "finishParticleSizeVariance");
    startSpin_ = readFloat(dictionary, "rotationStart");
    startSpinVar_ = readFloat(dictionary, "rotationStartVariance");
    endSpin_ = readFloat(dictionary, "rotationEnd");
    endSpinVar_ = readFloat(dictionary, "rotationEndVariance");
    readColors(dictionary);
    setPosition(Point(readFloat(dictionary, "sourcePositionx"), readFloat(dictionary, "sourcePositiony")));
    posVar_ = Point(readFloat(dictionary, "sourcePositionVariancex"), readFloat(dictionary, "sourcePositionVariancey"));
    if (dictionary["emitterType"].asInt(0) == 1) {
        readRadiusSettings(dictionary);
    } else {
        readGravitySettings(dictionary);
    }
    // This rate keeps the emitter about full: 200 particles living 4 s need 50 per second. A life
    // of zero gives rate 0, and update() then emits nothing.
    float defaultRate = life_ > 0 ? static_cast<float>(totalParticles_) / life_ : 0;
    emissionRate_ = readFloat(dictionary, "emissionRate", defaultRate);
    // A named texture that cannot be loaded fails the whole set-up, although the settings above
    // are already stored.
    return loadTexture(dictionary, plistPath);
}

void ParticleSystem::readGravitySettings(const Value& dictionary)
{
    emitterMode_ = EmitterMode::Gravity;
    gravity_ = Point(readFloat(dictionary, "gravityx"), readFloat(dictionary, "gravityy"));
    speed_ = readFloat(dictionary, "speed");
    speedVar_ = readFloat(dictionary, "speedVariance");
    radialAccel_ = readFloat(dictionary, "radialAcceleration");
    radialAccelVar_ = readFloat(dictionary, "radialAccelVariance");
    tangentialAccel_ = readFloat(dictionary, "tangentialAcceleration");
    tangentialAccelVar_ = readFloat(dictionary, "tangentialAccelVariance");
}

void ParticleSystem::readRadiusSettings(const Value& dictionary)
{
    emitterMode_ = EmitterMode::Radius;
    // Particles start at the file's maximum radius and travel to its minimum.
    startRadius_ = readFloat(dictionary, "maxRadius");
    startRadiusVar_ = readFloat(dictionary, "maxRadiusVariance");
    endRadius_ = readFloat(dictionary, "minRadius");
    // No key is read for this, so it is zeroed rather than left at an earlier value.
    endRadiusVar_ = 0;
    rotatePerSecond_ = readFloat(dictionary, "rotatePerSecond");
    rotatePerSecondVar_ = readFloat(dictionary, "rotatePerSecondVariance");
}

void ParticleSystem::readColors(const Value& dictionary)
{
    startColor_ = readColor(dictionary, "startColor");
    startColorVar_ = readColor(dictionary, "startColorVariance");
    endColor_ = readColor(dictionary, "finishColor");
    endColorVar_ = readColor(dictionary, "finishColorVariance");
}

bool ParticleSystem::loadTexture(const Value& dictionary, const std::string& plistPath)
{
    std::string name = dictionary["textureFileName"].asString();
    if (name.empty()) {
        return true;  // drawn as plain coloured squares
    }
    std::string texturePath = FileUtils::shared()->fullPathFromRelativeFile(name, plistPath);
    Texture2D* texture = TextureCache::shared()->addImage(texturePath);
    if (!texture) {
        engine::log("ParticleSystem: texture %s of %s not found", name.c_str(), plistPath.c_str());
        return false;
    }
    setTexture(texture);
    return true;
}

void ParticleSystem::setTotalParticles(unsigned count)
{
    totalParticles_ = count;
    // The newest particles sit at the end and are the ones cut. With firstAlive_ at 3, ten alive
    // and a new total of 4, the vector shrinks to 7 entries.
    if (getParticleCount() > count) {
        particles_.resize(firstAlive_ + count);
    }
    particles_.reserve(count);
}

void ParticleSystem::setTexture(Texture2D* texture)
{
    texture_ = texture;
}

void ParticleSystem::setBlendAdditive(bool additive)
{
    blendFunc_ = additive ? BlendFunc::additive() : BlendFunc::alphaBlended();
}

// Only emission ends; live particles go on ageing in update(). As elapsed_ is left at duration_, a
// finite emitter switched back on with setActive() alone stops again after its next emitting
// frame, so a full restart needs resetSystem().
void ParticleSystem::stopSystem()
{
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem()
{
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
    firstAlive_ = 0;
}

// Gives the emitter's place in the space its particles are tied to: the world for Free, the parent
// for Relative. Grouped particles need no reference, hence zero.
Point ParticleSystem::referencePosition() const
{
    switch (positionType_) {
    case PositionType::Free:
        return convertToWorldSpace(Point(0, 0));
    case PositionType::Relative:
        return getPosition();
    case PositionType::Grouped:
        break;
    }
    return Point(0, 0);
}

ParticleSystem::DrawOrigin ParticleSystem::drawOrigin() const
{
    DrawOrigin origin;
    origin.type = positionType_;
    // Grouped particles are drawn at their own position, so the matrix inversion below is spared.
    if (positionType_ == PositionType::Grouped) {
        return origin;
    }
    origin.reference = referencePosition();
    if (positionType_ == PositionType::Free) {
        origin.toLocal = nodeToWorldTransform().inverted();
        // Subtracting the mapped origin later cancels the translation in toLocal and leaves a pure
        // offset. For an unrotated, unscaled emitter at (100, 50), an offset of (10, 0) maps to
        // (-90, -50) and the origin to (-100, -50); their difference is (10, 0) again.
        origin.localOrigin = origin.toLocal.apply(Point(0, 0));
    }
    return origin;
}

void ParticleSystem::addParticle(ParticleRandom& random)
{
    initParticle(particles_.emplace_back(), random);
}

// Each random number is drawn in the order emission has always drawn them, so
// that seeded runs emit the same particles: of a position, y before x.
void ParticleSystem::initParticle(Particle& p, ParticleRandom& random)
{
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * random.minus1To1());
    // A divisor of 1 keeps the rates below finite for a particle without life, which is dropped in
    // the same update.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1;
    const float offsetY = random.minus1To1();
    const float offsetX = random.minus1To1();
    p.position = Point(sourcePosition_.x + posVar_.x * offsetX, sourcePosition_.y + posVar_.y * offsetY);

    p.color = randomColor(startColor_, startColorVar_, random);
    Color4F end = randomColor(endColor_, endColorVar_, random);
    // Rates are per second: red going from 1 to 0 over a life of 2 s gives -0.5.
    p.deltaColor = Color4F((end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                           (end.a - p.color.a) / life);

    p.size = std::max(0.0f, startSize_ + startSizeVar_ * random.minus1To1());
    // The marker is compared exactly, and this branch draws no random number, so switching it on
    // or off shifts every later draw of a seeded run.
    if (endSize_ == kStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, endSize_ + endSizeVar_ * random.minus1To1());
        p.deltaSize = (endSize - p.size) / life;
    }

    float startSpin = startSpin_ + startSpinVar_ * random.minus1To1();
    float endSpin = endSpin_ + endSpinVar_ * random.minus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
    // Remembers where the emitter was at birth, so that drawPosition() can take the emitter's
    // later movement back out.
    p.startPosition = referencePosition();

    float angle = degreesToRadians(angle_ + angleVar_ * random.minus1To1());
    if (emitterMode_ == EmitterMode::Gravity) {
        float speed = speed_ + speedVar_ * random.minus1To1();
        p.direction = Point(std::cos(angle), std::sin(angle)) * speed;
        p.radialAcceleration = radialAccel_ + radialAccelVar_ * random.minus1To1();
        p.tangentialAcceleration = tangentialAccel_ + tangentialAccelVar_ * random.minus1To1();
    } else {
        p.radius = startRadius_ + startRadiusVar_ * random.minus1To1();
        p.angle = angle;
        p.degreesPerSecond = degreesToRadians(rotatePerSecond_ + rotatePerSecondVar_ * random.minus1To1());
        if (endRadius_ == kStartRadiusEqualToEndRadius) {
            p.deltaRadius = 0;
        } else {
            p.deltaRadius = (endRadius_ + endRadiusVar_ * random.minus1To1() - p.radius) / life;
        }
    }
}

// Turns elapsed time into whole particles and carries the remainder over. At 10 per second a step
// of 0.25 s emits two and leaves 0.05 s in the counter. The rate must be above zero, which
// update() checks before calling.
void ParticleSystem::emit(float dt)
{
    float interval = 1.0f / emissionRate_;
    // Time spent full is not saved up, so no burst follows when room appears.
    if (!isFull()) {
        emitCounter_ += dt;
    }
    if (!isFull() && emitCounter_ > interval) {
        ParticleRandom random;
        while (!isFull() && emitCounter_ > interval) {
            addParticle(random);
            emitCounter_ -= interval;
        }
    }
    elapsed_ += dt;
    // Checked after emitting, so the frame that passes the duration still emits. The clock runs
    // even while the emitter is full.
    if (duration_ != kDurationInfinity && duration_ < elapsed_) {
        stopSystem();
    }
}

// Survivors slide down over the gaps and keep their order. Take five particles from index 0 where
// only 2 and 4 survive: first moves to 2, particle 2 stays put, particle 4 is copied to 3, and the
// vector is cut to 4 entries with two alive.
void ParticleSystem::advanceParticles(float dt)
{
    // The raw pointer stays valid through the loop because the vector is resized only after it.
    Particle* const particles = particles_.data();
    const size_t count = particles_.size();
    const bool gravity = emitterMode_ == EmitterMode::Gravity;
    const Point gravityAcceleration = gravity_;
    size_t first = firstAlive_;
    size_t next = first;  // where the next survivor goes
    for (size_t i = first; i < count; ++i) {
        Particle& p = particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            if (next == first) {
                first = next = i + 1;  // none has survived yet: the start moves past it
            }
            continue;
        }
        if (gravity) {
            moveByGravity(p, gravityAcceleration, dt);
        } else {
            moveByRadius(p, dt);
        }
        fadeAndSpin(p, dt);
        if (next != i) {
            particles[next] = p;
        }
        ++next;
    }
    particles_.resize(next);
    firstAlive_ = first;
    // Erasing waits until the dead front is at least as long as the live part, so a compaction
    // never moves more particles than it discards. When none survive, the live length is 0 and the
    // vector is emptied.
    if (firstAlive_ >= next - firstAlive_) {
        particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(firstAlive_));
        firstAlive_ = 0;
    }
}

void ParticleSystem::update(float dt)
{
    // Emission comes first, so new particles are aged and moved by the full dt in the frame they
    // appear.
    if (active_ && emissionRate_ > 0) {
        emit(dt);
    }
    if (getParticleCount() > 0) {
        advanceParticles(dt);
    }
    if (!active_ && getParticleCount() == 0 && autoRemoveOnFinish_ && getParent()) {
        // Leaving the parent may release the last other reference, so this one keeps the object
        // alive until the block ends.
        RefPtr<ParticleSystem> keepAlive(this);
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

}  // namespace engine
