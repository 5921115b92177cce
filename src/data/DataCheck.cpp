/*
 * Reads the game's data tables afresh and gathers what is wrong with them as a list of faults
 * (file, row, column, reason) instead of stopping at the first one. DataCheck::Run drops the
 * tables held so far, loads each through a Checker, and hands the loaded ones to the check
 * functions, which add their findings to that same Checker. A table that fails to load travels on
 * as a null pointer, and checks that refer to it are mostly left out. Log output is switched off
 * while this runs and then put back. The slowest model must be known before the level and endless
 * checks, because expected race times depend on it.
 */
#include "data/DataCheck.h"

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <type_traits>

#include "data/AchievementData.h"
#include "data/ActivityData.h"
#include "data/BuySkillData.h"
#include "data/ClearanceRedPaperData.h"
#include "data/CommonGiftAwardData.h"
#include "data/ConvertCenterData.h"
#include "data/DailyMissionData.h"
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
#include "data/RaceDataCheck.h"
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

// Collects faults in the order they are found and holds the helpers the check functions share. One
// instance lives for one run, so the duplicate filter spans all tables.
class Checker {
public:
    std::vector<DataCheck::Fault> faults;

    // The four texts are joined with line feeds to form the duplicate key, so that neighbouring
    // fields cannot run together: row "1" with column "2x" and row "12" with column "x" would
    // otherwise give the same key. Two faults of one cell with different reasons are both kept.
    void Add(const std::string& file, const std::string& row, const std::string& column,
             const std::string& what) {
        // The race checks see some faults from more than one race: each is reported once.
        if (!seen.insert(file + '\n' + row + '\n' + column + '\n' + what).second) return;
        faults.push_back({file, row, column, what});
    }
    void Add(const RaceDataCheck::Problem& p) { Add(p.file, p.row, p.column, p.what); }
    void Add(const IData& t, int row, const std::string& column, const std::string& what) {
        Add(t.FileName, std::to_string(row), column, what);
    }

    /// What `read` gives, or nothing once the error of a cell that does not read as its column's
    /// kind has become a fault of (table, row, column). The tables' accessors and the conversions
    /// throw FormatError for such a cell; the checks below test their own conditions with plain
    /// comparisons on the values read.
    template <typename Read>
    auto Value(const IData& t, int row, const std::string& column, Read&& read)
        -> std::optional<std::decay_t<std::invoke_result_t<Read>>> {
        // The result type is decayed, so a reader that returns a reference yields a copy here. For
        // a reader that itself returns an optional, the result is nested: the outer level says
        // whether the cell could be read, the inner one whether it held a list. CheckOpponents
        // relies on that difference.
        try {
            return read();
        } catch (const std::exception& e) {
            Add(t, row, column, e.what());
            return std::nullopt;
        }
    }

    /// A list cell's list, or nothing when the cell is empty or does not read (a fault).
    template <typename Read>
    auto List(const IData& t, int row, const std::string& column, Read&& read) {
        // Flattens the nested optional from Value: an unreadable cell and an empty one both come
        // out as nullopt, but only the unreadable one has left a fault behind. Callers for which
        // an empty cell is wrong must report that themselves.
        return Value(t, row, column, std::forward<Read>(read)).value_or(std::nullopt);
    }

    /// A fault unless the cell is a number above 0.
    void RequirePositive(const IData& t, int row, const char* column) {
        // The raw text is parsed here instead of going through a typed accessor, so the column can
        // be chosen by name at run time. Zero fails as well as negative numbers; a cell that does
        // not parse gets just the parse fault.
        auto v = Value(t, row, column, [&] { return ConvertTool::ParseFloat(t.GetProperty(column, row)); });
        if (v && *v <= 0.0f) Add(t, row, column, "must be above 0");
    }

    /// Loads a table; a load error becomes a fault and the table is skipped.
    template <typename T>
    const T* Load(const char* path) {
        // Line ends are checked on the raw text, separately from the table's own parsing, so a
        // file with wrong line ends can still load and have its contents checked. When no text
        // comes back, this step is passed over and the load below decides.
        if (auto text = engine::Resources::LoadText(path)) CheckLineEnds(path, *text);
        try {
            // The first Instance() call after ResetTables runs the table's constructor, which
            // reads the file, so load errors surface here. The pointer refers to the shared
            // instance, not to a copy owned by the caller.
            return &T::Instance();
        } catch (const std::exception& e) {
            Add(path, "", "", TableLoadReason(e, path));
            return nullptr;
        }
    }

    // Looks at the bytes of a table file for two layout faults. A lone LF ends the check at once,
    // so the blank line test runs only on text in which each LF follows a CR, which is what its
    // search pattern needs.
    void CheckLineEnds(const std::string& path, const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i) {
            // The test for i == 0 comes first because a line feed as the very first character has
            // nothing before it to look at.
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
        // Blank lines at the end of the file are allowed: the second search starts at the blank
        // line and finds nothing but CR and LF there. Only when some other character follows does
        // the blank line stand between rows.
        if (blank != std::string::npos && text.find_first_not_of("\r\n", blank) != std::string::npos) {
            Add(path, "", "", "a blank line stands between rows");
        }
    }

    // Returns the row ids that parse as integers, in the table's order, and passes over the others
    // without a fault. CheckIntIds is what reports those, for the tables given to it.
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
                // Rows are looked up elsewhere by std::to_string of the number, so the text must
                // match that form exactly. An id written "007" parses to 7, but a lookup for "7"
                // would not match it; blanks around the number or a plus sign fail in the same
                // way.
                if (std::to_string(v) != id)
                    Add(t.FileName, id, "Id", "the id is not written in plain decimal");
            } catch (const std::exception&) {
                Add(t.FileName, id, "Id", "the id is not an integer");
            }
        }
    }

    // Compares names only, and a missing column does not stop the checks that follow. The row is
    // left empty because the fault concerns the whole table.
    void RequireColumns(const IData& t, std::initializer_list<const char*> columns) {
        std::set<std::string> have(t.Columns().begin(), t.Columns().end());
        for (const char* c : columns) {
            if (!have.count(c)) Add(t.FileName, "", c, "the column is missing");
        }
    }

    bool HasRow(const IData& t, int id) const {
        // Tests for a row by asking for its cell in the second column, so callers need not name a
        // column. With fewer than two columns the column name passed is empty, which keeps the
        // index in range.
        return t.HasCell(t.Columns().size() > 1 ? t.Columns()[1] : "", std::to_string(id));
    }

    /// The families of templates: the track's things (item groups), the racers' models, and the
    /// road and scenery. A family is checked once any template of it is registered, so a program
    /// that registers only some content checks those names and no others.
    enum class Family { Items, Models, Scenery };
    // Does nothing while the family's flag is false. The flags start false and Run sets them
    // before the first check, so a check called earlier would silently skip all template names.
    void CheckTemplate(const IData& t, int row, const std::string& column, const std::string& name,
                       Family family) {
        if (!checkTemplates[static_cast<int>(family)]) return;
        if (!engine::Templates::Has(name)) Add(t, row, column, "no template named \"" + name + "\"");
    }

    bool checkTemplates[3] = {false, false, false};

private:
    std::set<std::string> seen;
};

// Each road must give a closed path without empty steps. The tests go from coarse to fine, and a
// road that fails one is not taken further, so the sampling at the end sees only points that
// passed the earlier ones.
void CheckRoads(Checker& c, const RoadData& roads) {
    c.RequireColumns(roads, {"Content"});
    for (int id : c.Ids(roads)) {
        auto parsed =
            c.Value(roads, id, "Content", [&] { return RoadData::ParsePointList(roads.GetContent(id)); });
        if (!parsed) continue;
        const std::vector<engine::Vector3>& points = *parsed;
        // A set of coordinates counts positions rather than entries: a list of five equal points
        // has size 1 here and is refused, although it has five entries.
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
            // The modulo pairs the last point with the first: with 4 points, i = 3 is compared
            // with point 0. A list that repeats its first point at the end therefore fails, since
            // the closing step is added by the code and must not stand in the table.
            const auto& b = points[(i + 1) % points.size()];
            if (a == b) {
                c.Add(roads, id, "Content",
                      "points " + std::to_string(i) + " and " + std::to_string((i + 1) % points.size()) +
                          " coincide (zero-length segment)");
                zero = true;
            }
        }
        if (zero) continue;
        // The sampler is given the loop with its first point added at the end, so the closing
        // stretch is smoothed and checked as well. The points are copied because the parsed list
        // is const.
        auto closed = points;
        closed.push_back(points.front());
        auto samples = TrackSpline::Sample(closed);
        for (size_t i = 1; i < samples.size(); ++i) {
            // Distinct input points do not by themselves rule out two equal samples in a row, so
            // the smoothed path is compared again. Only the first such sample of a road is
            // reported.
            if (samples[i] == samples[i - 1]) {
                c.Add(roads, id, "Content",
                      "the smoothed path has a zero-length step at sample " + std::to_string(i));
                break;
            }
        }
    }
}

// Checks each group's entries as the parser returns them. Entry numbers in the messages count from
// 1, and the template name is added so that the entry can be found in a long cell.
void CheckItemGroups(Checker& c, const ItemGroupData& groups) {
    c.RequireColumns(groups, {"Content"});
    c.CheckIntIds(groups);
    for (int id : c.Ids(groups)) {
        auto parsed =
            c.Value(groups, id, "Content", [&] { return ItemContentStru::ParseList(groups.GetContent(id)); });
        if (!parsed) continue;
        const std::vector<ItemContentStru>& entries = *parsed;
        if (entries.empty()) {
            c.Add(groups, id, "Content", "the group has no entries");
            continue;
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto& e = entries[i];
            const std::string where = "entry " + std::to_string(i + 1) + " (" + e.templateName + ")";
            if (e.templateName.empty()) c.Add(groups, id, "Content", where + ": no template name");
            // Entries must stand in the order of their z; equal values are allowed, so several
            // things can stand side by side. For z values 10, 10, 8 only the third entry is
            // reported.
            if (i > 0 && e.pos.z < entries[i - 1].pos.z)
                c.Add(groups, id, "Content", where + ": z runs backwards");
            if (std::fabs(e.pos.x) > 20.0f)
                c.Add(groups, id, "Content", where + ": offset beyond the road (-20..20)");
            if (!e.otherInfo.empty()) {
                size_t amp = e.otherInfo.find('&');
                bool ok = true;
                try {
                    // The other info may be one integer or two joined by "&". For "3&12", amp is 1
                    // and the pieces are "3" and "12". Without an "&", amp is npos and substr
                    // takes the whole text.
                    ConvertTool::ParseInt(e.otherInfo.substr(0, amp));
                    // The npos test is needed because npos + 1 wraps to 0, which would parse the
                    // whole text again as the second number. A text such as "3&" fails here, as
                    // the piece after the sign is empty and ParseInt throws.
                    if (amp != std::string::npos) ConvertTool::ParseInt(e.otherInfo.substr(amp + 1));
                } catch (const std::exception&) {
                    ok = false;
                }
                if (!ok)
                    c.Add(groups, id, "Content", where + ": other info \"" + e.otherInfo + "\" is not A&B");
            }
            c.CheckTemplate(groups, id, "Content", e.templateName, Checker::Family::Items);
        }
        // The last entry's z is taken as the group's length, which is why the order of the entries
        // matters. A group whose entries all stand at z 0 is refused even if each entry is valid
        // by itself.
        if (entries.back().pos.z <= 0.0f) c.Add(groups, id, "Content", "the group has no length");
    }
    if (!c.HasRow(groups, ItemGroupData::kInsertGroupId)) {
        c.Add(groups.FileName, std::to_string(ItemGroupData::kInsertGroupId), "",
              "the power-up group is missing");
    }
}

void CheckGroupList(Checker& c, const IData& t, int row, const std::string& column,
                    const std::optional<std::vector<std::string>>& ids, const ItemGroupData* groups) {
    // Used for both level races and the endless run. Unlike other lists, an absent one is a fault
    // here. When the item group table did not load, groups is null and only the form of the ids is
    // checked.
    if (!ids || ids->empty()) {
        c.Add(t, row, column, "no item groups");
        return;
    }
    for (const auto& g : *ids) {
        auto gid = c.Value(t, row, column, [&] { return ConvertTool::ParseInt(g); });
        if (gid && groups && !c.HasRow(*groups, *gid))
            c.Add(t, row, column, "item group " + g + " does not exist");
    }
}

// Checks the model table first as a whole (five rows for each kind, no gaps), then row by row.
// Model ids combine kind and level, 101 being kind 1 at level 1, and the step from one level to
// the next is 1.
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
    // Integer division gives the number of complete kinds: 27 rows count as 5 kinds, and the
    // remainder of 2 is reported. Kinds are then expected to be numbered from 1 up to that count,
    // so an id of a sixth kind is reported further down.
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
        // Rows outside the expected kinds and levels are left here, because the comparison with
        // the level below relies on an id that splits into a valid kind and level.
        if (type < 1 || type > types || level < 1 || level > 5) {
            c.Add(models, id, "Id",
                  "not a model id of kinds 1.." + std::to_string(types) + " and levels 1..5");
            continue;
        }
        // The value is not used: the read is made only so that a cell of the wrong kind becomes a
        // fault. The same pattern recurs in the other checks wherever a column has no further
        // condition.
        c.Value(models, id, "IsUse", [&] { return models.GetIsUse(id); });
        if (auto max = c.Value(models, id, "MaxLevel", [&] { return models.GetMaxLevel(id); });
            max && *max != 5)
            c.Add(models, id, "MaxLevel", "every kind has five levels");
        if (auto price = c.Value(models, id, "UpgradeCost", [&] { return models.GetUpgradeCost(id); });
            price && *price < 0) {
            c.Add(models, id, "UpgradeCost", "a negative price");
        }
        const std::string& cost = models.GetUpgradeCostType(id);
        if (cost != "Coin" && cost != "Jewel")
            c.Add(models, id, "UpgradeCostType", "\"" + cost + "\" is not Coin or Jewel");
        // The speeds' bounds are the race check's.
        for (const auto& p : RaceDataCheck::ModelProblems(id))
            c.Add(p);
        if (auto shape = c.Value(models, id, "ShapeTime", [&] { return models.GetShapeTime(id); });
            shape && (*shape <= 0.0f || *shape > RaceDataCheck::kMaxTimeLimit)) {
            c.Add(models, id, "ShapeTime",
                  "must be above 0 and at most " + ConvertTool::ToText(RaceDataCheck::kMaxTimeLimit));
        }
        c.Value(models, id, "SkillLevel", [&] { return models.GetSkillLevel(id); });
        if (level > 1) {
            // Both speeds are read inside one reader, so an unreadable speed in either row is
            // reported against this row and no comparison takes place. Level 1 is left out because
            // id - 1 would not be a level of the same kind. Equal speeds pass.
            auto slower = c.Value(models, id, "RunSpeed",
                                  [&] { return models.GetRunSpeed(id) < models.GetRunSpeed(id - 1); });
            if (slower && *slower) c.Add(models, id, "RunSpeed", "slower than the level below");
        }
        c.CheckTemplate(models, id, "TemplateName", models.GetTemplateName(id), Checker::Family::Models);
        c.CheckTemplate(models, id, "MechaTemplateName", models.GetMechaTemplateName(id),
                        Checker::Family::Models);
    }
}

/// The two level tables' shape: their columns, levels numbered 1, 2, 3 ..., and each level in both.
void CheckLevelTables(Checker& c, const LevelData* levels, const GameLevelData* games) {
    if (levels) {
        c.RequireColumns(
            *levels, {"MissionIdList", "MissionNumList", "DropItemRewardIdList", "DropItemRewardIdListCount",
                      "AheadDis", "LastDis", "LevelIcon", "LevelAward1Star", "LevelAward2Star",
                      "LevelAward3Star", "YizeGiftState", "FreeYizeGiftState"});
        c.CheckIntIds(*levels);
        auto ids = c.Ids(*levels);
        for (size_t i = 0; i < ids.size(); ++i) {
            // Position i must hold id i + 1. For ids 1, 2, 4, 5 the fault names 4 and the loop
            // stops, since after one gap the later rows would all be out of step too.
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
        // The ids are compared as texts in both directions, and the fault is filed under the table
        // that lacks the row, not the one that has it. This needs both tables; with one missing,
        // each level would be reported.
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
}

/// A level's opponents: existing models, one per kind, at most five, and enough for its goal.
void CheckOpponents(Checker& c, const GameLevelData& games, int id, GameLevelModel mode,
                    const ModelData* models) {
    // Three outcomes are kept apart: an unreadable cell already has its fault and ends the check,
    // an empty cell is reported as having no opponents, and anything else goes on to the tests of
    // the list.
    auto opp = c.Value(games, id, "OpponentList", [&] { return games.GetOpponentList(id); });
    if (!opp) return;
    if (!*opp || (*opp)->empty()) {
        c.Add(games, id, "OpponentList", "no opponents");
        return;
    }
    const std::vector<int>& list = **opp;
    std::set<int> kinds;
    for (int m : list) {
        // A null models pointer means the model table did not load; the existence test is then
        // skipped, while the tests on kinds still run because they need only the id.
        if (models && !models->HasCell("Name", std::to_string(m))) {
            c.Add(games, id, "OpponentList", "model " + std::to_string(m) + " does not exist");
        }
        if (!kinds.insert(IDTool::GetModelType(m)).second) {
            c.Add(games, id, "OpponentList",
                  "two opponents of kind " + std::to_string(IDTool::GetModelType(m)));
        }
    }
    if (list.size() > 5) c.Add(games, id, "OpponentList", "more than five opponents listed");
    // Distinct kinds are counted, not list entries. The player's own kind may be among those
    // listed and drops out, so a duel needs 2 kinds to be sure of 1 opponent.
    if (mode == GameLevelModel::DualMeet && kinds.size() < 2) {
        c.Add(games, id, "OpponentList",
              "a duel lists two kinds, so one remains whichever kind the player drives");
    }
    // The same margin of one applies here: 4 listed kinds leave at least 3 opponents if the player
    // drives one of them.
    if (mode == GameLevelModel::Weedout && kinds.size() < 4) {
        c.Add(games, id, "OpponentList", "an elimination race needs at least three opponents");
    }
}

/// Each level's race: its goal, laps, time, opponents, item groups, road and scenery. Returns the
/// goal of every level whose goal reads.
std::map<int, GameLevelModel> CheckLevelRaces(Checker& c, const GameLevelData& games, const ModelData* models,
                                              const RoadData* roads, const ItemGroupData* groups,
                                              int slowestModel) {
    std::map<int, GameLevelModel> modes;
    for (int id : c.Ids(games)) {
        // Rank stands in when the goal does not read. CheckOpponents has no extra demand for Rank,
        // so an unreadable goal causes no further faults there, and the level stays out of the
        // returned map.
        GameLevelModel mode = GameLevelModel::Rank;
        if (auto read = c.Value(games, id, "GameLevelModel",
                                [&] { return ParseGameLevelModel(games.GetGameLevelModel(id)); })) {
            mode = *read;
            if (mode == GameLevelModel::WuJing || !kGameLevelModelNames.IsDefined(mode)) {
                c.Add(games, id, "GameLevelModel",
                      "a level goal must be Rank, DualMeet, Weedout or LimitTime");
            }
            // A goal that reads but is not allowed for a level is still stored, so the later
            // mission check compares against what the table says. Only goals that do not read are
            // left out.
            modes[id] = mode;
        }
        c.Value(games, id, "UseTime", [&] { return games.GetUseTime(id); });
        // Laps, times, the track and the cars' speeds: what the race itself needs.
        for (const auto& p : RaceDataCheck::LevelProblems(id, slowestModel))
            c.Add(p);
        CheckOpponents(c, games, id, mode, models);
        CheckGroupList(c, games, id, "Content", games.GetGroupIDList(id), groups);
        // The road number is read in any case, so a bad cell is reported even when the road table
        // did not load; only the existence test depends on that table.
        if (auto road = c.Value(games, id, "RoadPointID", [&] { return games.GetRoadPointID(id); });
            road && roads && !roads->HasCell("Content", std::to_string(*road))) {
            c.Add(games, id, "RoadPointID", "road " + std::to_string(*road) + " does not exist");
        }
        if (games.GetRoadModelName(id).empty()) c.Add(games, id, "RoadModelName", "empty");
        if (games.GetSceneType(id).empty()) c.Add(games, id, "SceneType", "empty");
        c.CheckTemplate(games, id, "RoadModelName", "Road/" + games.GetRoadModelName(id),
                        Checker::Family::Scenery);
        c.CheckTemplate(games, id, "SceneType", "Environment/" + games.GetSceneType(id),
                        Checker::Family::Scenery);
    }
    return modes;
}

/// A level's three missions and their targets, against the level's goal (when it reads).
void CheckLevelMissions(Checker& c, const LevelData& levels, int id, const MissionData* missions,
                        std::optional<GameLevelModel> mode) {
    // An empty mission cell and an unreadable one both arrive as nullopt. The next test reports
    // either as not having three missions, in addition to the read fault of an unreadable cell.
    auto ms = c.List(levels, id, "MissionIdList", [&] { return levels.GetMissionIdList(id); });
    auto ns = c.List(levels, id, "MissionNumList", [&] { return levels.GetMissionNumList(id); });
    if (!ms || ms->size() != 3) c.Add(levels, id, "MissionIdList", "a level has three missions");
    if (ms && (!ns || ns->size() != ms->size()))
        c.Add(levels, id, "MissionNumList", "needs one target per mission");
    bool hasRanking = false;
    if (ms && missions) {
        for (size_t i = 0; i < ms->size(); ++i) {
            int m = (*ms)[i];
            if (!missions->HasCell("MissionType", std::to_string(m))) {
                c.Add(levels, id, "MissionIdList", "mission " + std::to_string(m) + " does not exist");
                continue;
            }
            auto type = c.Value(*missions, m, "MissionType", [&] { return missions->GetMissionType(m); });
            if (!type) continue;
            hasRanking |= *type == MissionType::Ranking;
            // The mode is tested first because it is nullopt when the level's goal did not read or
            // the race table is missing; without a known goal, no mismatch can be claimed.
            if (*type == MissionType::LimitTime && mode && *mode != GameLevelModel::LimitTime) {
                c.Add(levels, id, "MissionIdList", "a time mission needs a LimitTime level");
            }
            // The target list may be shorter than the mission list, which has been reported by now
            // but does not stop the loop, so the index must be checked before the element is read.
            if (ns && i < ns->size() && (*ns)[i] <= 0) {
                c.Add(levels, id, "MissionNumList", "target " + std::to_string(i + 1) + " must be above 0");
            }
        }
    }
    if (mode && *mode == GameLevelModel::Rank && ms && !hasRanking) {
        c.Add(levels, id, "MissionIdList",
              "a Rank level needs a ranking mission (it sets the place to reach)");
    }
}

/// A level's drops, rubber band distances, gift flags and star awards.
void CheckLevelRewards(Checker& c, const LevelData& levels, int id, const RewardData* rewards) {
    // Answers true when the reward table did not load, so one failed table does not turn into a
    // fault for each reward id that refers to it.
    auto hasReward = [&](int r) { return !rewards || rewards->HasCell("ItemType", std::to_string(r)); };
    auto drops =
        c.List(levels, id, "DropItemRewardIdList", [&] { return levels.GetDropItemRewardIdList(id); });
    auto counts = c.List(levels, id, "DropItemRewardIdListCount",
                         [&] { return levels.GetDropItemRewardIdListCount(id); });
    // Drops are optional: with an empty drop cell neither the ids nor the counts are examined.
    // When there are drops, the counts must match them in number, since the two lists are paired
    // by position.
    if (drops) {
        if (!counts || counts->size() != drops->size()) {
            c.Add(levels, id, "DropItemRewardIdListCount", "needs one count per drop");
        }
        for (int r : *drops) {
            if (!hasReward(r))
                c.Add(levels, id, "DropItemRewardIdList", "reward " + std::to_string(r) + " does not exist");
        }
        if (counts) {
            for (int n : *counts) {
                if (n < 1) c.Add(levels, id, "DropItemRewardIdListCount", "a count bound must be at least 1");
            }
        }
    }
    for (const char* col : {"AheadDis", "LastDis"})
        c.RequirePositive(levels, id, col);
    c.Value(levels, id, "YizeGiftState", [&] { return levels.GetYizeGiftState(id); });
    c.Value(levels, id, "FreeYizeGiftState", [&] { return levels.GetFreeYizeGiftState(id); });
    for (int star = 1; star <= 3; ++star) {
        // One fault per column: the first bad gift.
        const std::string col = "LevelAward" + std::to_string(star) + "Star";
        auto awards = c.Value(levels, id, col, [&] { return levels.GetLevelAwardList(star, id); });
        if (!awards) continue;
        // Each award is a pair of reward id and count, tested in that order; the loop ends at the
        // first bad pair, so later pairs of the same column show up only after that one is
        // corrected.
        for (const auto& [r, n] : *awards) {
            if (!hasReward(r)) {
                c.Add(levels, id, col, "reward " + std::to_string(r) + " does not exist");
                break;
            }
            if (n <= 0) {
                c.Add(levels, id, col, "a gift count must be above 0");
                break;
            }
        }
    }
}

void CheckLevels(Checker& c, const LevelData* levels, const GameLevelData* games, const MissionData* missions,
                 const RewardData* rewards, const ModelData* models, const RoadData* roads,
                 const ItemGroupData* groups, int slowestModel) {
    // The order matters: the race checks produce the goals that the mission checks then need.
    // Without the race table the map stays empty, and missions are checked with no goal to compare
    // against.
    CheckLevelTables(c, levels, games);
    std::map<int, GameLevelModel> modes;
    if (games) modes = CheckLevelRaces(c, *games, models, roads, groups, slowestModel);
    if (!levels) return;
    for (int id : c.Ids(*levels)) {
        auto mode = modes.find(id);
        CheckLevelMissions(c, *levels, id, missions,
                           mode != modes.end() ? std::optional(mode->second) : std::nullopt);
        CheckLevelRewards(c, *levels, id, rewards);
    }
}

/// The model whose races take longest: the lowest top speed a player may drive (among those
/// that read and lie within bounds), so that the races' expected times are checked at their
/// longest. 101 when there is none.
int SlowestModel(const ModelData* models) {
    int slowest = IDTool::MakeModelId(1, 1);
    // 0 marks that no speed has been accepted yet, so the first one within bounds is taken
    // whatever its size.
    float lowest = 0.0f;
    if (!models) return slowest;
    for (const auto& row : models->RowIds()) {
        try {
            const int id = ConvertTool::ParseInt(row);
            const float speed = models->GetRunSpeed(id);
            // Speeds out of bounds are ignored: one mistyped, very low speed would otherwise be
            // chosen as the slowest and distort the expected times of all races. The strict
            // comparison below keeps the first of several equally slow models.
            if (speed < RaceDataCheck::kMinSpeed || speed > RaceDataCheck::kMaxSpeed) continue;
            if (lowest == 0.0f || speed < lowest) {
                lowest = speed;
                slowest = id;
            }
        } catch (const std::exception&) {
        }
    }
    return slowest;
}

void CheckProps(Checker& c, const PropConfigData& props) {
    c.RequireColumns(props, {"SkillTime", "VertigoTime", "AddCoin", "IconName", "PropRate", "NPCPropRate"});
    c.CheckIntIds(props);
    // Asks for each item kind from 11 to 25 by number, so a missing row is noticed. The loop after
    // it walks the rows that exist and would never come across an absent one.
    for (int id = 11; id <= 25; ++id) {
        if (!props.HasCell("SkillTime", std::to_string(id))) c.Add(props, id, "", "the item kind has no row");
    }
    for (int id : c.Ids(props)) {
        // Zero is allowed for these times, unlike a model's ShapeTime. The upper bound is shared
        // with the race checks.
        for (const char* col : {"SkillTime", "VertigoTime"}) {
            auto t =
                c.Value(props, id, col, [&] { return ConvertTool::ParseFloat(props.GetProperty(col, id)); });
            if (t && (*t < 0.0f || *t > RaceDataCheck::kMaxTimeLimit))
                c.Add(props, id, col,
                      "must be 0 to " + ConvertTool::ToText(RaceDataCheck::kMaxTimeLimit) + " seconds");
        }
        c.Value(props, id, "AddCoin", [&] { return props.GetAddCoin(id); });
        c.Value(props, id, "PropRate", [&] { return props.GetPropRate(id); });
        c.Value(props, id, "NPCPropRate", [&] { return props.GetNPCPropRate(id); });
    }
    for (const char* col : {"PropRate", "NPCPropRate"}) {
        // The chances are summed as double to keep rounding small. The sum is judged only if each
        // cell was read; otherwise the unreadable cell, not the total, is the thing to correct.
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
        // Tables hold rounded decimals, so the sum may miss 1 by up to 0.001. Twelve chances of
        // 0.0833 add up to 0.9996 and pass; twelve of 0.083 add up to 0.996 and are reported.
        if (ok && std::fabs(sum - 1.0) > 1e-3) {
            c.Add(props.FileName, "14..25", col,
                  "the chances add up to " + ConvertTool::ToText(static_cast<float>(sum)) + ", not 1");
        }
    }
}

void CheckEndless(Checker& c, const WuJingConfigData* config, const WuJingScenepathData* paths,
                  const RoadData* roads, const ItemGroupData* groups, int slowestModel) {
    if (config) {
        c.RequireColumns(*config, {"IDList", "RewardDis", "RewardJewelCount"});
        // The endless run's settings are read from row 1 alone, so faults are filed under that
        // row, and other rows of this table are not examined.
        CheckGroupList(c, *config, 1, "IDList", config->GetIDList(), groups);
        auto dis = c.List(*config, 1, "RewardDis", [&] { return config->GetRewardDis(); });
        auto jewels = c.List(*config, 1, "RewardJewelCount", [&] { return config->GetRewardJewelCount(); });
        // Thresholds and jewel counts are paired by position, so both lists must exist and have
        // the same length. The ascending test comes only after that and refuses equal neighbours:
        // 100, 200, 200 gives a fault.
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
    // Goes through the fixed track numbers instead of the table's rows: a missing track is
    // reported, and rows beyond the last number are not looked at.
    for (int id = 1; id <= WuJingScenepathData::kTrackCount; ++id) {
        if (!paths->HasCell("PathId", std::to_string(id))) {
            c.Add(*paths, id, "", "endless track " + std::to_string(id) + " is missing");
            continue;
        }
        if (auto road = c.Value(*paths, id, "PathId", [&] { return paths->GetPathID(id); });
            road && roads && !roads->HasCell("Content", std::to_string(*road))) {
            c.Add(*paths, id, "PathId", "road " + std::to_string(*road) + " does not exist");
        }
        c.CheckTemplate(*paths, id, "PathModelName", "Road/" + paths->GetPathModelName(id),
                        Checker::Family::Scenery);
        c.CheckTemplate(*paths, id, "SceneName", "Environment/" + paths->GetSceneName(id),
                        Checker::Family::Scenery);
    }
    // The tracks' lengths, the lap allowances and the cars' speeds: what the runs themselves need.
    for (const auto& p : RaceDataCheck::EndlessProblems(slowestModel))
        c.Add(p);
}

void CheckSmallTables(Checker& c, const MissionData* missions, const RewardData* rewards,
                      const BuySkillData* skills, const StrengthData* strength) {
    if (missions) {
        c.RequireColumns(*missions, {"MissionType", "Desc", "GameDes", "Icon"});
        for (int id : c.Ids(*missions))
            c.Value(*missions, id, "MissionType", [&] { return missions->GetMissionType(id); });
    }
    if (rewards) {
        c.RequireColumns(*rewards, {"Name", "ItemType", "IconName"});
        for (int id : c.Ids(*rewards))
            c.Value(*rewards, id, "ItemType", [&] { return rewards->GetItemType(id); });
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
        // These are the three item kinds offered for sale during a race; other rows of the table
        // are not examined. The price is kept as text and its accessor does no conversion, so it
        // is parsed here to find a bad one.
        for (int id : {5, 6, 7}) {
            if (!skills->HasCell("Cost", std::to_string(id))) {
                c.Add(*skills, id, "", "the in-race offer is missing");
                continue;
            }
            c.Value(*skills, id, "Cost", [&] { return ConvertTool::ParseInt(skills->GetCost(id)); });
            c.Value(*skills, id, "BuyType", [&] { return ParseItemType(skills->GetBuyType(id)); });
        }
    }
    if (strength) {
        c.RequireColumns(*strength, {"TypeName", "ItemType", "CostCount", "Count"});
        for (int id : c.Ids(*strength)) {
            c.Value(*strength, id, "ItemType", [&] { return strength->GetItemType(id); });
            c.Value(*strength, id, "CostCount", [&] { return strength->GetCostCount(id); });
            c.Value(*strength, id, "Count", [&] { return strength->GetCount(id); });
        }
    }
}

/// The achievements: twelve goals of three consecutive rows each (levels 1, 2, 3 of one check
/// type, targets rising), every check type 1..12 once, and a coin and a jewel reward per row. The
/// daily missions: ids 1..n with rows 1, 3 and 5, known kinds, "kind*amount" rewards.
void CheckProgressTables(Checker& c, const AchievementData* achievements, const DailyMissionData* daily,
                         const RewardData* rewards) {
    if (achievements) {
        const AchievementData& a = *achievements;
        c.RequireColumns(a, {"CheckType", "Level", "TargetNum", "IsCumulative", "TitleName", "IconName",
                             "Desc", "RewardId", "RewardCount"});
        // Twelve goals of three levels give 36 rows. A wrong total is reported, but the rows
        // present are still checked one by one.
        constexpr int kRows = AchievementData::AchievementCount * AchievementData::AchiecementLevelMax;
        if (a.DataRow != kRows) {
            c.Add(a.FileName, "", "",
                  "must have " + std::to_string(kRows) + " rows, has " + std::to_string(a.DataRow));
        }
        std::set<int> types;
        // Counting from 1 to the number of rows also finds gaps: with ids 1, 2, 4 there are 3
        // rows, and id 3 is reported as missing. Id 4 lies past the end of the loop and is not
        // examined.
        for (int id = 1; id <= a.DataRow; ++id) {
            if (!c.HasRow(a, id)) {
                c.Add(a, id, "Id", "ids must run from 1 without gaps");
                continue;
            }
            // The id of level 1 of the same goal. For id 8, (8 - 1) % 3 is 1, so first is 7 and
            // the expected level is 8 - 7 + 1 = 2; for id 9 first is again 7 and the level 3.
            const int first = id - (id - 1) % 3;
            auto type = c.Value(a, id, "CheckType", [&] { return a.GetCheckType(id); });
            auto level = c.Value(a, id, "Level", [&] { return a.GetLevel(id); });
            auto target = c.Value(a, id, "TargetNum", [&] { return a.GetTargetNum(id); });
            c.Value(a, id, "IsCumulative", [&] { return a.GetIsCumulative(id); });
            if (level && *level != id - first + 1)
                c.Add(a, id, "Level", "must be " + std::to_string(id - first + 1) + " in its goal");
            if (type && (*type < 1 || *type > AchievementData::AchievementCount))
                c.Add(a, id, "CheckType", "is not an achievement check type");
            // Only level 1 rows enter the set, since the three rows of a goal share their type by
            // design. Twelve goals with distinct types in the range 1 to 12 must use each one
            // once, so no separate test for an unused type is needed.
            if (type && id == first && !types.insert(*type).second)
                c.Add(a, id, "CheckType", "a second goal of the same check type");
            if (id != first && type && c.HasRow(a, first)) {
                // This rereads a cell that may already have been reported on its own row. The
                // repeated fault has the same row, column and reason, so Add drops it.
                auto firstType = c.Value(a, first, "CheckType", [&] { return a.GetCheckType(first); });
                if (firstType && *firstType != *type)
                    c.Add(a, id, "CheckType", "differs from its goal's level 1");
                auto previous = c.Value(a, id - 1, "TargetNum", [&] { return a.GetTargetNum(id - 1); });
                if (previous && target && *target <= *previous)
                    c.Add(a, id, "TargetNum", "must rise from level to level");
            }
            if (target && *target <= 0) c.Add(a, id, "TargetNum", "must be above 0");
            auto ids = c.List(a, id, "RewardId", [&] { return a.GetRewardIdArr(id); });
            auto counts = c.List(a, id, "RewardCount", [&] { return a.GetRewardCountArr(id); });
            // Reward ids and counts are paired by position. More than two pairs are accepted;
            // fewer are not, because the first two have fixed roles.
            if (!ids || !counts || ids->size() != counts->size() || ids->size() < 2) {
                c.Add(a, id, "RewardCount", "needs a count for each reward id, at least two (coins, jewels)");
            } else if (rewards) {
                for (int r : *ids)
                    if (!c.HasRow(*rewards, r)) c.Add(a, id, "RewardId", "no reward " + std::to_string(r));
            }
        }
    }
    if (daily) {
        const DailyMissionData& d = *daily;
        c.RequireColumns(
            d, {"missionName", "missionDes", "missionType", "missonTarget", "missionReward", "missionIcon"});
        for (int id = 1; id <= d.DataRow; ++id) {
            if (!c.HasRow(d, id)) {
                c.Add(d, id, "Id", "ids must run from 1 without gaps");
                continue;
            }
            const std::string& type = d.GetMissionType(id);
            if (type != "UseProp" && type != "ClassModel" && type != "LevelModel")
                c.Add(d, id, "missionType", "\"" + type + "\" is not a daily mission kind");
            auto target = c.Value(d, id, "missonTarget", [&] { return d.GetMissionTarget(id); });
            if (target && *target <= 0) c.Add(d, id, "missonTarget", "must be above 0");
            auto reward = c.List(d, id, "missionReward", [&] {
                return ConvertTool::StringToAnyTypeArray<int>(d.GetMissionReward(id), '*');
            });
            // Stricter than DailyMissionData::GetReward, which uses the first two numbers and
            // ignores more. "1*50" reads as kind 1, amount 50 and passes; "1*50*2" is refused
            // here. An amount of 0 is refused too.
            if (!reward || reward->size() != 2 || (*reward)[1] <= 0)
                c.Add(d, id, "missionReward", "must be a kind and an amount above 0 joined by \"*\"");
        }
        // Adds to the gap test above, which goes only as far as the number of rows: a table with
        // rows 1 to 4 has no gaps, yet it lacks row 5 of the daily set.
        for (int id : {1, 3, 5})
            if (!c.HasRow(d, id)) c.Add(d, id, "", "the day's missions are rows 1, 3 and 5");
    }
}

}  // namespace

std::string DataCheck::Fault::ToString() const {
    std::string s = file;
    if (!row.empty()) s += ", row " + row;
    if (!column.empty()) s += ", column " + column;
    return s + ": " + what;
}

// Names the same tables that Run loads. A table added to Run belongs here as well, so that a
// repeated check looks at the file as it is now and not at an instance loaded before.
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
    AchievementData::ResetInstance();
    DailyMissionData::ResetInstance();
}

std::vector<DataCheck::Fault> DataCheck::Run() {
    // This must come before the first Load, as Instance() hands out an existing table if there is
    // one.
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
        // Each flag is decided by what the running program has registered, so a tool that
        // registers no models, for example, gets no template faults for the model table.
        c.checkTemplates[static_cast<int>(Checker::Family::Items)] = engine::Templates::Has("CoinProp");
        c.checkTemplates[static_cast<int>(Checker::Family::Models)] = any("Character") || any("Mecha");
        c.checkTemplates[static_cast<int>(Checker::Family::Scenery)] = engine::Templates::Has("Road/?");
    }
    // Missing cells are reported as faults here; the game's own warning would only repeat them.
    const bool logging = engine::Log::IsEnabled();
    // The previous state is kept and restored after the last check, so a caller that had logging
    // off does not find it switched on.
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
    // For this table and the seven after it the returned pointer is dropped: they are checked for
    // line ends and for loading without an error, but not for their contents.
    c.Load<ActivityData>("Data/ActivityData");
    c.Load<ClearanceRedPaperData>("Data/ClearanceRedPaperData");
    c.Load<CommonGiftAwardData>("Data/CommonGiftAwardData");
    c.Load<ConvertCenterData>("Data/ConvertCenterData");
    c.Load<ExchangeCodeData>("Data/ExchangeCodeData");
    c.Load<GamePlayingActivityData>("Data/GamePlayingActivityData");
    c.Load<LuckyNumbersData>("Data/LuckyNumbersData");
    c.Load<TurnplateData>("Data/TurnplateData");
    const auto* achievements = c.Load<AchievementData>("Data/AchievementData");
    const auto* daily = c.Load<DailyMissionData>("Data/DailyMissionData");

    if (roads) CheckRoads(c, *roads);
    if (groups) CheckItemGroups(c, *groups);
    if (models) CheckModels(c, *models);
    // Works with a null model table too and then falls back to model 101, so the level and endless
    // checks still have a model to compute with.
    const int slowest = SlowestModel(models);
    // Called even if some of these tables failed to load; the function tests the pointers itself,
    // so the remaining tables are still checked as far as possible.
    CheckLevels(c, levels, games, missions, rewards, models, roads, groups, slowest);
    if (props) CheckProps(c, *props);
    CheckEndless(c, config, paths, roads, groups, slowest);
    CheckSmallTables(c, missions, rewards, skills, strength);
    CheckProgressTables(c, achievements, daily, rewards);

    engine::Log::SetEnabled(logging);
    return c.faults;
}
