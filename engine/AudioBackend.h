#pragma once

#include <string>

namespace engine {

// Where AudioEngine's requests go. Each call gets the name the game asked
// for and the full path it resolved to.
class AudioBackend {
public:
    virtual ~AudioBackend();

    virtual void preloadEffect(const std::string& name, const std::string& path) = 0;
    virtual void playEffect(unsigned id, const std::string& name, const std::string& path, bool loop, float pitch,
                            float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void setEffectsVolume(float volume) = 0;

    virtual void playBackgroundMusic(const std::string& name, const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
};

}  // namespace engine
