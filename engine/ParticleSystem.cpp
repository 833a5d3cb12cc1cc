#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PlistReader.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/Value.h"

namespace engine {

namespace {

// Uniform in [-1, 1).
float randomMinus1To1()
{
    return static_cast<float>(lrand48()) / 1073741824.0f - 1.0f;
}

float clamp01(float value)
{
    return std::min(1.0f, std::max(0.0f, value));
}

Color4F randomColor(const Color4F& base, const Color4F& variance)
{
    return Color4F(clamp01(base.r + variance.r * randomMinus1To1()), clamp01(base.g + variance.g * randomMinus1To1()),
                   clamp01(base.b + variance.b * randomMinus1To1()), clamp01(base.a + variance.a * randomMinus1To1()));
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

}  // namespace

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithTotalParticles(unsigned count)
{
    if (!Node::init()) {
        return false;
    }
    totalParticles_ = count;
    particles_.clear();
    particles_.reserve(count);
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
    if (!PlistReader::readFile(path, dictionary) || !dictionary.isDict()) {
        engine::log("ParticleSystem: cannot read particle file %s", plistFile.c_str());
        return false;
    }
    return initWithDictionary(dictionary, path);
}

bool ParticleSystem::initWithDictionary(const Value& dictionary, const std::string& plistPath)
{
    int count = dictionary["maxParticles"].asInt(0);
    if (count <= 0 || count > 100000 || !initWithTotalParticles(static_cast<unsigned>(count))) {
        engine::log("ParticleSystem: bad particle count %d in %s", count, plistPath.c_str());
        return false;
    }
    duration_ = readFloat(dictionary, "duration", kDurationInfinity);
    setBlendAdditive(dictionary["blendAdditive"].asBool(false));
    int positionType = dictionary["positionType"].asInt(0);
    positionType_ = positionType == 1 ? PositionType::Relative
                    : positionType == 2 ? PositionType::Grouped
                                        : PositionType::Free;
    angle_ = readFloat(dictionary, "angle");
    angleVar_ = readFloat(dictionary, "angleVariance");
    life_ = readFloat(dictionary, "particleLifespan");
    lifeVar_ = readFloat(dictionary, "particleLifespanVariance");
    startSize_ = readFloat(dictionary, "startParticleSize");
    startSizeVar_ = readFloat(dictionary, "startParticleSizeVariance");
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
    float defaultRate = life_ > 0 ? static_cast<float>(totalParticles_) / life_ : 0;
    emissionRate_ = readFloat(dictionary, "emissionRate", defaultRate);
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
    startRadius_ = readFloat(dictionary, "maxRadius");
    startRadiusVar_ = readFloat(dictionary, "maxRadiusVariance");
    endRadius_ = readFloat(dictionary, "minRadius");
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
    if (particles_.size() > count) {
        particles_.resize(count);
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
}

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

Point ParticleSystem::drawPosition(const Particle& particle) const
{
    if (positionType_ == PositionType::Grouped) {
        return particle.position;
    }
    Point moved = referencePosition() - particle.startPosition;
    if (positionType_ == PositionType::Free) {
        // The world offset expressed in the emitter's own axes.
        AffineTransform toLocal = nodeToWorldTransform().inverted();
        Point origin = toLocal.apply(Point(0, 0));
        moved = toLocal.apply(moved) - origin;
    }
    return particle.position - moved;
}

bool ParticleSystem::addParticle()
{
    if (isFull()) {
        return false;
    }
    particles_.emplace_back();
    initParticle(particles_.back());
    return true;
}

void ParticleSystem::initParticle(Particle& p)
{
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * randomMinus1To1());
    const float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.position = Point(sourcePosition_.x + posVar_.x * randomMinus1To1(),
                       sourcePosition_.y + posVar_.y * randomMinus1To1());

    p.color = randomColor(startColor_, startColorVar_);
    Color4F end = randomColor(endColor_, endColorVar_);
    p.deltaColor = Color4F((end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                           (end.a - p.color.a) / life);

    p.size = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
    if (endSize_ == kStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
        p.deltaSize = (endSize - p.size) / life;
    }

    float startSpin = startSpin_ + startSpinVar_ * randomMinus1To1();
    float endSpin = endSpin_ + endSpinVar_ * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
    p.startPosition = referencePosition();

    float angle = degreesToRadians(angle_ + angleVar_ * randomMinus1To1());
    if (emitterMode_ == EmitterMode::Gravity) {
        float speed = speed_ + speedVar_ * randomMinus1To1();
        p.direction = Point(std::cos(angle), std::sin(angle)) * speed;
        p.radialAcceleration = radialAccel_ + radialAccelVar_ * randomMinus1To1();
        p.tangentialAcceleration = tangentialAccel_ + tangentialAccelVar_ * randomMinus1To1();
    } else {
        p.radius = startRadius_ + startRadiusVar_ * randomMinus1To1();
        p.angle = angle;
        p.degreesPerSecond = degreesToRadians(rotatePerSecond_ + rotatePerSecondVar_ * randomMinus1To1());
        if (endRadius_ == kStartRadiusEqualToEndRadius) {
            p.deltaRadius = 0;
        } else {
            p.deltaRadius = (endRadius_ + endRadiusVar_ * randomMinus1To1() - p.radius) / life;
        }
    }
}

bool ParticleSystem::advanceParticle(Particle& p, float dt)
{
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
        return false;
    }
    if (emitterMode_ == EmitterMode::Gravity) {
        Point acceleration = gravity_;
        // Without radial or tangential acceleration the direction to the
        // emitter adds nothing, and its square root is spared.
        if (p.radialAcceleration != 0 || p.tangentialAcceleration != 0) {
            Point radial;
            if (p.position.x != 0 || p.position.y != 0) {
                radial = p.position.normalized();
            }
            Point tangential(-radial.y, radial.x);
            acceleration = radial * p.radialAcceleration + tangential * p.tangentialAcceleration + gravity_;
        }
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.position = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    return true;
}

void ParticleSystem::update(float dt)
{
    if (active_ && emissionRate_ > 0) {
        float interval = 1.0f / emissionRate_;
        if (!isFull()) {
            emitCounter_ += dt;
        }
        while (!isFull() && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && duration_ < elapsed_) {
            stopSystem();
        }
    }
    size_t alive = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        if (advanceParticle(particles_[i], dt)) {
            if (alive != i) {
                particles_[alive] = particles_[i];
            }
            ++alive;
        }
    }
    particles_.resize(alive);
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        RefPtr<ParticleSystem> keepAlive(this);
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

}  // namespace engine
