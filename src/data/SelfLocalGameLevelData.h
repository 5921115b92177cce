#pragma once
// A writable copy of the game-level table for trying levels out on a device. Read from
// "SelfLocalGameLevelData.csv" in the data directory; created holding only the header when absent.
#include "data/GameLevelTable.h"
#include "data/SingletonBase.h"

class SelfLocalGameLevelData : public GameLevelTable, public SingletonBase<SelfLocalGameLevelData> {
public:
    using SingletonBase<SelfLocalGameLevelData>::Instance;

    static constexpr const char* kFileName = "SelfLocalGameLevelData.csv";
    static constexpr const char* kHeader =
        "Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,RoadPointID";

private:
    friend class SingletonBase<SelfLocalGameLevelData>;
    SelfLocalGameLevelData();
};
