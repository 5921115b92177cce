// The end of the mix: the master bus keeps every pile-up of sounds under full scale and leaves
// quiet sound alone, and the game's own mixer, run without a sound card, plays loops at the
// pitch asked for, plays a clip too long to hold decoded from its file sample for sample, and
// never reaches full scale with the loudest overlap a race can make.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MasterBus.h"
#include "support/EngineFixture.h"

using engine::Audio;
using engine::MasterBus;

namespace {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;

float Peak(const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0.0f;
    for (size_t i = from; i < std::min(to, x.size()); ++i)
        p = std::max(p, std::fabs(x[i]));
    return p;
}

/// Stereo: the same tone in both channels, `amplitude` times full scale, with `gaps` of silence
/// after every `burst` frames when asked (drum hits rather than a held note).
std::vector<float> Tone(float hz, float amplitude, float seconds, int burst = 0, int gap = 0) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> x(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const bool on = burst == 0 || i % (burst + gap) < burst;
        const float v = on ? amplitude * std::sin(2.0f * kPi * hz * static_cast<float>(i) / kRate) : 0.0f;
        x[2 * static_cast<size_t>(i)] = v;
        x[2 * static_cast<size_t>(i) + 1] = v;
    }
    return x;
}

void Limit(MasterBus& bus, std::vector<float>& x) {
    // In device-sized blocks, as the mixer hands them over.
    for (size_t at = 0; at < x.size(); at += 2048)
        bus.Process(x.data() + at, static_cast<int>(std::min<size_t>(2048, x.size() - at) / 2));
}

TEST(MasterBus, NoPeakComesOutAboveTheCeiling) {
    const float ceiling = std::pow(10.0f, -1.0f / 20.0f);
    struct Case {
        const char* what;
        std::vector<float> input;
    };
    const Case cases[] = {
        {"a held bass note 12 dB over full scale", Tone(55.0f, 4.0f, 1.0f)},
        {"a held high note 6 dB over", Tone(3000.0f, 2.0f, 1.0f)},
        {"hits 20 dB over, 2 ms on, 50 ms off", Tone(900.0f, 10.0f, 1.0f, 88, 2205)},
        {"a step from silence to 4x full scale",
         [] {
             std::vector<float> x(2 * kRate, 0.0f);
             std::fill(x.begin() + kRate, x.end(), 4.0f);
             return x;
         }()},
    };
    for (const Case& c : cases) {
        MasterBus bus(kRate);
        std::vector<float> x = c.input;
        Limit(bus, x);
        EXPECT_LE(Peak(x), ceiling + 1e-6f) << c.what;
        EXPECT_GT(Peak(x), ceiling * 0.7f) << c.what << ": loud stays loud";
    }
}

TEST(MasterBus, QuietSoundPassesUntouchedAndTheGainComesBackAfterAPeak) {
    MasterBus bus(kRate);
    std::vector<float> quiet = Tone(440.0f, 0.25f, 0.5f);
    std::vector<float> out = quiet;
    Limit(bus, out);
    const size_t lag = static_cast<size_t>(bus.latency()) * 2;
    for (size_t i = lag; i < out.size(); ++i)
        ASSERT_NEAR(out[i], quiet[i - lag], 1e-6f) << "sample " << i;

    // A blast, then the quiet tone again: after the release it is back to its own level.
    std::vector<float> blast = Tone(100.0f, 3.0f, 0.3f);
    Limit(bus, blast);
    EXPECT_LT(bus.gainReductionDb(), -6.0f);
    std::vector<float> after = Tone(440.0f, 0.25f, 1.5f);
    Limit(bus, after);
    EXPECT_GT(Peak(after, after.size() - 8820), 0.249f);
    EXPECT_GT(bus.gainReductionDb(), -0.01f);
}

TEST(MasterBus, ABrokenVoiceBecomesSilenceNotNoise) {
    MasterBus bus(kRate);
    std::vector<float> x = Tone(440.0f, 0.5f, 0.1f);
    x[400] = std::nanf("");
    x[402] = INFINITY;
    Limit(bus, x);
    for (float v : x)
        ASSERT_TRUE(std::isfinite(v));
    std::vector<float> next = Tone(440.0f, 0.5f, 0.5f);
    Limit(bus, next);
    EXPECT_GT(Peak(next), 0.45f) << "the bus recovers";
}

class OfflineMixTest : public kr_test::EngineTest {
protected:
    void SetUp() override {
        kr_test::EngineTest::SetUp();
        ASSERT_TRUE(Audio::LoadBank("Audio/SoundBank"));
    }
    void TearDown() override {
        Audio::UseBackend(nullptr);
        kr_test::EngineTest::TearDown();
    }
    /// Renders `seconds` of the mixer after `start` ran on its first block.
    static std::vector<float> Render(float seconds, const std::function<void()>& start,
                                     bool masterBus = true) {
        std::vector<float> out;
        bool started = false;
        const bool ok = Audio::RenderOffline(
            [&](std::span<const float> block, int rate) {
                if (!started) {
                    start();
                    started = true;
                    return true;
                }
                out.insert(out.end(), block.begin(), block.end());
                return out.size() < static_cast<size_t>(seconds * static_cast<float>(rate)) * 2;
            },
            masterBus);
        EXPECT_TRUE(ok) << "the mixer runs on the file driver";
        return out;
    }
    /// Renders `seconds` with `script` run before every block (its start time in seconds),
    /// the toolkit advanced by each block as the game's frames advance it.
    static std::vector<float> RenderScript(float seconds, const std::function<void(double)>& script) {
        std::vector<float> out;
        double t = 0.0;
        Audio::RenderOffline([&](std::span<const float> block, int rate) {
            if (t > 0.0) out.insert(out.end(), block.begin(), block.end());
            script(t);
            const double dt = static_cast<double>(block.size()) / 2.0 / rate;
            Audio::Update(static_cast<float>(dt));
            t += dt;
            return t < seconds;
        });
        return out;
    }
    /// The loudest sample of the left channel in the 12 ms from each millisecond on (longer
    /// than a period of a low hum, so that the waveform itself does not move it).
    static std::vector<float> Envelope(const std::vector<float>& x) {
        std::vector<float> env;
        const size_t ms = kRate / 1000;
        for (size_t i = 0; i + 2 * 12 * ms <= x.size(); i += 2 * ms) {
            float m = 0.0f;
            for (size_t j = i; j < i + 2 * 12 * ms; j += 2)
                m = std::max(m, std::fabs(x[j]));
            env.push_back(m);
        }
        return env;
    }
};

TEST_F(OfflineMixTest, TheLoudestPileUpOfARaceNeverReachesFullScale) {
    // Every blast and crash of the bank three times over (the most copies of one sound that
    // play at once), on top of the race music and the loops of a drifting car.
    auto pileUp = [] {
        Audio::PlayMusic("GameBackground", 1.0f, 0.0f);
        for (const char* loop : {"Drifting", "Engine_High", "Engine_Middle", "Road", "Wind"}) {
            if (Audio::FindItem(loop)) Audio::Play(loop);
        }
        for (const char* id : {"Explosion", "MissileExplode", "Bomb", "CarCrashFly", "CarCrash", "HitBomb",
                               "Lighting", "ShellHit", "Bang", "SpeedUp"}) {
            for (int copy = 0; copy < 3; ++copy)
                Audio::Play(id, 1.0f, 0.01f * static_cast<float>(copy));
        }
    };
    std::vector<float> raw = Render(1.5f, pileUp, false);
    ASSERT_GT(Peak(raw), 1.0f) << "the pile-up must overload a plain sum for this test to mean anything";
    std::vector<float> mixed = Render(1.5f, pileUp);
    EXPECT_LT(Peak(mixed), std::pow(10.0f, -1.0f / 20.0f) + 1e-5f);
    EXPECT_GT(Peak(mixed), 0.5f);
}

TEST_F(OfflineMixTest, ALoopPlaysAtThePitchAsked) {
    engine::AudioItem beep;
    beep.id = "BeepLoop";
    beep.clip = "Audio/CountDown";  // an A5 square
    beep.loop = true;
    Audio::AddItem(beep);
    auto risingCrossings = [](const std::vector<float>& x) {
        // The first 40 ms of the left channel, past the master bus's look-ahead.
        int ups = 0;
        for (size_t i = 2 * 400; i < 2 * (400 + 1764); i += 2)
            ups += (x[i - 2] < 0.0f && x[i] >= 0.0f) ? 1 : 0;
        return static_cast<float>(ups) / 0.04f;
    };
    for (float pitch : {1.0f, 2.0f, 0.75f}) {
        std::vector<float> x = Render(0.1f, [pitch] {
            auto h = Audio::Play("BeepLoop");
            Audio::SetPitch(h, pitch);
        });
        EXPECT_NEAR(risingCrossings(x), 880.0f * pitch, 880.0f * pitch * 0.06f) << "pitch " << pitch;
    }
}

/// A 16-bit stereo WAVE file of noise, its samples kept to compare with.
struct NoiseWave {
    std::filesystem::path dir;
    std::vector<int16_t> samples;

    explicit NoiseWave(float seconds) {
        dir = std::filesystem::temp_directory_path() / ("kr-stream-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Test");
        samples.resize(static_cast<size_t>(seconds * kRate) * 2);
        uint32_t x = 12345;
        for (int16_t& v : samples) {
            x = x * 1664525u + 1013904223u;
            v = static_cast<int16_t>(x >> 16);
        }
        std::ofstream f(dir / "Test" / "Long.wav", std::ios::binary);
        auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        const auto bytes = static_cast<uint32_t>(samples.size() * 2);
        f.write("RIFF", 4);
        u32(36 + bytes);
        f.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(2);
        u32(kRate);
        u32(kRate * 4);
        u16(4);
        u16(16);
        f.write("data", 4);
        u32(bytes);
        f.write(reinterpret_cast<const char*>(samples.data()), bytes);
    }
    ~NoiseWave() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    size_t frames() const { return samples.size() / 2; }
    /// Sample `channel` of frame `frame` as the mixer holds it, the clip repeating.
    float At(size_t frame, int channel) const {
        return static_cast<float>(samples[2 * (frame % frames()) + static_cast<size_t>(channel)]) / 32768.0f;
    }
};

TEST_F(OfflineMixTest, APauseFadesTheSoundOutAndBackWithoutAStep) {
    engine::AudioItem hum;
    hum.id = "Hum";
    hum.clip = "Audio/Engine_Middle";
    hum.loop = true;
    Audio::AddItem(hum);
    std::vector<float> x = RenderScript(1.2f, [](double t) {
        static bool paused = false, resumed = false;
        if (t == 0.0) {
            paused = resumed = false;
            Audio::Play("Hum");
        }
        if (!paused && t >= 0.3) {
            paused = true;
            Audio::PauseCategory("Sound", 0.1f);
        }
        if (!resumed && t >= 0.7) {
            resumed = true;
            Audio::UnpauseCategory("Sound", 0.12f);
        }
    });
    const std::vector<float> env = Envelope(x);
    ASSERT_GT(env.size(), 1100u);
    // The hum's own level, before the pause.
    const float full = *std::max_element(env.begin() + 100, env.begin() + 280);
    ASSERT_GT(full, 0.05f);
    // From the pause to silence, and from silence back to the full level, the level glides: it
    // moves from one millisecond to the next hardly more than the hum's own waveform moves it.
    size_t silentFrom = 0, fullAgain = 0;
    for (size_t i = 300; i < env.size(); ++i) {
        if (!silentFrom && env[i] < 1e-4f) silentFrom = i;
        if (silentFrom && !fullAgain && i > 700 && env[i] > 0.9f * full) fullAgain = i;
    }
    ASSERT_GT(silentFrom, 0u) << "the pause silences the hum";
    ASSERT_GT(fullAgain, 0u) << "it comes back";
    EXPECT_GE(silentFrom, 300u + 80u) << "the fade out lasts at least 80 ms";
    // The hum's own waveform moves its peak from one millisecond to the next this much.
    float own = 0.0f;
    for (size_t i = 101; i < 290; ++i)
        own = std::max(own, std::fabs(env[i] - env[i - 1]));
    for (size_t i = 301; i < fullAgain; ++i) {
        const float step = std::fabs(env[i] - env[i - 1]);
        ASSERT_LT(step, own + 0.05f * full) << "a step at " << i << " ms";
    }
    EXPECT_GE(fullAgain, 700u + 60u) << "it rises, not jumps";
}

TEST_F(OfflineMixTest, AOneShotPlaysAtThePitchAskedAndEndsSooner) {
    // The count's A5 beep two semitones up: B5, and a clip that ends sooner.
    const float pitch = std::exp2(2.0f / 12.0f);
    auto crossings = [](const std::vector<float>& x) {
        int ups = 0;
        for (size_t i = 2 * 400; i < 2 * (400 + 1764); i += 2)
            ups += (x[i - 2] < 0.0f && x[i] >= 0.0f) ? 1 : 0;
        return static_cast<float>(ups) / 0.04f;
    };
    auto lastSound = [](const std::vector<float>& x) {
        size_t last = 0;
        for (size_t i = 0; i < x.size(); i += 2)
            if (std::fabs(x[i]) > 1e-4f) last = i / 2;
        return last;
    };
    std::vector<float> own = Render(
        0.4f, [] { Audio::Play("CountDown"); }, false);
    std::vector<float> up = Render(
        0.4f, [pitch] { Audio::Play("CountDown", 1.0f, 0.0f, 0.0f, pitch); }, false);
    EXPECT_NEAR(crossings(own), 880.0f, 880.0f * 0.06f);
    EXPECT_NEAR(crossings(up), 880.0f * pitch, 880.0f * pitch * 0.06f);
    EXPECT_LT(lastSound(up), lastSound(own) * 0.95f);
}

TEST_F(OfflineMixTest, MuffledMusicPlaysOnQuieterAndDarker) {
    auto highs = [](const std::vector<float>& x) {
        // The energy of the sample-to-sample differences: mostly what lies above a few kHz.
        double e = 0.0;
        for (size_t i = 2; i < x.size(); i += 2)
            e += (x[i] - x[i - 2]) * (x[i] - x[i - 2]);
        return e;
    };
    auto energy = [](const std::vector<float>& x) {
        double e = 0.0;
        for (size_t i = 0; i < x.size(); i += 2)
            e += x[i] * x[i];
        return e;
    };
    std::vector<float> clear = RenderScript(1.0f, [](double t) {
        if (t == 0.0) Audio::PlayMusic("GameBackground", 1.0f, 0.0f);
    });
    std::vector<float> muffled = RenderScript(1.0f, [](double t) {
        if (t == 0.0) {
            Audio::PlayMusic("GameBackground", 1.0f, 0.0f);
            Audio::MuffleMusic(1.0f, 0.0f);
        }
    });
    Audio::MuffleMusic(0.0f, 0.0f);
    ASSERT_GT(energy(clear), 0.0);
    EXPECT_GT(energy(muffled), energy(clear) * 0.01) << "not silence";
    EXPECT_LT(energy(muffled), energy(clear) * 0.25) << "quieter";
    EXPECT_LT(highs(muffled) / energy(muffled), 0.1 * highs(clear) / energy(clear)) << "darker";
}

TEST_F(OfflineMixTest, AClipTooLongToHoldDecodedPlaysFromItsFileSampleForSample) {
    // 4 s: more than the mixer holds decoded, so it reads the file as it plays.
    NoiseWave wave(4.0f);
    engine::Resources::AddRoot(wave.dir);
    for (bool loop : {true, false}) {
        for (float pitch : {1.0f, 2.0f}) {
            if (!loop && pitch != 1.0f) continue;  // one-shots keep their own speed
            SCOPED_TRACE(testing::Message() << (loop ? "loop" : "one-shot") << " at pitch " << pitch);
            engine::AudioItem item;
            item.id = "LongNoise";
            item.category = "Test";
            item.clip = "Test/Long";
            item.loop = loop;
            // A loop comes back to 1 s into the clip, after its intro.
            item.loopStart = loop ? 1.0f : 0.0f;
            Audio::AddItem(item);
            // Past the end of the clip twice over: a loop starts again where a one-shot falls silent.
            std::vector<float> x = Render(
                9.0f, [pitch] { Audio::SetPitch(Audio::Play("LongNoise"), pitch); }, false);
            ASSERT_GE(x.size(), static_cast<size_t>(9 * kRate) * 2);
            const auto step = static_cast<size_t>(pitch);
            size_t wrong = 0, first = SIZE_MAX;
            for (size_t i = 0; i < x.size() / 2; ++i) {
                const bool sounding = loop || i < wave.frames();
                for (int c = 0; c < 2; ++c) {
                    size_t at = i * step;
                    if (loop && at >= wave.frames())
                        at = kRate + (at - wave.frames()) % (wave.frames() - kRate);
                    const float want = sounding ? wave.At(at, c) : 0.0f;
                    if (x[2 * i + static_cast<size_t>(c)] != want) {
                        ++wrong;
                        first = std::min(first, i);
                    }
                }
            }
            EXPECT_EQ(wrong, 0u) << "first wrong frame " << first << " of " << x.size() / 2;
        }
    }
}

}  // namespace
