/*
 * Reads a pay configuration, a JSON object with one sub-object of values per pay type and a few
 * switches beside them. The getters go through Find and the typed readers (Text, Bool, Int,
 * Float), which accept a value as JSON text or in its native form. A missing value quietly gives a
 * default, while a malformed one gives the default and a logged warning, so a bad configuration
 * does not stop the game. CheckConfiguration wraps a candidate in a PayConfig and runs many of the
 * same getters over it, so a change to how a getter parses also changes what the check reports.
 */
#include "data/PayConfig.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include <fmt/format.h>

#include "data/ConvertTool.h"
#include "data/RewardData.h"
#include "engine/Log.h"

using json = nlohmann::json;

namespace {

/// "a*b" as two numbers of type T.
template <typename T>
std::optional<std::pair<T, T>> Pair(std::string_view text) {
    // Exactly one star is allowed: "1*2" passes, while "12" and "1*2*3" give nothing.
    const size_t star = text.find('*');
    if (star == std::string_view::npos || text.find('*', star + 1) != std::string_view::npos)
        return std::nullopt;
    try {
        return std::pair<T, T>{ConvertTool::ChangeType<T>(text.substr(0, star)),
                               ConvertTool::ChangeType<T>(text.substr(star + 1))};
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

/// One item "kind*count" with a kind that exists and a count of at least 1.
std::optional<PayConfig::GiftItem> Item(std::string_view text) {
    // "5*2" gives two of FlyBomb. "20*1" is refused because no kind has the number 20, and "5*0"
    // because the count is below 1.
    auto pair = Pair<int>(ConvertTool::Trim(text));
    if (!pair) return std::nullopt;
    const auto kind = static_cast<ItemType>(pair->first);
    if (!kItemTypeNames.IsDefined(kind) || pair->second < 1) return std::nullopt;
    return PayConfig::GiftItem{kind, pair->second};
}

}  // namespace

// Null, arrays and objects are left out: Text has no text form for them and warns instead.
bool PayConfig::IsScalar(const json& v) {
    return v.is_string() || v.is_number() || v.is_boolean();
}

std::string PayConfig::ResourcePath(std::string_view payVersion) {
    return "Data/PayVersionData/" + std::string(payVersion);
}

// Collects every fault it finds instead of stopping at the first; an empty result means none was
// found. Only a configuration that is not an object ends the check at once, since nothing in it
// can be looked up.
std::vector<std::string> PayConfig::CheckConfiguration(const json& config) {
    std::vector<std::string> faults;
    if (!config.is_object()) return {"not a JSON object"};
    const PayConfig pay(config);
    // An empty string counts as not set, so an optional field may be left "" without a fault.
    auto present = [&](PayType t, const char* key) {
        const json* v = pay.Find(t, key);
        return v && !(v->is_string() && v->get_ref<const std::string&>().empty());
    };
    auto fault = [&](PayType t, std::string_view key, std::string_view what) {
        faults.push_back(std::string(PayTypeName(t)) + "." + std::string(key) + ": " + std::string(what));
    };
    for (const auto& [t, name] : kPayTypeNames.members) {
        auto entry = config.find(name);
        if (entry == config.end() || !entry->is_object()) {
            faults.push_back(std::string(name) + ": no entry");
            continue;
        }
        // Covers all keys of the entry, including those that no check below names.
        for (const auto& [key, value] : entry->items())
            if (!IsScalar(value)) fault(t, key, "not a text");
        for (const char* key :
             {"Active", "HintText1Active", "HintText2Active", "DescText1Active", "DescText2Active",
              "ShowCancelBt", "UseProps", "AsReplenishGift", "LevelLimitActive", "DateLimitActive"}) {
            const json* v = pay.Find(t, key);
            // A flag left out passes, as Bool reads it as false. One that is there must be a
            // string that ParseBool takes; a JSON boolean is reported here although Bool would
            // read it.
            bool good = !v;
            if (v && v->is_string()) {
                try {
                    ConvertTool::ParseBool(v->get_ref<const std::string&>());
                    good = true;
                } catch (const FormatError&) {
                }
            }
            if (!good) fault(t, key, "not \"true\" or \"false\"");
        }
        // GetGiftItems gives an empty list for malformed text, so empty together with a set
        // Content means the text is at fault.
        if (present(t, "Content") && pay.GetGiftItems(t).empty())
            fault(t, "Content", "not items \"kind*count\"");
        for (const char* key : {"Hint1Color", "Hint2Color", "Hint1ShadowColor", "Hint2ShadowColor",
                                "Hint1OutlineColor", "Hint2OutlineColor"})
            if (present(t, key) && !pay.ColorOf(t, key)) fault(t, key, "not a colour \"r|g|b|a\"");
        if (present(t, "NowBuyOnClickArea") && !pay.GetNowBuyOnClickArea(t))
            fault(t, "NowBuyOnClickArea", "not \"width*height\"");
        // The price is demanded only where props are in use, and there a missing one is as much a
        // fault as a malformed one.
        if (pay.GetUsePropsState(t) && !pay.GetPropsCost(t))
            fault(t, "PropsCost", "no item price \"kind*count\"");
        for (const auto& [key, max] :
             {std::pair{"Hint1FontSize", kMaxFontSize}, std::pair{"Hint2FontSize", kMaxFontSize},
              std::pair{"CloseBtScale", kMaxCloseBtScale}}) {
            if (!present(t, key)) continue;
            // Float gives 0 for a value that is no number, so the lower bound reports those as
            // well as real zeros and negatives.
            const float size = pay.Float(t, key);
            if (size <= 0.0f || size > max)
                fault(t, key, fmt::format("{} is not a size above 0 and at most {}", pay.Text(t, key), max));
        }
        for (const char* key :
             {"ShowTimes", "GiftID", "ParameterA", "MinLevelToShow", "MaxRoleLevelToShow"}) {
            if (!present(t, key)) continue;
            // Parsed here rather than through Int, whose 0 for a bad value could not be told from
            // a real 0. Text writes JSON numbers out, so 3 and "3" both pass.
            try {
                ConvertTool::ParseInt(pay.Text(t, key));
            } catch (const FormatError&) {
                fault(t, key, "not a whole number");
            }
        }
        for (const char* key : {"LevelToShow", "SignInDaysToShow"}) {
            if (!present(t, key)) continue;
            // IntList would hide the fault in the same way, by giving an empty list.
            try {
                ConvertTool::StringToAnyTypeArray<int>(pay.Text(t, key), '|');
            } catch (const FormatError&) {
                fault(t, key, "not whole numbers joined by \"|\"");
            }
        }
    }
    // A switch is an object holding a value under its own name, as in {"JsonCtrlBt":
    // {"JsonCtrlBt": "true"}}. Only its presence is checked here; the form of the value is judged
    // when it is read.
    for (const char* name : {"JsonCtrlBt", "BtNeedShowCost", "HintTextDependOnBt", "FreeRebornTimes"}) {
        auto entry = config.find(name);
        if (entry == config.end() || !entry->is_object() || !entry->contains(name))
            faults.push_back(std::string(name) + ": no switch");
    }
    // GetVersion gives "" for a version that is absent, empty or not a string, so one message
    // stands for all three.
    if (pay.GetVersion().empty()) faults.push_back("Version: missing");
    return faults;
}

// ---- values ----

const json* PayConfig::Find(PayType t, std::string_view key) const {
    const std::string_view name = PayTypeName(t);
    if (name.empty()) return nullptr;
    auto entry = jsonData.find(name);
    if (entry == jsonData.end() || !entry->is_object()) return nullptr;
    auto value = entry->find(key);
    return value == entry->end() ? nullptr : &*value;
}

namespace {

// Logs at every read of a bad value, not just the first; the caller then goes on with its default.
void WrongForm(const std::string& version, PayType t, std::string_view key, std::string_view expected) {
    engine::Log::Warningf("pay configuration {}: {}.{} is not {}", version, PayTypeName(t), key, expected);
}

}  // namespace

std::string PayConfig::Text(PayType t, std::string_view key) const {
    const json* v = Find(t, key);
    if (!v) return {};
    if (v->is_string()) return v->get<std::string>();
    // Numbers and booleans are written as JSON does, 5 as "5" and true as "true", so callers can
    // parse the result as if it had been quoted.
    if (v->is_number() || v->is_boolean()) return v->dump();
    WrongForm(payVersionName, t, key, "a text");
    return {};
}

bool PayConfig::Bool(PayType t, std::string_view key) const {
    const json* v = Find(t, key);
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_string()) {
        try {
            // A failed parse falls out of the empty catch to the warning shared with the other
            // wrong types. A JSON number ends there too: 1 is not taken for true.
            return ConvertTool::ParseBool(v->get_ref<const std::string&>());
        } catch (const FormatError&) {
        }
    }
    WrongForm(payVersionName, t, key, "\"true\" or \"false\"");
    return false;
}

int PayConfig::Int(PayType t, std::string_view key) const {
    const json* v = Find(t, key);
    if (!v) return 0;
    // A number with a fraction part, even 3.0, is not an integer to the JSON library and ends at
    // the warning. So does 3000000000, which does not fit an int.
    if (v->is_number_integer()) {
        const auto n = v->get<int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return static_cast<int>(n);
    } else if (v->is_string()) {
        try {
            return ConvertTool::ParseInt(v->get_ref<const std::string&>());
        } catch (const FormatError&) {
        }
    }
    WrongForm(payVersionName, t, key, "a whole number");
    return 0;
}

float PayConfig::Float(PayType t, std::string_view key) const {
    const json* v = Find(t, key);
    if (!v) return 0.0f;
    // NaN marks "nothing read yet": a wrong type or a failed parse leaves it in place, and the one
    // finite test below turns both into the warning.
    float f = std::numeric_limits<float>::quiet_NaN();
    if (v->is_number()) {
        f = v->get<float>();
    } else if (v->is_string()) {
        try {
            f = ConvertTool::ParseFloat(v->get_ref<const std::string&>());
        } catch (const FormatError&) {
        }
    }
    if (std::isfinite(f)) return f;
    WrongForm(payVersionName, t, key, "a number");
    return 0.0f;
}

// A value over the limit becomes 0, not the limit: with a max of 60, 61 gives 0. There is no lower
// bound, so zero and negative values pass through.
float PayConfig::Size(PayType t, std::string_view key, float max) const {
    const float f = Float(t, key);
    if (f <= max) return f;
    WrongForm(payVersionName, t, key, fmt::format("a size of at most {}", max));
    return 0.0f;
}

std::vector<int> PayConfig::IntList(PayType t, std::string_view key) const {
    const std::string text = Text(t, key);
    // A blank list is a valid way to say "none" and brings no warning.
    if (ConvertTool::Trim(text).empty()) return {};
    try {
        // One bad piece drops the whole list: "1|x|3" gives an empty list, not 1 and 3.
        return ConvertTool::StringToAnyTypeArray<int>(text, '|').value_or(std::vector<int>{});
    } catch (const FormatError&) {
        WrongForm(payVersionName, t, key, "whole numbers joined by \"|\"");
        return {};
    }
}

std::optional<engine::Color> PayConfig::ColorOf(PayType t, std::string_view key) const {
    const std::string text = Text(t, key);
    if (text.empty()) return std::nullopt;
    std::vector<int> parts;
    try {
        parts = ConvertTool::StringToAnyTypeArray<int>(text, '|').value_or(std::vector<int>{});
    } catch (const FormatError&) {
        // Emptied so that the size test below rejects it and text that does not parse shares the
        // warning with wrong counts and ranges.
        parts.clear();
    }
    bool good = parts.size() == 4;
    for (int p : parts)
        good = good && p >= 0 && p <= 255;
    if (!good) {
        WrongForm(payVersionName, t, key, "a colour \"r|g|b|a\" of 0..255");
        return std::nullopt;
    }
    // Channels go from 0..255 to 0..1: "255|128|0|255" gives 1, about 0.502, 0 and 1.
    return engine::Color(parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f);
}

// The name is looked up twice, first for the switch's object and then for the value inside it. A
// missing switch reads as false without a warning.
bool PayConfig::SwitchBool(std::string_view name) const {
    auto entry = jsonData.find(name);
    if (entry == jsonData.end() || !entry->is_object()) return false;
    auto v = entry->find(name);
    if (v == entry->end()) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_string()) {
        try {
            return ConvertTool::ParseBool(v->get_ref<const std::string&>());
        } catch (const FormatError&) {
        }
    }
    engine::Log::Warningf("pay configuration {}: switch {} is not \"true\" or \"false\"", payVersionName,
                          name);
    return false;
}

int PayConfig::GetFreeRebornTimes() const {
    auto entry = jsonData.find("FreeRebornTimes");
    if (entry == jsonData.end() || !entry->is_object()) return 0;
    auto v = entry->find("FreeRebornTimes");
    if (v == entry->end()) return 0;
    // A count beyond any race's needs is a fault of the configuration, not a wish.
    constexpr int64_t kMost = 1000;
    try {
        // Clamped while still 64 bits wide, so the narrowing to int cannot change the value: 5000
        // gives 1000 and -1 gives 0, both without a warning.
        if (v->is_number_integer()) return static_cast<int>(std::clamp<int64_t>(v->get<int64_t>(), 0, kMost));
        if (v->is_string())
            return static_cast<int>(
                std::clamp<int64_t>(ConvertTool::ParseInt(v->get_ref<const std::string&>()), 0, kMost));
    } catch (const FormatError&) {
    }
    engine::Log::Warningf("pay configuration {}: FreeRebornTimes is not a whole number", payVersionName);
    return 0;
}

std::string PayConfig::GetVersion() const {
    auto v = jsonData.find("Version");
    // Only a string counts; a version written as a JSON number reads as "", without a warning.
    return v != jsonData.end() && v->is_string() ? v->get<std::string>() : std::string();
}

// ---- goods and prices ----

std::vector<PayConfig::GiftItem> PayConfig::GetGiftItems(PayType t) const {
    const std::string text = Text(t, "Content");
    if (ConvertTool::Trim(text).empty()) return {};
    std::vector<GiftItem> items;
    bool good = true;
    // All or nothing: "1*100|5*2" gives 100 of Coin and 2 of FlyBomb, but "1*100|5" gives no items
    // at all, so a gift is never handed out in part.
    ConvertTool::ForEachPiece(std::string_view(text), '|', [&](std::string_view piece) {
        if (auto item = Item(piece)) {
            items.push_back(*item);
        } else {
            good = false;
        }
    });
    if (good) return items;
    WrongForm(payVersionName, t, "Content", "items \"kind*count\" joined by \"|\"");
    return {};
}

// The type, count, icon and name lists are each built from a fresh parse of the same Content in
// its order, so the same index means the same item in all four.
std::vector<int> PayConfig::GetGiftItemsTypeArr(PayType t) const {
    std::vector<int> out;
    for (const GiftItem& item : GetGiftItems(t))
        out.push_back(static_cast<int>(item.type));
    return out;
}

std::vector<int> PayConfig::GetGiftItemsCountsArr(PayType t) const {
    std::vector<int> out;
    for (const GiftItem& item : GetGiftItems(t))
        out.push_back(item.count);
    return out;
}

namespace {

// The number of the item kind serves as the row id in the reward table. A failure in reaching or
// reading the table is logged and gives "", so the caller's list keeps its length and stays in
// line with the others.
std::string RewardText(ItemType kind, bool icon) {
    try {
        const RewardData& rewards = RewardData::Instance();
        return icon ? rewards.GetIconName(static_cast<int>(kind)) : rewards.GetName(static_cast<int>(kind));
    } catch (const std::exception& e) {
        engine::Log::Errorf("reward table: {}", e.what());
        return {};
    }
}

}  // namespace

std::vector<std::string> PayConfig::GetGiftItemsIconArr(PayType t) const {
    std::vector<std::string> out;
    for (const GiftItem& item : GetGiftItems(t))
        out.push_back(RewardText(item.type, true));
    return out;
}

std::vector<std::string> PayConfig::GetGiftItemsNameArr(PayType t) const {
    std::vector<std::string> out;
    for (const GiftItem& item : GetGiftItems(t))
        out.push_back(RewardText(item.type, false));
    return out;
}

std::optional<engine::Vector3> PayConfig::GetNowBuyOnClickArea(PayType t) const {
    const std::string text = Text(t, "NowBuyOnClickArea");
    if (text.empty()) return std::nullopt;
    auto pair = Pair<float>(ConvertTool::Trim(text));
    // The finite tests are needed beside the limits: every comparison with NaN is false, so NaN
    // would pass all four of them.
    if (!pair || !std::isfinite(pair->first) || !std::isfinite(pair->second) || pair->first <= 0 ||
        pair->second <= 0 || pair->first > kMaxBuyAreaWidth || pair->second > kMaxBuyAreaHeight) {
        WrongForm(
            payVersionName, t, "NowBuyOnClickArea",
            fmt::format("\"width*height\" above 0, at most {}*{}", kMaxBuyAreaWidth, kMaxBuyAreaHeight));
        return std::nullopt;
    }
    // Width goes to x and height to y; z is fixed at 1.
    return engine::Vector3(pair->first, pair->second, 1.0f);
}

// A price that is not set gives nothing without a warning; one that is set but malformed gives
// nothing with one.
std::optional<PayConfig::GiftItem> PayConfig::GetPropsCost(PayType t) const {
    const std::string text = Text(t, "PropsCost");
    if (text.empty()) return std::nullopt;
    auto item = Item(text);
    if (!item) WrongForm(payVersionName, t, "PropsCost", "\"kind*count\"");
    return item;
}

int PayConfig::GetPropsCostType(PayType t) const {
    auto cost = GetPropsCost(t);
    // 0 can stand for "no price" because no ItemType has that number.
    return cost ? static_cast<int>(cost->type) : 0;
}

int PayConfig::GetPropsCostCount(PayType t) const {
    auto cost = GetPropsCost(t);
    // 0 is unambiguous here as well, since Item refuses counts below 1.
    return cost ? cost->count : 0;
}

std::string PayConfig::GetPropsCostIcon(PayType t) const {
    auto cost = GetPropsCost(t);
    // "" means either that there is no price or that the reward table could not give the icon;
    // only the second is logged as an error.
    return cost ? RewardText(cost->type, true) : std::string();
}
