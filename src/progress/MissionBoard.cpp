#include "progress/MissionBoard.h"

#include <exception>

#include "data/LevelData.h"
#include "data/MissionData.h"
#include "engine/Log.h"
#include "progress/PlayerData.h"

namespace {
constexpr int kNoRankTarget = 5;
}

void MissionBoard::Start() {
    const PlayerData& record = PlayerData::Instance();
    if (record.IsWuJinGameMode()) return;
    iCurLevel = record.GetSelectedLevel();
    minRank = RankTargetOf(iCurLevel);
}

int MissionBoard::RankTargetOf(int level) {
    int target = kNoRankTarget;
    try {
        const auto ids = LevelData::Instance().GetMissionIdList(level);
        const auto nums = LevelData::Instance().GetMissionNumList(level);
        if (!ids || !nums) return target;
        for (size_t i = 0; i < ids->size() && i < nums->size(); ++i)
            if (MissionData::Instance().GetMissionType((*ids)[i]) == MissionType::Ranking)
                target = (*nums)[i];
    } catch (const std::exception& e) {
        engine::Log::Errorf("missions of level {}: {}", level, e.what());
    }
    return target;
}
