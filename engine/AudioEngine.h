#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioBackend;
class RecordingAudioBackend;

// Sound effects and background music. Names are resolved through FileUtils
// and handed to the installed backend (a recording one unless the host
// installs another).
class AudioEngine {
public:
    static AudioEngine* shared();

    AudioEngine();
    ~AudioEngine();

    void preloadEffect(const std::string& name);
    // A fresh id for every call (never 0), usable with stopEffect.
    unsigned playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);

    // Volumes are kept within 0..1.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    void playBackgroundMusic(const std::string& name, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Replaces the backend (null: a new recording backend) and hands it the
    // current volumes.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return backend_.get(); }
    // The backend when it is the recording one, else null.
    RecordingAudioBackend* recorder() const;

private:
    std::unique_ptr<AudioBackend> backend_;
    unsigned lastEffectId_ = 0;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
