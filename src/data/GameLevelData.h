#pragma once
// "Data/GameLevelData": the race of each level (same ids as LevelData): goal, laps, opponents,
// time, track and item groups.
#include "data/GameLevelTable.h"
#include "data/SingletonBase.h"

class GameLevelData : public GameLevelTable, public SingletonBase<GameLevelData> {
public:
    using SingletonBase<GameLevelData>::Instance;

private:
    friend class SingletonBase<GameLevelData>;
    GameLevelData() { InitData("Data/GameLevelData"); }
};
