#include "engine/audio/MasterBus.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

}  // namespace

MasterBus::MasterBus(int sampleRate, Settings settings) : settings_(settings) {
    settings_.kneeDb = std::max(settings_.kneeDb, 0.1f);
    ceiling_ = DbToGain(std::min(settings_.ceilingDb, 0.0f));
    kneeStart_ = DbToGain(std::min(settings_.ceilingDb, 0.0f) - settings_.kneeDb);
    lookahead_ = std::max(1, static_cast<int>(std::lround(settings_.lookaheadMs * 0.001f * sampleRate)));
    const float releaseFrames = std::max(1.0f, settings_.releaseMs * 0.001f * static_cast<float>(sampleRate));
    releaseCoeff_ = 1.0f - std::exp(-1.0f / releaseFrames);
    delay_.assign(static_cast<size_t>(lookahead_) * 2, 0.0f);
    need_.assign(static_cast<size_t>(lookahead_), 1.0f);
    minQueue_.assign(static_cast<size_t>(lookahead_) + 1, 0);
    smooth_.assign(static_cast<size_t>(lookahead_), 1.0f);
    Reset();
}

void MasterBus::Reset() {
    std::fill(delay_.begin(), delay_.end(), 0.0f);
    std::fill(need_.begin(), need_.end(), 1.0f);
    std::fill(smooth_.begin(), smooth_.end(), 1.0f);
    smoothSum_ = static_cast<double>(lookahead_);
    minHead_ = 0;
    minCount_ = 0;
    released_ = 1.0f;
    pos_ = 0;
    lastGain_ = 1.0f;
}

float MasterBus::TargetGain(float peak) const {
    if (peak <= kneeStart_) return 1.0f;
    // The output level eases from the knee's start towards the ceiling and never reaches it:
    // out = C - K e^(-(in - (C - K)) / K), in dB, which meets the line out = in with slope 1.
    const float in = 20.0f * std::log10(peak);
    const float c = settings_.ceilingDb, k = settings_.kneeDb;
    const float out = c - k * std::exp(-(in - (c - k)) / k);
    return std::min(1.0f, DbToGain(out - in));
}

void MasterBus::Process(float* stereo, int frames) {
    const int w = lookahead_;
    const int queueSize = w + 1;
    for (int f = 0; f < frames; ++f) {
        float* frame = stereo + 2 * f;
        float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
        if (!(peak <= 1e6f)) {  // NaN or a runaway voice: silence rather than noise
            frame[0] = frame[1] = 0.0f;
            peak = 0.0f;
        }
        const float need = TargetGain(peak);

        // The least gain needed over the last w frames: the frame now leaving the delay line is
        // among them, as are the w - 1 after it.
        need_[static_cast<size_t>(pos_)] = need;
        while (minCount_ > 0) {
            const int back = minQueue_[static_cast<size_t>((minHead_ + minCount_ - 1) % queueSize)];
            if (need_[static_cast<size_t>(back)] > need) {
                --minCount_;
            } else {
                break;
            }
        }
        minQueue_[static_cast<size_t>((minHead_ + minCount_) % queueSize)] = pos_;
        ++minCount_;
        // The front leaves the window once the ring comes round to its slot again.
        const int next = (pos_ + 1) % w;
        float least = need_[static_cast<size_t>(minQueue_[static_cast<size_t>(minHead_)])];

        // Back up slowly after a peak, never above what is needed now.
        released_ = std::min(least, released_ + (1.0f - released_) * releaseCoeff_);

        // The mean of the released gain over the window: it falls over the look-ahead, so the
        // gain is already down when the peak comes out of the delay line.
        smoothSum_ += static_cast<double>(released_) - smooth_[static_cast<size_t>(pos_)];
        smooth_[static_cast<size_t>(pos_)] = released_;
        const float gain = static_cast<float>(smoothSum_ / w);

        // The delay line: write this frame, take out the one w - 1 frames older.
        float* slot = delay_.data() + 2 * pos_;
        slot[0] = frame[0];
        slot[1] = frame[1];
        const float* oldest = delay_.data() + 2 * next;
        frame[0] = std::clamp(oldest[0] * gain, -ceiling_, ceiling_);
        frame[1] = std::clamp(oldest[1] * gain, -ceiling_, ceiling_);
        lastGain_ = gain;

        if (minQueue_[static_cast<size_t>(minHead_)] == next) {
            minHead_ = (minHead_ + 1) % queueSize;
            --minCount_;
        }
        pos_ = next;
    }
    // The running sum would drift by rounding over millions of frames; add it up afresh.
    double sum = 0.0;
    for (float g : smooth_)
        sum += g;
    smoothSum_ = sum;
}

float MasterBus::gainReductionDb() const {
    return 20.0f * std::log10(std::max(lastGain_, 1e-6f));
}

}  // namespace engine
