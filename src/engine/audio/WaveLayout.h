#pragma once
// Where the samples of a RIFF WAVE file lie and what they are, read from its headers alone.
#include <SDL_rwops.h>

#include <cstdint>
#include <optional>

namespace engine {

struct WaveLayout {
    uint16_t format = 0;  // 1: integer PCM
    uint16_t channels = 0;
    uint32_t sampleRate = 0;      // frames a second
    uint32_t bytesPerSecond = 0;  // as the header says
    uint16_t blockAlign = 0;      // bytes a frame
    uint16_t bitsPerSample = 0;
    int64_t dataOffset = 0;  // bytes from the start of the file to the first sample
    uint32_t dataBytes = 0;

    float seconds() const { return static_cast<float>(static_cast<double>(dataBytes) / bytesPerSecond); }
};

/// Reads the headers from the start of `rw`, leaving it at the first sample. Nullopt when it is
/// not a WAVE file this game could play.
std::optional<WaveLayout> ReadWaveLayout(SDL_RWops* rw);

}  // namespace engine
