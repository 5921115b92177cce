#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MasterBus.h"
#include "engine/audio/WaveLayout.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kVoices = 48;
// Samples per device buffer: about 23 ms at 44.1 kHz, short enough for a tap to feel immediate.
constexpr int kBufferFrames = 1024;
// The mix runs in floats, so that voices add up past full scale without clipping and the master
// bus can bring the sum back down; SDL converts to what the device takes after that.
constexpr int kFrameBytes = 2 * static_cast<int>(sizeof(float));

// A clip that would take more than this decoded (bytes of stereo floats, some 3 s) is read from
// its file as it plays instead: the music tracks run half a minute, 11 to 14 MB each decoded.
constexpr uint64_t kStreamAbove = 1u << 20;
// Frames a stream keeps decoded ahead of the voice, and bytes of the file read at a time.
constexpr size_t kWindowFrames = 4096;
constexpr size_t kReadBytes = 16384;
// Frames a looping stream's effect makes per look into the window: at the fastest pitch (4) it
// needs four times as many and two more.
constexpr int kStreamPiece = 256;

/// A long clip read from its file a block at a time on the mixer's thread and converted to the
/// mixer's format by SDL; past its end it starts again when it loops, or is silence.
class ClipStream {
public:
    static std::unique_ptr<ClipStream> Open(const std::string& file, const WaveLayout& wave, int rate,
                                            bool loop) {
        SDL_AudioFormat format = wave.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (!rw) return nullptr;
        SDL_AudioStream* convert =
            SDL_NewAudioStream(format, static_cast<Uint8>(wave.channels), static_cast<int>(wave.sampleRate),
                               AUDIO_F32SYS, 2, rate);
        if (!convert || SDL_RWseek(rw, wave.dataOffset, RW_SEEK_SET) < 0) {
            if (convert) SDL_FreeAudioStream(convert);
            SDL_RWclose(rw);
            return nullptr;
        }
        return std::unique_ptr<ClipStream>(new ClipStream(rw, convert, wave, loop));
    }
    ~ClipStream() {
        SDL_FreeAudioStream(convert_);
        SDL_RWclose(rw_);
    }
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    /// The next `n` frames (stereo floats) from the read position; n <= kWindowFrames. A file
    /// that fails to read goes silent.
    const float* Peek(size_t n) {
        while (have_ < n) {
            if (!Fill()) {
                std::fill(window_.begin() + static_cast<std::ptrdiff_t>(2 * (head_ + have_)),
                          window_.begin() + static_cast<std::ptrdiff_t>(2 * (head_ + n)), 0.0f);
                have_ = n;
            }
        }
        return window_.data() + 2 * head_;
    }
    /// Moves the read position on by `n` frames, no more than the last Peek gave.
    void Skip(size_t n) {
        head_ += n;
        have_ -= n;
    }

private:
    ClipStream(SDL_RWops* rw, SDL_AudioStream* convert, const WaveLayout& wave, bool loop)
        : rw_(rw),
          convert_(convert),
          wave_(wave),
          loop_(loop),
          left_(wave.dataBytes),
          window_(2 * kWindowFrames) {}

    /// More frames at the end of the window; false when there are none to come.
    bool Fill() {
        if (head_ > 0) {
            std::memmove(window_.data(), window_.data() + 2 * head_, have_ * 2 * sizeof(float));
            head_ = 0;
        }
        const auto room = static_cast<int>((kWindowFrames - have_) * 2 * sizeof(float));
        const int got = SDL_AudioStreamGet(convert_, window_.data() + 2 * have_, room);
        if (got < 0) return false;
        if (got > 0) {
            have_ += static_cast<size_t>(got) / (2 * sizeof(float));
            return true;
        }
        // The converter has given all it holds: feed it the next block of the file.
        if (ended_) return false;
        if (left_ == 0) {
            if (!loop_) {
                ended_ = true;
                return SDL_AudioStreamFlush(convert_) == 0 && SDL_AudioStreamAvailable(convert_) > 0;
            }
            if (SDL_RWseek(rw_, wave_.dataOffset, RW_SEEK_SET) < 0) return false;
            left_ = wave_.dataBytes;
        }
        const size_t want = std::min<size_t>(left_, kReadBytes / wave_.blockAlign * wave_.blockAlign);
        size_t read = SDL_RWread(rw_, read_.data(), 1, want);
        read -= read % wave_.blockAlign;
        if (read == 0) return false;
        left_ -= static_cast<uint32_t>(read);
        return SDL_AudioStreamPut(convert_, read_.data(), static_cast<int>(read)) == 0;
    }

    SDL_RWops* rw_;
    SDL_AudioStream* convert_;
    WaveLayout wave_;
    bool loop_;
    uint32_t left_;  // bytes of samples not yet read in this pass through the file
    bool ended_ = false;
    std::vector<float> window_;  // frames decoded ahead, from head_
    size_t head_ = 0, have_ = 0;
    std::array<uint8_t, kReadBytes> read_{};
};

/// Silence as long as a streamed clip, for its channel to play while an effect puts the clip in
/// its place: the channel then ends a one-shot, and splits a loop's blocks, where the decoded
/// clip would. Untouched private pages read as the kernel's one zero page, so however long it
/// is it costs no memory.
class Silence {
public:
    explicit Silence(size_t bytes) : bytes_(std::max<size_t>(bytes, 1)) {
        void* p =
            mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        data_ = p == MAP_FAILED ? nullptr : p;
    }
    ~Silence() {
        if (data_) munmap(data_, bytes_);
    }
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;
    Uint8* data() const { return static_cast<Uint8*>(data_); }

private:
    size_t bytes_;
    void* data_ = nullptr;
};

class MixerClip final : public AudioClip {
public:
    /// A clip decoded whole.
    MixerClip(Mix_Chunk* chunk, float seconds) : chunk_(chunk) { length_ = seconds; }
    /// A clip read from `file` as it plays, with the silence its channel plays meanwhile.
    MixerClip(std::string file, const WaveLayout& wave, std::unique_ptr<Silence> silence, Mix_Chunk* chunk,
              float seconds)
        : chunk_(chunk), file_(std::move(file)), wave_(wave), silence_(std::move(silence)) {
        length_ = seconds;
    }
    ~MixerClip() override { Mix_FreeChunk(chunk_); }  // halts any channel still playing it
    Mix_Chunk* chunk() const { return chunk_; }
    bool streamed() const { return silence_ != nullptr; }
    std::unique_ptr<ClipStream> OpenStream(int rate, bool loop) const {
        return ClipStream::Open(file_, wave_, rate, loop);
    }

private:
    Mix_Chunk* chunk_;
    std::string file_;
    WaveLayout wave_;
    std::unique_ptr<Silence> silence_;  // after the chunk that reads it
};

/// The clip of a one-shot stream in place of its channel's silence, at full gain: the channel's
/// volume and panning then work on it as on a decoded clip.
void StreamEffect(int /*channel*/, void* stream, int len, void* udata) {
    auto* clip = static_cast<ClipStream*>(udata);
    auto* out = static_cast<float*>(stream);
    auto frames = static_cast<size_t>(len / kFrameBytes);
    while (frames > 0) {
        const size_t n = std::min(frames, kWindowFrames);
        std::memcpy(out, clip->Peek(n), n * 2 * sizeof(float));
        clip->Skip(n);
        out += 2 * n;
        frames -= n;
    }
}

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
    ClipStream* stream = nullptr;   // instead, for a streamed clip
    double position = 0.0;          // frames into the clip; a stream's: past its read position
    float gainLeft = 0.0f, gainRight = 0.0f;
    bool fresh = true;  // the first piece starts at the asked-for gain
};

void LoopEffect(int /*channel*/, void* stream, int len, void* udata) {
    auto* v = static_cast<LoopVoice*>(udata);
    auto* out = static_cast<float*>(stream);
    const int frames = len / kFrameBytes;
    if ((!v->stream && (!v->frames || v->count < 2)) || frames <= 0) return;
    const float left = v->left.load(std::memory_order_relaxed);
    const float right = v->right.load(std::memory_order_relaxed);
    if (v->fresh) {
        v->gainLeft = left;
        v->gainRight = right;
        v->fresh = false;
    }
    const double rate = v->rate.load(std::memory_order_relaxed);
    const float stepLeft = (left - v->gainLeft) / static_cast<float>(frames);
    const float stepRight = (right - v->gainRight) / static_cast<float>(frames);
    double pos = v->position;
    float gl = v->gainLeft, gr = v->gainRight;
    // One frame between the frames a and b of the clip.
    auto put = [&](int i, const float* pa, const float* pb, float frac) {
        gl += stepLeft;
        gr += stepRight;
        out[2 * i] = (pa[0] + frac * (pb[0] - pa[0])) * gl;
        out[2 * i + 1] = (pa[1] + frac * (pb[1] - pa[1])) * gr;
    };
    if (v->stream) {
        for (int from = 0; from < frames; from += kStreamPiece) {
            const int to = std::min(frames, from + kStreamPiece);
            const float* w = v->stream->Peek(static_cast<size_t>(pos + rate * (to - from - 1)) + 2);
            for (int i = from; i < to; ++i) {
                const auto a = static_cast<size_t>(pos);
                put(i, w + 2 * a, w + 2 * a + 2, static_cast<float>(pos - static_cast<double>(a)));
                pos += rate;
            }
            const auto passed = static_cast<size_t>(pos);
            v->stream->Skip(passed);
            pos -= static_cast<double>(passed);
        }
    } else {
        const double count = static_cast<double>(v->count);
        for (int i = 0; i < frames; ++i) {
            const auto a = static_cast<size_t>(pos);
            const size_t b = a + 1 < v->count ? a + 1 : 0;
            put(i, v->frames + 2 * a, v->frames + 2 * b, static_cast<float>(pos - static_cast<double>(a)));
            pos += rate;
            if (pos >= count) pos = std::fmod(pos, count);
        }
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
            Log::Warningf("audio: the mixer runs {}-channel format {:#x}, not stereo floats", channels,
                          format);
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
        if (auto streamed = LoadStreamedClip(file)) return streamed;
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
        // before any new panning, which then works on its output. Once the effects are gone the
        // mixer reads the earlier stream no more.
        Mix_UnregisterAllEffects(voice);
        streams_[i].reset();
        if (c->streamed() && !(streams_[i] = c->OpenStream(rate_, loop))) {
            Log::Errorf("cannot read a streamed clip again: {}", SDL_GetError());
            return false;
        }
        panned_[i] = false;
        looping_[i] = loop;
        if (loop) {
            LoopVoice& v = loops_[i];
            v.stream = streams_[i].get();
            v.frames = reinterpret_cast<const float*>(c->chunk()->abuf);
            v.count = c->chunk()->alen / static_cast<Uint32>(kFrameBytes);
            v.position = 0.0;
            v.fresh = true;
            v.rate.store(pitch_[i], std::memory_order_relaxed);
            Mix_RegisterEffect(voice, LoopEffect, nullptr, &v);
        } else if (streams_[i]) {
            Mix_RegisterEffect(voice, StreamEffect, nullptr, streams_[i].get());
        }
        SetVolume(voice, volume_[i], pan_[i]);
        return Mix_PlayChannel(voice, c->chunk(), loop ? -1 : 0) == voice;
    }
    void Stop(int voice) override {
        Mix_HaltChannel(voice);  // takes the channel's effects off with it
        looping_[static_cast<size_t>(voice)] = false;
        streams_[static_cast<size_t>(voice)].reset();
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
    /// A clip too long to hold decoded, as a stream; null for a clip to decode (short, or in a
    /// form SDL's converter does not read a block at a time).
    std::shared_ptr<AudioClip> LoadStreamedClip(const std::filesystem::path& file) {
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        if (!rw) return nullptr;
        std::optional<WaveLayout> wave = ReadWaveLayout(rw);
        SDL_RWclose(rw);
        if (!wave || wave->format != 1 || (wave->bitsPerSample != 16 && wave->bitsPerSample != 8) ||
            wave->channels > 2 || wave->sampleRate == 0 ||
            wave->blockAlign != wave->channels * wave->bitsPerSample / 8)
            return nullptr;
        wave->dataBytes -= wave->dataBytes % wave->blockAlign;
        // As long as the decoded clip would be, in the mixer's frames.
        const uint64_t frames = static_cast<uint64_t>(wave->dataBytes / wave->blockAlign) *
                                static_cast<uint64_t>(rate_) / wave->sampleRate;
        const uint64_t bytes = frames * kFrameBytes;
        if (bytes <= kStreamAbove || bytes > UINT32_MAX) return nullptr;
        auto silence = std::make_unique<Silence>(bytes);
        Mix_Chunk* chunk =
            silence->data() ? Mix_QuickLoad_RAW(silence->data(), static_cast<Uint32>(bytes)) : nullptr;
        if (!chunk) return nullptr;
        const auto seconds = static_cast<float>(static_cast<double>(bytes) / bytesPerSecond_);
        return std::make_shared<MixerClip>(file.string(), *wave, std::move(silence), chunk, seconds);
    }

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
    std::array<std::unique_ptr<ClipStream>, kVoices> streams_;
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
