/*
 * Loads the stage table in its constructor and serves each stage's score and award by row id.
 */
#pragma once
// "Data/GamePlayingActivityData": score stages of the play activity.
#include <string>

#include "data/IData.h"
#include "data/SingletonBase.h"

class GamePlayingActivityData : public IData, public SingletonBase<GamePlayingActivityData> {
public:
    using SingletonBase<GamePlayingActivityData>::Instance;

    // A missing row throws FormatError here, whereas GetAwardType returns empty text for it.
    int GetScore(int id) const { return GetInt("Score", id); }
    const std::string& GetAwardType(int id) const { return GetProperty("AwardType", id); }
    int GetAwardCount(int id) const { return GetInt("AwardCount", id); }

private:
    friend class SingletonBase<GamePlayingActivityData>;
    GamePlayingActivityData() { InitData("Data/GamePlayingActivityData"); }
};
