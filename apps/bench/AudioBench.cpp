// The cost of a sound request on the game's hot paths (pick-ups, hits) and of the toolkit's
// per-frame bookkeeping, on the silent backend.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "audio/AudioManger.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/audio/Audio.h"
#include "platform/Bootstrap.h"
#include "platform/KeyStore.h"
#include "progress/PlayerData.h"

namespace {

void SetUpAudio() {
    engine::Engine::Reset();
    engine::Resources::SetRoots({KR_SOURCE_ASSETS});
    if (auto generated = platform::FindGeneratedRoot({})) engine::Resources::AddRoot(*generated);
    // A record of its own, never the player's.
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / "kartrush-bench-audio";
        std::filesystem::create_directories(d);
        return d.string() + "/";
    }();
    engine::Application::persistentDataPath = dir;
    engine::SystemInfo::deviceUniqueIdentifier = "0123456789abcdef0123456789abcdef";
    platform::KeyStore::Close();
    AudioManger::Instance();
    engine::Engine::RunFrames(1, 0.02f);
}

// One coin of a streak: the sequence step, the switch, the overlap check and the play.
void BM_CoinPickUpSound(benchmark::State& state) {
    SetUpAudio();
    AudioManger* audio = AudioManger::Instance();
    for (auto _ : state) {
        audio->PlaySound(SoundName::Get);
        engine::Engine::RunFrames(1, 0.02f);
    }
    engine::Audio::StopAll();
}
BENCHMARK(BM_CoinPickUpSound);

// A frame's bookkeeping with a busy mix: every voice in use, music fading.
void BM_AudioFrameWithFullMix(benchmark::State& state) {
    SetUpAudio();
    engine::Audio::PlayMusic("GameBackground");
    for (int i = 0; i < 60; ++i)
        engine::Audio::Play("Drifting");
    for (auto _ : state)
        engine::Audio::Update(1.0f / 30.0f);
    engine::Audio::StopAll();
}
BENCHMARK(BM_AudioFrameWithFullMix);

}  // namespace
