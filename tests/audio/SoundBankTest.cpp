// The generated sound bank sounds like its names: rising pick-up steps, a beeping countdown, short
// clicks, long low blasts, and music loops that are long, never silent and without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Loudness.h"
#include "support/EngineFixture.h"

namespace {

struct Clip {
    int channels = 0;
    int rate = 0;
    std::vector<float> left;  // the first channel, -1..1
    float seconds() const { return rate ? static_cast<float>(left.size()) / static_cast<float>(rate) : 0.0f; }
};

Clip Load(const std::string& id) {
    Clip clip;
    auto bytes = engine::Resources::LoadBytes("Audio/" + id);
    if (!bytes || bytes->size() < 44) return clip;
    const uint8_t* p = bytes->data();
    auto le16 = [](const uint8_t* q) { return static_cast<int>(q[0] | (q[1] << 8)); };
    auto le32 = [](const uint8_t* q) {
        return static_cast<uint32_t>(q[0] | (q[1] << 8) | (q[2] << 16) | (q[3] << 24));
    };
    size_t at = 12;
    while (at + 8 <= bytes->size()) {
        uint32_t size = le32(p + at + 4);
        if (std::memcmp(p + at, "fmt ", 4) == 0) {
            clip.channels = le16(p + at + 10);
            clip.rate = static_cast<int>(le32(p + at + 12));
        } else if (std::memcmp(p + at, "data", 4) == 0 && clip.channels > 0) {
            size_t frames =
                std::min<size_t>(size, bytes->size() - at - 8) / (2u * static_cast<size_t>(clip.channels));
            for (size_t f = 0; f < frames; ++f) {
                auto v = static_cast<int16_t>(le16(p + at + 8 + f * 2u * static_cast<size_t>(clip.channels)));
                clip.left.push_back(static_cast<float>(v) / 32768.0f);
            }
        }
        at += 8 + size + (size & 1);
    }
    return clip;
}

/// Pitch from the rate of upward zero crossings over [from, from + length) seconds.
float Pitch(const Clip& c, float from, float length) {
    size_t a = static_cast<size_t>(from * static_cast<float>(c.rate));
    size_t b = std::min(c.left.size(), static_cast<size_t>((from + length) * static_cast<float>(c.rate)));
    int ups = 0;
    for (size_t i = a + 1; i < b; ++i)
        ups += (c.left[i - 1] < 0.0f && c.left[i] >= 0.0f) ? 1 : 0;
    return static_cast<float>(ups) / length;
}

/// Fundamental by autocorrelation over [from, from + length) seconds, searched in 80 .. 5000 Hz.
float Fundamental(const Clip& c, float from, float length) {
    const size_t a = static_cast<size_t>(from * static_cast<float>(c.rate));
    const size_t n = std::min(c.left.size() - a, static_cast<size_t>(length * static_cast<float>(c.rate)));
    const size_t minLag = static_cast<size_t>(c.rate / 5000), maxLag = static_cast<size_t>(c.rate / 80);
    std::vector<double> r(maxLag + 1, 0.0);
    for (size_t lag = minLag; lag <= maxLag && lag < n; ++lag) {
        for (size_t i = 0; i + lag < n; ++i)
            r[lag] += static_cast<double>(c.left[a + i]) * c.left[a + i + lag];
        r[lag] /= static_cast<double>(n - lag);
    }
    // The first lag whose correlation comes close to the best one: the period, not a multiple.
    double best = *std::max_element(r.begin(), r.end());
    for (size_t lag = minLag + 1; lag < maxLag; ++lag) {
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            // A parabola through the peak and its neighbours finds it between whole samples.
            double curve = r[lag - 1] - 2.0 * r[lag] + r[lag + 1];
            double shift = curve != 0.0 ? 0.5 * (r[lag - 1] - r[lag + 1]) / curve : 0.0;
            return static_cast<float>(c.rate / (static_cast<double>(lag) + shift));
        }
    }
    return 0.0f;
}

float Rms(const Clip& c, size_t a, size_t b) {
    double sum = 0.0;
    for (size_t i = a; i < b; ++i)
        sum += static_cast<double>(c.left[i]) * c.left[i];
    return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
}

/// Loudness (LUFS) of a mono clip at `gain`, optionally through a high-pass.
double Lufs(const Clip& c, float gain, float highpassHz = 0.0f, size_t from = 0, size_t to = SIZE_MAX) {
    engine::LoudnessOptions o;
    o.sampleRate = c.rate;
    o.gain = gain;
    o.highpassHz = highpassHz;
    to = std::min(to, c.left.size());
    return engine::IntegratedLoudness(std::span<const float>(c.left.data() + from, to - from), o);
}

TEST(SoundBank, PickUpStepsRiseInPitchUpToAPleasantTop) {
    struct Sequence {
        const char* prefix;
        int steps;
        float topHz;  // the highest fundamental a step may reach
    };
    for (const Sequence& s : {Sequence{"Get", 15, 1400.0f}, Sequence{"GetPower", 7, 1100.0f}}) {
        float previous = 0.0f;
        for (int i = 0; i < s.steps; ++i) {
            Clip c = Load(s.prefix + std::to_string(i));
            ASSERT_GT(c.seconds(), 0.0f) << s.prefix << i;
            float pitch = Fundamental(c, 0.005f, 0.04f);
            EXPECT_LE(pitch, s.topHz) << s.prefix << i << " is shrill";
            // Below the top each step is higher than the one before; at the top a streak stays.
            if (pitch < s.topHz * 0.9f || previous < s.topHz * 0.9f)
                EXPECT_GT(pitch, previous * 1.04f) << s.prefix << i << " is not higher than the step before";
            else
                EXPECT_NEAR(pitch, previous, previous * 0.02f) << s.prefix << i;
            previous = pitch;
        }
    }
}

TEST(SoundBank, TheCountdownBeepsAtOneClearPitch) {
    Clip c = Load("CountDown");
    ASSERT_GT(c.seconds(), 0.1f);
    EXPECT_LT(c.seconds(), 0.5f);
    EXPECT_NEAR(Pitch(c, 0.01f, 0.1f), 880.0f, 880.0f * 0.05f);
}

TEST(SoundBank, ClicksAreShortAndBlastsAreLong) {
    for (const char* click : {"ButtonClick", "CloseBtClick", "Turnplate"}) {
        Clip c = Load(click);
        EXPECT_GT(c.seconds(), 0.0f) << click;
        EXPECT_LT(c.seconds(), 0.1f) << click;
    }
    for (const char* blast : {"Explosion", "Bomb", "MissileExplode"}) {
        Clip c = Load(blast);
        EXPECT_GT(c.seconds(), 0.5f) << blast;
    }
}

// The bank as the game plays it: each clip at its item's volume.
class BankLevels : public kr_test::EngineTest {
protected:
    void SetUp() override {
        kr_test::EngineTest::SetUp();
        ASSERT_TRUE(engine::Audio::LoadBank("Audio/SoundBank"));
    }
    static float Volume(const std::string& id) {
        const engine::AudioItem* item = engine::Audio::FindItem(id);
        return item ? item->volume : 0.0f;
    }
    static double Lufs(const std::string& id, float highpassHz = 0.0f) {
        Clip c = Load(id);
        return ::Lufs(c, Volume(id), highpassHz);
    }
    static std::vector<std::string> Coins() {
        std::vector<std::string> ids = {"GetCoin"};
        for (int i = 0; i <= 14; ++i)
            ids.push_back("Get" + std::to_string(i));
        return ids;
    }
};

TEST_F(BankLevels, SoundsHeardAlikeShareOneLoudness) {
    struct Class {
        const char* name;
        std::vector<std::string> ids;
    };
    const Class classes[] = {
        {"clicks", {"ButtonClick", "CloseBtClick", "Turnplate"}},
        {"pick-ups", Coins()},
        {"power pick-ups", {"GetPower0", "GetPower3", "GetPower6", "GetScore"}},
        {"impacts",
         {"Bang", "CarCrash", "CarCrashFly", "ShellHit", "HitBomb", "ShieldBroken", "Stun", "BananaSlip"}},
        {"blasts", {"Explosion", "MissileExplode", "Bomb", "Lighting"}},
        {"launches", {"Shooting", "ShellShoot", "FireBall", "CuttleFish"}},
        {"race cues", {"CountDown", "StartGo", "LastLap", "Fuelout", "Warming"}},
        {"engine", {"Engine_Middle", "Engine_High", "Engine_Limiter"}},
    };
    for (const Class& c : classes) {
        double lo = 1e9, hi = -1e9;
        for (const std::string& id : c.ids) {
            const double l = Lufs(id);
            EXPECT_GT(l, -40.0) << id;
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
        EXPECT_LE(hi - lo, 3.0) << c.name << " range over " << hi - lo << " dB";
    }
}

TEST_F(BankLevels, HitsStayAboveCoinsOnAPhoneSpeaker) {
    // A phone's speaker plays little below 500 Hz: through that high-pass a crash must still be
    // louder than a coin, and most of a hit's loudness must lie above 250 Hz.
    double loudestCoin = -200.0;
    for (const std::string& id : Coins())
        loudestCoin = std::max(loudestCoin, Lufs(id, 500.0f));
    for (const char* hit : {"Bang", "CarCrash", "CarCrashFly", "ShellHit", "HitBomb", "Explosion",
                            "MissileExplode", "Bomb", "Lighting"}) {
        EXPECT_GT(Lufs(hit, 500.0f), loudestCoin + 3.0) << hit << " is lost on a phone";
        EXPECT_GT(Lufs(hit, 250.0f), Lufs(hit) - 3.0) << hit << " has half its loudness below 250 Hz";
    }
}

TEST_F(BankLevels, TheThreeBlastsEachSoundTheirOwn) {
    // Told apart by length and by how bright they are (the share above 2 kHz).
    struct Blast {
        const char* id;
        float seconds = 0.0f;
        double bright = 0.0;
    };
    Blast blasts[] = {{"Explosion"}, {"MissileExplode"}, {"Bomb"}};
    for (Blast& b : blasts) {
        Clip c = Load(b.id);
        b.seconds = c.seconds();
        b.bright = ::Lufs(c, 1.0f, 2000.0f) - ::Lufs(c, 1.0f);
    }
    for (size_t i = 0; i < 3; ++i) {
        for (size_t j = i + 1; j < 3; ++j) {
            const bool length = std::fabs(blasts[i].seconds - blasts[j].seconds) >
                                0.2f * std::max(blasts[i].seconds, blasts[j].seconds);
            const bool colour = std::fabs(blasts[i].bright - blasts[j].bright) > 3.0;
            EXPECT_TRUE(length || colour) << blasts[i].id << " and " << blasts[j].id << " sound alike";
        }
    }
}

TEST(SoundBank, TheGoIsHigherThanTheCountAndAPhoneCanPlayIt) {
    Clip count = Load("CountDown");
    Clip start = Load("StartGo");
    const size_t go = static_cast<size_t>(2.56f * static_cast<float>(start.rate));
    ASSERT_GT(start.left.size(), go + 8820);
    // The go (the last step, 2.55 s after the first count) is brighter than a count beep.
    const double goBright =
        Lufs(start, 1.0f, 1500.0f, go, go + 8820) - Lufs(start, 1.0f, 0.0f, go, go + 8820);
    const double countBright = Lufs(count, 1.0f, 1500.0f) - Lufs(count, 1.0f);
    EXPECT_GT(goBright, countBright + 1.0);
    // Nearly all of it lies above what a phone cannot play.
    EXPECT_GT(Lufs(start, 1.0f, 300.0f), Lufs(start, 1.0f) - 3.0);
}

/// Where the bank's item `id` loops back to, in frames of its clip (0: its start).
size_t LoopStart(const std::string& id, int rate) {
    const auto bank = engine::Resources::LoadText("Audio/SoundBank");
    if (!bank) return 0;
    const std::string head = "item " + id + " ";
    const size_t line = bank->find(head);
    const size_t key = line == std::string::npos ? line : bank->find(" loopstart=", line);
    if (key == std::string::npos || key > bank->find('\n', line)) return 0;
    return static_cast<size_t>(std::lround(std::stod(bank->substr(key + 11)) * rate));
}

TEST(SoundBank, MusicLoopsAreLongNeverSilentAndSeamless) {
    for (const char* song : {"UIBackground", "GameBackground", "GameGrid", "GameResult"}) {
        Clip c = Load(song);
        EXPECT_EQ(c.channels, 2) << song;
        EXPECT_GE(c.seconds(), 6.0f) << song;
        ASSERT_GT(c.left.size(), 1000u);
        const size_t window = static_cast<size_t>(c.rate) * 2;
        for (size_t a = 0; a + window <= c.left.size(); a += window)
            EXPECT_GT(Rms(c, a, a + window), 0.03f) << song << " goes quiet at " << a / c.rate << " s";
        std::vector<float> steps;
        for (size_t i = 1; i < c.left.size(); ++i)
            steps.push_back(std::fabs(c.left[i] - c.left[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        float typical = steps[steps.size() * 99 / 100];
        // It comes round to its loop's start, after the intro of a song that has one.
        const size_t loop = LoopStart(song, c.rate);
        ASSERT_LT(loop, c.left.size()) << song;
        EXPECT_LE(std::fabs(c.left[loop] - c.left.back()), typical) << song << " clicks where it loops";
        // Where it comes round the energy carries on: the first bars are no quieter than the
        // loop as a whole.
        const size_t bars = static_cast<size_t>(c.rate) * 3;
        EXPECT_GT(Rms(c, loop, loop + bars), 0.7f * Rms(c, 0, c.left.size()))
            << song << " collapses where it loops";
    }
    Clip drift = Load("Drifting");
    ASSERT_GT(drift.left.size(), 1000u);
    EXPECT_LT(std::fabs(drift.left.front() - drift.left.back()), 0.25f)
        << "the drift loop clicks where it loops";
}

TEST(SoundBank, TheRaceMusicRunsTwoMinutesAndTheMenuLoopsBackToItsTune) {
    EXPECT_GE(Load("GameBackground").seconds(), 120.0f) << "a race hears no repeat for two minutes";
    Clip menu = Load("UIBackground");
    const size_t loop = LoopStart("UIBackground", menu.rate);
    EXPECT_GT(loop, static_cast<size_t>(menu.rate) * 5) << "the intro plays once";
    // The loop comes back to the tune, not to the quieter intro.
    const size_t bars = static_cast<size_t>(menu.rate) * 8;
    EXPECT_GT(Rms(menu, loop, loop + bars), 1.2f * Rms(menu, 0, bars));
}

TEST(SoundBank, EveryStepOfACoinStreakIsItsOwnClip) {
    std::vector<Clip> steps;
    for (int i = 8; i <= 14; ++i)
        steps.push_back(Load("Get" + std::to_string(i)));
    for (size_t a = 0; a < steps.size(); ++a) {
        for (size_t b = a + 1; b < steps.size(); ++b) {
            const size_t n = std::min(steps[a].left.size(), steps[b].left.size());
            float diff = 0.0f;
            for (size_t i = 0; i < n; ++i)
                diff = std::max(diff, std::fabs(steps[a].left[i] - steps[b].left[i]));
            EXPECT_GT(diff + std::fabs(static_cast<float>(steps[a].left.size()) -
                                       static_cast<float>(steps[b].left.size())),
                      0.01f)
                << "Get" << a + 8 << " and Get" << b + 8 << " are one clip";
        }
    }
}

}  // namespace
