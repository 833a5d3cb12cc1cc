/*
 * Appends one Event per audio request to events_, so a caller can check later what was asked for
 * and in which order. Each override goes through record() and then sets just the fields its kind
 * carries; the others keep the defaults of the struct.
 */
#include "engine/RecordingAudioBackend.h"

namespace engine {

// The reference points into events_ and holds only until the next event is added or the list is
// cleared, so callers fill it in at once.
RecordingAudioBackend::Event& RecordingAudioBackend::record(Kind kind) {
    events_.push_back(Event{kind, {}, {}});
    return events_.back();
}

void RecordingAudioBackend::preloadEffect(const std::string& name, const std::string& path) {
    Event& event = record(Kind::PreloadEffect);
    event.name = name;
    event.path = path;
}

void RecordingAudioBackend::playEffect(unsigned id, const std::string& name, const std::string& path, bool loop,
                                       float pitch, float pan, float gain) {
    Event& event = record(Kind::PlayEffect);
    event.id = id;
    event.name = name;
    event.path = path;
    event.loop = loop;
    event.pitch = pitch;
    event.pan = pan;
    event.gain = gain;
}

void RecordingAudioBackend::stopEffect(unsigned id) { record(Kind::StopEffect).id = id; }

void RecordingAudioBackend::setEffectsVolume(float volume) { record(Kind::EffectsVolume).volume = volume; }

void RecordingAudioBackend::playBackgroundMusic(const std::string& name, const std::string& path, bool loop) {
    Event& event = record(Kind::PlayMusic);
    event.name = name;
    event.path = path;
    event.loop = loop;
}

void RecordingAudioBackend::stopBackgroundMusic() { record(Kind::StopMusic); }

void RecordingAudioBackend::pauseBackgroundMusic() { record(Kind::PauseMusic); }

void RecordingAudioBackend::resumeBackgroundMusic() { record(Kind::ResumeMusic); }

void RecordingAudioBackend::setBackgroundMusicVolume(float volume) { record(Kind::MusicVolume).volume = volume; }

std::vector<RecordingAudioBackend::Event> RecordingAudioBackend::eventsOf(Kind kind) const {
    // Matches are copied, so the result stays valid after clear() or further requests.
    std::vector<Event> found;
    for (const Event& event : events_) {
        if (event.kind == kind) found.push_back(event);
    }
    return found;
}

}  // namespace engine
