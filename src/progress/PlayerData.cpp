/*
 * Holds the player's progress as one JSON record, at most two keys deep, and reads and writes it
 * through typed accessors. Construction loads the record through file_ and fills gaps from the
 * default record. From then on the named getters go through Find and the typed readers, and the
 * setters go through Put, which changes memory alone; the record reaches the file when SaveData is
 * called. Lists are kept as delimited text, so changing one entry means parse, replace and join
 * again. Several setters also raise a change event or call a listener, after the new value has
 * been stored.
 */
#include "progress/PlayerData.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "data/ConvertTool.h"
#include "data/DataError.h"
#include "engine/Log.h"

namespace {

using json = nlohmann::json;

// Passed to PlayerDataFile as the name of the record; under another name existing progress would
// no longer be found.
constexpr const char* kRecordFileName = "PlayerData";
constexpr const char* kIndexError = "Error Index !";
/// Coins and jewels of the GuangDian distribution never run out.
constexpr int kGuangDianFloor = 10000;
// Written in place of a coin or jewel count below kGuangDianFloor; it must stay at or above that
// floor, or each later write would trigger the refill again.
constexpr int kGuangDianCount = 9999999;

// Builds the name used in log texts: "Item" with "Coin" gives "Item/Coin", while an empty inner
// key leaves just the outer name.
std::string KeyName(std::string_view key, std::string_view inner) {
    std::string name(key);
    if (!inner.empty()) {
        name += '/';
        name += inner;
    }
    return name;
}

// Names the JSON kind for log texts. The default branch also takes the kinds without a case of
// their own, so "null" here means none of the above.
std::string_view KindName(const json& v) {
    switch (v.type()) {
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an int";
        case json::value_t::number_float:
            return "a float";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::string:
            return "a text";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        default:
            return "null";
    }
}

// Logs a kind mismatch and changes nothing; the typed readers then return their zero value, and
// the stored value stays as it was.
void WrongKind(std::string_view key, std::string_view inner, const json& v, std::string_view wanted) {
    engine::Log::Errorf("PlayerData: \"{}\" holds {}, not {}", KeyName(key, inner), KindName(v), wanted);
}

// Used after sums made in 64 bits, so that a count stops at the limit of int instead of
// overflowing: 2147483647 + 1 stays 2147483647.
int ClampToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Turns the FormatError of the converter into an empty optional, which lets callers tell a text
// that is no number from a real 0. Other exceptions pass through.
std::optional<int64_t> ParseLong(std::string_view text) {
    try {
        return ConvertTool::ParseLong(text);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

// The view is given its length of 1 because a single char has no terminating zero. It points at
// the parameter, which lives until the call returns.
std::string Join(const std::vector<int>& ids, char split) {
    return ConvertTool::AnyTypeArrayToString(ids, std::string_view(&split, 1));
}

/// The list entry at index, or 0 after logging `error` when the index is outside it.
template <typename T>
T Entry(const std::vector<T>& list, int index, std::string_view error) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::Log::Error(error);
        // Zero can also be a valid stored entry, so the logged error is what tells a bad index
        // from a real 0.
        return T{};
    }
    return list[static_cast<size_t>(index)];
}

/// Sets the list entry at index; false after logging `error` when the index is outside it.
template <typename T>
bool SetEntry(std::vector<T>& list, int index, T value, std::string_view error) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::Log::Error(error);
        // The list is untouched here. Callers store the list only on true, so a bad index writes
        // nothing and raises no event.
        return false;
    }
    list[static_cast<size_t>(index)] = value;
    return true;
}

}  // namespace

// These names are what gets saved, and IsWuJinGameMode compares against the same "WuJin" literal.
// Changing one without the other, or without converting saved records, would make endless mode
// read as level mode.
std::string_view PlayerData::GameModeName(GameMode mode) {
    return mode == GameMode::WuJin ? "WuJin" : "Level";
}

PlayerData::PlayerData() {
    InitData(kRecordFileName);
}

void PlayerData::ClearPlayerDataChangeEvent() {
    CoinChangeEvent.Clear();
    JewelChangeEvent.Clear();
    FlyBombChangeEvent.Clear();
    SpeedUpChangeEvent.Clear();
    UpdateModelChangeEvent.Clear();
    ShieldChangeEvent.Clear();
    StrengthChangeEvent.Clear();
}

// ---- loading and saving ----

void PlayerData::InitData(const std::string& fileName) {
    DataFileName = fileName;
    file_ = PlayerDataFile(fileName);
    miniOriginalFileJsonData = file_.ReadDefault();
    if (auto stored = file_.Load(miniOriginalFileJsonData)) {
        // Done before the move, so the record is complete by the time a getter can read it. A
        // record saved before a key was added to the default gains that key here.
        CompleteFromDefault(*stored, miniOriginalFileJsonData);
        miniJsonData = std::move(*stored);
    } else {
        miniJsonData = miniOriginalFileJsonData;
    }
    // A new player's record that could not be written (a full disk) is a failed save like any.
    if (file_.writable() && !file_.writeProblem().empty()) ++failedSaves_;
}

// Writes the whole record and returns whether that worked. A failure is counted only when the file
// is writable at all; for a file that cannot be written, false is the expected answer and the
// count stays put.
bool PlayerData::SaveData() {
    if (file_.Write(miniJsonData)) return true;
    if (file_.writable()) ++failedSaves_;
    return false;
}

// Adds what the stored record lacks and keeps what it has. With a default of {"Item": {"Coin": 0,
// "Magnet": 0}} and a stored {"Item": {"Coin": 50}}, the result holds Coin 50 and Magnet 0. Stored
// keys that the default does not know are kept too.
void PlayerData::CompleteFromDefault(json& record, const json& defaults) {
    for (const auto& [key, value] : defaults.items()) {
        auto it = record.find(key);
        if (it == record.end()) {
            record[key] = value;
            continue;
        }
        // A plain value already stored is kept even if its kind differs from the default's; the
        // typed readers deal with that when it is read.
        if (!value.is_object()) continue;
        // The default expects inner keys here, which a number or text cannot hold, so the stored
        // value is given up as a whole.
        if (!it->is_object()) {
            engine::Log::Warningf("PlayerData: \"{}\" was {}; it takes the default", key, KindName(*it));
            *it = value;
            continue;
        }
        // Only absent inner keys are added, and objects nested deeper are not merged. A default
        // that needs a third level would have to extend this loop.
        for (const auto& [inner, innerValue] : value.items()) {
            if (!it->contains(inner)) (*it)[inner] = innerValue;
        }
    }
}

// ---- raw access ----

const json* PlayerData::Find(std::string_view key, std::string_view inner) const {
    auto it = miniJsonData.find(key);
    if (it == miniJsonData.end()) return nullptr;
    if (inner.empty()) return &*it;
    if (!it->is_object()) return nullptr;
    auto in = it->find(inner);
    return in == it->end() ? nullptr : &*in;
}

const json& PlayerData::GetProperty(std::string_view key) const {
    return GetProperty(key, {});
}

const json& PlayerData::GetProperty(std::string_view key, std::string_view inner) const {
    // Static, because the function returns a reference that must outlive the call. Callers get
    // this null for a missing key and must be ready for it.
    static const json kNull;
    if (const json* v = Find(key, inner)) return *v;
    engine::Log::Errorf("PlayerData: the record has no \"{}\"", KeyName(key, inner));
    return kNull;
}

void PlayerData::SetProperty(std::string_view key, json value) {
    Put(key, {}, std::move(value));
}

void PlayerData::SetProperty(std::string_view key, std::string_view inner, json value) {
    Put(key, inner, std::move(value));
}

// The one place where the setters change the record. Missing keys are created, and a value already
// there is replaced whatever its kind. Nothing is written to the file.
void PlayerData::Put(std::string_view key, std::string_view inner, json value) {
    if (!miniJsonData.is_object()) miniJsonData = json::object();
    json& outer = miniJsonData[std::string(key)];
    if (inner.empty()) {
        outer = std::move(value);
        return;
    }
    // A value that is not an object cannot take an inner key, and indexing it by name would throw,
    // so it is replaced by an empty object first. A key that was just created is null and takes
    // this path as well.
    if (!outer.is_object()) {
        engine::Log::Errorf("PlayerData: the record has no object \"{}\"; it is made", key);
        outer = json::object();
    }
    outer[std::string(inner)] = std::move(value);
}

// ---- typed access ----

int PlayerData::GetInt(std::string_view key, std::string_view inner) const {
    const json& v = GetProperty(key, inner);
    if (v.is_number_integer()) return v.get<int>();
    // GetProperty has already logged a missing key, so null is passed over to avoid a second
    // message. The other typed readers do the same.
    if (!v.is_null()) WrongKind(key, inner, v, "an int");
    return 0;
}

bool PlayerData::GetBool(std::string_view key, std::string_view inner) const {
    const json& v = GetProperty(key, inner);
    if (v.is_boolean()) return v.get<bool>();
    if (!v.is_null()) WrongKind(key, inner, v, "a bool");
    return false;
}

// Takes a float, an integer or a numeric text. The integer case matters because JSON parses a bare
// 1 as an integer, and a volume written that way would otherwise read as 0.
float PlayerData::GetFloat(std::string_view key, std::string_view inner) const {
    const json& v = GetProperty(key, inner);
    if (v.is_number_float()) return static_cast<float>(v.get<double>());
    if (v.is_number_integer()) return static_cast<float>(v.get<int64_t>());
    if (v.is_string()) {
        // A text that does not parse falls out of the empty catch to the log line below, so it
        // ends like any other wrong kind: logged and read as 0.
        try {
            return ConvertTool::ParseFloat(v.get_ref<const std::string&>());
        } catch (const FormatError&) {
        }
    }
    if (!v.is_null()) WrongKind(key, inner, v, "a float");
    return 0.0f;
}

std::string PlayerData::GetText(std::string_view key, std::string_view inner) const {
    const json& v = GetProperty(key, inner);
    if (v.is_string()) return v.get<std::string>();
    if (!v.is_null()) WrongKind(key, inner, v, "a text");
    return {};
}

// The counterpart of SetLong, which stores decimal text. A plain JSON integer is accepted as well,
// and a text that does not parse is logged and read as 0.
int64_t PlayerData::GetLong(std::string_view key, std::string_view inner) const {
    const json& v = GetProperty(key, inner);
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_string()) {
        if (auto value = ParseLong(v.get_ref<const std::string&>())) return *value;
    }
    if (!v.is_null()) WrongKind(key, inner, v, "a 64-bit integer text");
    return 0;
}

// For flags that may be stored as a JSON bool or as text. The setters write a bool, so a flag held
// as text changes kind the first time it is set; both forms have to stay readable.
bool PlayerData::GetBoolFromText(std::string_view key, std::string_view inner) const {
    const json& v = GetProperty(key, inner);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        try {
            return ConvertTool::ParseBool(v.get_ref<const std::string&>());
        } catch (const FormatError&) {
        }
    }
    if (!v.is_null()) WrongKind(key, inner, v, "true or false");
    return false;
}

namespace {

// Reads a delimited text into a list through the public GetText, so a missing or non-text value is
// logged there. A FormatError gives up the whole list, not just one piece. The index setters then
// find their index outside the empty list and leave the stored text alone.
template <typename T>
std::vector<T> ReadList(const PlayerData& record, std::string_view key, std::string_view inner, char split) {
    std::string text = record.GetText(key, inner);
    try {
        return ConvertTool::StringToAnyTypeArray<T>(std::string_view(text), split).value_or(std::vector<T>{});
    } catch (const FormatError& e) {
        engine::Log::Errorf("PlayerData: \"{}\" is not a list: {}", KeyName(key, inner), e.what());
        return {};
    }
}

}  // namespace

std::vector<int> PlayerData::GetIntList(std::string_view key, std::string_view inner, char split) const {
    return ReadList<int>(*this, key, inner, split);
}

std::vector<float> PlayerData::GetFloatList(std::string_view key, std::string_view inner, char split) const {
    return ReadList<float>(*this, key, inner, split);
}

std::vector<std::string> PlayerData::GetTextList(std::string_view key, std::string_view inner,
                                                 char split) const {
    return ReadList<std::string>(*this, key, inner, split);
}

// The setters below hand Put the JSON kind that their matching reader expects. Keep each pair in
// step, or values already written will be logged as the wrong kind and read as zero.
void PlayerData::SetInt(std::string_view key, std::string_view inner, int value) {
    Put(key, inner, value);
}
void PlayerData::SetBool(std::string_view key, std::string_view inner, bool value) {
    Put(key, inner, value);
}
// Widening to double is exact, so GetFloat returns the very same float, even though 0.1f appears
// in the file as 0.10000000149011612.
void PlayerData::SetFloat(std::string_view key, std::string_view inner, float value) {
    Put(key, inner, static_cast<double>(value));
}
void PlayerData::SetText(std::string_view key, std::string_view inner, std::string_view value) {
    Put(key, inner, std::string(value));
}
// Stored as decimal text, not as a number: GetLong reads it back, while GetInt would reject it.
void PlayerData::SetLong(std::string_view key, std::string_view inner, int64_t value) {
    Put(key, inner, std::to_string(value));
}
void PlayerData::SetIntList(std::string_view key, std::string_view inner, const std::vector<int>& list,
                            char split) {
    Put(key, inner, ConvertTool::AnyTypeArrayToString(list, std::string_view(&split, 1)));
}
void PlayerData::SetFloatList(std::string_view key, std::string_view inner, const std::vector<float>& list,
                              char split) {
    Put(key, inner, ConvertTool::AnyTypeArrayToString(list, std::string_view(&split, 1)));
}
void PlayerData::SetTextList(std::string_view key, std::string_view inner,
                             const std::vector<std::string>& list, char split) {
    Put(key, inner, ConvertTool::AnyTypeArrayToString(list, std::string_view(&split, 1)));
}

// Does nothing while no listener is set, so the record also works without the achievement code
// attached.
void PlayerData::ReportAchievement(AchievementType type, int num) {
    if (listeners.achievementCheck) listeners.achievementCheck(type, num);
}

// ---- item counts ----

int PlayerData::GetItemNum(ItemType kind) const {
    // The kind's name becomes the JSON key, so a value outside the enum is refused before it can
    // be looked up or, in SetItemNum, stored under a meaningless key.
    if (!kItemTypeNames.IsDefined(kind)) {
        engine::Log::Errorf("Error Type : {}", static_cast<int>(kind));
        return 0;
    }
    return GetInt("Item", ItemTypeName(kind));
}

void PlayerData::SetItemNum(ItemType kind, int num) {
    if (!kItemTypeNames.IsDefined(kind)) {
        engine::Log::Errorf("Error Type : {}", static_cast<int>(kind));
        return;
    }
    int stored = num;
    // The listener is checked before it is called, and asked only for coins or jewels below the
    // floor. In that distribution a count of 9500 is stored as 9999999, while 10000 is stored as
    // it is.
    if ((kind == ItemType::Coin || kind == ItemType::Jewel) && listeners.distributionPayVersion &&
        num < kGuangDianFloor && listeners.distributionPayVersion() == "GuangDian") {
        stored = kGuangDianCount;
    }
    Put("Item", ItemTypeName(kind), stored);

    // Comes after Put, so a handler that reads the record finds the new entry there. Kinds without
    // a case are stored without an event; a new kind that the screens follow needs a case here.
    switch (kind) {
        case ItemType::Coin:
            CoinChangeEvent(num);
            break;
        case ItemType::Jewel:
            JewelChangeEvent(num);
            break;
        case ItemType::Strength:
            StrengthChangeEvent(num);
            break;
        case ItemType::FlyBomb:
            FlyBombChangeEvent(num);
            break;
        case ItemType::ProtectShield:
            ShieldChangeEvent(num);
            break;
        case ItemType::SpeedUp:
            SpeedUpChangeEvent(num);
            break;
        case ItemType::Magnet:
            MagnetChangeEvent(num);
            break;
        case ItemType::ColorEgg:
            EggChangeEvent(num);
            break;
        default:
            break;
    }
}

// Adds in 64 bits and clamps, then stores through SetItemNum so that the change event is raised.
// For coins and jewels the achievement gets the amount added, not the new total: going from 100 to
// 130 reports 30.
void PlayerData::AddItemNum(ItemType kind, int num) {
    SetItemNum(kind, ClampToInt(static_cast<int64_t>(GetItemNum(kind)) + num));
    if (kind == ItemType::Coin) ReportAchievement(AchievementType::CollectCoin_Total, num);
    if (kind == ItemType::Jewel) ReportAchievement(AchievementType::CollectJewel_Total, num);
}

// Shares SetItemNum with AddItemNum, so spending raises the same event as earning, but it reports
// no achievement; the collect totals count income only.
void PlayerData::ReduceItemNum(ItemType kind, int num) {
    SetItemNum(kind, ClampToInt(static_cast<int64_t>(GetItemNum(kind)) - num));
}

namespace {

// Serves the overloads that take a kind by name. An unknown name is logged here, after which the
// getter returns 0 and the setters leave the record unchanged.
std::optional<ItemType> KindOf(std::string_view name) {
    ItemType kind{};
    if (kItemTypeNames.TryParse(name, kind)) return kind;
    engine::Log::Errorf("Error Type : {}", name);
    return std::nullopt;
}

}  // namespace

int PlayerData::GetItemNum(std::string_view kindName) const {
    auto kind = KindOf(kindName);
    return kind ? GetItemNum(*kind) : 0;
}
void PlayerData::SetItemNum(std::string_view kindName, int num) {
    if (auto kind = KindOf(kindName)) SetItemNum(*kind, num);
}
void PlayerData::AddItemNum(std::string_view kindName, int num) {
    if (auto kind = KindOf(kindName)) AddItemNum(*kind, num);
}
void PlayerData::ReduceItemNum(std::string_view kindName, int num) {
    if (auto kind = KindOf(kindName)) ReduceItemNum(*kind, num);
}

// ---- mode, models, levels ----

std::string PlayerData::GetGameMode() const {
    return GetText("GameMode");
}
void PlayerData::SetGameMode(GameMode mode) {
    SetText("GameMode", {}, GameModeName(mode));
}
// Any text other than "WuJin" counts as level mode, including the empty text that a missing entry
// gives.
bool PlayerData::IsWuJinGameMode() const {
    return GetGameMode() == "WuJin";
}

int PlayerData::GetSelectedModel() const {
    return GetInt("SelectedModel");
}
void PlayerData::SetSelectedModel(int modelId) {
    SetInt("SelectedModel", {}, modelId);
}

std::vector<int> PlayerData::GetModelState() const {
    return GetIntList("ModelState");
}

// Stores the owned models and reports how many there are. Models are therefore best changed
// through this method or UpdateModelState, as writing the list directly would leave the role count
// achievement behind.
void PlayerData::SetModelState(const std::vector<int>& modelIds) {
    SetIntList("ModelState", {}, modelIds);
    ReportAchievement(AchievementType::Role_Count_Total, static_cast<int>(modelIds.size()));
}

// A model id is its type times 100 plus its level, and the list keeps one id per type. With 101
// and 203 owned, 205 replaces 203, since both divide to 2, and reports level 5; 301 matches no
// type and is appended.
void PlayerData::UpdateModelState(int modelId) {
    std::vector<int> models = GetModelState();
    auto sameType =
        std::find_if(models.begin(), models.end(), [&](int id) { return id / 100 == modelId / 100; });
    if (sameType != models.end()) {
        *sameType = modelId;
    } else {
        models.push_back(modelId);
    }
    // Stored before the event is raised, so handlers that read the model list already see the new
    // id.
    SetModelState(models);
    UpdateModelChangeEvent(modelId);
    ReportAchievement(AchievementType::AnyRole_Level, modelId % 100);
}

bool PlayerData::GetSelectModelIsTestDrive() const {
    return GetBool("SelectModelIsTestDrive");
}
void PlayerData::SetSelectModelIsTestDrive(bool testDrive) {
    SetBool("SelectModelIsTestDrive", {}, testDrive);
}

int PlayerData::GetSelectedLevel() const {
    return GetInt("SelectedLevel");
}
void PlayerData::SetSelectedLevel(int level) {
    SetInt("SelectedLevel", {}, level);
}
int PlayerData::GetCurrentChallengeLevel() const {
    return GetInt("CurrentChallengeLevel");
}
void PlayerData::SetCurrentChallengeLevel(int level) {
    SetInt("CurrentChallengeLevel", {}, level);
}

namespace {

/// Entry level - 1 of a per-level list, or 0 when the list does not reach the level.
int LevelEntry(const std::vector<int>& list, int level) {
    // Levels count from 1 and the list from 0, so level 1 reads entry 0. Level 0, negative levels
    // and levels past the end give 0 without a log, because a level not yet played simply has no
    // entry.
    return level >= 1 && level <= static_cast<int>(list.size()) ? list[static_cast<size_t>(level - 1)] : 0;
}

}  // namespace

int PlayerData::GetLevelStarState(int level) const {
    return LevelEntry(GetLevelStarState(), level);
}

// Replaces the entry without comparing, so a caller that wants to keep the best result must do so
// itself. With "3 and 2 stars" stored, level 2 with 3 stars gives 3 and 3, and level 3 with 1 star
// adds a third entry.
void PlayerData::SetLevelStarState(int level, int stars) {
    std::vector<int> list = GetLevelStarState();
    // Levels are completed in order, so a level past the end is the next one.
    if (level >= 1 && level <= static_cast<int>(list.size())) {
        list[static_cast<size_t>(level - 1)] = stars;
    } else {
        list.push_back(stars);
    }
    SetLevelStarState(list);
}

std::vector<int> PlayerData::GetLevelStarState() const {
    return GetIntList("LevelStarState");
}
void PlayerData::SetLevelStarState(const std::vector<int>& stars) {
    SetIntList("LevelStarState", {}, stars);
}

namespace {

/// Whether an entry of completed missions ("3*5") holds the id.
bool EntryHolds(std::string_view entry, int missionId) {
    if (entry.empty()) return false;
    std::string id = std::to_string(missionId);
    bool found = false;
    ConvertTool::ForEachPiece(entry, '*', [&](std::string_view piece) {
        if (ConvertTool::Trim(piece) == id) found = true;
    });
    return found;
}

}  // namespace

bool PlayerData::GetLevelMissionState(int level, int missionId) const {
    std::vector<std::string> entries = GetTextList("LevelMissionState");
    if (level < 1 || level > static_cast<int>(entries.size())) return false;
    return EntryHolds(entries[static_cast<size_t>(level - 1)], missionId);
}

// Entries are separated by '|' per level and ids by '*' within a level. Completed missions are
// merged, not replaced: with "3*5|2" stored, level 1 and ids 5 and 7 give "3*5*7|2". A level past
// the end is appended as one new entry, as in SetLevelStarState.
void PlayerData::SetLevelMissionState(int level, const std::vector<int>& missionIds) {
    std::string text = GetLevelMissionState();
    // Nothing is stored yet, so the ids become the first entry directly, without a separator in
    // front of them.
    if (text.empty()) {
        SetText("LevelMissionState", {}, Join(missionIds, '*'));
        return;
    }
    std::vector<std::string> entries =
        ConvertTool::StringToAnyTypeArray<std::string>(text, '|').value_or(std::vector<std::string>{});
    if (level >= 1 && level <= static_cast<int>(entries.size())) {
        std::string& entry = entries[static_cast<size_t>(level - 1)];
        for (int id : missionIds) {
            // Skipping ids already present keeps an entry free of duplicates when a mission is
            // completed again in a later race.
            if (EntryHolds(entry, id)) continue;
            if (!entry.empty()) entry += '*';
            entry += std::to_string(id);
        }
    } else {
        entries.push_back(Join(missionIds, '*'));
    }
    SetTextList("LevelMissionState", {}, entries);
}

std::string PlayerData::GetLevelMissionState() const {
    return GetText("LevelMissionState");
}

// This and the fail count take no level; they read the entry of the selected level, so
// SetSelectedLevel must have been called for the right level first.
int PlayerData::GetLevePlayCount() const {
    return LevelEntry(GetIntList("LevelCount"), GetSelectedLevel());
}

int PlayerData::GetEachLevelFailCount() const {
    return LevelEntry(GetIntList("EachLevelFailCount"), GetSelectedLevel());
}

// Despite its name it adds to the entry: a stored 2 with a count of 1 becomes 3. When the selected
// level has no entry yet, the count is appended as a new one.
void PlayerData::SetEachLevelFailCount(int count) {
    std::vector<int> list = GetIntList("EachLevelFailCount");
    int level = GetSelectedLevel();
    if (level >= 1 && level <= static_cast<int>(list.size())) {
        int& entry = list[static_cast<size_t>(level - 1)];
        entry = ClampToInt(static_cast<int64_t>(entry) + count);
    } else {
        list.push_back(count);
    }
    SetIntList("EachLevelFailCount", {}, list);
}

int PlayerData::GetFreeRebornTimes() const {
    return GetInt("FreeRebornTimes");
}
void PlayerData::AddFreeRebornTimes() {
    SetInt("FreeRebornTimes", {}, ClampToInt(static_cast<int64_t>(GetFreeRebornTimes()) + 1));
}

// Accepts a number stored as text as well as an integer. Find is used first because it does not
// log; if there is no usable text, GetInt reads the integer or logs what is wrong.
int PlayerData::GetForeverDoubleCoin() const {
    const json* v = Find("ForeverDoubleCoin", {});
    if (v && v->is_string()) {
        if (auto value = ParseLong(v->get_ref<const std::string&>())) return ClampToInt(*value);
    }
    return GetInt("ForeverDoubleCoin");
}
void PlayerData::SetForeverDoubleCoin(int value) {
    SetInt("ForeverDoubleCoin", {}, value);
}

// The tick count is a 64-bit value kept as text, so read it with GetLong; GetInt would log it and
// give 0.
int64_t PlayerData::GetStrengthRecoverLT() const {
    return GetLong("StrengthRecoverLT");
}
void PlayerData::SetStrengthRecoverLT(int64_t ticks) {
    SetLong("StrengthRecoverLT", {}, ticks);
}

// ---- settings and tutorial ----

bool PlayerData::GetSoundState() const {
    return GetBoolFromText("SoundState");
}
void PlayerData::SetSoundState(bool on) {
    SetBool("SoundState", {}, on);
}
bool PlayerData::GetMusicState() const {
    return GetBoolFromText("MusicState");
}
void PlayerData::SetMusicState(bool on) {
    SetBool("MusicState", {}, on);
}
float PlayerData::GetSoundVolume() const {
    return GetFloat("SoundVolume");
}
void PlayerData::SetSoundVolume(float volume) {
    SetFloat("SoundVolume", {}, volume);
}
float PlayerData::GetMusicVolume() const {
    return GetFloat("MusicVolume");
}
void PlayerData::SetMusicVolume(float volume) {
    SetFloat("MusicVolume", {}, volume);
}

bool PlayerData::GetNewPlayerState() const {
    return GetBool("IsNewPlayer");
}
void PlayerData::SetNewPlayerToFalse() {
    SetBool("IsNewPlayer", {}, false);
}
// Each step has its own flag inside "UIGuide", keyed by the step's name. A finished step is false,
// and a step the record lacks also reads false, after an error is logged.
bool PlayerData::GetUIGuideState(UIGuideType step) const {
    return GetBool("UIGuide", UIGuideTypeName(step));
}
void PlayerData::SetUIGuideToFalse(UIGuideType step) {
    SetBool("UIGuide", UIGuideTypeName(step), false);
}
bool PlayerData::GetIsUIGuideEnd() const {
    return GetBool("IsUIGuideEnd");
}
void PlayerData::SetIsUIGuideEndToTrue() {
    SetBool("IsUIGuideEnd", {}, true);
}
bool PlayerData::GetRemoveAds() const {
    return GetBool("RemoveAds");
}
void PlayerData::SetRemoveAds(bool removed) {
    SetBool("RemoveAds", {}, removed);
}

// ---- achievements and daily missions ----

std::vector<int> PlayerData::GetAchievementIds() const {
    return GetIntList("Achievement", "Ids");
}
// Parses the whole list on each call. Code that walks through all entries does better to fetch the
// list once and index that.
int PlayerData::GetAchievementIds(int index) const {
    return Entry(GetAchievementIds(), index, kIndexError);
}
void PlayerData::SetAchievementIds(const std::vector<int>& ids) {
    SetIntList("Achievement", "Ids", ids);
    if (listeners.achievementIdsRefresh) listeners.achievementIdsRefresh(ids);
}
// Goes through the list setter, so changing a single id also runs the refresh listener, with the
// full list. The setter for AlreadyIsGet works the same way.
void PlayerData::SetAchievementIds(int index, int id) {
    std::vector<int> ids = GetAchievementIds();
    if (SetEntry(ids, index, id, kIndexError)) SetAchievementIds(ids);
}

std::vector<float> PlayerData::GetAchievementCurrentNum() const {
    return GetFloatList("Achievement", "CurrentNum");
}
float PlayerData::GetAchievementCurrentNum(int index) const {
    return Entry(GetAchievementCurrentNum(), index, kIndexError);
}
void PlayerData::SetAchievementCurrentNum(const std::vector<float>& nums) {
    SetFloatList("Achievement", "CurrentNum", nums);
}
void PlayerData::SetAchievementCurrentNum(int index, float num) {
    std::vector<float> nums = GetAchievementCurrentNum();
    if (SetEntry(nums, index, num, kIndexError)) SetAchievementCurrentNum(nums);
}

std::vector<int> PlayerData::GetAchievementState() const {
    return GetIntList("Achievement", "State");
}
int PlayerData::GetAchievementState(int index) const {
    return Entry(GetAchievementState(), index, kIndexError);
}
void PlayerData::SetAchievementState(const std::vector<int>& states) {
    SetIntList("Achievement", "State", states);
}
void PlayerData::SetAchievementState(int index, int state) {
    std::vector<int> states = GetAchievementState();
    if (SetEntry(states, index, state, kIndexError)) SetAchievementState(states);
}

std::vector<int> PlayerData::GetAchievementAreadyIsGet() const {
    return GetIntList("Achievement", "AlreadyIsGet");
}
int PlayerData::GetAchievementAreadyIsGet(int index) const {
    return Entry(GetAchievementAreadyIsGet(), index, kIndexError);
}
void PlayerData::SetAchievementAreadyIsGet(const std::vector<int>& alreadyIsGet) {
    SetIntList("Achievement", "AlreadyIsGet", alreadyIsGet);
    if (listeners.achievementAlreadyDoneRefresh) listeners.achievementAlreadyDoneRefresh(alreadyIsGet);
}
void PlayerData::SetAchievementAreadyIsGet(int index, int value) {
    std::vector<int> list = GetAchievementAreadyIsGet();
    if (SetEntry(list, index, value, kIndexError)) SetAchievementAreadyIsGet(list);
}

std::vector<int> PlayerData::GetDailyMissionCurNum() const {
    return GetIntList("DailyMission", "CurNum");
}
int PlayerData::GetDailyMissionCurNum(int index) const {
    return Entry(GetDailyMissionCurNum(), index, kIndexError);
}
void PlayerData::SetDailyMissionCurNum(const std::vector<int>& nums) {
    // Reports that come before the tracker has made its rows carry no list worth storing.
    if (nums.size() < 2) return;
    SetIntList("DailyMission", "CurNum", nums);
    // SetDailyMissionState raises this same event with the states, so a handler may receive either
    // list and should read what it needs from the record.
    DailyMissionStateChangeEvent(nums);
}
void PlayerData::SetDailyMissionCurNum(int index, int num) {
    std::vector<int> nums = GetDailyMissionCurNum();
    if (SetEntry(nums, index, num, kIndexError)) SetDailyMissionCurNum(nums);
}

std::vector<int> PlayerData::GetDailyMissionState() const {
    return GetIntList("DailyMission", "State");
}
int PlayerData::GetDailyMissionState(int index) const {
    return Entry(GetDailyMissionState(), index, kIndexError);
}
void PlayerData::SetDailyMissionState(const std::vector<int>& states) {
    SetIntList("DailyMission", "State", states);
    DailyMissionStateChangeEvent(states);
}
void PlayerData::SetDailyMissionState(int index, int state) {
    std::vector<int> states = GetDailyMissionState();
    if (SetEntry(states, index, state, kIndexError)) SetDailyMissionState(states);
}

std::vector<int> PlayerData::GetDailMissionCurMissionId() const {
    return GetIntList("DailyMission", "CurMissionId");
}
int PlayerData::GetDailMissionCurMissionId(int index) const {
    return Entry(GetDailMissionCurMissionId(), index, kIndexError);
}
// Stores the ids without raising an event, unlike the setters for progress and state, so a screen
// already showing the missions is not told of the new ids.
void PlayerData::SetDailyMissionCurMissionId(const std::vector<int>& ids) {
    SetIntList("DailyMission", "CurMissionId", ids);
}
void PlayerData::SetDailyMissionCurMissionId(int index, int id) {
    std::vector<int> ids = GetDailMissionCurMissionId();
    if (SetEntry(ids, index, id, kIndexError)) SetDailyMissionCurMissionId(ids);
}

// The date is kept as the text it was given; nothing here parses or checks it, so its format is a
// matter between the code that writes it and the code that reads it.
std::string PlayerData::GetDailyMissionDateTime() const {
    return GetText("DailyMission", "DateTime");
}
void PlayerData::SetDailyMissionDateTime(std::string_view dateTime) {
    SetText("DailyMission", "DateTime", dateTime);
}

// ---- distribution settings ----

std::string PlayerData::GetPlatformType() const {
    return GetText("PlatformType");
}
void PlayerData::SetPlatformType(std::string_view type) {
    SetText("PlatformType", {}, type);
}
std::string PlayerData::GetChannelType() const {
    return GetText("ChannelType");
}
void PlayerData::SetChannelType(std::string_view type) {
    SetText("ChannelType", {}, type);
}
// SetItemNum does not read this entry itself when it tests for the GuangDian distribution; it asks
// listeners.distributionPayVersion.
std::string PlayerData::GetPayVersionType() const {
    return GetText("PayVersionType");
}
void PlayerData::SetPayVersionType(std::string_view type) {
    engine::Log::Errorf("===SetPayVersionType==={}", type);
    SetText("PayVersionType", {}, type);
}
// The switches from here to the month card are read from text or bool, and their setters write a
// bool.
bool PlayerData::GetPayVersionEnable() const {
    return GetBoolFromText("PayVersionEnable");
}
void PlayerData::SetPayVersionEnable(bool enable) {
    SetBool("PayVersionEnable", {}, enable);
}
bool PlayerData::GetIsATypeBagState() const {
    return GetBoolFromText("IsATypeBag");
}
void PlayerData::SetIsATypeBagState(bool state) {
    SetBool("IsATypeBag", {}, state);
}
bool PlayerData::GetIsBTypeBagState() const {
    return GetBoolFromText("IsBTypeBag");
}
void PlayerData::SetIsBTypeBagState(bool state) {
    SetBool("IsBTypeBag", {}, state);
}
bool PlayerData::GetIsCTypeBagState() const {
    return GetBoolFromText("IsCTypeBag");
}
void PlayerData::SetIsCTypeBagState(bool state) {
    SetBool("IsCTypeBag", {}, state);
}
bool PlayerData::GetCTypeBagState() const {
    return GetBoolFromText("CTypeBagState");
}
void PlayerData::SetCTypeBagState(bool state) {
    SetBool("CTypeBagState", {}, state);
}
bool PlayerData::GetPlayBreathingEffectState() const {
    return GetBoolFromText("PlayBreathingEffect");
}
void PlayerData::SetPlayBreathingEffectState(bool state) {
    SetBool("PlayBreathingEffect", {}, state);
}
bool PlayerData::GetPlayFingerGuideState() const {
    return GetBoolFromText("PlayFingerGuide");
}
void PlayerData::SetPlayFingerGuideState(bool state) {
    SetBool("PlayFingerGuide", {}, state);
}
bool PlayerData::GetIsShowedMonthCardGift() const {
    return GetBoolFromText("IsShowedMonthCardGift");
}
void PlayerData::SetIsShowedMonthCardGift(bool state) {
    SetBool("IsShowedMonthCardGift", {}, state);
}
bool PlayerData::GetMonthCardGiftAutoRenewState() const {
    return GetBoolFromText("MonthCardGiftAutoRenewState");
}
void PlayerData::SetMonthCardGiftAutoRenewState(bool state) {
    SetBool("MonthCardGiftAutoRenewState", {}, state);
}

// ---- gifts and rewards ----

bool PlayerData::GetValtBrotherState() const {
    return GetBool("ValtBrotherState");
}
void PlayerData::SetValtBrotherState(bool bought) {
    SetBool("ValtBrotherState", {}, bought);
}
bool PlayerData::GetOneKeyToFullLevelGetedState() const {
    return GetBool("OneKeyToFullLevelState");
}
void PlayerData::SetOneKeyToFullLevelGetedState(bool bought) {
    SetBool("OneKeyToFullLevelState", {}, bought);
}
bool PlayerData::GetHuiKuiMiniGiftState() const {
    return GetBool("HuiKuiMiniGiftState");
}
void PlayerData::SetHuiKuiMiniGiftState(bool bought) {
    SetBool("HuiKuiMiniGiftState", {}, bought);
}
std::vector<int> PlayerData::GetHuiKuiBigGiftState() const {
    return GetIntList("HuiKuiBigGiftState");
}
void PlayerData::SetHuiKuiBigGiftState(const std::vector<int>& giftIds) {
    SetIntList("HuiKuiBigGiftState", {}, giftIds);
}
int PlayerData::GetSignInTimes() const {
    return GetInt("SignInTimes");
}
void PlayerData::SetSignInTimes(int times) {
    SetInt("SignInTimes", {}, times);
}
std::string PlayerData::GetLastSignInDate() const {
    return GetText("LastSignInDate");
}
void PlayerData::SetLastSignInDate(std::string_view dateTime) {
    SetText("LastSignInDate", {}, dateTime);
}

bool PlayerData::GetClearanceRedIsInit() const {
    return GetBool("ClearanceRedPaper", "IsInit");
}
void PlayerData::SetClearanceRedIsInit(bool init) {
    SetBool("ClearanceRedPaper", "IsInit", init);
}
std::vector<int> PlayerData::GetClearanceRedIds() const {
    return GetIntList("ClearanceRedPaper", "Ids");
}
void PlayerData::SetClearanceRedIds(const std::vector<int>& ids) {
    SetIntList("ClearanceRedPaper", "Ids", ids);
}
std::vector<int> PlayerData::GetClearanceRedState() const {
    return GetIntList("ClearanceRedPaper", "State");
}
// An index outside the list logs this method's own text and gives 0. The list overload returns an
// empty list instead of logging an index.
int PlayerData::GetClearanceRedState(int index) const {
    return Entry(GetClearanceRedState(), index, "GetClearanceRedState index is error");
}
void PlayerData::SetClearanceRedState(const std::vector<int>& states) {
    SetIntList("ClearanceRedPaper", "State", states);
}
void PlayerData::SetClearanceRedState(int index, int state) {
    std::vector<int> states = GetClearanceRedState();
    if (SetEntry(states, index, state, "SetClearanceRedState index is error")) SetClearanceRedState(states);
}
std::vector<int> PlayerData::GetClearanceRedAlreadyIsGet() const {
    return GetIntList("ClearanceRedPaper", "AlreadyIsGet");
}
void PlayerData::SetClearanceRedAlreadyIsGet(const std::vector<int>& values) {
    SetIntList("ClearanceRedPaper", "AlreadyIsGet", values);
}
// Same pattern as the achievement entries: read the list, change one entry, store it again. No
// listener or event follows, so code that shows these values has to refresh itself.
void PlayerData::SetClearanceRedAlreadyIsGet(int index, int value) {
    std::vector<int> values = GetClearanceRedAlreadyIsGet();
    if (SetEntry(values, index, value, "SetClearanceRedAlreadyIsGet index is error")) {
        SetClearanceRedAlreadyIsGet(values);
    }
}
