#include "services/PayJsonData.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include <fmt/format.h>

#include "data/ConvertTool.h"
#include "data/FileTool.h"
#include "data/RewardData.h"
#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "progress/DesCode.h"
#include "progress/PlayerData.h"

using json = nlohmann::json;

namespace {

/// A pay version names a resource and a file: only letters and digits are taken.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

std::optional<json> ParseObject(std::string_view text) {
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

/// "a*b" as two numbers of type T.
template <typename T>
std::optional<std::pair<T, T>> Pair(std::string_view text) {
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
std::optional<PayJsonData::GiftItem> Item(std::string_view text) {
    auto pair = Pair<int>(ConvertTool::Trim(text));
    if (!pair) return std::nullopt;
    const auto kind = static_cast<ItemType>(pair->first);
    if (!kItemTypeNames.IsDefined(kind) || pair->second < 1) return std::nullopt;
    return PayJsonData::GiftItem{kind, pair->second};
}

bool IsScalar(const json& v) {
    return v.is_string() || v.is_number() || v.is_boolean();
}

}  // namespace

std::string PayJsonData::ResourcePath(std::string_view payVersion) {
    return "Data/PayVersionData/" + std::string(payVersion);
}

// ---- loading, updating, saving ----

std::optional<json> PayJsonData::ReadWorkingCopy(std::string_view text, std::string_view password) {
    text = ConvertTool::Trim(text);
    if (text.empty()) return std::nullopt;
    if (auto plain = ParseObject(text)) return plain;
    if (auto decrypted = DesCode::DecryptDES(text, password)) return ParseObject(*decrypted);
    return std::nullopt;
}

std::optional<json> PayJsonData::ReadStored(bool& fromWorkingCopy) const {
    fromWorkingCopy = false;
    const engine::FileRead read = FileTool::Read(payVersionName, false);
    if (read.status != engine::FileStatus::Missing) {
        const std::string password = DesCode::PassWord();
        if (read.ok()) {
            if (auto copy = ReadWorkingCopy(read.text, password)) {
                fromWorkingCopy = true;
                return copy;
            }
        }
        if (read.status == engine::FileStatus::NoPermission || password.empty()) {
            // Not damaged, only closed to this user or this device: left as it is, never saved over.
            engine::Log::Errorf(
                "pay configuration {}: the working copy cannot be read ({}); it is left as it "
                "is and the shipped configuration serves",
                payVersionName, read.ok() ? "no password on this device" : read.error);
        } else {
            // Damaged (cut short, not JSON, a directory or a pipe under its name): kept beside, and
            // the shipped configuration takes its place.
            engine::Log::Errorf(
                "pay configuration {}: the working copy is {}; the shipped configuration "
                "takes its place",
                payVersionName, read.ok() ? "neither JSON nor encrypted JSON" : read.error);
            engine::SetAsideUnreadableFile(FileTool::RootPath() + payVersionName);
        }
    }
    if (originalJsonData.empty()) return std::nullopt;
    return originalJsonData;
}

bool PayJsonData::WorkingCopyLocked() const {
    return FileTool::Read(payVersionName, false).status == engine::FileStatus::NoPermission;
}

void PayJsonData::RefreshJsonData() {
    payVersionName = PlayerData::Instance().GetPayVersionType();
    jsonData = json::object();
    originalJsonData = json::object();
    if (!IsSafeName(payVersionName)) {
        engine::Log::Errorf("pay configuration: \"{}\" is not a distribution's name; every offer is absent",
                            payVersionName);
        return;
    }
    if (auto text = engine::Resources::LoadText(ResourcePath(payVersionName))) {
        if (auto shipped = ParseObject(*text)) {
            originalJsonData = std::move(*shipped);
        } else {
            engine::Log::Errorf("pay configuration: {} is not a JSON object", ResourcePath(payVersionName));
        }
    } else {
        engine::Log::Errorf("pay configuration: {} is missing", ResourcePath(payVersionName));
    }

    bool fromWorkingCopy = false;
    auto stored = ReadStored(fromWorkingCopy);
    if (!stored) return;  // neither a working copy nor a shipped one: every offer is absent
    jsonData = std::move(*stored);
    if (fromWorkingCopy) {
        if (!originalJsonData.empty()) PlayerData::CompleteFromDefault(jsonData, originalJsonData);
    } else if (engine::StatFile(FileTool::RootPath() + payVersionName) == engine::FileStatus::Missing) {
        // First use, or a damaged copy was set aside: the shipped copy becomes the working copy.
        SaveData();
    }
}

std::string PayJsonData::CheckUpdate(const json& update) {
    if (!update.is_object() || update.empty()) return "not a JSON object with entries";
    for (const auto& [key, value] : update.items()) {
        bool good = false;
        if (key == "Version") {
            good = value.is_string();
        } else if (value.is_object()) {
            good = true;
            for (const auto& [inner, v] : value.items())
                good = good && IsScalar(v);
        }
        if (!good) {
            engine::Log::Errorf("{}: malformed entry", key);
            return key + ": entry of the wrong form";
        }
    }
    if (!update.contains("Version")) {
        engine::Log::Error("no Version field");
        return "no \"Version\"";
    }
    return {};
}

std::vector<std::string> PayJsonData::CheckConfiguration(const json& config) {
    std::vector<std::string> faults;
    if (!config.is_object()) return {"not a JSON object"};
    const PayJsonData pay(config);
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
        for (const auto& [key, value] : entry->items())
            if (!IsScalar(value)) fault(t, key, "not a text");
        for (const char* key :
             {"Active", "HintText1Active", "HintText2Active", "DescText1Active", "DescText2Active",
              "ShowCancelBt", "UseProps", "AsReplenishGift", "LevelLimitActive", "DateLimitActive"}) {
            const json* v = pay.Find(t, key);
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
        if (present(t, "Content") && pay.GetGiftItems(t).empty())
            fault(t, "Content", "not items \"kind*count\"");
        for (const char* key : {"Hint1Color", "Hint2Color", "Hint1ShadowColor", "Hint2ShadowColor",
                                "Hint1OutlineColor", "Hint2OutlineColor"})
            if (present(t, key) && !pay.ColorOf(t, key)) fault(t, key, "not a colour \"r|g|b|a\"");
        if (present(t, "NowBuyOnClickArea") && !pay.GetNowBuyOnClickArea(t))
            fault(t, "NowBuyOnClickArea", "not \"width*height\"");
        if (pay.GetUsePropsState(t) && !pay.GetPropsCost(t))
            fault(t, "PropsCost", "no item price \"kind*count\"");
        for (const auto& [key, max] :
             {std::pair{"Hint1FontSize", kMaxFontSize}, std::pair{"Hint2FontSize", kMaxFontSize},
              std::pair{"CloseBtScale", kMaxCloseBtScale}}) {
            if (!present(t, key)) continue;
            const float size = pay.Float(t, key);
            if (size <= 0.0f || size > max)
                fault(t, key, fmt::format("{} is not a size above 0 and at most {}", pay.Text(t, key), max));
        }
        for (const char* key :
             {"ShowTimes", "GiftID", "ParameterA", "MinLevelToShow", "MaxRoleLevelToShow"}) {
            if (!present(t, key)) continue;
            try {
                ConvertTool::ParseInt(pay.Text(t, key));
            } catch (const FormatError&) {
                fault(t, key, "not a whole number");
            }
        }
        for (const char* key : {"LevelToShow", "SignInDaysToShow"}) {
            if (!present(t, key)) continue;
            try {
                ConvertTool::StringToAnyTypeArray<int>(pay.Text(t, key), '|');
            } catch (const FormatError&) {
                fault(t, key, "not whole numbers joined by \"|\"");
            }
        }
    }
    for (const char* name : {"JsonCtrlBt", "BtNeedShowCost", "HintTextDependOnBt", "FreeRebornTimes"}) {
        auto entry = config.find(name);
        if (entry == config.end() || !entry->is_object() || !entry->contains(name))
            faults.push_back(std::string(name) + ": no switch");
    }
    if (pay.GetVersion().empty()) faults.push_back("Version: missing");
    return faults;
}

bool PayJsonData::UpdateJsonData(std::string_view text) {
    if (ConvertTool::Trim(text).empty()) {
        engine::Log::Error("pay configuration update refused: it is empty");
        return false;
    }
    json update = json::parse(text, nullptr, false);
    if (update.is_discarded()) {
        engine::Log::Error("pay configuration update refused: it is not JSON");
        return false;
    }
    if (std::string why = CheckUpdate(update); !why.empty()) {
        engine::Log::Errorf("pay configuration update refused: {}", why);
        return false;
    }
    if (!IsSafeName(payVersionName)) {
        engine::Log::Error("pay configuration update refused: no distribution is in force");
        return false;
    }
    bool fromWorkingCopy = false;
    json stored = ReadStored(fromWorkingCopy).value_or(originalJsonData);
    if (!stored.is_object()) stored = json::object();
    if (!originalJsonData.empty()) PlayerData::CompleteFromDefault(stored, originalJsonData);
    int changed = 0;
    for (const auto& [key, value] : update.items()) {
        json& slot = stored[key];
        if (value.is_object() && slot.is_object()) {
            for (const auto& [inner, v] : value.items()) {
                if (!slot.contains(inner) || slot[inner] != v) {
                    slot[inner] = v;
                    ++changed;
                }
            }
        } else if (slot != value) {
            slot = value;
            ++changed;
        }
    }
    jsonData = std::move(stored);
    engine::Log::Infof("pay configuration {}: update to version {} changed {} values", payVersionName,
                       GetVersion(), changed);
    SaveData();
    return true;
}

bool PayJsonData::SaveData() const {
    if (!IsSafeName(payVersionName)) return false;
    if (WorkingCopyLocked()) {
        engine::Log::Errorf("pay configuration {}: the working copy may not be read; it is not written over",
                            payVersionName);
        return false;
    }
    auto cipher = DesCode::EncryptDES(jsonData.dump(), DesCode::PassWord());
    if (!cipher) {
        engine::Log::Errorf("pay configuration {}: cannot be encrypted; the working copy is kept",
                            payVersionName);
        return false;
    }
    try {
        FileTool::createORwriteFile(payVersionName, *cipher);
    } catch (const std::exception& e) {
        engine::Log::Errorf("pay configuration {}: cannot be saved: {}", payVersionName, e.what());
        return false;
    }
    return true;
}

// ---- values ----

const json* PayJsonData::Find(PayType t, std::string_view key) const {
    const std::string_view name = PayTypeName(t);
    if (name.empty()) return nullptr;
    auto entry = jsonData.find(name);
    if (entry == jsonData.end() || !entry->is_object()) return nullptr;
    auto value = entry->find(key);
    return value == entry->end() ? nullptr : &*value;
}

namespace {

void WrongForm(const std::string& version, PayType t, std::string_view key, std::string_view expected) {
    engine::Log::Warningf("pay configuration {}: {}.{} is not {}", version, PayTypeName(t), key, expected);
}

}  // namespace

std::string PayJsonData::Text(PayType t, std::string_view key) const {
    const json* v = Find(t, key);
    if (!v) return {};
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number() || v->is_boolean()) return v->dump();
    WrongForm(payVersionName, t, key, "a text");
    return {};
}

bool PayJsonData::Bool(PayType t, std::string_view key) const {
    const json* v = Find(t, key);
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_string()) {
        try {
            return ConvertTool::ParseBool(v->get_ref<const std::string&>());
        } catch (const FormatError&) {
        }
    }
    WrongForm(payVersionName, t, key, "\"true\" or \"false\"");
    return false;
}

int PayJsonData::Int(PayType t, std::string_view key) const {
    const json* v = Find(t, key);
    if (!v) return 0;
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

float PayJsonData::Float(PayType t, std::string_view key) const {
    const json* v = Find(t, key);
    if (!v) return 0.0f;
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

float PayJsonData::Size(PayType t, std::string_view key, float max) const {
    const float f = Float(t, key);
    if (f <= max) return f;
    WrongForm(payVersionName, t, key, fmt::format("a size of at most {}", max));
    return 0.0f;
}

std::vector<int> PayJsonData::IntList(PayType t, std::string_view key) const {
    const std::string text = Text(t, key);
    if (ConvertTool::Trim(text).empty()) return {};
    try {
        return ConvertTool::StringToAnyTypeArray<int>(text, '|').value_or(std::vector<int>{});
    } catch (const FormatError&) {
        WrongForm(payVersionName, t, key, "whole numbers joined by \"|\"");
        return {};
    }
}

std::optional<engine::Color> PayJsonData::ColorOf(PayType t, std::string_view key) const {
    const std::string text = Text(t, key);
    if (text.empty()) return std::nullopt;
    std::vector<int> parts;
    try {
        parts = ConvertTool::StringToAnyTypeArray<int>(text, '|').value_or(std::vector<int>{});
    } catch (const FormatError&) {
        parts.clear();
    }
    bool good = parts.size() == 4;
    for (int p : parts)
        good = good && p >= 0 && p <= 255;
    if (!good) {
        WrongForm(payVersionName, t, key, "a colour \"r|g|b|a\" of 0..255");
        return std::nullopt;
    }
    return engine::Color(parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f);
}

bool PayJsonData::SwitchBool(std::string_view name) const {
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

int PayJsonData::GetFreeRebornTimes() const {
    auto entry = jsonData.find("FreeRebornTimes");
    if (entry == jsonData.end() || !entry->is_object()) return 0;
    auto v = entry->find("FreeRebornTimes");
    if (v == entry->end()) return 0;
    // A count beyond any race's needs is a fault of the configuration, not a wish.
    constexpr int64_t kMost = 1000;
    try {
        if (v->is_number_integer()) return static_cast<int>(std::clamp<int64_t>(v->get<int64_t>(), 0, kMost));
        if (v->is_string())
            return static_cast<int>(
                std::clamp<int64_t>(ConvertTool::ParseInt(v->get_ref<const std::string&>()), 0, kMost));
    } catch (const FormatError&) {
    }
    engine::Log::Warningf("pay configuration {}: FreeRebornTimes is not a whole number", payVersionName);
    return 0;
}

std::string PayJsonData::GetVersion() const {
    auto v = jsonData.find("Version");
    return v != jsonData.end() && v->is_string() ? v->get<std::string>() : std::string();
}

// ---- goods and prices ----

std::vector<PayJsonData::GiftItem> PayJsonData::GetGiftItems(PayType t) const {
    const std::string text = Text(t, "Content");
    if (ConvertTool::Trim(text).empty()) return {};
    std::vector<GiftItem> items;
    bool good = true;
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

std::vector<int> PayJsonData::GetGiftItemsTypeArr(PayType t) const {
    std::vector<int> out;
    for (const GiftItem& item : GetGiftItems(t))
        out.push_back(static_cast<int>(item.type));
    return out;
}

std::vector<int> PayJsonData::GetGiftItemsCountsArr(PayType t) const {
    std::vector<int> out;
    for (const GiftItem& item : GetGiftItems(t))
        out.push_back(item.count);
    return out;
}

namespace {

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

std::vector<std::string> PayJsonData::GetGiftItemsIconArr(PayType t) const {
    std::vector<std::string> out;
    for (const GiftItem& item : GetGiftItems(t))
        out.push_back(RewardText(item.type, true));
    return out;
}

std::vector<std::string> PayJsonData::GetGiftItemsNameArr(PayType t) const {
    std::vector<std::string> out;
    for (const GiftItem& item : GetGiftItems(t))
        out.push_back(RewardText(item.type, false));
    return out;
}

std::optional<engine::Vector3> PayJsonData::GetNowBuyOnClickArea(PayType t) const {
    const std::string text = Text(t, "NowBuyOnClickArea");
    if (text.empty()) return std::nullopt;
    auto pair = Pair<float>(ConvertTool::Trim(text));
    if (!pair || !std::isfinite(pair->first) || !std::isfinite(pair->second) || pair->first <= 0 ||
        pair->second <= 0 || pair->first > kMaxBuyAreaWidth || pair->second > kMaxBuyAreaHeight) {
        WrongForm(
            payVersionName, t, "NowBuyOnClickArea",
            fmt::format("\"width*height\" above 0, at most {}*{}", kMaxBuyAreaWidth, kMaxBuyAreaHeight));
        return std::nullopt;
    }
    return engine::Vector3(pair->first, pair->second, 1.0f);
}

std::optional<PayJsonData::GiftItem> PayJsonData::GetPropsCost(PayType t) const {
    const std::string text = Text(t, "PropsCost");
    if (text.empty()) return std::nullopt;
    auto item = Item(text);
    if (!item) WrongForm(payVersionName, t, "PropsCost", "\"kind*count\"");
    return item;
}

int PayJsonData::GetPropsCostType(PayType t) const {
    auto cost = GetPropsCost(t);
    return cost ? static_cast<int>(cost->type) : 0;
}

int PayJsonData::GetPropsCostCount(PayType t) const {
    auto cost = GetPropsCost(t);
    return cost ? cost->count : 0;
}

std::string PayJsonData::GetPropsCostIcon(PayType t) const {
    auto cost = GetPropsCost(t);
    return cost ? RewardText(cost->type, true) : std::string();
}
