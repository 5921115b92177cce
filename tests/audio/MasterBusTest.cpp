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
                    const float want = sounding ? wave.At(i * step, c) : 0.0f;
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
