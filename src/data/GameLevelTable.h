#pragma once
// The columns of a game-level table, shared by the shipped table and the local test copy:
//   Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,RoadPointID
#include <optional>
#include <string>
#include <vector>

#include "data/GameLevelModel.h"
#include "data/IData.h"

class GameLevelTable : public IData {
public:
    /// Item group ids laid one after the other along the track, raw ("1|4|7").
    const std::string& GetContent(int id) const { return GetProperty("Content", id); }
    std::optional<std::vector<std::string>> GetGroupIDList(int id) const {
        return GetList<std::string>("Content", id, '|');
    }
    /// Seconds: the limit of a LimitTime level, the elimination interval of a Weedout level.
    int GetUseTime(int id) const { return GetInt("UseTime", id); }
    int GetCircleCount(int id) const { return GetInt("CircleCount", id); }
    /// Opponent model ids (type x 100 + level) in start order.
    std::optional<std::vector<int>> GetOpponentList(int id) const {
        return GetList<int>("OpponentList", id, '|');
    }
    /// The goal's member name ("Rank").
    const std::string& GetGameLevelModel(int id) const { return GetProperty("GameLevelModel", id); }
    /// The goal; a name that is none throws FormatError.
    GameLevelModel GetGoal(int id) const { return ParseGameLevelModel(GetGameLevelModel(id)); }
    /// Scenery resource placed around the track ("Environment/" + name).
    const std::string& GetSceneType(int id) const { return GetProperty("SceneType", id); }
    /// Road model resource ("Road/" + name).
    const std::string& GetRoadModelName(int id) const { return GetProperty("RoadModelName", id); }
    /// Row of RoadData with the track's points.
    int GetRoadPointID(int id) const { return GetInt("RoadPointID", id); }
    /// Length of the laid item track: the sum of the lengths of the level's item groups.
    float GetLevelLen(int levelId) const;
};
