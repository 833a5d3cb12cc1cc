/*
 * Declares an audio backend that stores requests as a flat list of Event records. One struct
 * serves all kinds, so a reader looks at kind first and then at the fields which that kind sets.
 * The list grows until clear() is called.
 */
#pragma once

#include "engine/AudioBackend.h"

#include <string>
#include <vector>

namespace engine {

// Plays nothing and keeps every request in order (tests and headless runs).
class RecordingAudioBackend : public AudioBackend {
public:
    enum class Kind {
        PreloadEffect,
        PlayEffect,
        StopEffect,
        EffectsVolume,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume
    };

    struct Event {
        Kind kind;
        std::string name;  // as the game asked for it
        std::string path;  // as resolved
        // Set for PlayEffect and StopEffect, so a stop can be matched to its play; 0 in the other
        // kinds.
        unsigned id = 0;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        // Set for EffectsVolume and MusicVolume only; the loudness of a single effect is in gain.
        float volume = 0.0f;
    };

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

    // The reference shows later requests and clear() too; eventsOf() gives a separate copy.
    const std::vector<Event>& events() const { return events_; }
    // The events of one kind, in order.
    std::vector<Event> eventsOf(Kind kind) const;
    void clear() { events_.clear(); }

private:
    Event& record(Kind kind);

    std::vector<Event> events_;
};

}  // namespace engine
