// kartrush-audio: the sound of one race, rendered without a sound card. The race is the
// simulator's (the autopilot in the player's seat, the same seed gives the same race); its sound
// goes through the game's own mixer and master bus on SDL's file driver, block by block, with the
// game advanced between blocks, and lands in a WAV file with a few figures about its level.
//
//   kartrush-audio --level 3 --seed 7 --seconds 60 --out race.wav
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Wav.h"
#include "audio/AudioManger.h"
#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Loudness.h"
#include "platform/Bootstrap.h"
#include "progress/PlayerData.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "scenes/AutopilotRace.h"
#include "scenes/Scenes.h"
#include "ui/GameEndingScoreControllor.h"
#include "ui/LoadingPage.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 30.0f;
// Sound past the hand-over to the result screen: the end of the finish jingle.
constexpr double kTailSeconds = 3.0;
// A race that has not handed over by then is stopped (level races last two to four minutes).
constexpr double kMaxSeconds = 600.0;

struct Options {
    std::string assetsDir, dataDir, out = "race.wav";
    int level = 1;
    bool endless = false;
    int model = 0;
    unsigned long long seed = 1;
    double seconds = 0.0;  // of racing after the start signal; 0: to the result
    bool raw = false;
    bool music = true;
    std::vector<std::string> only;  // item id prefixes heard; empty: all
};

/// What the recording shows of its level.
struct Figures {
    double seconds = 0.0;
    double peakDb = -200.0;
    long long fullScale = 0;  // samples that a 16-bit file holds at its limit
    double loudness = -200.0;
    double raceStart = -1.0;  // s into the recording when the start signal came
};

Figures Measure(const std::vector<float>& pcm, int rate) {
    Figures f;
    f.seconds = static_cast<double>(pcm.size()) / 2.0 / rate;
    float peak = 0.0f;
    const float limit = 1.0f - 0.5f / 32767.0f;
    for (float s : pcm) {
        peak = std::max(peak, std::fabs(s));
        if (std::fabs(s) >= limit) ++f.fullScale;
    }
    f.peakDb = peak > 0.0f ? 20.0 * std::log10(peak) : -200.0;
    engine::LoudnessOptions lo;
    lo.channels = 2;
    lo.sampleRate = rate;
    f.loudness = engine::IntegratedLoudness(pcm, lo);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    bool verbose = false;
    CLI::App app{"Kart Rush: the sound of a race, rendered without a sound card"};
    app.add_option("--assets", o.assetsDir, "Folder of the shipped data (default: found beside the program)");
    app.add_option("--data-dir", o.dataDir, "Writable data directory (default: a scratch folder)");
    auto* level = app.add_option("--level", o.level, "Race this level (default 1)");
    auto* endless = app.add_flag("--endless", o.endless, "Race the endless mode");
    level->excludes(endless);
    app.add_option("--model", o.model, "The player's model id (default: the record's selection)");
    app.add_option("--seed", o.seed, "Random seed");
    app.add_option("--seconds", o.seconds,
                   "Seconds of racing after the start signal (default: to the result)");
    app.add_option("--out", o.out, "The WAV file to write (16-bit stereo)");
    app.add_flag("--raw", o.raw, "The raw sum of the voices, without the master bus");
    bool noMusic = false;
    app.add_flag("--no-music", noMusic, "The sound effects alone");
    app.add_option("--only", o.only, "Hear only the items whose ids start so (Engine_,Road: the car alone)")
        ->delimiter(',');
    app.add_flag("-v,--verbose", verbose, "Print the game's log");
    CLI11_PARSE(app, argc, argv);
    engine::Log::SetEnabled(verbose);
    o.music = !noMusic;

    std::filesystem::path scratch;
    if (o.dataDir.empty()) {
        scratch = std::filesystem::temp_directory_path() /
                  ("kartrush-audio-" + std::to_string(static_cast<unsigned long long>(::getpid())));
        std::filesystem::create_directories(scratch);
        o.dataDir = scratch.string();
    }
    std::string why;
    if (!platform::Start({argv[0], o.assetsDir, o.dataDir, true}, &why)) {
        std::fprintf(stderr, "kartrush-audio: %s\n", why.c_str());
        return 1;
    }
    RegisterScenes();
    engine::Random::InitState(o.seed);
    SelectRace(o.endless ? PlayerData::GameMode::WuJin : PlayerData::GameMode::Level, o.level, o.model);
    AudioManger::Instance();
    engine::Audio::SetMusicEnabled(o.music);
    if (!o.only.empty()) {
        // Every other item of the bank plays at no volume: one part of the mix, measured alone.
        const auto bank = engine::Resources::LoadText("Audio/SoundBank");
        std::istringstream lines(bank ? *bank : std::string());
        for (std::string word, id; lines >> word;) {
            if (word != "item" || !(lines >> id)) continue;
            const bool heard = std::any_of(o.only.begin(), o.only.end(), [&](const std::string& prefix) {
                return id.rfind(prefix, 0) == 0;
            });
            if (const engine::AudioItem* item = engine::Audio::FindItem(id); item && !heard) {
                engine::AudioItem quiet = *item;
                quiet.volume = 0.0f;
                engine::Audio::AddItem(quiet);
            }
        }
    }

    std::vector<float> pcm;
    int rate = 44100;
    double audioTime = 0.0, gameTime = 0.0, raceStart = -1.0, handOver = -1.0;
    bool loading = false, autopilot = false;
    // A new record's tutorial stops the race at its steps until they are tapped.
    TutorialFinger finger;
    // On the mixer's thread: keep each block, then bring the game up to the time it ends.
    auto block = [&](std::span<const float> stereo, int sampleRate) {
        rate = sampleRate;
        pcm.insert(pcm.end(), stereo.begin(), stereo.end());
        audioTime += static_cast<double>(stereo.size()) / 2.0 / sampleRate;
        while (gameTime + kFrameSeconds <= audioTime) {
            if (!loading) {
                LoadingPage::Instance()->LoadScene();
                loading = true;
            }
            engine::Input::BeginFrame();
            finger.Feed();
            engine::Engine::Frame(kFrameSeconds);
            gameTime += kFrameSeconds;
            if (!autopilot && PlayerCarControl::Instance) {
                SeatAutopilot();
                autopilot = true;
            }
            if (raceStart < 0.0 && GameData::Instance && !GameData::Instance->IsPause()) raceStart = gameTime;
            if (handOver < 0.0 && GameEndingScoreControllor::Instance &&
                GameEndingScoreControllor::Instance->isShown)
                handOver = gameTime;
        }
        if (handOver >= 0.0 && gameTime >= handOver + kTailSeconds) return false;
        if (o.seconds > 0.0 && raceStart >= 0.0 && gameTime >= raceStart + o.seconds) return false;
        return gameTime < kMaxSeconds;
    };
    const bool rendered = engine::Audio::RenderOffline(block, !o.raw);
    engine::Engine::Reset();
    platform::Stop();
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
    if (!rendered) {
        std::fprintf(stderr, "kartrush-audio: the mixer could not be started\n");
        return 1;
    }
    if (!sfx::WriteWav(o.out, pcm, 2)) {
        std::fprintf(stderr, "kartrush-audio: cannot write %s\n", o.out.c_str());
        return 1;
    }
    Figures f = Measure(pcm, rate);
    f.raceStart = raceStart;
    std::printf("%s: %.1f s, race from %.1f s, peak %.2f dBFS, %lld full-scale samples, %.1f LUFS%s\n",
                o.out.c_str(), f.seconds, f.raceStart, f.peakDb, f.fullScale, f.loudness,
                o.raw ? " (raw sum)" : "");
    return 0;
}
