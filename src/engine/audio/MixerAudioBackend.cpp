#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MasterBus.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kVoices = 48;
// Samples per device buffer: about 23 ms at 44.1 kHz, short enough for a tap to feel immediate.
constexpr int kBufferFrames = 1024;
// The mix runs in floats, so that voices add up past full scale without clipping and the master
// bus can bring the sum back down; SDL converts to what the device takes after that.
constexpr int kFrameBytes = 2 * static_cast<int>(sizeof(float));

class MixerClip final : public AudioClip {
public:
    MixerClip(Mix_Chunk* chunk, float seconds) : chunk_(chunk) { length_ = seconds; }
    ~MixerClip() override { Mix_FreeChunk(chunk_); }  // halts any channel still playing it
    Mix_Chunk* chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
};

/// A looping voice plays through its own effect: the channel keeps the loop going, and the effect
/// replaces each piece of it with the clip read at the voice's speed, its gain gliding across the
/// piece to the level last asked for (a fade of a few frames is a smooth ramp, not steps).
struct LoopVoice {
    // Set by the game's thread.
    std::atomic<float> left{0.0f}, right{0.0f};  // gains
    std::atomic<float> rate{1.0f};
    // The mixer's thread alone, once the effect is registered.
    const float* frames = nullptr;  // the clip, stereo, in the mixer's format
    size_t count = 0;               // frames in it
    double position = 0.0;          // frames into the clip
    float gainLeft = 0.0f, gainRight = 0.0f;
    bool fresh = true;  // the first piece starts at the asked-for gain
};

void LoopEffect(int /*channel*/, void* stream, int len, void* udata) {
    auto* v = static_cast<LoopVoice*>(udata);
    auto* out = static_cast<float*>(stream);
    const int frames = len / kFrameBytes;
    if (!v->frames || v->count < 2 || frames <= 0) return;
    const float left = v->left.load(std::memory_order_relaxed);
    const float right = v->right.load(std::memory_order_relaxed);
    if (v->fresh) {
        v->gainLeft = left;
        v->gainRight = right;
        v->fresh = false;
    }
    const double rate = v->rate.load(std::memory_order_relaxed);
    const double count = static_cast<double>(v->count);
    const float stepLeft = (left - v->gainLeft) / static_cast<float>(frames);
    const float stepRight = (right - v->gainRight) / static_cast<float>(frames);
    double pos = v->position;
    float gl = v->gainLeft, gr = v->gainRight;
    for (int i = 0; i < frames; ++i) {
        const auto a = static_cast<size_t>(pos);
        const size_t b = a + 1 < v->count ? a + 1 : 0;
        const float frac = static_cast<float>(pos - static_cast<double>(a));
        const float* pa = v->frames + 2 * a;
        const float* pb = v->frames + 2 * b;
        gl += stepLeft;
        gr += stepRight;
        out[2 * i] = (pa[0] + frac * (pb[0] - pa[0])) * gl;
        out[2 * i + 1] = (pa[1] + frac * (pb[1] - pa[1])) * gr;
        pos += rate;
        if (pos >= count) pos = std::fmod(pos, count);
    }
    v->gainLeft = left;
    v->gainRight = right;
    v->position = pos;
}

/// SDL reads its driver and the file driver's settings from the environment: set them for the
/// time it takes to start the audio subsystem, then put back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = SDL_getenv(name)) old_ = old;
        SDL_setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            SDL_setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

/// Holds back SDL's own log lines while it lives.
class QuietSdlLog {
public:
    QuietSdlLog() {
        SDL_LogGetOutputFunction(&function_, &data_);
        SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    }
    ~QuietSdlLog() { SDL_LogSetOutputFunction(function_, data_); }
    QuietSdlLog(const QuietSdlLog&) = delete;
    QuietSdlLog& operator=(const QuietSdlLog&) = delete;

private:
    SDL_LogOutputFunction function_ = nullptr;
    void* data_ = nullptr;
};

class MixerAudioBackend final : public AudioBackend {
public:
    explicit MixerAudioBackend(OfflineTap* tap) : tap_(tap) {}

    bool Open() {
        // No sound card for an offline run: the file driver writes to nowhere, with no pause
        // between blocks. SDL reads these when the device opens, so they stay set until then.
        std::optional<ScopedEnv> driver, file, delay;
        std::optional<QuietSdlLog> quiet;
        if (tap_) {
            driver.emplace("SDL_AUDIODRIVER", "disk");
            file.emplace("SDL_DISKAUDIOFILE", "/dev/null");
            delay.emplace("SDL_DISKAUDIODELAY", "0");
            quiet.emplace();  // the driver warns that it writes a file: here that is the point
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warningf("no audio: {}", SDL_GetError());
            return false;
        }
        // Frequency may change (phones run at 48 kHz); the format and the channels stay as asked
        // and SDL converts, since the effects and the master bus read stereo floats.
        if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, kBufferFrames, nullptr,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
            Log::Warningf("no audio device: {}", Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        open_ = true;
        Mix_AllocateChannels(kVoices);
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        if (format != AUDIO_F32SYS || channels != 2) {
            Log::Warningf("audio: the mixer runs {}-channel format {:#x}, not stereo floats", channels, format);
            return false;
        }
        rate_ = freq;
        bytesPerSecond_ = static_cast<double>(freq) * kFrameBytes;
        bus_ = std::make_unique<MasterBus>(freq);
        Mix_SetPostMix(&MixerAudioBackend::PostMix, this);
        Log::Infof("audio: {} Hz, {} channels, driver {}", freq, channels, SDL_GetCurrentAudioDriver());
        return true;
    }

    ~MixerAudioBackend() override {
        if (!open_) return;
        Mix_SetPostMix(nullptr, nullptr);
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
        const auto i = static_cast<size_t>(voice);
        // What an earlier sound left on the channel (its panning) goes first; the effect comes
        // before any new panning, which then works on its output.
        Mix_UnregisterAllEffects(voice);
        panned_[i] = false;
        looping_[i] = loop;
        if (loop) {
            LoopVoice& v = loops_[i];
            v.frames = reinterpret_cast<const float*>(c->chunk()->abuf);
            v.count = c->chunk()->alen / static_cast<Uint32>(kFrameBytes);
            v.position = 0.0;
            v.fresh = true;
            v.rate.store(pitch_[i], std::memory_order_relaxed);
            Mix_RegisterEffect(voice, LoopEffect, nullptr, &v);
        }
        SetVolume(voice, volume_[i], pan_[i]);
        return Mix_PlayChannel(voice, c->chunk(), loop ? -1 : 0) == voice;
    }
    void Stop(int voice) override {
        Mix_HaltChannel(voice);
        looping_[static_cast<size_t>(voice)] = false;
    }
    void SetPaused(int voice, bool paused) override {
        if (paused) {
            Mix_Pause(voice);
        } else {
            Mix_Resume(voice);
        }
    }
    void SetVolume(int voice, float volume, float pan) override {
        const auto i = static_cast<size_t>(voice);
        volume = std::clamp(volume, 0.0f, 1.0f);
        const float p = std::clamp(pan, -1.0f, 1.0f);
        volume_[i] = volume;
        pan_[i] = p;
        // A balance control: the far side fades, the near side stays full.
        const float left = p > 0.0f ? 1.0f - p : 1.0f;
        const float right = p < 0.0f ? 1.0f + p : 1.0f;
        if (looping_[i]) {
            loops_[i].left.store(volume * left, std::memory_order_relaxed);
            loops_[i].right.store(volume * right, std::memory_order_relaxed);
            Mix_Volume(voice, MIX_MAX_VOLUME);
            return;
        }
        Mix_Volume(voice, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
        const bool wantPan = std::fabs(p) > 0.01f;
        if (!wantPan && !panned_[i]) return;
        Mix_SetPanning(voice, static_cast<Uint8>(std::lround(255.0f * left)),
                       static_cast<Uint8>(std::lround(255.0f * right)));  // 255, 255 removes it
        panned_[i] = wantPan;
    }
    void SetPitch(int voice, float ratio) override {
        const auto i = static_cast<size_t>(voice);
        pitch_[i] = std::clamp(ratio, 0.25f, 4.0f);
        loops_[i].rate.store(pitch_[i], std::memory_order_relaxed);
    }
    bool IsPlaying(int voice) const override { return Mix_Playing(voice) != 0; }
    // Clips load at their first play: our WAVs decode in well under a millisecond, and a race
    // never plays the menu loop or most of the bank, which would otherwise sit in memory.
    bool preloadsClips() const override { return false; }

private:
    /// The master bus, then the tap of an offline run; on the mixer's thread.
    static void PostMix(void* udata, Uint8* stream, int len) {
        auto* self = static_cast<MixerAudioBackend*>(udata);
        auto* samples = reinterpret_cast<float*>(stream);
        const int frames = len / kFrameBytes;
        OfflineTap* tap = self->tap_;
        if (!tap || tap->masterBus) self->bus_->Process(samples, frames);
        if (!tap || !tap->armed.load(std::memory_order_acquire)) return;
        if (!tap->block(std::span<const float>(samples, static_cast<size_t>(frames) * 2), self->rate_)) {
            tap->armed.store(false, std::memory_order_release);
            tap->finished.release();
        }
    }

    OfflineTap* tap_ = nullptr;
    bool open_ = false;
    int rate_ = kRate;
    double bytesPerSecond_ = 0.0;
    std::unique_ptr<MasterBus> bus_;
    std::array<LoopVoice, kVoices> loops_;
    std::array<bool, kVoices> looping_{};
    std::array<bool, kVoices> panned_{};
    std::array<float, kVoices> volume_{};
    std::array<float, kVoices> pan_{};
    std::array<float, kVoices> pitch_ = [] {
        std::array<float, kVoices> p{};
        p.fill(1.0f);
        return p;
    }();
};

}  // namespace

std::unique_ptr<AudioBackend> CreateMixerAudioBackend(OfflineTap* offline) {
    auto backend = std::make_unique<MixerAudioBackend>(offline);
    if (!backend->Open()) return nullptr;
    return backend;
}

}  // namespace engine
