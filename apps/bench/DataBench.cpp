// Track lookups and table loading.
#include <benchmark/benchmark.h>

#include "data/ActivityData.h"
#include "data/BuySkillData.h"
#include "data/ClearanceRedPaperData.h"
#include "data/CommonGiftAwardData.h"
#include "data/ConvertCenterData.h"
#include "data/DataCheck.h"
#include "data/ExchangeCodeData.h"
#include "data/GameLevelData.h"
#include "data/GamePlayingActivityData.h"
#include "data/ItemGroupData.h"
#include "data/LevelData.h"
#include "data/LuckyNumbersData.h"
#include "data/MissionData.h"
#include "data/ModelData.h"
#include "data/PropConfigData.h"
#include "data/RewardData.h"
#include "data/RoadData.h"
#include "data/StrengthData.h"
#include "data/TurnplateData.h"
#include "data/WuJingConfigData.h"
#include "data/WuJingScenepathData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "race/RoadPathManager.h"

namespace {

// Leaves roots that an earlier benchmark in the same process has set as they are.
void UseShippedAssets() {
    if (engine::Resources::Roots().empty()) engine::Resources::SetRoots({KR_SOURCE_ASSETS});
}

/// The longest track of the shipped data.
int LongestRoad() {
    // Length here is the size of a row's GetContent, not a distance along the track. The strict
    // comparison lets the earlier row win a tie, and 0 is returned if no row has content.
    const RoadData& roads = RoadData::Instance();
    int best = 0;
    size_t most = 0;
    for (const auto& id : roads.RowIds()) {
        size_t n = roads.GetContent(ConvertTool::ParseInt(id)).size();
        if (n > most) {
            most = n;
            best = ConvertTool::ParseInt(id);
        }
    }
    return best;
}

void BM_GetPointByLen(benchmark::State& state) {
    UseShippedAssets();
    engine::Engine::Reset();
    RoadPathManager::Settings s;
    s.pathId = LongestRoad();
    s.loadModels = false;
    auto* road = engine::GameObject::Create("Road")->AddComponent<RoadPathManager>(s);
    // Distances spread over three laps and offsets across the road, as cars and weapons ask.
    constexpr int kQueries = 4096;
    std::vector<float> lens(kQueries), offsets(kQueries);
    // A fixed seed gives the same queries on each run, so timings can be compared.
    uint32_t x = 12345;
    for (int i = 0; i < kQueries; ++i) {
        // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus.
        x = x * 1664525u + 1013904223u;
        // The top 24 bits over 2^24 give a fraction from 0 up to but not including 1, which a
        // float holds exactly. With x >> 8 at 8388608 the fraction is 0.5, so the query lies 1.5
        // laps in.
        lens[i] = (x >> 8) / float(1 << 24) * road->pathLen * 3.0f;
        // Every fifth query asks for the centre line. The others map the low byte onto -18 to 18:
        // 0 gives -18 and 255 gives 18.
        offsets[i] = (i % 5 == 0) ? 0.0f : ((x & 0xff) / 255.0f * 36.0f - 18.0f);
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(road->GetPointByLen(lens[i], offsets[i]));
        // The mask wraps the index without a division and works only while kQueries is a power of
        // two: 4095 + 1 = 4096, and 4096 & 4095 is 0.
        i = (i + 1) & (kQueries - 1);
    }
    // The counters read road, so they are taken before the engine is reset.
    state.counters["samples"] = static_cast<double>(road->smoothPointList.size());
    state.counters["lap"] = road->pathLen;
    engine::Engine::Reset();
}
BENCHMARK(BM_GetPointByLen);

void BM_BuildLongestTrack(benchmark::State& state) {
    UseShippedAssets();
    auto points = RoadData::Instance().GetPointList(LongestRoad());
    // Repeats the first point at the end so that the smoothed path closes into a lap. This needs a
    // track with at least one point.
    points.push_back(points.front());
    for (auto _ : state)
        benchmark::DoNotOptimize(RoadPathManager::SmoothPath(points));
}
BENCHMARK(BM_BuildLongestTrack)->Unit(benchmark::kMillisecond);

void BM_LoadAllTables(benchmark::State& state) {
    UseShippedAssets();
    size_t cells = 0;
    for (auto _ : state) {
        // Reset within the timed loop, so that each pass pays for loading again instead of finding
        // the tables already in memory.
        DataCheck::ResetTables();
        // Summing the sizes touches each table through its Instance(), and the total keeps that
        // work from being optimised away.
        cells =
            LevelData::Instance().DataTable.size() + GameLevelData::Instance().DataTable.size() +
            ModelData::Instance().DataTable.size() + RoadData::Instance().DataTable.size() +
            ItemGroupData::Instance().DataTable.size() + PropConfigData::Instance().DataTable.size() +
            WuJingConfigData::Instance().DataTable.size() + WuJingScenepathData::Instance().DataTable.size() +
            MissionData::Instance().DataTable.size() + RewardData::Instance().DataTable.size() +
            BuySkillData::Instance().DataTable.size() + StrengthData::Instance().DataTable.size() +
            ActivityData::Instance().DataTable.size() + ClearanceRedPaperData::Instance().DataTable.size() +
            CommonGiftAwardData::Instance().DataTable.size() +
            ConvertCenterData::Instance().DataTable.size() + ExchangeCodeData::Instance().DataTable.size() +
            GamePlayingActivityData::Instance().DataTable.size() +
            LuckyNumbersData::Instance().DataTable.size() + TurnplateData::Instance().DataTable.size();
        benchmark::DoNotOptimize(cells);
    }
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);

void BM_TypedCellRead(benchmark::State& state) {
    UseShippedAssets();
    const ModelData& m = ModelData::Instance();
    int id = 101;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.GetRunSpeed(id));
        // Walks 25 ids, 101 to 105 up to 501 to 505, then starts over. From 105 the remainder is
        // 5, so 96 is added and 201 follows; 505 goes back to 101.
        id = id == 505 ? 101 : (id % 100 == 5 ? id + 96 : id + 1);
    }
}
BENCHMARK(BM_TypedCellRead);

}  // namespace
