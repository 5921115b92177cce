// The player record's costs: a save point (serialise, encrypt, write the file atomically), a
// load at start-up (read, decrypt, parse, complete from the default), and a count read.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "progress/PlayerData.h"

namespace {

using RecordBench = BenchRecord;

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
