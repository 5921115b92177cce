/*
 * Walks the chunks of a RIFF WAVE stream, taking the format from "fmt " and stopping at "data",
 * whose payload is left unread. Other chunks are skipped by seeking, and a failed read or seek
 * yields nullopt.
 */
#include "engine/audio/WaveLayout.h"

#include <cstring>

namespace engine {
namespace {

uint32_t Le32(const uint8_t* p) {
    // The top byte is widened first, as shifting 128 or more by 24 would overflow a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::optional<WaveLayout> ReadWaveLayout(SDL_RWops* rw) {
    uint8_t head[12];
    if (SDL_RWread(rw, head, 1, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WaveLayout w;
    // The cap bounds the scan when no "data" chunk turns up.
    for (int chunks = 0; chunks < 64; ++chunks) {
        uint8_t ch[8];
        if (SDL_RWread(rw, ch, 1, 8) != 8) return std::nullopt;
        const uint32_t size = Le32(ch + 4);
        if (std::memcmp(ch, "fmt ", 4) == 0) {
            uint8_t fmt[16];
            if (size < 16 || SDL_RWread(rw, fmt, 1, 16) != 16) return std::nullopt;
            w.format = Le16(fmt);
            w.channels = Le16(fmt + 2);
            w.sampleRate = Le32(fmt + 4);
            w.bytesPerSecond = Le32(fmt + 8);
            w.blockAlign = Le16(fmt + 12);
            w.bitsPerSample = Le16(fmt + 14);
            if (w.channels == 0 || w.bytesPerSecond == 0) return std::nullopt;
            // Skips format bytes past the 16 read, plus the pad byte after an odd size: 18 skips
            // 2, 17 skips 2.
            if (SDL_RWseek(rw, static_cast<Sint64>(size - 16 + (size & 1)), RW_SEEK_CUR) < 0)
                return std::nullopt;
        } else if (std::memcmp(ch, "data", 4) == 0) {
            // Still zero means no "fmt " came first; refusing it keeps seconds() from dividing by
            // zero.
            if (w.bytesPerSecond == 0) return std::nullopt;
            const Sint64 at = SDL_RWtell(rw);
            if (at < 0) return std::nullopt;
            w.dataOffset = at;
            w.dataBytes = size;
            return w;
        } else if (SDL_RWseek(rw, static_cast<Sint64>(size + (size & 1)), RW_SEEK_CUR) < 0) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace engine
