#pragma once

#include "engine/AudioBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Plays sound through SDL2_mixer (window mode). Pitch is applied by
// resampling the effect once per pitch; pan and gain per channel.
class SDLAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null (and a log line) when there is none.
    static std::unique_ptr<SDLAudioBackend> create();
    ~SDLAudioBackend() override;
    SDLAudioBackend(const SDLAudioBackend&) = delete;
    SDLAudioBackend& operator=(const SDLAudioBackend&) = delete;

    void preloadEffect(const std::string& name, const std::string& path) override;
    void playEffect(unsigned id, const std::string& name, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void setEffectsVolume(float volume) override;

    void playBackgroundMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;

    // Interleaved 16-bit samples played `pitch` times faster (linear interpolation).
    static std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t frames, int channels, float pitch);

    // Whether an effect id is still playing.
    bool isEffectPlaying(unsigned id) const;

private:
    struct PitchedChunk {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };

    SDLAudioBackend() = default;
    bool open();
    Mix_Chunk* chunkFor(const std::string& path);
    Mix_Chunk* pitchedChunk(const std::string& path, float pitch);
    void applyChannelVolume(int channel);
    int channelOf(unsigned id) const;

    bool opened_ = false;
    int deviceChannels_ = 2;
    bool pitchable_ = false;
    float effectsVolume_ = 1.0f;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::pair<std::string, int>, PitchedChunk> pitched_;
    std::vector<unsigned> channelIds_;
    std::vector<float> channelGains_;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
};

}  // namespace engine
