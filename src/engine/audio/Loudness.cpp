/*
 * Turns samples into one loudness figure in a single pass of steps. Each channel runs through its
 * filters sample by sample, and the squared outputs add up to one power per frame. Block means of
 * that power then go through two gates, the second set from the result of the first. Averages are
 * taken on power and turned into decibels only for comparing and returning. All state is local to
 * the call.
 */
#include "engine/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSilence = -200.0;

/// A biquad in direct form I.
struct Biquad {
    // Coefficients come already divided by a0, so Run needs no division; these defaults pass the
    // input through unchanged.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value moves first, or x1 and y1 would be lost before x2 and y2 take them.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

/// The two stages of K-weighting (a head's high shelf, then a low cut) at any rate.
void KWeighting(int rate, Biquad& shelf, Biquad& lowCut) {
    {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        // The tangent corrects for the bilinear transform's frequency warping, so the corner stays
        // at f0 whatever the rate.
        const double k = std::tan(kPi * f0 / rate);
        const double vh = std::pow(10.0, gainDb / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        shelf.b0 = (vh + vb * k / q + k * k) / a0;
        shelf.b1 = 2.0 * (k * k - vh) / a0;
        shelf.b2 = (vh - vb * k / q + k * k) / a0;
        shelf.a1 = 2.0 * (k * k - 1.0) / a0;
        shelf.a2 = (1.0 - k / q + k * k) / a0;
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(kPi * f0 / rate);
        const double a0 = 1.0 + k / q + k * k;
        // 1 - 2 + 1 = 0, so a constant offset in the samples adds no lasting power.
        lowCut.b0 = 1.0;
        lowCut.b1 = -2.0;
        lowCut.b2 = 1.0;
        lowCut.a1 = 2.0 * (k * k - 1.0) / a0;
        lowCut.a2 = (1.0 - k / q + k * k) / a0;
    }
}

/// A Butterworth high-pass (Q = 1/sqrt 2).
Biquad HighPass(int rate, double hz) {
    const double w = 2.0 * kPi * hz / rate;
    const double alpha = std::sin(w) / (2.0 * 0.7071067811865476);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    Biquad h;
    h.b0 = (1.0 + c) / 2.0 / a0;
    h.b1 = -(1.0 + c) / a0;
    h.b2 = (1.0 + c) / 2.0 / a0;
    h.a1 = -2.0 * c / a0;
    h.a2 = (1.0 - alpha) / a0;
    return h;
}

}  // namespace

double IntegratedLoudness(std::span<const float> samples, const LoudnessOptions& o) {
    const int channels = std::clamp(o.channels, 1, 2);
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    if (frames == 0 || o.sampleRate <= 0) return kSilence;

    // The weighted power of every frame, summed over the channels.
    std::vector<double> power(frames, 0.0);
    for (int c = 0; c < channels; ++c) {
        // Fresh filters for each channel, so that one channel's history never colours the other.
        Biquad shelf, lowCut, extra;
        KWeighting(o.sampleRate, shelf, lowCut);
        const bool cut = o.highpassHz > 0.0f;
        if (cut) extra = HighPass(o.sampleRate, o.highpassHz);
        for (size_t f = 0; f < frames; ++f) {
            double x =
                static_cast<double>(samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)]) *
                o.gain;
            if (cut) x = extra.Run(x);
            const double y = lowCut.Run(shelf.Run(x));
            power[f] += y * y;
        }
    }

    // Blocks of 400 ms stepping by 100 ms; a shorter clip is one block.
    const size_t block = std::min(frames, static_cast<size_t>(0.4 * o.sampleRate));
    // At 44100 Hz a block is 17640 frames and the step 4410; the floor of 1 keeps the loop moving
    // on tiny clips.
    const size_t step = std::max<size_t>(1, block / 4);
    std::vector<double> blocks;
    // Running totals make each block's sum one subtraction, though blocks overlap.
    std::vector<double> prefix(frames + 1, 0.0);
    for (size_t f = 0; f < frames; ++f)
        prefix[f + 1] = prefix[f] + power[f];
    // Only whole blocks count: one second at 44100 Hz gives 7, starting at 0 to 26460.
    for (size_t start = 0; start + block <= frames; start += step)
        blocks.push_back((prefix[start + block] - prefix[start]) / static_cast<double>(block));

    auto lufs = [](double meanPower) {
        return meanPower > 0.0 ? -0.691 + 10.0 * std::log10(meanPower) : kSilence;
    };
    auto gatedMean = [&](double floorLufs) {
        double sum = 0.0;
        size_t n = 0;
        for (double b : blocks) {
            if (lufs(b) > floorLufs) {
                sum += b;
                ++n;
            }
        }
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    const double ungated = gatedMean(-70.0);
    if (ungated <= 0.0) return kSilence;
    // Equal numbers of blocks at -20 and -60 average about -23, so the gate sits near -33 and the
    // result is -20.
    const double gated = gatedMean(lufs(ungated) - 10.0);
    return lufs(gated > 0.0 ? gated : ungated);
}

}  // namespace engine
