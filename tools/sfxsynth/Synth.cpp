/*
 * Synthesises one layer of a sound, sample by sample, and adds it to a buffer the caller owns, so
 * several layers can be mixed into one. A sample starts as an oscillator or noise value, passes
 * through the formants, then low, high and band pass, then drive and crush, and is scaled last by
 * envelope and tremolo. Phases, filter memory and the random generator are local to the render
 * call, so layers share only the output buffer. Note parsing and name hashing give the renderer
 * its pitches and noise seeds.
 */
#include "Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace sfx {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;
// Pitch and filter coefficients are refreshed this often (samples, about 0.36 ms): sweeps,
// vibrato and jumps are slow next to it.
constexpr int kCoefficientInterval = 16;

/// Band-limited step correction for a naive saw or square at phase `t` (0..1), step `dt`.
float PolyBlep(float t, float dt) {
    // Just after the wrap the correction rises from -1 to 0, and just before it from 0 to 1.
    // Subtracted from a saw, it makes both sides of the jump meet at 0.
    if (t < dt) {
        float x = t / dt;
        return x + x - x * x - 1.0f;
    }
    if (t > 1.0f - dt) {
        float x = (t - 1.0f) / dt;
        return x * x + x + x + 1.0f;
    }
    return 0.0f;
}

/// Zero-delay-feedback state-variable filter: one structure gives low, band and high pass, and it
/// stays stable while its cutoff sweeps.
struct Svf {
    // The two integrator states. Set leaves them alone, so coefficients can change in mid-note
    // without a break in the signal.
    float ic1 = 0.0f, ic2 = 0.0f;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, k = 2.0f;

    void Set(float cutoffHz, float damping) {
        // The upper limit stays below half the sample rate, where the tangent would run to
        // infinity.
        float fc = std::clamp(cutoffHz, 15.0f, 0.45f * kSampleRate);
        float g = std::tan(kPi * fc / kSampleRate);
        k = damping;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void Run(float v0, float& lp, float& bp, float& hp) {
        float v3 = v0 - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        lp = v2;
        bp = v1;
        // The band output peaks at about 1/k at the cutoff, which is why callers multiply it by k
        // for unity gain.
        hp = v0 - k * v1 - v2;
    }
};

// Linear attack to 1, then a squared fall to sustain: with sustain 0.5, halfway through the decay
// gives 0.5 + 0.5 * 0.25 = 0.625. A decay of zero never reaches the division.
float EnvelopeBeforeGate(const Layer& l, float t) {
    float a = std::max(l.attack, 1e-4f);
    if (t < a) return t / a;
    t -= a;
    if (t < l.decay) {
        float x = 1.0f - t / l.decay;
        return l.sustain + (1.0f - l.sustain) * x * x;
    }
    return l.sustain;
}

float Envelope(const Layer& l, float t, float gate) {
    if (t < gate) return EnvelopeBeforeGate(l, t);
    float r = std::max(l.release, 1e-3f);
    float x = (t - gate) / r;
    if (x >= 1.0f) return 0.0f;
    float y = 1.0f - x;
    // Release starts from the level reached at the gate, not from sustain, so a note let go
    // halfway up its attack fades from 0.5 without a jump.
    return EnvelopeBeforeGate(l, gate) * y * y;
}

/// Semitones and octaves of the pitch programme at layer time `t`.
float PitchFactor(const Layer& l, float t) {
    // Repeat restarts the drop, jumps and slide, while vibrato below keeps using `t` and runs on
    // unbroken.
    float tp = l.repeat > 0.0f ? std::fmod(t, l.repeat) : t;
    float semis = l.transpose;
    if (l.drop != 0.0f) semis += l.drop * std::exp(-tp / std::max(l.dropTime, 1e-4f));
    for (const PitchJump& j : l.jumps) {
        // Jumps add up: +4 followed by +3 ends 7 semitones above the start.
        if (tp >= j.time) semis += j.semitones;
    }
    if (l.vibrato != 0.0f && t > l.vibratoDelay) {
        float fadeIn = std::min(1.0f, (t - l.vibratoDelay) / 0.08f);
        semis += fadeIn * l.vibrato * std::sin(kTwoPi * l.vibratoRate * (t - l.vibratoDelay));
    }
    float octaves = l.slide * tp + 0.5f * l.slideAccel * tp * tp + semis / 12.0f;
    return std::exp2(octaves);
}

}  // namespace

float Layer::Length(float gateSeconds) const {
    // A negative gate means the layer's own attack, decay and hold. RenderLayer computes the same
    // sum, and the two must stay in step.
    float gate = gateSeconds >= 0.0f ? gateSeconds : std::max(attack, 1e-4f) + decay + hold;
    return gate + std::max(release, 1e-3f);
}

// 32-bit FNV-1a. Unlike std::hash its result is fixed by the algorithm, so a name gives the same
// seed on every platform.
uint32_t HashName(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Reads a letter, any number of accidentals and an octave, and leaves `hz` untouched on failure.
// Only the first character is the letter, so "bb3" is B flat.
bool NoteFrequency(const std::string& name, float& hz) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2) return false;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= name.size()) return false;
    bool negative = name[i] == '-';
    if (negative) ++i;
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
        octave = octave * 10 + (name[i] - '0');
    }
    if (negative) octave = -octave;
    // A4 gives 5 * 12 + 9 = 69, the 440 Hz reference; Cb4 gives 59, the same key as B3.
    int midi = (octave + 1) * 12 + semitone;
    hz = 440.0f * std::exp2((static_cast<float>(midi) - 69.0f) / 12.0f);
    return true;
}

// `offset` is in samples and the layer's own `at` is not read here, so the caller must convert it.
// The buffer grows when needed and is never cut.
void RenderLayer(const Layer& l, float pitchHz, float gateSeconds, float velocity, uint32_t seed,
                 std::vector<float>& out, size_t offset) {
    const float gate = gateSeconds >= 0.0f ? gateSeconds : std::max(l.attack, 1e-4f) + l.decay + l.hold;
    const float length = gate + std::max(l.release, 1e-3f);
    const size_t count = static_cast<size_t>(std::ceil(length * kSampleRate));
    if (out.size() < offset + count) out.resize(offset + count, 0.0f);

    const float base = (pitchHz > 0.0f ? pitchHz : l.freq) * l.ratio;
    // Relies on the tonal waves being declared no later than Triangle. The limit of 7 matches the
    // arrays below.
    const int unison = l.wave <= Wave::Triangle ? std::clamp(l.unison, 1, 7) : 1;
    float phases[7];
    float detuneFactor[7];
    for (int u = 0; u < unison; ++u) {
        // Detune is the full width in cents: three voices at 20 get -10, 0 and +10. Their phases
        // are spread too, so they don't start as one loud peak.
        float spread = unison == 1 ? 0.0f : (static_cast<float>(u) / static_cast<float>(unison - 1) - 0.5f);
        detuneFactor[u] = std::exp2(spread * l.detune / 1200.0f);
        phases[u] = unison == 1 ? 0.0f : static_cast<float>(u) / static_cast<float>(unison);
    }
    const float unisonGain = 1.0f / std::sqrt(static_cast<float>(unison));

    Rng rng(seed);
    float brown = 0.0f;
    float held = rng.Bipolar();  // digital noise: the value held through one period
    // Must not start at zero, as a register of zeros would only ever feed itself zeros.
    uint32_t lfsr = 0x7fffu;     // metal noise: 15-bit shift register in its short mode

    Svf lowpass, highpass, bandpass, formant[3];
    const size_t formantCount = std::min<size_t>(l.formants.size(), 3);
    static const float kFormantWeight[3] = {1.0f, 0.6f, 0.3f};

    // Levels per unit of amplitude: crush 4 gives 8, so 0.3 becomes round(2.4) / 8 = 0.25.
    const float crushSteps = l.crush > 0 ? std::exp2(static_cast<float>(l.crush - 1)) : 0.0f;
    // Makes an input of 1 come out as 1 whatever the drive.
    const float driveNorm = l.drive > 0.0f ? 1.0f / std::tanh(1.0f + l.drive) : 1.0f;
    const float amp = l.gain * velocity;

    float freq = base;
    for (size_t n = 0; n < count; ++n) {
        const float t = static_cast<float>(n) / kSampleRate;
        // True at sample 0, so the filters have coefficients before their first run.
        if (n % kCoefficientInterval == 0) {
            freq = std::clamp(base * PitchFactor(l, t), 1.0f, 20000.0f);
            // Sweeps are in octaves per second: 1000 Hz at -2 is 500 Hz after half a second.
            // Resonance takes the damping from 2 down to 0.06, never to zero.
            if (l.lowpass > 0.0f)
                lowpass.Set(l.lowpass * std::exp2(l.lowpassSweep * t),
                            2.0f - 1.94f * std::clamp(l.resonance, 0.0f, 1.0f));
            if (l.highpass > 0.0f) highpass.Set(l.highpass * std::exp2(l.highpassSweep * t), 1.41f);
            if (l.bandpass > 0.0f)
                bandpass.Set(l.bandpass * std::exp2(l.bandpassSweep * t), 1.0f / std::max(l.bandpassQ, 0.1f));
            if (formantCount > 0) {
                // The formant glide spans the gate with eased ends, then holds its target through
                // the release.
                float x = std::clamp(t / std::max(gate, 1e-3f), 0.0f, 1.0f);
                x = x * x * (3.0f - 2.0f * x);
                for (size_t f = 0; f < formantCount; ++f) {
                    float from = l.formants[f];
                    float to = f < l.formantsTo.size() ? l.formantsTo[f] : from;
                    formant[f].Set(from + (to - from) * x, 1.0f / l.formantQ);
                }
            }
        }

        const float dt = freq / kSampleRate;
        float s = 0.0f;
        switch (l.wave) {
            case Wave::Sine:
            case Wave::Square:
            case Wave::Saw:
            case Wave::Triangle: {
                const float duty = std::clamp(l.duty + l.dutySweep * t, 0.05f, 0.95f);
                for (int u = 0; u < unison; ++u) {
                    float ph = phases[u];
                    float udt = dt * detuneFactor[u];
                    float v;
                    if (l.wave == Wave::Sine) {
                        v = std::sin(kTwoPi * ph);
                    } else if (l.wave == Wave::Saw) {
                        v = 2.0f * ph - 1.0f - PolyBlep(ph, udt);
                    } else if (l.wave == Wave::Square) {
                        // Less the pulse's mean (2 duty - 1), so a narrow pulse carries no offset.
                        v = (ph < duty ? 1.0f : -1.0f) + PolyBlep(ph, udt) -
                            PolyBlep(ph < duty ? ph + 1.0f - duty : ph - duty, udt) - (2.0f * duty - 1.0f);
                    } else {
                        v = 1.0f - 4.0f * std::fabs(ph - 0.5f);
                    }
                    s += v;
                    ph += udt;
                    if (ph >= 1.0f) ph -= std::floor(ph);
                    phases[u] = ph;
                }
                s *= unisonGain;
                if (l.noiseMix > 0.0f) s = s * (1.0f - l.noiseMix) + rng.Bipolar() * l.noiseMix;
                break;
            }
            case Wave::Noise:
                s = rng.Bipolar();
                break;
            case Wave::Brown:
                // The division leaks a little each sample, pulling the random walk back towards
                // zero.
                brown = (brown + 0.04f * rng.Bipolar()) / 1.02f;
                s = brown * 3.5f;
                break;
            case Wave::Digital:
                // The pitch sets how often a new random value is drawn, one per period.
                phases[0] += dt;
                if (phases[0] >= 1.0f) {
                    phases[0] -= std::floor(phases[0]);
                    held = rng.Bipolar();
                }
                s = held;
                break;
            case Wave::Metal:
                phases[0] += dt;
                if (phases[0] >= 1.0f) {
                    phases[0] -= std::floor(phases[0]);
                    uint32_t bit = ((lfsr >> 0) ^ (lfsr >> 6)) & 1u;
                    lfsr = (lfsr >> 1) | (bit << 14);
                }
                s = (lfsr & 1u) ? 0.8f : -0.8f;
                break;
        }

        if (formantCount > 0) {
            float sum = 0.0f;
            for (size_t f = 0; f < formantCount; ++f) {
                float lp, bp, hp;
                formant[f].Run(s, lp, bp, hp);
                sum += bp * formant[f].k * kFormantWeight[f] * 2.5f;
            }
            s = sum;
        }
        float lp, bp, hp;
        if (l.lowpass > 0.0f) {
            lowpass.Run(s, lp, bp, hp);
            s = lp;
        }
        if (l.highpass > 0.0f) {
            highpass.Run(s, lp, bp, hp);
            s = hp;
        }
        if (l.bandpass > 0.0f) {
            bandpass.Run(s, lp, bp, hp);
            s = bp * bandpass.k;
        }
        // Shaping comes before the envelope, so a fading note keeps its distortion and velocity
        // changes only its loudness.
        if (l.drive > 0.0f) s = std::tanh(s * (1.0f + l.drive)) * driveNorm;
        if (crushSteps > 0.0f) s = std::round(s * crushSteps) / crushSteps;

        float level = Envelope(l, t, gate) * amp;
        // Starts at full level and dips to 1 - tremolo: a depth of 0.4 swings between 1 and 0.6.
        if (l.tremolo > 0.0f)
            level *= 1.0f - l.tremolo * 0.5f * (1.0f - std::cos(kTwoPi * l.tremoloRate * t));
        out[offset + n] += s * level;
    }
}

}  // namespace sfx
