// The player record's costs: a save point (serialise, encrypt, write the file atomically), a
// load at start-up (read, decrypt, parse, complete from the default), and a count read.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "platform/KeyStore.h"
#include "progress/PlayerData.h"

namespace {

/// A record in a temporary data directory, removed afterwards.
class RecordBench {
public:
    RecordBench() {
        dir_ = (std::filesystem::temp_directory_path() / "kartrush-bench-XXXXXX").string();
        if (!mkdtemp(dir_.data())) std::abort();
        engine::Resources::SetRoots({KR_SOURCE_ASSETS});
        engine::Application::persistentDataPath = dir_ + "/";
        engine::SystemInfo::deviceUniqueIdentifier = "be9c4a0d5e6f7a8b";
        platform::KeyStore::Close();
        PlayerData::ResetInstance();
        PlayerData::Instance();
    }
    ~RecordBench() {
        PlayerData::ResetInstance();
        platform::KeyStore::Close();
        engine::Application::persistentDataPath.clear();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
};

void BM_RecordSave(benchmark::State& state) {
    RecordBench bench;
    PlayerData& record = PlayerData::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(record.SaveData());
}
BENCHMARK(BM_RecordSave)->Unit(benchmark::kMicrosecond);

void BM_RecordLoad(benchmark::State& state) {
    RecordBench bench;
    PlayerData::Instance().SaveData();
    for (auto _ : state) {
        PlayerData::ResetInstance();
        benchmark::DoNotOptimize(&PlayerData::Instance());
    }
}
BENCHMARK(BM_RecordLoad)->Unit(benchmark::kMicrosecond);

void BM_RecordGetItemNum(benchmark::State& state) {
    RecordBench bench;
    PlayerData& record = PlayerData::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(record.GetItemNum(ItemType::Coin));
}
BENCHMARK(BM_RecordGetItemNum);

}  // namespace
