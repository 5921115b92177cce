// Purchases' costs: the pay configuration read at start-up (the encrypted working copy decrypted
// and parsed), a configuration update from the platform (checked, merged and saved), and one
// whole purchase through the sandbox store (the request, the sheet's "Buy", the journal written,
// the answer on the next frame, the goods granted, the record saved and the purchase consumed).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "data/PayType.h"
#include "engine/Engine.h"
#include "platform/DesktopNativePlatform.h"
#include "platform/NativePlatform.h"
#include "platform/SandboxStore.h"
#include "progress/PlayerData.h"
#include "services/PayBuildPayManage.h"
#include "services/PayJsonData.h"

namespace {

/// A record, a pay configuration and a sandbox store in a temporary data directory, removed
/// afterwards.
class PayBench : public BenchRecord {
public:
    PayBench() {
        PayJsonData::ResetInstance();
        PayJsonData::Instance();  // the shipped copy becomes the encrypted working copy
    }
    ~PayBench() {
        platform::NativePlatform::Set(nullptr);
        platform::NativeMessages::Clear();
        PayBuildPayManage::ResetInstance();
        PayJsonData::ResetInstance();
        engine::Engine::Reset();
    }
    /// The desktop layer with its sandbox store, and the bridge as start-up makes it.
    void OpenStore() {
        auto layer = std::make_unique<platform::DesktopNativePlatform>();
        layer->SetStore(
            std::make_unique<platform::SandboxStore>(std::filesystem::path(dir()) / "SandboxStore.json"));
        platform::NativePlatform::Set(std::move(layer));
        platform::NativeMessages::Clear();
        PayBuildPayManage::Instance();
        engine::Engine::RunFrames(1, 0.02f);  // the start-up query finds nothing
    }
};

void BM_PayConfigLoad(benchmark::State& state) {
    PayBench bench;
    for (auto _ : state) {
        PayJsonData::ResetInstance();
        benchmark::DoNotOptimize(&PayJsonData::Instance());
    }
}
BENCHMARK(BM_PayConfigLoad)->Unit(benchmark::kMicrosecond);

void BM_PayConfigUpdate(benchmark::State& state) {
    PayBench bench;
    int version = 0;
    for (auto _ : state) {
        ++version;
        const std::string update = R"({"Version":")" + std::to_string(version) +
                                   R"(","CoinGift":{"Title":"Bag of Coins )" + std::to_string(version) +
                                   R"("}})";
        benchmark::DoNotOptimize(PayJsonData::Instance().UpdateJsonData(update));
    }
}
BENCHMARK(BM_PayConfigUpdate)->Unit(benchmark::kMicrosecond);

void BM_PurchaseBoughtAndGranted(benchmark::State& state) {
    PayBench bench;
    bench.OpenStore();
    platform::SandboxStore& store = *platform::SandboxStore::Current();
    int granted = 0;
    for (auto _ : state) {
        PayBuildPayManage::Instance().Pay(static_cast<int>(PayType::CoinGift),
                                          [&granted](const std::string& r) {
                                              if (r == "Success") ++granted;
                                          });
        store.AnswerSheet(platform::SandboxStore::Outcome::Bought);
        engine::Engine::RunFrames(1, 0.02f);  // the answer, the grant, the save, the consumption
    }
    if (granted != static_cast<int>(state.iterations())) state.SkipWithError("a purchase was not granted");
}
BENCHMARK(BM_PurchaseBoughtAndGranted)->Unit(benchmark::kMicrosecond);

}  // namespace
