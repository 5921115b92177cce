#include "Render.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace sfx {
namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

/// Takes out any slow offset (brown noise drifts, a pulse leans): a one-pole high-pass at a few
/// hertz for a one-shot; for a loop the mean, which keeps the loop seamless.
void RemoveOffset(std::vector<float>& x, int channels, bool loop) {
    const size_t ch = static_cast<size_t>(channels);
    const size_t frames = x.size() / ch;
    for (size_t c = 0; c < ch; ++c) {
        if (loop) {
            double sum = 0.0;
            for (size_t i = 0; i < frames; ++i)
                sum += x[i * ch + c];
            const float mean = frames ? static_cast<float>(sum / static_cast<double>(frames)) : 0.0f;
            for (size_t i = 0; i < frames; ++i)
                x[i * ch + c] -= mean;
            continue;
        }
        float prevIn = 0.0f, prevOut = 0.0f;
        for (size_t i = 0; i < frames; ++i) {
            float in = x[i * ch + c];
            prevOut = in - prevIn + 0.9995f * prevOut;
            prevIn = in;
            x[i * ch + c] = prevOut;
        }
    }
}

void Normalise(std::vector<float>& samples, float peak, float squash = 0.0f) {
    if (peak <= 0.0f) return;
    float top = 0.0f;
    for (float s : samples)
        top = std::max(top, std::fabs(s));
    if (top < 1e-6f) return;
    float k = 1.0f / top;
    if (squash > 0.0f) {
        // tanh keeps the peak where it was and lifts everything below it.
        const float norm = peak / std::tanh(1.0f + squash);
        for (float& s : samples)
            s = std::tanh(s * k * (1.0f + squash)) * norm;
        return;
    }
    k *= peak;
    for (float& s : samples)
        s *= k;
}

/// A feedback echo. On a loop (`circular`) it runs twice round so the echoes of the end land on
/// the start.
void Echo(std::vector<float>& x, int channels, float time, float feedback, float mix, bool circular) {
    if (time <= 0.0f || mix <= 0.0f) return;
    const size_t frames = x.size() / static_cast<size_t>(channels);
    const size_t delay = std::max<size_t>(1, static_cast<size_t>(time * kSampleRate));
    if (!circular) {
        // Room for the echoes to die away to -60 dB.
        float repeats = feedback > 0.01f ? std::log(0.001f) / std::log(feedback) : 1.0f;
        x.resize(
            x.size() + static_cast<size_t>(channels) * delay * static_cast<size_t>(std::ceil(repeats + 1.0f)),
            0.0f);
    }
    const size_t n = x.size() / static_cast<size_t>(channels);
    std::vector<float> dry = x;
    std::vector<float> line(x.size(), 0.0f);  // the delay line's output, per frame
    const int passes = circular ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            for (int c = 0; c < channels; ++c) {
                size_t at = i * static_cast<size_t>(channels) + static_cast<size_t>(c);
                size_t from;
                if (i >= delay) {
                    from = (i - delay) * static_cast<size_t>(channels) + static_cast<size_t>(c);
                } else if (circular) {
                    from = (i + n - delay % n) % n * static_cast<size_t>(channels) + static_cast<size_t>(c);
                } else {
                    line[at] = 0.0f;
                    continue;
                }
                // A ping-pong feel in stereo: each channel's echo feeds from the other side.
                size_t cross = channels == 2 ? (from ^ 1u) : from;
                line[at] = dry[from] + feedback * line[cross];
            }
        }
    }
    (void)frames;
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = dry[i] + mix * line[i];
}

}  // namespace

std::vector<float> RenderSound(const Sound& sound) {
    std::vector<float> out;
    const uint32_t seed = HashName(sound.name);
    if (!sound.loop) {
        for (size_t i = 0; i < sound.layers.size(); ++i) {
            const Layer& l = sound.layers[i];
            RenderLayer(l, 0.0f, -1.0f, 1.0f, seed + static_cast<uint32_t>(i) * 7919u, out,
                        static_cast<size_t>(std::max(0.0f, l.at) * kSampleRate));
        }
        Echo(out, 1, sound.echoTime, sound.echoFeedback, sound.echoMix, false);
        RemoveOffset(out, 1, false);
        Normalise(out, sound.peak, sound.squash);
        // A short fade at the very end keeps a clipped tail from clicking.
        const size_t fade = std::min<size_t>(out.size(), 88);
        for (size_t i = 0; i < fade; ++i)
            out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        return out;
    }

    // A loop: render twice its length with the layers held throughout, then take the second
    // half, whose end cross-fades into the (continuous) material just before it. The last sample
    // then leads into the first exactly as two neighbouring samples of the long take do.
    float length = sound.length;
    if (length <= 0.0f) {
        for (const Layer& l : sound.layers)
            length = std::max(length, l.at + l.Length());
    }
    const size_t n = static_cast<size_t>(length * kSampleRate);
    if (n < 2048) Fail(sound.where, "a loop must last at least 0.05 s");
    std::vector<float> take;
    for (size_t i = 0; i < sound.layers.size(); ++i) {
        const Layer& l = sound.layers[i];
        RenderLayer(l, 0.0f, 2.5f * length, 1.0f, seed + static_cast<uint32_t>(i) * 7919u, take, 0);
    }
    take.resize(std::max(take.size(), 2 * n), 0.0f);
    const size_t fade = std::min<size_t>(n / 4, static_cast<size_t>(0.08f * kSampleRate));
    out.resize(n);
    for (size_t i = 0; i < n; ++i) {
        float v = take[n + i];
        if (i >= n - fade) {
            float w = static_cast<float>(i - (n - fade) + 1) / static_cast<float>(fade);
            // Equal power, as the two takes are not correlated.
            v = v * std::cos(w * 1.5707963f) + take[i] * std::sin(w * 1.5707963f);
        }
        out[i] = v;
    }
    Echo(out, 1, sound.echoTime, sound.echoFeedback, sound.echoMix, true);
    RemoveOffset(out, 1, true);
    Normalise(out, sound.peak, sound.squash);
    return out;
}

namespace {

int StepsOf(const std::vector<SongEntry>& entries, const Song& song, const Description& d) {
    int steps = 0;
    for (const SongEntry& e : entries) {
        auto it = d.patterns.find(e.pattern);
        if (it == d.patterns.end()) Fail(song.where, "unknown pattern '" + e.pattern + "'");
        steps += it->second.steps;
    }
    return steps;
}

size_t FramesOf(int steps, const Song& song) {
    return static_cast<size_t>(std::llround(steps * (60.0 / song.tempo / 4.0) * kSampleRate));
}

}  // namespace

double SongIntroSeconds(const Song& song, const Description& d) {
    return static_cast<double>(FramesOf(StepsOf(song.intro, song, d), song)) / kSampleRate;
}

std::vector<float> RenderSong(const Song& song, const Description& d) {
    const double stepSeconds = 60.0 / song.tempo / 4.0;
    const int bodySteps = StepsOf(song.order, song, d);
    if (bodySteps == 0) Fail(song.where, "the song has no order");
    // A song with an intro is played straight through, intro and the loop twice; the file is the
    // intro and then the second time round, which carries the end of the first as the loop's
    // start carries its own end. Without one, the loop is rendered round on itself.
    const bool linear = !song.intro.empty();
    std::vector<SongEntry> entries = song.intro;
    entries.insert(entries.end(), song.order.begin(), song.order.end());
    if (linear) entries.insert(entries.end(), song.order.begin(), song.order.end());
    const size_t introFrames = FramesOf(StepsOf(song.intro, song, d), song);
    const size_t bodyFrames = FramesOf(StepsOf(song.intro, song, d) + bodySteps, song) - introFrames;
    const size_t frames = FramesOf(StepsOf(entries, song, d), song);
    // Room for the last notes to ring out (they are not kept).
    const size_t mixFrames = linear ? frames + 4 * static_cast<size_t>(kSampleRate) : frames;
    std::vector<float> mix(mixFrames * 2, 0.0f);

    auto stepStart = [&](int step) {
        // Swing: the off-beat eighth (the third step of a beat) comes late by `swing` steps, the
        // sixteenths between by half that.
        double t = step * stepSeconds;
        if (step % 4 == 2) t += song.swing * stepSeconds;
        if (step % 2 == 1) t += 0.5 * song.swing * stepSeconds;
        return static_cast<size_t>(std::llround(t * kSampleRate));
    };
    // Adds a mono buffer into the loop at `start`, wrapping round the end.
    auto addWrapped = [&](const std::vector<float>& mono, size_t start, float gain, float pan) {
        float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.7853982f;
        float left = std::cos(angle) * 1.4142136f * gain;
        float right = std::sin(angle) * 1.4142136f * gain;
        for (size_t i = 0; i < mono.size(); ++i) {
            size_t f = start + i;
            if (linear && f >= mixFrames) break;
            if (!linear) f %= frames;
            mix[2 * f] += mono[i] * left;
            mix[2 * f + 1] += mono[i] * right;
        }
    };

    // Drums and other one-shots are rendered once per loudness.
    std::map<std::pair<std::string, int>, std::vector<float>> hits;
    auto hit = [&](const Sound& s, int level) -> const std::vector<float>& {
        auto key = std::make_pair(s.name, level);
        auto it = hits.find(key);
        if (it != hits.end()) return it->second;
        return hits[key] = RenderSound(s);
    };

    struct OpenNote {
        std::vector<float> pitches;
        int start = 0;
        int steps = 0;
        float velocity = 1.0f;
    };
    // Open notes per track survive pattern boundaries, so a tie ("-") can run across them.
    std::map<std::string, OpenNote> open;
    uint32_t noteSerial = 0;

    auto playNote = [&](const std::string& track, const OpenNote& note) {
        const Instrument& ins = d.instruments.at(track);
        const float gate = static_cast<float>(note.steps * stepSeconds);
        for (float hz : note.pitches) {
            for (size_t li = 0; li < ins.layers.size(); ++li) {
                const Layer& l = ins.layers[li];
                std::vector<float> buf;
                RenderLayer(l, hz, gate, note.velocity,
                            HashName(track) + noteSerial * 131u + static_cast<uint32_t>(li), buf, 0);
                addWrapped(buf, stepStart(note.start) + static_cast<size_t>(l.at * kSampleRate), ins.gain,
                           ins.pan + l.pan);
            }
        }
        ++noteSerial;
    };

    int base = 0;
    for (const SongEntry& e : entries) {
        const Pattern& p = d.patterns.at(e.pattern);
        for (const auto& [track, tokens] : p.tracks) {
            const std::string where = p.where + " (pattern " + p.name + ", track " + track + ")";
            if (static_cast<int>(tokens.size()) != p.steps)
                Fail(where, "has " + std::to_string(tokens.size()) + " steps, the pattern " +
                                std::to_string(p.steps));
            const bool pitched = d.instruments.count(track) > 0;
            const Sound* drum = pitched ? nullptr : d.FindSound(track);
            if (!pitched && !drum) Fail(where, "no instrument or sound is called '" + track + "'");
            for (int i = 0; i < p.steps; ++i) {
                const std::string& t = tokens[static_cast<size_t>(i)];
                const int step = base + i;
                if (!pitched) {
                    if (t == "." || t == "-") continue;
                    float v = t == "x" ? 1.0f : t == "X" ? 1.3f : t == "o" ? 0.45f : -1.0f;
                    if (v < 0.0f) Fail(where, "a drum step is x, X, o or ., got '" + t + "'");
                    addWrapped(hit(*drum, 0), stepStart(step), v * drum->volume, 0.0f);
                    continue;
                }
                auto it = open.find(track);
                if (t == "-") {
                    if (it != open.end()) it->second.steps += 1;
                    continue;
                }
                if (it != open.end()) {
                    playNote(track, it->second);
                    open.erase(it);
                }
                if (t == ".") continue;
                OpenNote note;
                note.start = step;
                note.steps = 1;
                std::string chord = t;
                if (chord.back() == '!') {
                    note.velocity = 1.25f;
                    chord.pop_back();
                } else if (chord.back() == '?') {
                    note.velocity = 0.6f;
                    chord.pop_back();
                }
                size_t from = 0;
                while (from <= chord.size()) {
                    size_t plus = chord.find('+', from);
                    std::string name =
                        chord.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                    float hz = 0.0f;
                    if (!NoteFrequency(name, hz)) Fail(where, "not a note: '" + name + "'");
                    note.pitches.push_back(hz * std::exp2(static_cast<float>(e.transpose) / 12.0f));
                    if (plus == std::string::npos) break;
                    from = plus + 1;
                }
                open[track] = note;
            }
        }
        base += p.steps;
    }
    for (const auto& [track, note] : open)
        playNote(track, note);

    Echo(mix, 2, song.echoTime, song.echoFeedback, song.echoMix, !linear);
    if (linear) {
        std::vector<float> file(mix.begin(), mix.begin() + static_cast<std::ptrdiff_t>(2 * introFrames));
        const auto second = mix.begin() + static_cast<std::ptrdiff_t>(2 * (introFrames + bodyFrames));
        file.insert(file.end(), second, second + static_cast<std::ptrdiff_t>(2 * bodyFrames));
        mix = std::move(file);
    }
    RemoveOffset(mix, 2, true);
    Normalise(mix, song.peak);
    return mix;
}

}  // namespace sfx
