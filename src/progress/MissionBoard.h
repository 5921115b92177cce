#pragma once
// The race's three missions. For now it holds what the race rules read: the target rank of the
// level's ranking mission (5 until a ranking mission sets it); following the counters, the HUD
// slots and the completion marks come with the level result.
#include "data/SceneSingletonBase.h"
#include "engine/Component.h"

class MissionBoard : public SceneSingletonBase<MissionBoard> {
public:
    /// Target rank of the ranking mission.
    int minRank = 5;
    /// Level of the race.
    int iCurLevel = 0;
    /// Times CheckMission ran (once per won race).
    int checkCount = 0;
    /// Marks the missions met at a won finish.
    void CheckMission() { ++checkCount; }
};
