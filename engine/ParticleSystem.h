#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"
#include "engine/TexturedVertex.h"

namespace engine {

class ParticleRandom;
class Value;

// A particle emitter. Emission and movement run in update() without any GL
// context; subclasses draw the live particles. A duration of -1 emits until
// stopped; an end size (or end radius) of -1 means "same as the start".
class ParticleSystem : public Node {
public:
    enum class EmitterMode { Gravity, Radius };
    // Free: emitted particles stay where they are in the world. Relative:
    // they move with the emitter's parent. Grouped: they move with the emitter.
    enum class PositionType { Free, Relative, Grouped };
    static constexpr float kDurationInfinity = -1;
    static constexpr float kStartSizeEqualToEndSize = -1;
    static constexpr float kStartRadiusEqualToEndRadius = -1;

    struct Particle {
        Point position;
        Point startPosition;
        Color4F color;
        Color4F deltaColor;
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;
        float deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Point direction;
        float radialAcceleration = 0;
        float tangentialAcceleration = 0;
        // Radius mode.
        float angle = 0;
        float degreesPerSecond = 0;
        float radius = 0;
        float deltaRadius = 0;
    };

    ~ParticleSystem() override;

    virtual bool initWithTotalParticles(unsigned count);
    // Reads a particle preset property list; the texture is resolved next to it.
    bool initWithFile(const std::string& plistFile);
    // As initWithFile, reading each file once per process: for the game's
    // own presets, which effects made during a race use again and again.
    bool initWithPresetFile(const std::string& plistFile);
    bool initWithDictionary(const Value& dictionary, const std::string& plistPath);

    void update(float dt) override;

    // Emission control.
    void stopSystem();
    // Starts emitting from the beginning and clears the live particles.
    void resetSystem();
    // Emitting: false once stopped or once a finite duration has run out
    // (particles already out may still be alive).
    bool isActive() const { return active_; }
    // Turns emission on or off without touching live particles or the clock.
    void setActive(bool active) { active_ = active; }
    bool isFull() const { return getParticleCount() >= totalParticles_; }
    // Seconds of emission since the last start; setting it keeps the particles.
    float getElapsed() const { return elapsed_; }
    void setElapsed(float elapsed) { elapsed_ = elapsed; }
    unsigned getParticleCount() const { return static_cast<unsigned>(particles_.size() - firstAlive_); }
    // The live particles, oldest first.
    struct Particles {
        const Particle* first;
        size_t count;
        const Particle* begin() const { return first; }
        const Particle* end() const { return first + count; }
        size_t size() const { return count; }
        const Particle& operator[](size_t i) const { return first[i]; }
    };
    Particles getParticles() const { return {particles_.data() + firstAlive_, getParticleCount()}; }
    // Emitter removes itself from its parent once stopped and empty.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    // What placing a particle needs of the emitter's place in the world;
    // the same for every particle of a frame.
    struct DrawOrigin {
        PositionType type = PositionType::Grouped;
        Point reference;
        // Free particles: the world offset into the emitter's own axes.
        AffineTransform toLocal;
        Point localOrigin;
    };
    DrawOrigin drawOrigin() const;
    // Where a particle is drawn, in the emitter's coordinates.
    Point drawPosition(const Particle& particle) const { return drawPosition(particle, drawOrigin()); }
    static Point drawPosition(const Particle& particle, const DrawOrigin& origin)
    {
        if (origin.type == PositionType::Grouped) {
            return particle.position;
        }
        Point moved = origin.reference - particle.startPosition;
        if (origin.type == PositionType::Free) {
            moved = origin.toLocal.apply(moved) - origin.localOrigin;
        }
        return particle.position - moved;
    }

    // Settings.
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    EmitterMode getEmitterMode() const { return emitterMode_; }
    void setEmitterMode(EmitterMode mode) { emitterMode_ = mode; }
    PositionType getPositionType() const { return positionType_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    const Point& getSourcePosition() const { return sourcePosition_; }
    void setSourcePosition(const Point& position) { sourcePosition_ = position; }
    const Point& getPosVar() const { return posVar_; }
    void setPosVar(const Point& variance) { posVar_ = variance; }
    float getLife() const { return life_; }
    void setLife(float life) { life_ = life; }
    float getLifeVar() const { return lifeVar_; }
    void setLifeVar(float variance) { lifeVar_ = variance; }
    float getAngle() const { return angle_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }

    const Point& getGravity() const { return gravity_; }
    void setGravity(const Point& gravity) { gravity_ = gravity; }
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeedVar() const { return speedVar_; }
    void setSpeedVar(float variance) { speedVar_ = variance; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccel(float accel) { tangentialAccel_ = accel; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }
    void setTangentialAccelVar(float variance) { tangentialAccelVar_ = variance; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setRadialAccelVar(float variance) { radialAccelVar_ = variance; }

    float getStartRadius() const { return startRadius_; }
    void setStartRadius(float radius) { startRadius_ = radius; }
    float getStartRadiusVar() const { return startRadiusVar_; }
    void setStartRadiusVar(float variance) { startRadiusVar_ = variance; }
    float getEndRadius() const { return endRadius_; }
    void setEndRadius(float radius) { endRadius_ = radius; }
    float getEndRadiusVar() const { return endRadiusVar_; }
    void setEndRadiusVar(float variance) { endRadiusVar_ = variance; }
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
    float getRotatePerSecondVar() const { return rotatePerSecondVar_; }
    void setRotatePerSecondVar(float degrees) { rotatePerSecondVar_ = degrees; }

    float getStartSize() const { return startSize_; }
    void setStartSize(float size) { startSize_ = size; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setStartSizeVar(float variance) { startSizeVar_ = variance; }
    float getEndSize() const { return endSize_; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setEndSizeVar(float variance) { endSizeVar_ = variance; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    float getEndSpinVar() const { return endSpinVar_; }
    void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }

    const Color4F& getStartColor() const { return startColor_; }
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setStartColorVar(const Color4F& variance) { startColorVar_ = variance; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColorVar() const { return endColorVar_; }
    void setEndColorVar(const Color4F& variance) { endColorVar_ = variance; }

    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    unsigned getTotalParticles() const { return totalParticles_; }
    // Live particles beyond a smaller total are dropped.
    virtual void setTotalParticles(unsigned count);

    Texture2D* getTexture() const { return texture_.get(); }
    virtual void setTexture(Texture2D* texture);
    bool isBlendAdditive() const { return blendFunc_ == BlendFunc::additive(); }
    void setBlendAdditive(bool additive);
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }

protected:
    ParticleSystem() = default;

private:
    void addParticle(ParticleRandom& random);
    void initParticle(Particle& particle, ParticleRandom& random);
    static bool readPreset(const std::string& path, const std::string& plistFile, Value& dictionary);
    void emit(float dt);
    // Advances the live particles, dropping the dead ones in order.
    void advanceParticles(float dt);
    Point referencePosition() const;
    void readGravitySettings(const Value& dictionary);
    void readRadiusSettings(const Value& dictionary);
    void readColors(const Value& dictionary);
    bool loadTexture(const Value& dictionary, const std::string& plistPath);

    // Particles that die first are mostly the oldest, at the front: they are
    // passed over rather than the survivors moved down each frame, and the
    // storage is compacted once the dead part is as long as the live one.
    std::vector<Particle> particles_;
    size_t firstAlive_ = 0;
    unsigned totalParticles_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;

    float duration_ = kDurationInfinity;
    EmitterMode emitterMode_ = EmitterMode::Gravity;
    PositionType positionType_ = PositionType::Free;
    Point sourcePosition_;
    Point posVar_;
    float life_ = 0;
    float lifeVar_ = 0;
    float angle_ = 0;
    float angleVar_ = 0;
    Point gravity_;
    float speed_ = 0;
    float speedVar_ = 0;
    float tangentialAccel_ = 0;
    float tangentialAccelVar_ = 0;
    float radialAccel_ = 0;
    float radialAccelVar_ = 0;
    float startRadius_ = 0;
    float startRadiusVar_ = 0;
    float endRadius_ = 0;
    float endRadiusVar_ = 0;
    float rotatePerSecond_ = 0;
    float rotatePerSecondVar_ = 0;
    float startSize_ = 0;
    float startSizeVar_ = 0;
    float endSize_ = kStartSizeEqualToEndSize;
    float endSizeVar_ = 0;
    float startSpin_ = 0;
    float startSpinVar_ = 0;
    float endSpin_ = 0;
    float endSpinVar_ = 0;
    Color4F startColor_;
    Color4F startColorVar_{0, 0, 0, 0};
    Color4F endColor_;
    Color4F endColorVar_{0, 0, 0, 0};
    float emissionRate_ = 0;
    RefPtr<Texture2D> texture_;
    BlendFunc blendFunc_;
};

}  // namespace engine
