/*
 * Reads the default player record and lists where it departs from what a new player needs, going
 * on after a fault instead of stopping at the first. Run loads the text and hands it to Check,
 * which parses it and passes a JSON object on to CheckNewPlayer. There Require tests keys for
 * presence and kind by way of Find and Reads, and further tests look at the values of keys that
 * did read. Findings from all steps gather in one Faults object, whose lines become the result.
 */
#include "progress/DefaultRecordCheck.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "data/ConvertTool.h"
#include "data/GlobalConst.h"
#include "data/ItemType.h"
#include "data/ModelData.h"
#include "engine/Resources.h"
#include "progress/MiniJson.h"
#include "progress/UIGuideType.h"

namespace {

using json = nlohmann::json;

// Serves both as the resource to load and as the start of each fault line, so a line names the
// resource it is about.
constexpr const char* kPath = "Data/PlayerData";

/// How the game reads a key (the kinds of PlayerData's typed reads).
enum class Kind { Int, Bool, Float, Text, Long, BoolText, IntList, FloatList, TextList };

// A row with an inner key points one object deeper: "Achievement" with "Ids" means the member Ids
// of the object under Achievement. An empty inner key stops Find at the top level.
struct Key {
    const char* key;
    const char* inner;  // "" for a top-level key
    Kind kind;
};

// Every key the game reads besides "Item" and "UIGuide", whose inner keys are the item kinds and
// the tutorial steps.
constexpr Key kKeys[] = {
    {"GameMode", "", Kind::Text},
    {"SelectedModel", "", Kind::Int},
    {"ModelState", "", Kind::IntList},
    {"SelectModelIsTestDrive", "", Kind::Bool},
    {"SelectedLevel", "", Kind::Int},
    {"CurrentChallengeLevel", "", Kind::Int},
    {"LevelStarState", "", Kind::IntList},
    {"LevelMissionState", "", Kind::Text},
    {"LevelCount", "", Kind::IntList},
    {"EachLevelFailCount", "", Kind::IntList},
    {"FreeRebornTimes", "", Kind::Int},
    {"ForeverDoubleCoin", "", Kind::Int},
    {"StrengthRecoverLT", "", Kind::Long},
    {"SoundState", "", Kind::BoolText},
    {"MusicState", "", Kind::BoolText},
    {"SoundVolume", "", Kind::Float},
    {"MusicVolume", "", Kind::Float},
    {"IsNewPlayer", "", Kind::Bool},
    {"IsUIGuideEnd", "", Kind::Bool},
    {"RemoveAds", "", Kind::Bool},
    {"Achievement", "Ids", Kind::IntList},
    {"Achievement", "CurrentNum", Kind::FloatList},
    {"Achievement", "State", Kind::IntList},
    {"Achievement", "AlreadyIsGet", Kind::IntList},
    {"DailyMission", "CurNum", Kind::IntList},
    {"DailyMission", "State", Kind::IntList},
    {"DailyMission", "CurMissionId", Kind::IntList},
    {"DailyMission", "DateTime", Kind::Text},
    {"PlatformType", "", Kind::Text},
    {"ChannelType", "", Kind::Text},
    {"PayVersionType", "", Kind::Text},
    {"PayVersionEnable", "", Kind::BoolText},
    {"IsATypeBag", "", Kind::BoolText},
    {"IsBTypeBag", "", Kind::BoolText},
    {"IsCTypeBag", "", Kind::BoolText},
    {"CTypeBagState", "", Kind::BoolText},
    {"PlayBreathingEffect", "", Kind::BoolText},
    {"PlayFingerGuide", "", Kind::BoolText},
    {"ValtBrotherState", "", Kind::Bool},
    {"HuiKuiMiniGiftState", "", Kind::Bool},
    {"OneKeyToFullLevelState", "", Kind::Bool},
    {"HuiKuiBigGiftState", "", Kind::IntList},
    {"YizeGiftGetedState", "", Kind::IntList},
    {"PassGameGiftGetedState", "", Kind::IntList},
    {"SignInTimes", "", Kind::Int},
    {"LastSignInDate", "", Kind::Text},
    {"ExchangeCode", "", Kind::TextList},
    {"HuaFeiAmount", "", Kind::Float},
    {"HistoricHuaFeiAmount", "", Kind::Float},
    {"PhoneNumber", "", Kind::Text},
    {"LastSmashDate", "", Kind::Text},
    {"LastTurnplateDate", "", Kind::Text},
    {"SmashRecoverTick", "", Kind::Long},
    {"TurnplateRecoverTick", "", Kind::Long},
    {"UseSmashTime", "", Kind::Int},
    {"UseTurnplateTime", "", Kind::Int},
    {"IsShowedMonthCardGift", "", Kind::Bool},
    {"MonthCardGiftState", "", Kind::Bool},
    {"MonthCardGiftAutoRenewState", "", Kind::Bool},
    {"MonthCardGiftRewardsState", "", Kind::Bool},
    {"BuyMonthCardDate", "", Kind::Int},
    {"LuckyNumbersActivity", "NumberOneState", Kind::Bool},
    {"LuckyNumbersActivity", "NumberSixState", Kind::Bool},
    {"LuckyNumbersActivity", "NumberEightState", Kind::Bool},
    {"LuckyNumbersActivity", "NumberOneSixEightState", Kind::Bool},
    {"GamePlayingActivity", "Stage", Kind::Int},
    {"GamePlayingActivity", "Score", Kind::Int},
    {"GamePlayingActivity", "Achievie", Kind::Bool},
    {"GamePlayingActivity", "AllAchievie", Kind::Bool},
    {"GamePlayingActivity", "Init", Kind::Bool},
    {"ClearanceRedPaper", "IsInit", Kind::Bool},
    {"ClearanceRedPaper", "Ids", Kind::IntList},
    {"ClearanceRedPaper", "State", Kind::IntList},
    {"ClearanceRedPaper", "AlreadyIsGet", Kind::IntList},
    {"CommonGift", "GiftType", Kind::Text},
    {"CommonGift", "IsBuy", Kind::Bool},
};

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return "an int";
        case Kind::Bool:
            return "true or false";
        case Kind::Float:
            return "a number";
        case Kind::Text:
            return "a text";
        case Kind::Long:
            return "a decimal text of a 64-bit integer";
        case Kind::BoolText:
            return "true or false, or the text of one";
        case Kind::IntList:
            return "a text of ints joined by |";
        case Kind::FloatList:
            return "a text of numbers joined by |";
        case Kind::TextList:
            return "a text";
    }
    return "";
}

/// Whether a value reads as the kind, as PlayerData's typed reads take it.
bool Reads(const json& v, Kind kind) {
    // A parser that throws counts as a value that does not read: the catch below swallows the
    // exception and control falls to the final false. One bad value therefore costs one fault line
    // and does not end the check.
    try {
        switch (kind) {
            case Kind::Int:
                return v.is_number_integer();
            case Kind::Bool:
                return v.is_boolean();
            case Kind::Float:
                return MiniJson::IsNumber(v);
            case Kind::Text:
            // A text list is tested for being a string only; its parts are not looked at here.
            case Kind::TextList:
                return v.is_string();
            case Kind::Long:
                // The comma operator drops the parsed number and yields true, so a text fails here
                // only when the parser throws. A plain JSON integer passes without parsing. The
                // boolean and list kinds below use the same form.
                return v.is_number_integer() ||
                       (v.is_string() && (ConvertTool::ParseLong(v.get_ref<const std::string&>()), true));
            case Kind::BoolText:
                if (v.is_boolean()) return true;
                return v.is_string() && (ConvertTool::ParseBool(v.get_ref<const std::string&>()), true);
            case Kind::IntList:
                return v.is_string() &&
                       (ConvertTool::StringToAnyTypeArray<int>(v.get_ref<const std::string&>(), '|'), true);
            case Kind::FloatList:
                return v.is_string() &&
                       (ConvertTool::StringToAnyTypeArray<float>(v.get_ref<const std::string&>(), '|'), true);
        }
    } catch (const std::exception&) {
    }
    return false;
}

class Faults {
public:
    // An empty key stands for the record as a whole and leaves out the ", key" part. With the key
    // "Item/Coin" and the text "missing" the line reads "Data/PlayerData, key Item/Coin: missing".
    void Add(const std::string& key, const std::string& what) {
        lines.push_back(std::string(kPath) + (key.empty() ? "" : ", key " + key) + ": " + what);
    }
    std::vector<std::string> lines;
};

/// The value under key (and inner key), or null.
const json* Find(const json& record, std::string_view key, std::string_view inner) {
    // The result points into the record and is valid only while the record lives unchanged. A key
    // that holds JSON null is still found, so Require reports it as a wrong kind and not as
    // missing.
    auto it = record.find(key);
    if (it == record.end()) return nullptr;
    if (inner.empty()) return &*it;
    // An inner key cannot exist under a plain value. If "Item" held 5, each item count below it
    // would be reported as missing.
    if (!it->is_object()) return nullptr;
    auto in = it->find(inner);
    return in == it->end() ? nullptr : &*in;
}

/// Checks that the key is there and of its kind; the value when it is.
const json* Require(Faults& f, const json& record, std::string_view key, std::string_view inner, Kind kind) {
    // Joins the two keys with a slash for the fault line, as in "DailyMission/CurNum"; a top-level
    // key stands alone.
    const std::string name = std::string(key) + (inner.empty() ? "" : "/" + std::string(inner));
    const json* v = Find(record, key, inner);
    if (!v) {
        f.Add(name, "missing");
        return nullptr;
    }
    if (!Reads(*v, kind)) {
        // The dump is compact, which keeps the fault on one line. The replace handler matters
        // because the default one throws on a string that is not valid UTF-8, and that would end
        // the check inside its own report.
        f.Add(name,
              "holds " + v->dump(-1, ' ', false, json::error_handler_t::replace) + ", not " + KindName(kind));
        return nullptr;
    }
    return v;
}

// Tests run from general to special: first presence and kind of the keys, then single values, then
// how the owned and the selected character agree. The later tests fetch a value again and pass
// over it when its kind is wrong, because Require has reported that already and a second line
// would add nothing.
void CheckNewPlayer(Faults& f, const json& record) {
    for (const auto& [kind, name] : kItemTypeNames.members) {
        const json* n = Require(f, record, "Item", name, Kind::Int);
        // Zero is allowed; Require has returned null for a missing or mistyped count, so get is
        // reached with an integer only.
        if (n && n->get<int>() < 0) f.Add("Item/" + std::string(name), "a negative count");
    }
    for (const auto& [step, name] : kUIGuideTypeNames.members) {
        const json* on = Require(f, record, "UIGuide", name, Kind::Bool);
        // True means that the step is still to come, so a single false in the default record would
        // be a step that new players never see as ahead.
        if (on && !on->get<bool>())
            f.Add("UIGuide/" + std::string(name), "a new player has every tutorial step ahead");
    }
    for (const Key& k : kKeys)
        Require(f, record, k.key, k.inner, k.kind);

    if (const json* mode = Find(record, "GameMode", ""); mode && mode->is_string()) {
        const std::string& m = mode->get_ref<const std::string&>();
        // The comparison is exact, including upper and lower case: "level" is a fault.
        if (m != "Level" && m != "WuJin") f.Add("GameMode", "\"" + m + "\" is not Level or WuJin");
    }
    if (const json* isNew = Find(record, "IsNewPlayer", "");
        isNew && isNew->is_boolean() && !isNew->get<bool>())
        f.Add("IsNewPlayer", "the default record is a new player's");
    if (const json* open = Find(record, "CurrentChallengeLevel", "");
        open && open->is_number_integer() && *open != 1)
        f.Add("CurrentChallengeLevel", "a new player has level 1 open, not " + open->dump());
    if (const json* level = Find(record, "SelectedLevel", ""); level && level->is_number_integer()) {
        const int n = level->get<int>();
        // Levels count from 1, and the upper end is the game's own level count, so the accepted
        // range moves with that setting.
        if (n < 1 || n > GlobalConst::MaxLevel())
            f.Add("SelectedLevel", "level " + std::to_string(n) + " does not exist");
    }
    for (const char* volume : {"SoundVolume", "MusicVolume"}) {
        const json* v = Find(record, volume, "");
        // Both ends are allowed, so 0 and 1 pass and 1.5 is a fault. IsNumber lets a volume
        // written as an integer through as well.
        if (v && MiniJson::IsNumber(*v) && (v->get<double>() < 0.0 || v->get<double>() > 1.0))
            f.Add(volume, "a volume is 0 to 1");
    }

    // The owned characters: at least one, each a model of the table, the selected one among them.
    const json* owned = Find(record, "ModelState", "");
    // Without a readable list there is nothing to compare the selected model with, so the rest is
    // left out. Require has already written the line for this key.
    if (!owned || !Reads(*owned, Kind::IntList)) return;
    const auto models = ConvertTool::StringToAnyTypeArray<int>(owned->get_ref<const std::string&>(), '|');
    if (!models || models->empty()) {
        f.Add("ModelState", "a new player owns no character");
        return;
    }
    try {
        const ModelData& table = ModelData::Instance();
        for (int id : *models) {
            // The id goes through GetValidId before the lookup, while the fault names the id as it
            // stands in the record, which is the one to search for there.
            if (!table.HasCell("Name", std::to_string(ModelData::GetValidId(id))))
                f.Add("ModelState", "model " + std::to_string(id) + " does not exist");
        }
    } catch (const std::exception& e) {
        // A table that throws becomes a fault of its own. The models after the failing one stay
        // unchecked, but the test of the selected model still runs because it needs only the list.
        f.Add("ModelState", std::string("the models cannot be checked: ") + e.what());
    }
    const json* selected = Find(record, "SelectedModel", "");
    // Compares ids as they are written, without GetValidId. With owned models "1|4", a selected
    // model 4 passes and 2 is a fault.
    if (selected && selected->is_number_integer() &&
        std::find(models->begin(), models->end(), selected->get<int>()) == models->end()) {
        f.Add("SelectedModel", "model " + selected->dump() + " is not among the owned ones");
    }
}

}  // namespace

std::vector<std::string> DefaultRecordCheck::Check(const std::string& text) {
    Faults f;
    std::optional<json> record = MiniJson::Deserialize(text);
    if (!record) {
        f.Add("", "not JSON: every new player would start with nothing");
    } else if (!record->is_object()) {
        f.Add("", "not a JSON object: every new player would start with nothing");
    } else {
        CheckNewPlayer(f, *record);
    }
    // A member of a local object is not moved implicitly on return, so the move is written out to
    // spare a copy of the lines.
    return std::move(f.lines);
}

std::vector<std::string> DefaultRecordCheck::Run() {
    std::optional<std::string> text = engine::Resources::LoadText(kPath);
    // Missing text is answered here because Check needs a text to parse; the single line keeps the
    // result non-empty, which callers read as a failed check.
    if (!text) return {std::string(kPath) + ": missing: every new player would start with nothing"};
    return Check(*text);
}
