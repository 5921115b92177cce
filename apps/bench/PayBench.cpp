// Purchases' costs: the pay configuration read at start-up (the encrypted working copy decrypted
// and parsed), a configuration update from the platform (checked, merged and saved), and one
// whole purchase through the sandbox store (the request, the sheet's "Buy", the journal written,
// the answer on the next frame, the goods granted, the record saved and the purchase consumed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "platform/DesktopNativePlatform.h"
#include "platform/KeyStore.h"
#include "platform/NativePlatform.h"
#include "platform/SandboxStore.h"
#include "progress/PlayerData.h"
#include "services/PayBuildPayManage.h"
#include "services/PayJsonData.h"
#include "services/PayType.h"

namespace {

/// A record, a pay configuration and a sandbox store in a temporary data directory, removed
/// afterwards.
class PayBench {
public:
    PayBench() {
        dir_ = (std::filesystem::temp_directory_path() / "kartrush-bench-XXXXXX").string();
        if (!mkdtemp(dir_.data())) std::abort();
        engine::Resources::SetRoots({KR_SOURCE_ASSETS});
        engine::Application::persistentDataPath = dir_ + "/";
        engine::SystemInfo::deviceUniqueIdentifier = "be9c4a0d5e6f7a8b";
        platform::KeyStore::Close();
        PlayerData::ResetInstance();
        PayJsonData::ResetInstance();
        PlayerData::Instance();
        PayJsonData::Instance();  // the shipped copy becomes the encrypted working copy
    }
    ~PayBench() {
        platform::NativePlatform::Set(nullptr);
        platform::NativeMessages::Clear();
        PayBuildPayManage::ResetInstance();
        PayJsonData::ResetInstance();
        PlayerData::ResetInstance();
        platform::KeyStore::Close();
        engine::Engine::Reset();
        engine::Application::persistentDataPath.clear();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    /// The desktop layer with its sandbox store, and the bridge as start-up makes it.
    void OpenStore() {
        auto layer = std::make_unique<platform::DesktopNativePlatform>();
        layer->SetStore(
            std::make_unique<platform::SandboxStore>(std::filesystem::path(dir_) / "SandboxStore.json"));
        platform::NativePlatform::Set(std::move(layer));
        platform::NativeMessages::Clear();
        PayBuildPayManage::Instance();
        engine::Engine::RunFrames(1, 0.02f);  // the start-up query finds nothing
    }

private:
    std::string dir_;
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
        const std::string update = R"({"Version":")" + std::to_string(++version) +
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
