#pragma once
// The last stage of the mix: a look-ahead peak limiter with a soft knee. Every block the mixer
// makes passes through it before it reaches the device, so that no pile-up of sounds (three
// blasts on a crash, the engine, the music) reaches full scale: below the knee it does nothing,
// through the knee the gain eases down, and no peak ever comes out above the ceiling.
//
// It works on interleaved stereo floats where 1.0 is full scale; the sum of the voices may go
// far above that, and only the limiter brings it back. It delays the sound by its look-ahead
// (about 3 ms), long enough for the gain to fall before a peak arrives instead of after it.
#include <vector>

namespace engine {

class MasterBus {
public:
    struct Settings {
        float ceilingDb = -1.0f;   // dBFS: the loudest a sample comes out
        float kneeDb = 5.0f;       // dB below the ceiling where the gain starts to ease down
        float lookaheadMs = 3.0f;  // how long before a peak the gain starts to fall
        float releaseMs = 140.0f;  // time constant of the gain coming back after a peak
    };

    explicit MasterBus(int sampleRate, Settings settings);
    explicit MasterBus(int sampleRate) : MasterBus(sampleRate, Settings{}) {}

    /// Limits `frames` stereo frames in place (the output lags the input by the look-ahead).
    void Process(float* stereo, int frames);
    /// Clears the delay line and lets the gain recover at once (a new mix, silence before).
    void Reset();

    /// The gain applied to the last frame, as dB (0 or below).
    float gainReductionDb() const;
    /// How many frames the output lags the input.
    int latency() const { return lookahead_ - 1; }

private:
    /// The gain a frame whose louder channel peaks at `peak` needs (1 below the knee).
    float TargetGain(float peak) const;

    Settings settings_;
    float ceiling_ = 1.0f;    // linear
    float kneeStart_ = 1.0f;  // linear peak where the knee begins
    int lookahead_ = 1;       // frames
    float releaseCoeff_ = 0.0f;
    // Delay line of the input, and of the needed gains for the running minimum and average.
    std::vector<float> delay_;  // lookahead_ stereo frames
    std::vector<float> need_;   // lookahead_ gains, a ring
    // A running minimum of the needed gains over the look-ahead window: indices into need_, in
    // order of arrival, with gains rising from front to back (a monotonic queue).
    std::vector<int> minQueue_;
    int minHead_ = 0, minCount_ = 0;
    std::vector<float> smooth_;  // the last lookahead_ released gains, a ring, for their mean
    double smoothSum_ = 0.0;
    float released_ = 1.0f;  // the held minimum after the release
    int pos_ = 0;
    float lastGain_ = 1.0f;
};

}  // namespace engine
