/*
 * Stands in for a sound device with one plain record per voice number: the setters write into the
 * record, Advance moves time on, and tests read the records directly. No audio is decoded or
 * played, so a one-shot ends only through Stop or once enough time has been advanced.
 */
#pragma once
// A backend for tests: keeps time like the silent one, gives every clip the same length, and
// remembers what the toolkit asked of each voice.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace kr_test {

class FakeAudioBackend final : public engine::AudioBackend {
public:
    struct Voice {
        bool playing = false;
        bool paused = false;
        bool loop = false;
        // Never reset, so a restart of a voice that is already playing still shows.
        int starts = 0;
        float position = 0.0f;
        // Stays at -1 until the first SetVolume, which tells an unset volume from silence.
        float volume = -1.0f;
        float pan = 0.0f;
        float pitch = 1.0f;
        float loopStart = 0.0f;
        float lowpass = 0.0f;  // Hz; 0: none
    };

    explicit FakeAudioBackend(int voices = 8, float clipSeconds = 1.0f)
        : voices(static_cast<size_t>(voices)), clipSeconds_(clipSeconds) {}

    std::vector<Voice> voices;

    const char* name() const override { return "fake"; }
    int voiceCount() const override { return static_cast<int>(voices.size()); }
    // The path is ignored, so a clip that does not exist on disk loads too.
    std::shared_ptr<engine::AudioClip> LoadClip(const std::filesystem::path&) override {
        return std::make_shared<Clip>(clipSeconds_);
    }
    // Rewinds the voice but keeps volume, pan, pitch, loop start and lowpass from its previous
    // use.
    bool Start(int voice, const std::shared_ptr<engine::AudioClip>&, bool loop) override {
        Voice& v = voices[static_cast<size_t>(voice)];
        v.playing = true;
        v.paused = false;
        v.loop = loop;
        v.position = 0.0f;
        ++v.starts;
        return true;
    }
    void Stop(int voice) override { voices[static_cast<size_t>(voice)].playing = false; }
    void SetPaused(int voice, bool paused) override { voices[static_cast<size_t>(voice)].paused = paused; }
    void SetVolume(int voice, float volume, float pan) override {
        voices[static_cast<size_t>(voice)].volume = volume;
        voices[static_cast<size_t>(voice)].pan = pan;
    }
    void SetPitch(int voice, float ratio) override { voices[static_cast<size_t>(voice)].pitch = ratio; }
    void SetLoopStart(int voice, float seconds) override {
        voices[static_cast<size_t>(voice)].loopStart = seconds;
    }
    void SetLowpass(int voice, float hz) override { voices[static_cast<size_t>(voice)].lowpass = hz; }
    // A paused voice still counts as playing.
    bool IsPlaying(int voice) const override { return voices[static_cast<size_t>(voice)].playing; }
    void Advance(float seconds) override {
        for (Voice& v : voices) {
            if (!v.playing || v.paused) continue;
            // Pitch does not change the pace, and a loop's position grows past the clip length
            // without wrapping. With 1 s clips, two steps of 0.6 s reach 1.2 and end a one-shot.
            v.position += seconds;
            if (v.position >= clipSeconds_ && !v.loop) v.playing = false;
        }
    }

private:
    class Clip final : public engine::AudioClip {
    public:
        // Set in the body because an initialiser list cannot name a base class's member.
        explicit Clip(float s) { length_ = s; }
    };
    float clipSeconds_;
};

}  // namespace kr_test
