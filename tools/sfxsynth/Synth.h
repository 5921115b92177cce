#pragma once
// The voice generator behind every sound of the game: one oscillator (tone or noise) with a pitch
// programme, an envelope, filters and a little colour, the kind of generator retro games use.
// A sound is one or more layers mixed together; a musical instrument is a set of layers played
// at a note's pitch.
#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise, Brown, Digital, Metal };

/// Where a layer's pitch jumps: after `time` seconds the pitch moves by `semitones` (cumulative).
struct PitchJump {
    float time = 0.0f;       // s from the start of the layer (or of each repeat)
    float semitones = 0.0f;  // added to the pitch from then on
};

/// One layer. Times in seconds, frequencies in Hz, pitch offsets in semitones, sweeps in octaves
/// per second.
struct Layer {
    // Source
    Wave wave = Wave::Square;
    float freq = 440.0f;     // base pitch; instruments replace it by the note's pitch
    float ratio = 1.0f;      // instrument layers: multiple of the note's pitch
    float duty = 0.5f;       // square: fraction of the period spent high
    float dutySweep = 0.0f;  // change of duty per second
    float noiseMix = 0.0f;   // 0..1 white noise blended into a tone (breath, grit)
    int unison = 1;          // copies of the oscillator, spread by `detune`
    float detune = 0.0f;     // cents between the outermost unison copies

    // Pitch programme
    float transpose = 0.0f;    // semitones
    float slide = 0.0f;        // octaves per second
    float slideAccel = 0.0f;   // octaves per second²
    float drop = 0.0f;         // semitones above the pitch at the start, falling away
    float dropTime = 0.05f;    // time constant of that fall
    float vibrato = 0.0f;      // depth in semitones
    float vibratoRate = 5.0f;  // Hz
    float vibratoDelay = 0.0f;
    std::vector<PitchJump> jumps;
    float repeat = 0.0f;  // > 0: the pitch programme restarts every `repeat` seconds

    // Envelope: rise over `attack`, fall to `sustain` over `decay`, stay `hold`, fade over `release`.
    float attack = 0.002f;
    float decay = 0.0f;
    float sustain = 1.0f;  // level 0..1
    float hold = 0.1f;
    float release = 0.05f;

    // Filters
    float lowpass = 0.0f;       // cutoff; 0 = off
    float lowpassSweep = 0.0f;  // octaves per second
    float resonance = 0.0f;     // 0..0.95
    float highpass = 0.0f;
    float highpassSweep = 0.0f;
    float bandpass = 0.0f;  // centre; 0 = off
    float bandpassSweep = 0.0f;
    float bandpassQ = 2.0f;
    // Vowel formants (a sung or spoken sound): up to three centres, gliding to `formantsTo`.
    std::vector<float> formants;
    std::vector<float> formantsTo;
    float formantQ = 9.0f;

    // Colour
    float tremolo = 0.0f;      // depth 0..1
    float tremoloRate = 6.0f;  // Hz
    float drive = 0.0f;        // soft saturation amount, 0 = clean
    int crush = 0;             // bits of the output, 0 = off

    // Mix
    float gain = 1.0f;
    float at = 0.0f;   // start offset in the sound
    float pan = 0.0f;  // -1 left .. 1 right (music only)

    /// Seconds from start to silence when the envelope runs with `gateSeconds` of hold
    /// (negative: the layer's own hold).
    float Length(float gateSeconds = -1.0f) const;
};

/// Renders a layer into `out` starting at sample `offset`, added to what is there, growing `out`
/// when needed. `pitchHz` > 0 replaces the base pitch (instruments). `gateSeconds` >= 0 sets how
/// long the note is held (attack and decay included). `seed` makes noise repeatable.
void RenderLayer(const Layer& layer, float pitchHz, float gateSeconds, float velocity, uint32_t seed,
                 std::vector<float>& out, size_t offset);

/// The pitch of a note name ("A4" = 440 Hz, "C#5", "Eb3"); false when the text is not a note.
bool NoteFrequency(const std::string& name, float& hz);

/// A small, fast generator for noise (the same seed gives the same sound on every machine).
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    /// Uniform in [-1, 1).
    float Bipolar() { return static_cast<float>(Next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

private:
    uint32_t s_;
};

/// FNV-1a of a text, for seeds derived from names.
uint32_t HashName(const std::string& text);

}  // namespace sfx
