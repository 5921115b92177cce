#pragma once
// How loud a sound is, as a listener hears it: integrated loudness in LUFS (K-weighted mean
// power over 400 ms blocks that overlap by three quarters, gated at -70 LUFS and 10 LU below the
// level of the blocks above that). A clip shorter than one block is measured as one block of its
// own length, so a click and a blast compare by the loudness of what they play, not by how long.
//
// Plain code over samples: the sound generator, the offline renderer and the tests share it.
#include <span>

namespace engine {

struct LoudnessOptions {
    int channels = 1;         // 1, or 2 interleaved
    int sampleRate = 44100;   // Hz
    float gain = 1.0f;        // linear, applied first (an item's volume in the bank)
    float highpassHz = 0.0f;  // > 0: a second-order high-pass first (500: what a phone's speaker leaves)
};

/// LUFS of the samples; -200 for silence.
double IntegratedLoudness(std::span<const float> samples, const LoudnessOptions& options);

}  // namespace engine
