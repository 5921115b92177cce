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
// The longest a pitched one-shot may play: the silence its channel plays meanwhile (untouched
// pages of it cost nothing). Longer ones play at their own pitch.
constexpr uint64_t kPitchedBytes = 12ull * kRate * kFrameBytes;

/// A long clip read from its file a block at a time on the mixer's thread and converted to the
/// mixer's format by SDL; past its end it starts again when it loops, or is silence.
class ClipStream {
public:
    /// A loop comes back to `loopStartBytes` into the samples (whole frames of the file).
    static std::unique_ptr<ClipStream> Open(const std::string& file, const WaveLayout& wave, int rate,
                                            bool loop, uint32_t loopStartBytes = 0) {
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
        auto stream = std::unique_ptr<ClipStream>(new ClipStream(rw, convert, wave, loop));
        stream->loopStart_ = std::min(loopStartBytes - loopStartBytes % wave.blockAlign, wave.dataBytes);
        return stream;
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
            if (SDL_RWseek(rw_, wave_.dataOffset + loopStart_, RW_SEEK_SET) < 0) return false;
            left_ = wave_.dataBytes - loopStart_;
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
    uint32_t left_;           // bytes of samples not yet read in this pass through the file
    uint32_t loopStart_ = 0;  // bytes into the samples where a loop comes back to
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
    std::unique_ptr<ClipStream> OpenStream(int rate, bool loop, float loopStartSeconds) const {
        const auto frame = static_cast<uint32_t>(
            std::lround(std::max(0.0, static_cast<double>(loopStartSeconds)) * wave_.sampleRate));
        return ClipStream::Open(file_, wave_, rate, loop, frame * wave_.blockAlign);
    }

private:
    Mix_Chunk* chunk_;
    std::string file_;
    WaveLayout wave_;
    std::unique_ptr<Silence> silence_;  // after the chunk that reads it
};

/// What a voice's effect needs: every voice plays through one, which puts its clip in place of
/// the channel's sound where it has to (a stream, a clip read at another speed), muffles it when
/// asked, and glides its gain across each block to the level last asked for, so that a fade or
/// a pan is a smooth ramp, never a step.
struct VoiceFx {
    enum class Source {
        Channel,   // the channel's own sound: the decoded clip
        Stream,    // a one-shot read from its file, in place of the channel's silence
        Resample,  // the clip (decoded, or a looping stream) read at `rate`
    };
    // Set by the game's thread.
    std::atomic<float> left{0.0f}, right{0.0f};  // gains
    std::atomic<float> rate{1.0f};
    std::atomic<float> cutoff{0.0f};  // low-pass, Hz; 0: none
    // The mixer's thread alone, once the effect is registered.
    Source source = Source::Channel;
    const float* frames = nullptr;  // the decoded clip, stereo, in the mixer's format
    size_t count = 0;               // frames in it
    ClipStream* stream = nullptr;   // the streamed clip
    bool loop = false;
    double loopStart = 0.0;  // frame a decoded loop comes back to
    double position = 0.0;   // frames into the clip; a stream's: past its read position
    float gainLeft = 0.0f, gainRight = 0.0f;
    bool fresh = true;     // the first block starts at the asked-for gain
    float lowpass = 1.0f;  // the filter's coefficient now; 1: open
    float lp[4] = {};      // two one-pole stages a channel
    int sampleRate = 44100;

    void Reset() {
        source = Source::Channel;
        frames = nullptr;
        count = 0;
        stream = nullptr;
        loop = false;
        loopStart = 0.0;
        position = 0.0;
        fresh = true;
        lowpass = 1.0f;
        std::fill(std::begin(lp), std::end(lp), 0.0f);
    }
};

/// `frames` frames of the clip read at the voice's rate into `out`.
void Resample(VoiceFx& v, float* out, int frames) {
    const double rate = v.rate.load(std::memory_order_relaxed);
    double pos = v.position;
    auto put = [&](int i, const float* pa, const float* pb, float frac) {
        out[2 * i] = pa[0] + frac * (pb[0] - pa[0]);
        out[2 * i + 1] = pa[1] + frac * (pb[1] - pa[1]);
    };
    if (v.stream) {
        for (int from = 0; from < frames; from += kStreamPiece) {
            const int to = std::min(frames, from + kStreamPiece);
            const float* w = v.stream->Peek(static_cast<size_t>(pos + rate * (to - from - 1)) + 2);
            for (int i = from; i < to; ++i) {
                const auto a = static_cast<size_t>(pos);
                put(i, w + 2 * a, w + 2 * a + 2, static_cast<float>(pos - static_cast<double>(a)));
                pos += rate;
            }
            const auto passed = static_cast<size_t>(pos);
            v.stream->Skip(passed);
            pos -= static_cast<double>(passed);
        }
        v.position = pos;
        return;
    }
    const double count = static_cast<double>(v.count);
    const float silence[2] = {0.0f, 0.0f};
    for (int i = 0; i < frames; ++i) {
        if (pos >= count) {
            if (!v.loop) {  // a one-shot ends with its clip; its channel's silence runs out soon
                put(i, silence, silence, 0.0f);
                continue;
            }
            pos = v.loopStart + std::fmod(pos - count, std::max(1.0, count - v.loopStart));
        }
        const auto a = static_cast<size_t>(pos);
        const float* pa = v.frames + 2 * a;
        const float* pb = a + 1 < v.count ? pa + 2
                          : v.loop        ? v.frames + 2 * static_cast<size_t>(v.loopStart)
                                          : pa;
        put(i, pa, pb, static_cast<float>(pos - static_cast<double>(a)));
        pos += rate;
    }
    v.position = pos;
}

void VoiceEffect(int /*channel*/, void* stream, int len, void* udata) {
    auto* v = static_cast<VoiceFx*>(udata);
    auto* out = static_cast<float*>(stream);
    const int frames = len / kFrameBytes;
    if (frames <= 0) return;
    switch (v->source) {
        case VoiceFx::Source::Channel:
            break;
        case VoiceFx::Source::Stream:
            for (int done = 0; done < frames;) {
                const auto n = static_cast<size_t>(std::min<int>(frames - done, kWindowFrames));
                std::memcpy(out + 2 * done, v->stream->Peek(n), n * 2 * sizeof(float));
                v->stream->Skip(n);
                done += static_cast<int>(n);
            }
            break;
        case VoiceFx::Source::Resample:
            if (v->stream || (v->frames && v->count >= 2)) {
                Resample(*v, out, frames);
            } else {
                std::memset(out, 0, static_cast<size_t>(len));
            }
            break;
    }

    // The low-pass: two one-pole stages (12 dB an octave), its coefficient gliding across the
    // block so that a cutoff that moves does not click.
    const float hz = v->cutoff.load(std::memory_order_relaxed);
    const float want =
        hz > 0.0f ? 1.0f - std::exp(-6.2831853f * hz / static_cast<float>(v->sampleRate)) : 1.0f;
    if (want < 1.0f || v->lowpass < 1.0f) {
        const float step = (want - v->lowpass) / static_cast<float>(frames);
        float a = v->lowpass;
        for (int i = 0; i < frames; ++i) {
            a += step;
            for (int c = 0; c < 2; ++c) {
                float* st = v->lp + 2 * c;
                st[0] += a * (out[2 * i + c] - st[0]);
                st[1] += a * (st[0] - st[1]);
                out[2 * i + c] = st[1];
            }
        }
        v->lowpass = want;
        if (want >= 1.0f) std::fill(std::begin(v->lp), std::end(v->lp), 0.0f);
    }

    const float left = v->left.load(std::memory_order_relaxed);
    const float right = v->right.load(std::memory_order_relaxed);
    if (v->fresh) {
        v->gainLeft = left;
        v->gainRight = right;
        v->fresh = false;
    }
    const float stepLeft = (left - v->gainLeft) / static_cast<float>(frames);
    const float stepRight = (right - v->gainRight) / static_cast<float>(frames);
    float gl = v->gainLeft, gr = v->gainRight;
    for (int i = 0; i < frames; ++i) {
        gl += stepLeft;
        gr += stepRight;
        out[2 * i] *= gl;
        out[2 * i + 1] *= gr;
    }
    v->gainLeft = left;
    v->gainRight = right;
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
        for (size_t i = 0; i < pitched_.size(); ++i)
            FreePitchedChunk(i);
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
        // The earlier sound's effect goes first; once it is gone the mixer reads the earlier
        // stream no more, and the channel's own chunk of a pitched one-shot may go.
        Mix_UnregisterAllEffects(voice);
        streams_[i].reset();
        FreePitchedChunk(i);
        if (c->streamed() && !(streams_[i] = c->OpenStream(rate_, loop, loopStart_[i]))) {
            Log::Errorf("cannot read a streamed clip again: {}", SDL_GetError());
            return false;
        }
        VoiceFx& v = fx_[i];
        v.Reset();
        v.sampleRate = rate_;
        v.loop = loop;
        v.stream = streams_[i].get();
        v.frames = reinterpret_cast<const float*>(c->chunk()->abuf);
        v.count = c->chunk()->alen / static_cast<Uint32>(kFrameBytes);
        v.loopStart = std::min(std::round(static_cast<double>(loopStart_[i]) * rate_),
                               static_cast<double>(v.count) - 1.0);
        v.rate.store(pitch_[i], std::memory_order_relaxed);
        Mix_Chunk* play = c->chunk();
        if (loop) {
            // The channel keeps the loop going; the effect reads the clip at the voice's speed.
            v.source = VoiceFx::Source::Resample;
        } else if (v.stream) {
            v.source = VoiceFx::Source::Stream;
        } else if (std::fabs(pitch_[i] - 1.0f) > 1e-3f && pitchSilence_ && pitchSilence_->data()) {
            // A pitched one-shot: the channel plays silence as long as the clip read at that
            // speed, and the effect puts the clip in its place.
            const auto frames = static_cast<uint64_t>(static_cast<double>(v.count) / pitch_[i]) + 1;
            if (frames * kFrameBytes <= kPitchedBytes) {
                pitched_[i] =
                    Mix_QuickLoad_RAW(pitchSilence_->data(), static_cast<Uint32>(frames * kFrameBytes));
                if (pitched_[i]) {
                    play = pitched_[i];
                    v.source = VoiceFx::Source::Resample;
                }
            }
        }
        SetVolume(voice, volume_[i], pan_[i]);
        SetLowpass(voice, cutoff_[i]);
        Mix_Volume(voice, MIX_MAX_VOLUME);
        Mix_RegisterEffect(voice, VoiceEffect, nullptr, &v);
        return Mix_PlayChannel(voice, play, loop ? -1 : 0) == voice;
    }
    void Stop(int voice) override {
        const auto i = static_cast<size_t>(voice);
        Mix_HaltChannel(voice);  // takes the channel's effects off with it
        streams_[i].reset();
        FreePitchedChunk(i);
        pitch_[i] = 1.0f;
        loopStart_[i] = 0.0f;
        cutoff_[i] = 0.0f;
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
        fx_[i].left.store(volume * left, std::memory_order_relaxed);
        fx_[i].right.store(volume * right, std::memory_order_relaxed);
    }
    void SetPitch(int voice, float ratio) override {
        const auto i = static_cast<size_t>(voice);
        pitch_[i] = std::clamp(ratio, 0.25f, 4.0f);
        fx_[i].rate.store(pitch_[i], std::memory_order_relaxed);
    }
    void SetLoopStart(int voice, float seconds) override {
        loopStart_[static_cast<size_t>(voice)] = std::max(0.0f, seconds);
    }
    void SetLowpass(int voice, float hz) override {
        const auto i = static_cast<size_t>(voice);
        cutoff_[i] = hz > 0.0f ? std::clamp(hz, 20.0f, 0.45f * static_cast<float>(rate_)) : 0.0f;
        fx_[i].cutoff.store(cutoff_[i], std::memory_order_relaxed);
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
    void FreePitchedChunk(size_t i) {
        if (pitched_[i]) Mix_FreeChunk(pitched_[i]);  // its samples are the shared silence
        pitched_[i] = nullptr;
    }

    std::array<VoiceFx, kVoices> fx_;
    std::array<std::unique_ptr<ClipStream>, kVoices> streams_;
    std::array<Mix_Chunk*, kVoices> pitched_{};  // the channel's chunk of a pitched one-shot
    std::unique_ptr<Silence> pitchSilence_ = std::make_unique<Silence>(kPitchedBytes);
    std::array<float, kVoices> loopStart_{};
    std::array<float, kVoices> cutoff_{};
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
