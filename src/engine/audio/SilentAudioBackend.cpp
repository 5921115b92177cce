/*
 * Stands in for audio output by keeping time instead of making sound. Loading a clip yields just
 * its length, Start turns that into a playing voice, and Advance moves the voices on until they
 * end or loop. IsPlaying changes only through Start, Stop and Advance, so playback stands still
 * unless Advance is called.
 */
#include <SDL_rwops.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/WaveLayout.h"

namespace engine {
namespace {

class SilentClip final : public AudioClip {
public:
    explicit SilentClip(float seconds) { length_ = seconds; }
};

class SilentAudioBackend final : public AudioBackend {
public:
    SilentAudioBackend() : voices_(kVoices) {}

    const char* name() const override { return "silent"; }
    int voiceCount() const override { return kVoices; }

    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file) override {
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        if (!rw) {
            Log::Errorf("cannot open the clip {}", file.string());
            return nullptr;
        }
        // The length from the headers alone: the samples are never read.
        std::optional<WaveLayout> wave = ReadWaveLayout(rw);
        // Closed before the result is tested, so the failure path releases the file too.
        SDL_RWclose(rw);
        if (!wave) {
            Log::Errorf("the clip {} is not a WAVE file", file.string());
            return nullptr;
        }
        return std::make_shared<SilentClip>(wave->seconds());
    }

    // Needs a non-null clip and a voice from 0 to 47. Pitch and loop start set beforehand carry
    // over, while position and pause are reset. A 3 s one-shot at pitch 1.5 lasts 2 s.
    bool Start(int voice, const std::shared_ptr<AudioClip>& clip, bool loop) override {
        Voice& v = voices_[static_cast<size_t>(voice)];
        const float pitch = v.pitch;
        // A one-shot read faster ends sooner; a loop's pitch changes only how it sounds.
        v = Voice{true, false,
                  loop, loop ? clip->length() : clip->length() / pitch,
                  0.0f, std::min(v.loopStart, clip->length()),
                  pitch};
        return true;
    }
    // Also puts pitch back to 1 and the loop start to 0, so set them after Stop, not before.
    void Stop(int voice) override { voices_[static_cast<size_t>(voice)] = Voice{}; }
    void SetPitch(int voice, float ratio) override {
        // The lower bound keeps Start's division away from zero.
        voices_[static_cast<size_t>(voice)].pitch = std::clamp(ratio, 0.25f, 4.0f);
    }
    void SetLoopStart(int voice, float seconds) override {
        // The upper bound waits for Start, where the clip's length is known.
        voices_[static_cast<size_t>(voice)].loopStart = std::max(0.0f, seconds);
    }
    void SetPaused(int voice, bool paused) override { voices_[static_cast<size_t>(voice)].paused = paused; }
    void SetVolume(int, float, float) override {}
    // A paused voice still counts as playing.
    bool IsPlaying(int voice) const override { return voices_[static_cast<size_t>(voice)].playing; }

    void Advance(float seconds) override {
        for (Voice& v : voices_) {
            if (!v.playing || v.paused) continue;
            v.position += seconds;
            if (v.position < v.length) continue;
            // The span must be positive or the wrap below would never finish; otherwise the loop
            // ends like a one-shot. With length 10 and loop start 4, position 11 becomes 5.
            if (v.loop && v.length > v.loopStart) {
                while (v.position >= v.length)
                    v.position -= v.length - v.loopStart;
            } else {
                v.playing = false;
            }
        }
    }

private:
    static constexpr int kVoices = 48;
    struct Voice {
        bool playing = false;
        bool paused = false;
        bool loop = false;
        float length = 0.0f;     // s
        float position = 0.0f;   // s into the clip
        float loopStart = 0.0f;  // s into the clip where a loop comes back to
        float pitch = 1.0f;
    };
    std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSilentAudioBackend() {
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
