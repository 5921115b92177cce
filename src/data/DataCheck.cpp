#include "data/DataCheck.h"

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "data/ActivityData.h"
#include "data/BuySkillData.h"
#include "data/ClearanceRedPaperData.h"
#include "data/CommonGiftAwardData.h"
#include "data/ConvertCenterData.h"
#include "data/ExchangeCodeData.h"
#include "data/GameLevelData.h"
#include "data/GameLevelModel.h"
#include "data/GamePlayingActivityData.h"
#include "data/IDTool.h"
#include "data/ItemGroupData.h"
#include "data/LevelData.h"
#include "data/LuckyNumbersData.h"
#include "data/MissionData.h"
#include "data/ModelData.h"
#include "data/PropConfigData.h"
#include "data/RewardData.h"
#include "data/RoadData.h"
#include "data/StrengthData.h"
#include "data/TrackSpline.h"
#include "data/TurnplateData.h"
#include "data/WuJingConfigData.h"
#include "data/WuJingScenepathData.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Resources.h"

namespace {

class Checker {
public:
    std::vector<DataCheck::Fault> faults;

    void Add(const std::string& file, const std::string& row, const std::string& column,
             const std::string& what) {
        faults.push_back({file, row, column, what});
    }
    void Add(const IData& t, int row, const std::string& column, const std::string& what) {
        Add(t.FileName, std::to_string(row), column, what);
    }

    /// Runs `fn`; a thrown error becomes a fault of (table, row, column).
    template <typename Fn>
    bool Try(const IData& t, int row, const std::string& column, Fn&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            Add(t, row, column, e.what());
            return false;
        }
    }

    /// Loads a table; a load error becomes a fault and the table is skipped.
    template <typename T>
    const T* Load(const char* path) {
        if (auto text = engine::Resources::LoadText(path)) CheckLineEnds(path, *text);
        try {
            return &T::Instance();
        } catch (const std::exception& e) {
            std::string what = e.what();
            const std::string prefix = std::string(path) + ": ";
            if (what.rfind(prefix, 0) == 0) what.erase(0, prefix.size());
            Add(path, "", "", what);
            return nullptr;
        }
    }

    void CheckLineEnds(const std::string& path, const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
                int line = 1;
                for (size_t k = 0; k < i; ++k)
                    line += text[k] == '\n';
                Add(path, "", "", "line " + std::to_string(line) + " ends with LF alone; tables use CR LF");
                return;
            }
        }
        // A blank line before the last row cuts the table short in older readers.
        size_t blank = text.find("\r\n\r\n");
        if (blank != std::string::npos && text.find_first_not_of("\r\n", blank) != std::string::npos) {
            Add(path, "", "", "a blank line stands between rows");
        }
    }

    static std::vector<int> Ids(const IData& t) {
        std::vector<int> ids;
        for (const auto& id : t.RowIds()) {
            try {
                ids.push_back(ConvertTool::ParseInt(id));
            } catch (const std::exception&) {
            }
        }
        return ids;
    }

    void CheckIntIds(const IData& t) {
        for (const auto& id : t.RowIds()) {
            try {
                int v = ConvertTool::ParseInt(id);
                if (std::to_string(v) != id)
                    Add(t.FileName, id, "Id", "the id is not written in plain decimal");
            } catch (const std::exception&) {
                Add(t.FileName, id, "Id", "the id is not an integer");
            }
        }
    }

    void RequireColumns(const IData& t, std::initializer_list<const char*> columns) {
        std::set<std::string> have(t.Columns().begin(), t.Columns().end());
        for (const char* c : columns) {
            if (!have.count(c)) Add(t.FileName, "", c, "the column is missing");
        }
    }

    bool HasRow(const IData& t, int id) const {
        return t.HasCell(t.Columns().size() > 1 ? t.Columns()[1] : "", std::to_string(id));
    }

    /// The families of templates: the track's things (item groups), the racers' models, and the
    /// road and scenery. A family is checked once any template of it is registered, so a program
    /// that registers only some content checks those names and no others.
    enum class Family { Items, Models, Scenery };
    void CheckTemplate(const IData& t, int row, const std::string& column, const std::string& name,
                       Family family) {
        if (!checkTemplates[static_cast<int>(family)]) return;
        if (!engine::Templates::Has(name)) Add(t, row, column, "no template named \"" + name + "\"");
    }

    bool checkTemplates[3] = {false, false, false};
};

void CheckRoads(Checker& c, const RoadData& roads) {
    c.RequireColumns(roads, {"Content"});
    for (int id : c.Ids(roads)) {
        std::vector<engine::Vector3> points;
        if (!c.Try(roads, id, "Content", [&] { points = RoadData::ParsePointList(roads.GetContent(id)); }))
            continue;
        std::set<std::tuple<float, float, float>> distinct;
        for (const auto& p : points)
            distinct.insert({p.x, p.y, p.z});
        if (distinct.size() < 2) {
            c.Add(roads, id, "Content", "a track needs at least two distinct points");
            continue;
        }
        // The path closes from the last point back to the first: no step of it may be empty.
        bool zero = false;
        for (size_t i = 0; i < points.size() && !zero; ++i) {
            const auto& a = points[i];
            const auto& b = points[(i + 1) % points.size()];
            if (a == b) {
                c.Add(roads, id, "Content",
                      "points " + std::to_string(i) + " and " + std::to_string((i + 1) % points.size()) +
                          " coincide (zero-length segment)");
                zero = true;
            }
        }
        if (zero) continue;
        auto closed = points;
        closed.push_back(points.front());
        auto samples = TrackSpline::Sample(closed);
        for (size_t i = 1; i < samples.size(); ++i) {
            if (samples[i] == samples[i - 1]) {
                c.Add(roads, id, "Content",
                      "the smoothed path has a zero-length step at sample " + std::to_string(i));
                break;
            }
        }
    }
}

void CheckItemGroups(Checker& c, const ItemGroupData& groups) {
    c.RequireColumns(groups, {"Content"});
    c.CheckIntIds(groups);
    for (int id : c.Ids(groups)) {
        std::vector<ItemContentStru> entries;
        if (!c.Try(groups, id, "Content",
                   [&] { entries = ItemContentStru::ParseList(groups.GetContent(id)); })) {
            continue;
        }
        if (entries.empty()) {
            c.Add(groups, id, "Content", "the group has no entries");
            continue;
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto& e = entries[i];
            const std::string where = "entry " + std::to_string(i + 1) + " (" + e.templateName + ")";
            if (e.templateName.empty()) c.Add(groups, id, "Content", where + ": no template name");
            if (i > 0 && e.pos.z < entries[i - 1].pos.z)
                c.Add(groups, id, "Content", where + ": z runs backwards");
            if (std::fabs(e.pos.x) > 20.0f)
                c.Add(groups, id, "Content", where + ": offset beyond the road (-20..20)");
            if (!e.otherInfo.empty()) {
                size_t amp = e.otherInfo.find('&');
                bool ok = true;
                try {
                    ConvertTool::ParseInt(e.otherInfo.substr(0, amp));
                    if (amp != std::string::npos) ConvertTool::ParseInt(e.otherInfo.substr(amp + 1));
                } catch (const std::exception&) {
                    ok = false;
                }
                if (!ok)
                    c.Add(groups, id, "Content", where + ": other info \"" + e.otherInfo + "\" is not A&B");
            }
            c.CheckTemplate(groups, id, "Content", e.templateName, Checker::Family::Items);
        }
        if (entries.back().pos.z <= 0.0f) c.Add(groups, id, "Content", "the group has no length");
    }
    if (!c.HasRow(groups, ItemGroupData::kInsertGroupId)) {
        c.Add(groups.FileName, std::to_string(ItemGroupData::kInsertGroupId), "",
              "the power-up group is missing");
    }
}

void CheckGroupList(Checker& c, const IData& t, int row, const std::string& column,
                    const std::optional<std::vector<std::string>>& ids, const ItemGroupData* groups) {
    if (!ids || ids->empty()) {
        c.Add(t, row, column, "no item groups");
        return;
    }
    for (const auto& g : *ids) {
        int gid = 0;
        if (!c.Try(t, row, column, [&] { gid = ConvertTool::ParseInt(g); })) continue;
        if (groups && !c.HasRow(*groups, gid)) c.Add(t, row, column, "item group " + g + " does not exist");
    }
}

void CheckModels(Checker& c, const ModelData& models) {
    c.RequireColumns(models, {"Name",
                              "Desc",
                              "IsUse",
                              "MaxLevel",
                              "TemplateName",
                              "MechaTemplateName",
                              "PlayerIcon",
                              "RoleIcon",
                              "ValtmanSound",
                              "ChangeSound",
                              "UpgradeCostType",
                              "UpgradeCost",
                              "RunSpeed",
                              "Acceleration",
                              "OppRunSpeed",
                              "OppAccleration",
                              "ShapeTime",
                              "SkillLevel",
                              "LevelSkill",
                              "LevelSkillIcon",
                              "LevelSkillDesc"});
    c.CheckIntIds(models);
    std::set<int> ids;
    for (int id : c.Ids(models))
        ids.insert(id);
    int types = models.GetDataRow() / 5;
    if (models.GetDataRow() % 5 != 0)
        c.Add(models.FileName, "", "", "the rows are not five per character kind");
    for (int type = 1; type <= types; ++type) {
        for (int level = 1; level <= 5; ++level) {
            if (!ids.count(IDTool::MakeModelId(type, level))) {
                c.Add(models.FileName, std::to_string(IDTool::MakeModelId(type, level)), "",
                      "kind " + std::to_string(type) + " lacks level " + std::to_string(level));
            }
        }
    }
    for (int id : ids) {
        int type = IDTool::GetModelType(id), level = IDTool::GetModelLevel(id);
        if (type < 1 || type > types || level < 1 || level > 5) {
            c.Add(models, id, "Id",
                  "not a model id of kinds 1.." + std::to_string(types) + " and levels 1..5");
            continue;
        }
        c.Try(models, id, "IsUse", [&] { models.GetIsUse(id); });
        c.Try(models, id, "MaxLevel", [&] {
            if (models.GetMaxLevel(id) != 5) throw FormatError("every kind has five levels");
        });
        c.Try(models, id, "UpgradeCost", [&] {
            if (models.GetUpgradeCost(id) < 0) throw FormatError("a negative price");
        });
        const std::string& cost = models.GetUpgradeCostType(id);
        if (cost != "Coin" && cost != "Jewel")
            c.Add(models, id, "UpgradeCostType", "\"" + cost + "\" is not Coin or Jewel");
        for (const char* col : {"RunSpeed", "Acceleration", "OppRunSpeed", "OppAccleration", "ShapeTime"}) {
            c.Try(models, id, col, [&] {
                if (ConvertTool::ParseFloat(models.GetProperty(col, id)) <= 0.0f)
                    throw FormatError("must be above 0");
            });
        }
        c.Try(models, id, "SkillLevel", [&] { models.GetSkillLevel(id); });
        if (level > 1) {
            c.Try(models, id, "RunSpeed", [&] {
                if (models.GetRunSpeed(id) < models.GetRunSpeed(id - 1))
                    throw FormatError("slower than the level below");
            });
        }
        c.CheckTemplate(models, id, "TemplateName", models.GetTemplateName(id), Checker::Family::Models);
        c.CheckTemplate(models, id, "MechaTemplateName", models.GetMechaTemplateName(id), Checker::Family::Models);
    }
}

void CheckLevels(Checker& c, const LevelData* levels, const GameLevelData* games, const MissionData* missions,
                 const RewardData* rewards, const ModelData* models, const RoadData* roads,
                 const ItemGroupData* groups) {
    if (levels) {
        c.RequireColumns(
            *levels, {"MissionIdList", "MissionNumList", "DropItemRewardIdList", "DropItemRewardIdListCount",
                      "AheadDis", "LastDis", "LevelIcon", "LevelAward1Star", "LevelAward2Star",
                      "LevelAward3Star", "YizeGiftState", "FreeYizeGiftState"});
        c.CheckIntIds(*levels);
        auto ids = c.Ids(*levels);
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] != static_cast<int>(i) + 1) {
                c.Add(*levels, ids[i], "Id", "levels must be numbered 1, 2, 3 ... in order");
                break;
            }
        }
    }
    if (games) {
        c.RequireColumns(*games, {"Content", "UseTime", "CircleCount", "OpponentList", "GameLevelModel",
                                  "SceneType", "RoadModelName", "RoadPointID"});
        c.CheckIntIds(*games);
    }
    if (levels && games) {
        std::set<std::string> a(levels->RowIds().begin(), levels->RowIds().end());
        std::set<std::string> b(games->RowIds().begin(), games->RowIds().end());
        for (const auto& id : a) {
            if (!b.count(id)) c.Add(games->FileName, id, "", "level " + id + " of LevelData has no row here");
        }
        for (const auto& id : b) {
            if (!a.count(id))
                c.Add(levels->FileName, id, "", "level " + id + " of GameLevelData has no row here");
        }
    }
    std::map<int, GameLevelModel> modes;
    if (games) {
        for (int id : c.Ids(*games)) {
            GameLevelModel mode = GameLevelModel::Rank;
            if (c.Try(*games, id, "GameLevelModel",
                      [&] { mode = ParseGameLevelModel(games->GetGameLevelModel(id)); })) {
                if (mode == GameLevelModel::WuJing || !kGameLevelModelNames.IsDefined(mode)) {
                    c.Add(*games, id, "GameLevelModel",
                          "a level goal must be Rank, DualMeet, Weedout or LimitTime");
                }
                modes[id] = mode;
            }
            c.Try(*games, id, "CircleCount", [&] {
                if (games->GetCircleCount(id) < 1) throw FormatError("a race needs at least one lap");
            });
            c.Try(*games, id, "UseTime", [&] {
                int t = games->GetUseTime(id);
                if ((mode == GameLevelModel::LimitTime || mode == GameLevelModel::Weedout) && t <= 0) {
                    throw FormatError("a time limit or elimination interval must be above 0");
                }
            });
            std::optional<std::vector<int>> opp;
            if (c.Try(*games, id, "OpponentList", [&] { opp = games->GetOpponentList(id); })) {
                if (!opp || opp->empty()) {
                    c.Add(*games, id, "OpponentList", "no opponents");
                } else {
                    std::set<int> kinds;
                    for (int m : *opp) {
                        if (models && !models->HasCell("Name", std::to_string(m))) {
                            c.Add(*games, id, "OpponentList",
                                  "model " + std::to_string(m) + " does not exist");
                        }
                        if (!kinds.insert(IDTool::GetModelType(m)).second) {
                            c.Add(*games, id, "OpponentList",
                                  "two opponents of kind " + std::to_string(IDTool::GetModelType(m)));
                        }
                    }
                    if (opp->size() > 5) c.Add(*games, id, "OpponentList", "more than five opponents listed");
                    if (mode == GameLevelModel::DualMeet && kinds.size() < 2) {
                        c.Add(*games, id, "OpponentList",
                              "a duel lists two kinds, so one remains whichever kind the player drives");
                    }
                    if (mode == GameLevelModel::Weedout && kinds.size() < 4) {
                        c.Add(*games, id, "OpponentList",
                              "an elimination race needs at least three opponents");
                    }
                }
            }
            CheckGroupList(c, *games, id, "Content", games->GetGroupIDList(id), groups);
            int road = 0;
            if (c.Try(*games, id, "RoadPointID",
                      [&] { road = ConvertTool::ParseInt(games->GetRoadPointID(id)); })) {
                if (roads && !roads->HasCell("Content", std::to_string(road))) {
                    c.Add(*games, id, "RoadPointID", "road " + std::to_string(road) + " does not exist");
                }
            }
            if (games->GetRoadModelName(id).empty()) c.Add(*games, id, "RoadModelName", "empty");
            if (games->GetSceneType(id).empty()) c.Add(*games, id, "SceneType", "empty");
            c.CheckTemplate(*games, id, "RoadModelName", "Road/" + games->GetRoadModelName(id),
                            Checker::Family::Scenery);
            c.CheckTemplate(*games, id, "SceneType", "Environment/" + games->GetSceneType(id),
                            Checker::Family::Scenery);
        }
    }
    if (!levels) return;
    for (int id : c.Ids(*levels)) {
        std::optional<std::vector<int>> ms, ns, drops, counts;
        c.Try(*levels, id, "MissionIdList", [&] { ms = levels->GetMissionIdList(id); });
        c.Try(*levels, id, "MissionNumList", [&] { ns = levels->GetMissionNumList(id); });
        if (!ms || ms->size() != 3) c.Add(*levels, id, "MissionIdList", "a level has three missions");
        if (ms && (!ns || ns->size() != ms->size())) {
            c.Add(*levels, id, "MissionNumList", "needs one target per mission");
        }
        bool hasRanking = false;
        if (ms && missions) {
            for (size_t i = 0; i < ms->size(); ++i) {
                int m = (*ms)[i];
                if (!missions->HasCell("MissionType", std::to_string(m))) {
                    c.Add(*levels, id, "MissionIdList", "mission " + std::to_string(m) + " does not exist");
                    continue;
                }
                MissionType type = MissionType::Coin;
                if (!c.Try(*missions, m, "MissionType", [&] { type = missions->GetMissionType(m); }))
                    continue;
                hasRanking |= type == MissionType::Ranking;
                auto mode = modes.find(id);
                if (type == MissionType::LimitTime && mode != modes.end() &&
                    mode->second != GameLevelModel::LimitTime) {
                    c.Add(*levels, id, "MissionIdList", "a time mission needs a LimitTime level");
                }
                if (ns && i < ns->size() && (*ns)[i] <= 0) {
                    c.Add(*levels, id, "MissionNumList",
                          "target " + std::to_string(i + 1) + " must be above 0");
                }
            }
        }
        auto mode = modes.find(id);
        if (mode != modes.end() && mode->second == GameLevelModel::Rank && ms && !hasRanking) {
            c.Add(*levels, id, "MissionIdList",
                  "a Rank level needs a ranking mission (it sets the place to reach)");
        }
        c.Try(*levels, id, "DropItemRewardIdList", [&] { drops = levels->GetDropItemRewardIdList(id); });
        c.Try(*levels, id, "DropItemRewardIdListCount",
              [&] { counts = levels->GetDropItemRewardIdListCount(id); });
        if (drops) {
            if (!counts || counts->size() != drops->size()) {
                c.Add(*levels, id, "DropItemRewardIdListCount", "needs one count per drop");
            }
            for (int r : *drops) {
                if (rewards && !rewards->HasCell("ItemType", std::to_string(r))) {
                    c.Add(*levels, id, "DropItemRewardIdList",
                          "reward " + std::to_string(r) + " does not exist");
                }
            }
            if (counts) {
                for (int n : *counts) {
                    if (n < 1)
                        c.Add(*levels, id, "DropItemRewardIdListCount", "a count bound must be at least 1");
                }
            }
        }
        for (const char* col : {"AheadDis", "LastDis"}) {
            c.Try(*levels, id, col, [&] {
                if (ConvertTool::ParseFloat(levels->GetProperty(col, id)) <= 0.0f)
                    throw FormatError("must be above 0");
            });
        }
        c.Try(*levels, id, "YizeGiftState", [&] { levels->GetYizeGiftState(id); });
        c.Try(*levels, id, "FreeYizeGiftState", [&] { levels->GetFreeYizeGiftState(id); });
        for (int star = 1; star <= 3; ++star) {
            const std::string col = "LevelAward" + std::to_string(star) + "Star";
            c.Try(*levels, id, col, [&] {
                for (const auto& [r, n] : levels->GetLevelAwardList(star, id)) {
                    if (rewards && !rewards->HasCell("ItemType", std::to_string(r))) {
                        throw FormatError("reward " + std::to_string(r) + " does not exist");
                    }
                    if (n <= 0) throw FormatError("a gift count must be above 0");
                }
            });
        }
    }
}

void CheckProps(Checker& c, const PropConfigData& props) {
    c.RequireColumns(props, {"SkillTime", "VertigoTime", "AddCoin", "IconName", "PropRate", "NPCPropRate"});
    c.CheckIntIds(props);
    for (int id = 11; id <= 25; ++id) {
        if (!props.HasCell("SkillTime", std::to_string(id))) c.Add(props, id, "", "the item kind has no row");
    }
    for (int id : c.Ids(props)) {
        c.Try(props, id, "SkillTime", [&] { props.GetSkillTime(id); });
        c.Try(props, id, "VertigoTime", [&] { props.GetVertigoTime(id); });
        c.Try(props, id, "AddCoin", [&] { props.GetAddCoin(id); });
        c.Try(props, id, "PropRate", [&] { props.GetPropRate(id); });
        c.Try(props, id, "NPCPropRate", [&] { props.GetNPCPropRate(id); });
    }
    for (const char* col : {"PropRate", "NPCPropRate"}) {
        double sum = 0.0;
        bool ok = true;
        for (int id = PropConfigData::kFirstRandomPropId; id <= PropConfigData::kLastRandomPropId; ++id) {
            try {
                float v = ConvertTool::ParseFloat(props.GetProperty(col, id));
                if (v < 0.0f) c.Add(props, id, col, "a negative chance");
                sum += v;
            } catch (const std::exception&) {
                ok = false;
            }
        }
        if (ok && std::fabs(sum - 1.0) > 1e-3) {
            c.Add(props.FileName, "14..25", col,
                  "the chances add up to " + ConvertTool::ToText(static_cast<float>(sum)) + ", not 1");
        }
    }
}

void CheckEndless(Checker& c, const WuJingConfigData* config, const WuJingScenepathData* paths,
                  const RoadData* roads, const ItemGroupData* groups) {
    if (config) {
        c.RequireColumns(*config, {"IDList", "RewardDis", "RewardJewelCount"});
        CheckGroupList(c, *config, 1, "IDList", config->GetIDList(), groups);
        std::optional<std::vector<int>> dis, jewels;
        c.Try(*config, 1, "RewardDis", [&] { dis = config->GetRewardDis(); });
        c.Try(*config, 1, "RewardJewelCount", [&] { jewels = config->GetRewardJewelCount(); });
        if (!dis || !jewels || dis->size() != jewels->size() || dis->empty()) {
            c.Add(*config, 1, "RewardJewelCount", "needs one jewel count per distance threshold");
        } else {
            for (size_t i = 1; i < dis->size(); ++i) {
                if ((*dis)[i] <= (*dis)[i - 1]) c.Add(*config, 1, "RewardDis", "the thresholds must ascend");
            }
        }
    }
    if (!paths) return;
    c.RequireColumns(*paths, {"SceneName", "PathModelName", "PathId", "InitTime", "ReduceTime", "MinTime"});
    for (int id = 1; id <= WuJingScenepathData::kTrackCount; ++id) {
        if (!paths->HasCell("PathId", std::to_string(id))) {
            c.Add(*paths, id, "", "endless track " + std::to_string(id) + " is missing");
            continue;
        }
        c.Try(*paths, id, "PathId", [&] {
            int road = paths->GetPathID(id);
            if (roads && !roads->HasCell("Content", std::to_string(road))) {
                throw FormatError("road " + std::to_string(road) + " does not exist");
            }
        });
        float init = 0, reduce = 0, min = 0;
        bool ok = c.Try(*paths, id, "InitTime", [&] { init = paths->GetInitTime(id); }) &&
                  c.Try(*paths, id, "ReduceTime", [&] { reduce = paths->GetReduceTime(id); }) &&
                  c.Try(*paths, id, "MinTime", [&] { min = paths->GetMinTime(id); });
        if (ok && (min <= 0 || init < min || reduce < 0)) {
            c.Add(*paths, id, "MinTime", "times must satisfy 0 < MinTime <= InitTime and ReduceTime >= 0");
        }
        c.CheckTemplate(*paths, id, "PathModelName", "Road/" + paths->GetPathModelName(id),
                        Checker::Family::Scenery);
        c.CheckTemplate(*paths, id, "SceneName", "Environment/" + paths->GetSceneName(id), Checker::Family::Scenery);
    }
}

void CheckSmallTables(Checker& c, const MissionData* missions, const RewardData* rewards,
                      const BuySkillData* skills, const StrengthData* strength) {
    if (missions) {
        c.RequireColumns(*missions, {"MissionType", "Desc", "GameDes", "Icon"});
        for (int id : c.Ids(*missions))
            c.Try(*missions, id, "MissionType", [&] { missions->GetMissionType(id); });
    }
    if (rewards) {
        c.RequireColumns(*rewards, {"Name", "ItemType", "IconName"});
        for (int id : c.Ids(*rewards))
            c.Try(*rewards, id, "ItemType", [&] { rewards->GetItemType(id); });
        // Item kinds double as reward ids for their pictures and names.
        for (const auto& [kind, name] : kItemTypeNames.members) {
            int id = static_cast<int>(kind);
            if (!rewards->HasCell("ItemType", std::to_string(id))) {
                c.Add(*rewards, id, "",
                      "item kind " + std::string(name) + " has no reward row of its number");
            } else if (rewards->GetProperty("ItemType", id) != name) {
                c.Add(*rewards, id, "ItemType",
                      "row " + std::to_string(id) + " must be " + std::string(name));
            }
        }
    }
    if (skills) {
        c.RequireColumns(*skills, {"BuyType", "Cost"});
        for (int id : {5, 6, 7}) {
            if (!skills->HasCell("Cost", std::to_string(id))) {
                c.Add(*skills, id, "", "the in-race offer is missing");
                continue;
            }
            c.Try(*skills, id, "Cost", [&] { ConvertTool::ParseInt(skills->GetCost(id)); });
            c.Try(*skills, id, "BuyType", [&] { ParseItemType(skills->GetBuyType(id)); });
        }
    }
    if (strength) {
        c.RequireColumns(*strength, {"TypeName", "ItemType", "CostCount", "Count"});
        for (int id : c.Ids(*strength)) {
            c.Try(*strength, id, "ItemType", [&] { strength->GetItemType(id); });
            c.Try(*strength, id, "CostCount", [&] { strength->GetCostCount(id); });
            c.Try(*strength, id, "Count", [&] { strength->GetCount(id); });
        }
    }
}

}  // namespace

std::string DataCheck::Fault::ToString() const {
    std::string s = file;
    if (!row.empty()) s += ", row " + row;
    if (!column.empty()) s += ", column " + column;
    return s + ": " + what;
}

void DataCheck::ResetTables() {
    LevelData::ResetInstance();
    GameLevelData::ResetInstance();
    ModelData::ResetInstance();
    RoadData::ResetInstance();
    ItemGroupData::ResetInstance();
    PropConfigData::ResetInstance();
    WuJingConfigData::ResetInstance();
    WuJingScenepathData::ResetInstance();
    MissionData::ResetInstance();
    RewardData::ResetInstance();
    BuySkillData::ResetInstance();
    StrengthData::ResetInstance();
    ActivityData::ResetInstance();
    ClearanceRedPaperData::ResetInstance();
    CommonGiftAwardData::ResetInstance();
    ConvertCenterData::ResetInstance();
    ExchangeCodeData::ResetInstance();
    GamePlayingActivityData::ResetInstance();
    LuckyNumbersData::ResetInstance();
    TurnplateData::ResetInstance();
}

std::vector<DataCheck::Fault> DataCheck::Run() {
    ResetTables();
    Checker c;
    {
        // Whether each family has any template: the pick-ups, the racers' models, and the road
        // (served by a prefix, so any name under it answers).
        const std::vector<std::string> names = engine::Templates::Names();
        auto any = [&](std::string_view prefix) {
            for (const auto& n : names)
                if (n.starts_with(prefix)) return true;
            return false;
        };
        c.checkTemplates[static_cast<int>(Checker::Family::Items)] = engine::Templates::Has("CoinProp");
        c.checkTemplates[static_cast<int>(Checker::Family::Models)] = any("Character") || any("Mecha");
        c.checkTemplates[static_cast<int>(Checker::Family::Scenery)] = engine::Templates::Has("Road/?");
    }
    // Missing cells are reported as faults here; the game's own warning would only repeat them.
    const bool logging = engine::Log::IsEnabled();
    engine::Log::SetEnabled(false);

    const auto* levels = c.Load<LevelData>("Data/LevelData");
    const auto* games = c.Load<GameLevelData>("Data/GameLevelData");
    const auto* models = c.Load<ModelData>("Data/ModelData");
    const auto* roads = c.Load<RoadData>("Data/RoadData");
    const auto* groups = c.Load<ItemGroupData>("Data/ItemGroupData");
    const auto* props = c.Load<PropConfigData>("Data/PropConfigData");
    const auto* config = c.Load<WuJingConfigData>("Data/WuJingConfigData");
    const auto* paths = c.Load<WuJingScenepathData>("Data/WuJingScenepathData");
    const auto* missions = c.Load<MissionData>("Data/MissionData");
    const auto* rewards = c.Load<RewardData>("Data/RewardData");
    const auto* skills = c.Load<BuySkillData>("Data/BuySkillData");
    const auto* strength = c.Load<StrengthData>("Data/StrengthData");
    c.Load<ActivityData>("Data/ActivityData");
    c.Load<ClearanceRedPaperData>("Data/ClearanceRedPaperData");
    c.Load<CommonGiftAwardData>("Data/CommonGiftAwardData");
    c.Load<ConvertCenterData>("Data/ConvertCenterData");
    c.Load<ExchangeCodeData>("Data/ExchangeCodeData");
    c.Load<GamePlayingActivityData>("Data/GamePlayingActivityData");
    c.Load<LuckyNumbersData>("Data/LuckyNumbersData");
    c.Load<TurnplateData>("Data/TurnplateData");

    if (roads) CheckRoads(c, *roads);
    if (groups) CheckItemGroups(c, *groups);
    if (models) CheckModels(c, *models);
    CheckLevels(c, levels, games, missions, rewards, models, roads, groups);
    if (props) CheckProps(c, *props);
    CheckEndless(c, config, paths, roads, groups);
    CheckSmallTables(c, missions, rewards, skills, strength);

    engine::Log::SetEnabled(logging);
    return c.faults;
}
