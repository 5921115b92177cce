#pragma once
// The race's three missions. For now it holds what the race rules read: the target rank of the
// level's ranking mission (5 until a ranking mission sets it), taken when the race scene starts;
// following the counters, the HUD slots and the completion marks come with the level result.
#include "data/SceneSingletonBase.h"
#include "engine/Component.h"

class MissionBoard : public SceneSingletonBase<MissionBoard> {
public:
    /// Place a rank or duel race must be finished in (or better) to be won: the target of the
    /// level's ranking mission; 5 when the level has none.
    int minRank = 5;
    /// Level of the race.
    int iCurLevel = 0;
    /// Times CheckMission ran (once per won race).
    int checkCount = 0;
    /// Marks the missions met at a won finish.
    void CheckMission() { ++checkCount; }
    /// Level mode: reads the level's missions (endless mode has none).
    void Start() override;
    /// The target of level `level`'s ranking mission, or 5 without one.
    static int RankTargetOf(int level);
};
