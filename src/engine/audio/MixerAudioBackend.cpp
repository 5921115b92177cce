#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kVoices = 48;
// Samples per device buffer: about 23 ms at 44.1 kHz, short enough for a tap to feel immediate.
constexpr int kBufferFrames = 1024;

class MixerClip final : public AudioClip {
public:
    MixerClip(Mix_Chunk* chunk, float seconds) : chunk_(chunk) { length_ = seconds; }
    ~MixerClip() override { Mix_FreeChunk(chunk_); }  // halts any channel still playing it
    Mix_Chunk* chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
};

class MixerAudioBackend final : public AudioBackend {
public:
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warningf("no audio: {}", SDL_GetError());
            return false;
        }
        if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
            Log::Warningf("no audio device: {}", Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        open_ = true;
        Mix_AllocateChannels(kVoices);
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        bytesPerSecond_ = static_cast<double>(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        panned_.assign(kVoices, false);
        Log::Infof("audio: {} Hz, {} channels, driver {}", freq, channels, SDL_GetCurrentAudioDriver());
        return true;
    }

    ~MixerAudioBackend() override {
        if (!open_) return;
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "SDL2_mixer"; }
    int voiceCount() const override { return kVoices; }

    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file) override {
        // Through RWops, so that on a phone the clip comes out of the package.
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::Errorf("cannot load the clip {}: {}", file.string(), Mix_GetError());
            return nullptr;
        }
        float seconds = bytesPerSecond_ > 0.0 ? static_cast<float>(chunk->alen / bytesPerSecond_) : 0.0f;
        return std::make_shared<MixerClip>(chunk, seconds);
    }

    bool Start(int voice, const std::shared_ptr<AudioClip>& clip, bool loop) override {
        auto* c = static_cast<MixerClip*>(clip.get());
        return Mix_PlayChannel(voice, c->chunk(), loop ? -1 : 0) == voice;
    }
    void Stop(int voice) override { Mix_HaltChannel(voice); }
    void SetPaused(int voice, bool paused) override {
        if (paused) {
            Mix_Pause(voice);
        } else {
            Mix_Resume(voice);
        }
    }
    void SetVolume(int voice, float volume, float pan) override {
        Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        const bool wantPan = std::fabs(pan) > 0.01f;
        if (!wantPan && !panned_[static_cast<size_t>(voice)]) return;
        // A balance control: the far side fades, the near side stays full.
        float p = std::clamp(pan, -1.0f, 1.0f);
        auto left = static_cast<Uint8>(std::lround(255.0f * (p > 0.0f ? 1.0f - p : 1.0f)));
        auto right = static_cast<Uint8>(std::lround(255.0f * (p < 0.0f ? 1.0f + p : 1.0f)));
        Mix_SetPanning(voice, left, right);  // 255, 255 removes the effect
        panned_[static_cast<size_t>(voice)] = wantPan;
    }
    bool IsPlaying(int voice) const override { return Mix_Playing(voice) != 0; }
    // Clips load at their first play: our WAVs decode in well under a millisecond, and a race
    // never plays the menu loop or most of the bank, which would otherwise sit in memory.
    bool preloadsClips() const override { return false; }

private:
    bool open_ = false;
    double bytesPerSecond_ = 0.0;
    std::vector<bool> panned_;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateMixerAudioBackend() {
    auto backend = std::make_unique<MixerAudioBackend>();
    if (!backend->Open()) return nullptr;
    return backend;
}

}  // namespace engine
