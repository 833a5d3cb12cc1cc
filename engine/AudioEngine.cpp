/*
 * Forwards each sound request to one backend, adding the resolved path where a file is named. The
 * engine itself keeps only the effect id counter and the two volumes. Because the volumes live
 * here, they survive a change of backend.
 */
#include "engine/AudioEngine.h"

#include "engine/FileUtils.h"
#include "engine/RecordingAudioBackend.h"

#include <algorithm>

namespace engine {
namespace {

float clampedVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;  // also NaN
    // A volume of 1.5 becomes 1, 0.4 stays as it is, and -0.2 has already become 0 above.
    return std::min(volume, 1.0f);
}

std::string resolved(const std::string& name) { return FileUtils::shared()->fullPathForFilename(name); }

}  // namespace

AudioEngine* AudioEngine::shared() {
    static AudioEngine instance;
    return &instance;
}

AudioEngine::AudioEngine() : backend_(new RecordingAudioBackend()) {}

AudioEngine::~AudioEngine() = default;

void AudioEngine::preloadEffect(const std::string& name) { backend_->preloadEffect(name, resolved(name)); }

unsigned AudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    // After the largest unsigned value the counter wraps to 0, and the second increment moves it
    // on to 1.
    if (++lastEffectId_ == 0) ++lastEffectId_;
    // The backend gets the same id that the caller receives, which is how a later stopEffect finds
    // this sound.
    backend_->playEffect(lastEffectId_, name, resolved(name), loop, pitch, pan, gain);
    return lastEffectId_;
}

void AudioEngine::stopEffect(unsigned id) { backend_->stopEffect(id); }

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampedVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    backend_->playBackgroundMusic(name, resolved(name), loop);
}

void AudioEngine::stopBackgroundMusic() { backend_->stopBackgroundMusic(); }

void AudioEngine::pauseBackgroundMusic() { backend_->pauseBackgroundMusic(); }

void AudioEngine::resumeBackgroundMusic() { backend_->resumeBackgroundMusic(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampedVolume(volume);
    backend_->setBackgroundMusicVolume(musicVolume_);
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // backend_ must never be null, since the other methods use it unchecked. The assignment
    // destroys the previous backend before the new one gets its volumes.
    backend_ = backend ? std::move(backend) : std::unique_ptr<AudioBackend>(new RecordingAudioBackend());
    backend_->setEffectsVolume(effectsVolume_);
    backend_->setBackgroundMusicVolume(musicVolume_);
}

RecordingAudioBackend* AudioEngine::recorder() const { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

}  // namespace engine
