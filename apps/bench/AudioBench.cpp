// The cost of a sound request on the game's hot paths (pick-ups, hits) and of the toolkit's
// per-frame bookkeeping, on the silent backend.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/AudioManger.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MasterBus.h"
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

// The master bus on one device block (1024 stereo frames, 23 ms of sound at 44.1 kHz): quiet
// sound that passes under the knee, and a pile-up far over full scale that it limits. The
// share of one core it takes is the time per block over 23.2 ms.
void BM_MasterBusBlock(benchmark::State& state) {
    constexpr int kFrames = 1024;
    const float amplitude = state.range(0) == 0 ? 0.3f : 4.0f;
    std::vector<float> source(2 * kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const float t = static_cast<float>(i) / 44100.0f;
        source[2 * static_cast<size_t>(i)] = amplitude * std::sin(6.2831853f * 110.0f * t);
        source[2 * static_cast<size_t>(i) + 1] = amplitude * std::sin(6.2831853f * 1300.0f * t);
    }
    engine::MasterBus bus(44100);
    std::vector<float> block(source.size());
    for (auto _ : state) {
        block = source;
        bus.Process(block.data(), kFrames);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.SetLabel(state.range(0) == 0 ? "under the knee" : "limiting");
}
BENCHMARK(BM_MasterBusBlock)->Arg(0)->Arg(1);
