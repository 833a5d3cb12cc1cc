/*
 * Plays effects and music through SDL_mixer. An effect goes from its path to a cached chunk, for
 * another pitch on to a resampled copy cached by path and pitch step, and then to a free mixer
 * channel. Two arrays indexed by channel remember which effect id was started there and its own
 * gain, so that effects can be stopped by id and rescaled when the overall volume changes. Music
 * has a single slot that keeps the last loaded file. create() hands out a backend whose device is
 * open, and the destructor takes everything down in reverse.
 */
#include "engine/SDLAudioBackend.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

const int kMixChannels = 32;
const int kPitchSteps = 100;  // pitches are cached in steps of 0.01

// Maps a share of 0 to 1 onto the mixer's 0 to 255, rounding to nearest: 0.5 gives 128.
Uint8 panLevel(float share) { return static_cast<Uint8>(std::clamp(share, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Runs openDevice with the process's stderr on /dev/null: the sound libraries
// underneath print their own errors there when no device answers, and a
// failed open is logged here instead.
template <class OpenDevice>
bool withQuietStderr(OpenDevice openDevice) {
    // Flushing before and after each switch makes buffered text go to the stream that was in place
    // when it was written.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Without a saved copy stderr could not be restored, so it is redirected only if both calls
    // worked. Otherwise openDevice still runs, with its messages visible.
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
    const bool opened = openDevice();
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    return opened;
}

}  // namespace

std::unique_ptr<SDLAudioBackend> SDLAudioBackend::create() {
    std::unique_ptr<SDLAudioBackend> backend(new SDLAudioBackend());
    if (!backend->open()) return nullptr;
    return backend;
}

bool SDLAudioBackend::open() {
    if (!withQuietStderr([] { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; })) {
        log("Audio: no audio device (%s)", SDL_GetError());
        return false;
    }
    if (!withQuietStderr([] { return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0; })) {
        log("Audio: cannot open the device (%s)", Mix_GetError());
        // opened_ is still false here, so the destructor will do nothing and the subsystem has to
        // be shut down on the spot.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    opened_ = true;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    int frequency = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &deviceChannels_);
    // resampleForPitch reads the mixer's converted samples as native signed 16-bit values; with
    // another device format, effects play at their normal pitch.
    pitchable_ = format == AUDIO_S16SYS && deviceChannels_ > 0;
    Mix_AllocateChannels(kMixChannels);
    channelIds_.assign(kMixChannels, 0);
    channelGains_.assign(kMixChannels, 1.0f);
    return true;
}

SDLAudioBackend::~SDLAudioBackend() {
    if (!opened_) return;
    // Playback stops before any chunk or music is freed, and all of them are freed before the
    // mixer closes. The pitched sample buffers outlive their chunks, because the map is destroyed
    // after this body.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& entry : pitched_) Mix_FreeChunk(entry.second.chunk);
    for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Loads a file once and keeps the chunk until the destructor. Failures are not cached, so a
// missing file is tried and logged again at each request.
Mix_Chunk* SDLAudioBackend::chunkFor(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log("Audio: cannot load %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
}

std::vector<int16_t> SDLAudioBackend::resampleForPitch(const int16_t* samples, size_t frames, int channels,
                                                       float pitch) {
    std::vector<int16_t> out;
    // The negated comparison also rejects a NaN pitch.
    if (!samples || frames == 0 || channels <= 0 || !(pitch > 0.0f)) return out;
    size_t outFrames = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(frames) / pitch));
    out.resize(outFrames * static_cast<size_t>(channels));
    for (size_t frame = 0; frame < outFrames; ++frame) {
        // Each output frame reads at frame times pitch and blends the two neighbours. With 3
        // frames at pitch 1.5 there are 2 output frames; the second reads at 1.5, halfway between
        // frames 1 and 2. Past the last frame, both neighbours are that frame.
        double position = static_cast<double>(frame) * pitch;
        size_t left = std::min(static_cast<size_t>(position), frames - 1);
        size_t right = std::min(left + 1, frames - 1);
        double share = position - static_cast<double>(left);
        if (share > 1.0) share = 1.0;
        for (int c = 0; c < channels; ++c) {
            double a = samples[left * channels + c];
            double b = samples[right * channels + c];
            out[frame * channels + c] = static_cast<int16_t>(std::lround(a + (b - a) * share));
        }
    }
    return out;
}

// Falls back to the unpitched chunk whenever no pitched one can be made, so null means that the
// file itself did not load. The chunk returned belongs to the caches.
Mix_Chunk* SDLAudioBackend::pitchedChunk(const std::string& path, float pitch) {
    Mix_Chunk* base = chunkFor(path);
    if (!base || !std::isfinite(pitch)) return base;
    // Rounding to a step limits how many copies a varying pitch creates: 1.257 becomes step 126
    // and plays at 1.26, while 1.004 becomes step 100 and uses the original. Steps outside 1 to
    // 800 also use the original.
    int step = static_cast<int>(std::lround(pitch * kPitchSteps));
    if (!base || !pitchable_ || step == kPitchSteps || step <= 0 || step > 8 * kPitchSteps) return base;
    auto key = std::make_pair(path, step);
    auto found = pitched_.find(key);
    if (found != pitched_.end()) return found->second.chunk;
    // alen counts bytes, and a frame holds one sample per device channel: 4 bytes in stereo.
    size_t frames = base->alen / (sizeof(int16_t) * static_cast<size_t>(deviceChannels_));
    PitchedChunk entry;
    entry.samples = resampleForPitch(reinterpret_cast<const int16_t*>(base->abuf), frames, deviceChannels_,
                                     static_cast<float>(step) / kPitchSteps);
    if (entry.samples.empty()) return base;
    // The chunk points into the samples vector without copying it, so both are kept together in
    // one entry.
    entry.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry.samples.data()),
                                    static_cast<Uint32>(entry.samples.size() * sizeof(int16_t)));
    if (!entry.chunk) return base;
    Mix_Chunk* chunk = entry.chunk;
    // Moving the entry keeps the vector's heap buffer at its address, so the chunk's pointer stays
    // valid.
    pitched_.emplace(key, std::move(entry));
    return chunk;
}

void SDLAudioBackend::preloadEffect(const std::string&, const std::string& path) { chunkFor(path); }

void SDLAudioBackend::playEffect(unsigned id, const std::string&, const std::string& path, bool loop, float pitch,
                                 float pan, float gain) {
    Mix_Chunk* chunk = pitchedChunk(path, pitch);
    if (!chunk) return;
    // Channel -1 takes the first free one. The loop count means extra repeats: 0 plays once, -1
    // repeats until stopped.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kMixChannels) {
        log("Audio: no free channel for %s", path.c_str());
        return;
    }
    // The id stays after the effect has ended, until the channel is reused or stopped.
    channelIds_[channel] = id;
    // A gain that is not finite becomes silence, and below such a pan becomes the centre.
    channelGains_[channel] = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
    applyChannelVolume(channel);
    float clampedPan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // Panning lowers the far side and leaves the near one full: pan 0 gives 255 and 255, pan 0.5
    // gives 128 left and 255 right.
    Mix_SetPanning(channel, panLevel(1.0f - clampedPan), panLevel(1.0f + clampedPan));
}

void SDLAudioBackend::applyChannelVolume(int channel) {
    // Gain 0.5 at effects volume 0.5 gives 32 of the mixer's 128.
    Mix_Volume(channel, static_cast<int>(std::lround(channelGains_[channel] * effectsVolume_ * MIX_MAX_VOLUME)));
}

int SDLAudioBackend::channelOf(unsigned id) const {
    for (int channel = 0; channel < kMixChannels; ++channel) {
        // Id 0 marks a channel without an effect, so it must not match one.
        if (channelIds_[channel] == id && id != 0) return channel;
    }
    return -1;
}

void SDLAudioBackend::stopEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelIds_[channel] = 0;
}

bool SDLAudioBackend::isEffectPlaying(unsigned id) const {
    int channel = channelOf(id);
    // A finished effect can still have its id on the channel, so the mixer is asked as well.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SDLAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    for (int channel = 0; channel < kMixChannels; ++channel) applyChannelVolume(channel);
}

void SDLAudioBackend::playBackgroundMusic(const std::string&, const std::string& path, bool loop) {
    Mix_HaltMusic();
    // Replaying the same path reuses the loaded music and starts it from the beginning.
    if (!music_ || musicPath_ != path) {
        if (music_) Mix_FreeMusic(music_);
        musicPath_ = path;
        music_ = Mix_LoadMUS(path.c_str());
        if (!music_) {
            log("Audio: cannot load music %s (%s)", path.c_str(), Mix_GetError());
            // Clearing the path along with the null music makes the next request load again.
            musicPath_.clear();
            return;
        }
    }
    // For music the count is the number of plays, unlike for channels: 1 plays once, -1 forever.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) log("Audio: cannot play %s (%s)", path.c_str(), Mix_GetError());
}

void SDLAudioBackend::stopBackgroundMusic() { Mix_HaltMusic(); }

void SDLAudioBackend::pauseBackgroundMusic() { Mix_PauseMusic(); }

void SDLAudioBackend::resumeBackgroundMusic() { Mix_ResumeMusic(); }

void SDLAudioBackend::setBackgroundMusicVolume(float volume) {
    Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

}  // namespace engine
