#pragma once
#include <string>
#include <vector>

namespace sfx {

/// Writes 16-bit PCM at kSampleRate; `samples` are interleaved when `channels` is 2. Writes to a
/// temporary file first, so a failed run never leaves half a file. False when it cannot write.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels);

}  // namespace sfx
