#include <SDL_rwops.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {

class SilentClip final : public AudioClip {
public:
    explicit SilentClip(float seconds) { length_ = seconds; }
};

uint32_t Le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

/// The length of a RIFF WAVE file from its headers alone (the samples are never read).
/// Negative when the file is not a WAVE file this game could play.
float WaveSeconds(SDL_RWops* rw) {
    uint8_t head[12];
    if (SDL_RWread(rw, head, 1, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return -1.0f;
    uint32_t bytesPerSecond = 0;
    for (int chunks = 0; chunks < 64; ++chunks) {
        uint8_t ch[8];
        if (SDL_RWread(rw, ch, 1, 8) != 8) return -1.0f;
        const uint32_t size = Le32(ch + 4);
        if (std::memcmp(ch, "fmt ", 4) == 0) {
            uint8_t fmt[16];
            if (size < 16 || SDL_RWread(rw, fmt, 1, 16) != 16) return -1.0f;
            bytesPerSecond = Le32(fmt + 8);
            if (Le16(fmt + 2) == 0 || bytesPerSecond == 0) return -1.0f;
            if (SDL_RWseek(rw, static_cast<Sint64>(size - 16 + (size & 1)), RW_SEEK_CUR) < 0) return -1.0f;
        } else if (std::memcmp(ch, "data", 4) == 0) {
            if (bytesPerSecond == 0) return -1.0f;
            return static_cast<float>(static_cast<double>(size) / bytesPerSecond);
        } else if (SDL_RWseek(rw, static_cast<Sint64>(size + (size & 1)), RW_SEEK_CUR) < 0) {
            return -1.0f;
        }
    }
    return -1.0f;
}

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
        float seconds = WaveSeconds(rw);
        SDL_RWclose(rw);
        if (seconds < 0.0f) {
            Log::Errorf("the clip {} is not a WAVE file", file.string());
            return nullptr;
        }
        return std::make_shared<SilentClip>(seconds);
    }

    bool Start(int voice, const std::shared_ptr<AudioClip>& clip, bool loop) override {
        Voice& v = voices_[static_cast<size_t>(voice)];
        v = Voice{true, false, loop, clip->length(), 0.0f};
        return true;
    }
    void Stop(int voice) override { voices_[static_cast<size_t>(voice)].playing = false; }
    void SetPaused(int voice, bool paused) override { voices_[static_cast<size_t>(voice)].paused = paused; }
    void SetVolume(int, float, float) override {}
    bool IsPlaying(int voice) const override { return voices_[static_cast<size_t>(voice)].playing; }

    void Advance(float seconds) override {
        for (Voice& v : voices_) {
            if (!v.playing || v.paused) continue;
            v.position += seconds;
            if (v.position < v.length) continue;
            if (v.loop && v.length > 0.0f) {
                while (v.position >= v.length)
                    v.position -= v.length;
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
        float length = 0.0f;    // s
        float position = 0.0f;  // s into the clip
    };
    std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSilentAudioBackend() {
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
