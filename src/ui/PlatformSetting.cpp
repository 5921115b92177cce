/*
 * Keeps the distribution's settings and lets the native platform layer change them by named text
 * messages. Create makes the single object; Awake connects the pay configuration and loads the
 * stored values, and Start then reports the object as ready to receive. Each message is looked up
 * in one table, its argument is parsed in the form the row asks for, and the row's function
 * changes the live field, the player record, or both. The pay version carries a second piece of
 * state with it, the endless mode's unlock level in GlobalConst, so the two have to be set
 * together.
 */
#include "ui/PlatformSetting.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "audio/AudioManger.h"
#include "data/GlobalConst.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "progress/PlayerData.h"
#include "services/PayJsonData.h"

#ifndef KR_APP_NAME
// Used only when the build defines no name itself.
#define KR_APP_NAME "Kart Rush"
#endif

namespace {

// The position of a name is the number of its enum member, here and in the two arrays below, so
// the order must follow the enums. The player record stores these spellings; a renamed entry would
// no longer match a stored value, and ReadRecord would fall back to its default.
constexpr std::array<const char*, 3> kPlatformNames{"YiDong", "DianXin", "LianTong"};
constexpr std::array<const char*, 2> kChannelNames{"SDK", "Default"};
constexpr std::array<const char*, 7> kPayVersionNames{
    "LiBaoBai", "LiBaoHei", "ShenHe", "ChangWan", "XiaoMiShenHe", "XiaoMiTuiGuang", "GuangDian"};

// The match is exact, including letter case. "DianXin" is found at index 1 and becomes the member
// numbered 1; an unknown name gives no value.
template <typename E, size_t N>
std::optional<E> ParseName(const std::array<const char*, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i]) return static_cast<E>(i);
    }
    return std::nullopt;
}

// The result is a view into the caller's text, so it lives only as long as that text. A text of
// blanks alone becomes empty.
std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

PlayerData& Record() {
    return PlayerData::Instance();
}

// One row per message: the argument's form and what the message does with the value.
using BoolApply = void (*)(PlatformSetting&, bool);
using IntApply = bool (*)(PlatformSetting&, int);  // false: the number names nothing
using TextApply = void (*)(PlatformSetting&, std::string_view);

// A row sets exactly one of the three functions. OnNativeMessage tests onBool, then onInt, and
// otherwise calls onText without a test, so a row with none of them would call a null pointer.
struct MessageRow {
    const char* name;
    BoolApply onBool = nullptr;
    IntApply onInt = nullptr;
    TextApply onText = nullptr;
};

// The sign is tested before the cast, because a negative number cast to size_t would turn into a
// huge one.
bool InRange(int v, size_t count) {
    return v >= 0 && static_cast<size_t>(v) < count;
}

// Names must be unique, since the first match wins. Rows that call a setter on Record() also store
// the value in the player record; the others change only the running game. An onInt function must
// check its number before it writes anything, because a false result is logged as "nothing
// changed".
const MessageRow kMessages[] = {
    {"SetATypeBagState",
     [](PlatformSetting& s, bool v) { s.isATypeBag = v, Record().SetIsATypeBagState(v); }},
    {"SetBTypeBagState",
     [](PlatformSetting& s, bool v) { s.isBTypeBag = v, Record().SetIsBTypeBagState(v); }},
    {"SetCTypeBagState",
     [](PlatformSetting& s, bool v) { s.isCTypeBag = v, Record().SetIsCTypeBagState(v); }},
    {"SetPlayBreathingEffectState",
     [](PlatformSetting& s, bool v) { s.playBreathingEffect = v, Record().SetPlayBreathingEffectState(v); }},
    {"SetPlayFingerGuideState",
     [](PlatformSetting& s, bool v) { s.playFingerGuide = v, Record().SetPlayFingerGuideState(v); }},
    {"SetPlatformType", nullptr,
     [](PlatformSetting& s, int v) {
         if (!InRange(v, kPlatformNames.size())) return false;
         s.platformType = static_cast<PlatformItemType>(v);
         Record().SetPlatformType(PlatformSetting::Name(s.platformType));
         return true;
     }},
    {"SetChannelType", nullptr,
     [](PlatformSetting& s, int v) {
         if (!InRange(v, kChannelNames.size())) return false;
         s.channelType = static_cast<ChannelItemType>(v);
         Record().SetChannelType(PlatformSetting::Name(s.channelType));
         return true;
     }},
    {"SetPayVersionType", nullptr,
     [](PlatformSetting& s, int v) {
         if (!InRange(v, kPayVersionNames.size())) return false;
         s.payVersionType = static_cast<PayVersionItemType>(v);
         // The unlock level depends on the pay version, so it is renewed along with it, as
         // SetPayVersion does.
         GlobalConst::UnlockWujinLevel = PlatformSetting::UnlockWujinLevelOf(s.payVersionType);
         Record().SetPayVersionType(PlatformSetting::Name(s.payVersionType));
         // This comes after the record is written: the handler installed by Awake compares the
         // configuration's version name with the record's, and would see no difference if it ran
         // earlier.
         if (PlatformSetting::PayVersionChangedHandler) PlatformSetting::PayVersionChangedHandler();
         return true;
     }},
    {"SetShowMoreGame", [](PlatformSetting& s, bool v) { s.showMoreGame = v; }},
    {"SetShowAboutInfo", [](PlatformSetting& s, bool v) { s.showAboutInfo = v; }},
    {"SetTelephoneNumber", nullptr, nullptr,
     [](PlatformSetting& s, std::string_view t) { s.telephoneNumber = t; }},
    {"SetOpenActivity", [](PlatformSetting& s, bool v) { s.isOpenActivity = v; }},
    {"SetOpenExchangeActivity", [](PlatformSetting& s, bool v) { s.isOpenExchangeActivity = v; }},
    {"SetOpenSmashEgg", [](PlatformSetting& s, bool v) { s.isOpenSmashEgg = v; }},
    {"SetOpenLuckyNumbersActivity", [](PlatformSetting& s, bool v) { s.isOpenLuckyNumbersActivity = v; }},
    {"SetOpenClearanceRedPaper", [](PlatformSetting& s, bool v) { s.isOpenClearanceRedPaper = v; }},
    {"SetOpenGamePlayingActivity",
     [](PlatformSetting& s, bool v) {
         s.isOpenGamePlayingActivity = v;
         // The activity starts over: its progress goes back to the default record's.
         PlayerData& r = Record();
         // Without a default object the switch above is still set, but the stored progress stays
         // as it is. The reset runs for "false" as well as for "true".
         const auto defaults = r.miniOriginalFileJsonData.find("GamePlayingActivity");
         if (defaults == r.miniOriginalFileJsonData.end() || !defaults->is_object()) return;
         for (const auto& [key, value] : defaults->items())
             r.SetProperty("GamePlayingActivity", key, value);
     }},
    {"SetPayButtonText", nullptr, nullptr,
     [](PlatformSetting& s, std::string_view t) {
         // "0" makes PayUIConfigurator::ButtonText pass over this text. The version is checked
         // when the message arrives, so after a later change of version the "0" stays until
         // another text is sent.
         s.payButtonText = s.payVersionType == PayVersionItemType::ShenHe ? "0" : std::string(t);
     }},
    {"SetIsShowComplainBtn", [](PlatformSetting& s, bool v) { s.isShowComplainBtn = v; }},
    {"SetIsShowedMonthCardGift",
     [](PlatformSetting& s, bool v) { s.isShowedMonthCardGift = v, Record().SetIsShowedMonthCardGift(v); }},
    {"SetMonthCardGiftAutoRenewState",
     [](PlatformSetting& s, bool v) {
         s.monthCardGiftAutoRenew = v, Record().SetMonthCardGiftAutoRenewState(v);
     }},
    {"SetOpenCommonGiftType", [](PlatformSetting& s, bool v) { s.isOpenCommonGiftType = v; }},
    {"SetCommonGift", nullptr,
     [](PlatformSetting& s, int v) {
         // Only negative numbers are refused; the value is not compared with a list of gifts.
         if (v < 0) return false;
         s.commonGiftType = v;
         return true;
     }},
    {"SetPayVersionEnable", [](PlatformSetting&, bool v) { Record().SetPayVersionEnable(v); }},
    {"SetGameMusicEnable",
     [](PlatformSetting&, bool v) {
         // The one switch covers music and sound effects alike, and turning it on sets full
         // volume, not the volume from before.
         AudioManger::Instance()->SetMusicVolume(v ? 1.0f : 0.0f);
         AudioManger::Instance()->SetSoundVolume(v ? 1.0f : 0.0f);
     }},
    {"UpdatePayVersionData", nullptr, nullptr,
     [](PlatformSetting&, std::string_view json) {
         // A text row has no way to report failure, so a refused list is logged here and the
         // message still counts as handled.
         if (!PlatformSetting::UpdatePayVersionDataHandler) {
             engine::Log::Warning("UpdatePayVersionData: no pay configuration takes a new price list");
         } else if (!PlatformSetting::UpdatePayVersionDataHandler(json)) {
             engine::Log::Error("UpdatePayVersionData: the price list was refused; the old one stays");
         }
     }},
};

}  // namespace

const char* PlatformSetting::AppName() {
    return KR_APP_NAME;
}

// at() throws std::out_of_range for a number outside the enum, which a cast could produce; the two
// overloads below do the same.
const char* PlatformSetting::Name(PlatformItemType t) {
    return kPlatformNames.at(static_cast<size_t>(t));
}
const char* PlatformSetting::Name(ChannelItemType t) {
    return kChannelNames.at(static_cast<size_t>(t));
}
const char* PlatformSetting::Name(PayVersionItemType t) {
    return kPayVersionNames.at(static_cast<size_t>(t));
}
std::optional<PlatformItemType> PlatformSetting::ParsePlatform(std::string_view name) {
    return ParseName<PlatformItemType>(kPlatformNames, name);
}
std::optional<ChannelItemType> PlatformSetting::ParseChannel(std::string_view name) {
    return ParseName<ChannelItemType>(kChannelNames, name);
}
std::optional<PayVersionItemType> PlatformSetting::ParsePayVersion(std::string_view name) {
    return ParseName<PayVersionItemType>(kPayVersionNames, name);
}

// Takes either one part or three. With "ShenHe" the platform and channel come from `base`; with
// "YiDong, SDK, ShenHe" all three come from the text and `base` is ignored. Two parts, an empty
// text, a trailing comma or a single unknown name give no value, so a distribution is never half
// taken over.
std::optional<PlatformSetting::Distribution> PlatformSetting::ParseDistribution(std::string_view text,
                                                                                Distribution base) {
    std::vector<std::string_view> parts;
    while (true) {
        const size_t comma = text.find(',');
        // For the last part `comma` is npos, and substr then takes all that remains.
        parts.push_back(Trim(text.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (parts.size() == 1) {
        const auto pay = ParsePayVersion(parts[0]);
        if (!pay) return std::nullopt;
        base.payVersion = *pay;
        return base;
    }
    if (parts.size() != 3) return std::nullopt;
    const auto platform = ParsePlatform(parts[0]);
    const auto channel = ParseChannel(parts[1]);
    const auto pay = ParsePayVersion(parts[2]);
    if (!platform || !channel || !pay) return std::nullopt;
    return Distribution{*platform, *channel, *pay};
}

// With a pay version alone, the platform and channel are the struct's defaults, YiDong and
// Default.
std::optional<PlatformSetting::Distribution> PlatformSetting::ParseDistribution(std::string_view text) {
    return ParseDistribution(text, Distribution{});
}

bool PlatformSetting::NoPromotions(PayVersionItemType v) {
    return v == PayVersionItemType::ShenHe || v == PayVersionItemType::ChangWan ||
           v == PayVersionItemType::XiaoMiShenHe || v == PayVersionItemType::GuangDian;
}

bool PlatformSetting::IsNoAotuGiftVer() const {
    return NoPromotions(payVersionType);
}

// This list is not the same as the one in NoPromotions: the version numbered 4 has no promotions
// but keeps the default unlock level. A new pay version has to be considered in both.
int PlatformSetting::UnlockWujinLevelOf(PayVersionItemType v) {
    const bool open = v == PayVersionItemType::ShenHe || v == PayVersionItemType::ChangWan ||
                      v == PayVersionItemType::GuangDian;
    return open ? GlobalConst::kUnlockWujinLevelOpen : GlobalConst::kUnlockWujinLevelDefault;
}

// " TRUE " gives true, while "1" or "yes" gives no value, which is different from false.
std::optional<bool> PlatformSetting::ParseBool(std::string_view text) {
    text = Trim(text);
    auto equals = [text](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            const char c = text[i];
            // Only the text is lowered, so the words passed in must be lower case. The ASCII
            // arithmetic does not depend on the locale.
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[i]) return false;
        }
        return true;
    };
    if (equals("true")) return true;
    if (equals("false")) return false;
    return std::nullopt;
}

std::optional<int> PlatformSetting::ParseInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts a minus sign but no plus sign, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "12" gives 12, but "12a" stops early and is refused. A lone
    // "+" is empty by now, and a number too large for int sets an error code.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// The platform method is found by this string, so it must match the name on the platform's side
// exactly. The same holds for the three calls below.
void PlatformSetting::OnExitGame() {
    platform::NativePlatform::Get().CallActivity("OnExitGame");
}
void PlatformSetting::OnMoreGame() {
    platform::NativePlatform::Get().CallActivity("OnMoreGame");
}
void PlatformSetting::OnAboutInfo() {
    platform::NativePlatform::Get().CallActivity("OnAboutInfo");
}
std::string PlatformSetting::GetPhoneInfoJsonData() {
    return platform::NativePlatform::Get().CallActivityForString("GetPhoneInfoJsonData");
}

PlatformSetting* PlatformSetting::Create() {
    if (Instance) return Instance.get();
    // A template already registered under this name is kept and used in place of the plain object
    // built here.
    if (!engine::Templates::Has(kTemplateName)) {
        engine::Templates::Register(kTemplateName, [](std::string_view, engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create(kObjectName, parent);
            go->AddComponent<PlatformSetting>();
            return go;
        });
    }
    engine::GameObject* go = engine::Templates::Instantiate(kTemplateName);
    // Callers must expect null when the template yields no object.
    if (!go) return nullptr;
    engine::GameObject::DontDestroyOnLoad(go);
    go->SetActive(true);
    return go->GetComponent<PlatformSetting>();
}

void PlatformSetting::Awake() {
    // The handlers are static and filled only when empty, so a handler set before the object
    // exists stays in force.
    SceneSingletonBase::Awake();
    // The platform's price lists and distribution changes reach the pay configuration.
    if (!UpdatePayVersionDataHandler) {
        UpdatePayVersionDataHandler = [](std::string_view json) {
            return PayJsonData::Instance().UpdateJsonData(json);
        };
    }
    if (!PayVersionChangedHandler) {
        PayVersionChangedHandler = [] {
            // The configuration in force is read again only when the distribution is another.
            if (!PayJsonData::HasInstance()) return;
            PayJsonData& pay = PayJsonData::Instance();
            if (pay.payVersionName != Record().GetPayVersionType()) pay.RefreshJsonData();
        };
    }

    // This loads only what the record keeps. The values set after it start from fixed defaults in
    // each run, until a message changes them.
    ReadRecord();
    showMoreGame = false;
    showAboutInfo = false;
    telephoneNumber = "-";
    appName = AppName();
    commonGiftType = kDefaultCommonGift;
    isOpenCommonGiftType = false;
    // The function captures nothing and looks up Instance at each call, so it holds no pointer to
    // an object that may be gone. It reports the version in force here, or an empty text when
    // there is no object.
    PlayerData::listeners.distributionPayVersion = [] {
        return Instance ? std::string(Name(Instance->payVersionType)) : std::string();
    };
}

void PlatformSetting::ReadRecord() {
    // The first read of the player record: this loads it from the device.
    PlayerData& r = Record();
    // Shared by the three kinds: `parsed` is the optional result, and the type of `fallback` picks
    // the right Name overload for the log. The fallback is used for this run but not written back
    // to the record.
    auto read = [](const char* what, const std::string& stored, auto parsed, auto fallback) {
        if (parsed) return *parsed;
        engine::Log::Errorf("PlatformSetting: the record's {} \"{}\" is none of the known ones; {} is used",
                            what, platform::NativeMessages::ForLog(stored), Name(fallback));
        return fallback;
    };
    const std::string platformName = r.GetPlatformType();
    const std::string channelName = r.GetChannelType();
    const std::string payName = r.GetPayVersionType();
    platformType = read("platform", platformName, ParsePlatform(platformName), PlatformItemType::YiDong);
    channelType = read("channel", channelName, ParseChannel(channelName), ChannelItemType::Default);
    // Going through SetPayVersion sets the unlock level as well, also when the fallback is used.
    SetPayVersion(read("pay version", payName, ParsePayVersion(payName), PayVersionItemType::LiBaoBai));
    // These are the raw stored flags. The views such as IsATypeBag hide them in versions without
    // promotions, so a later change of version can bring them back.
    isATypeBag = r.GetIsATypeBagState();
    isBTypeBag = r.GetIsBTypeBagState();
    isCTypeBag = r.GetIsCTypeBagState();
    playBreathingEffect = r.GetPlayBreathingEffectState();
    playFingerGuide = r.GetPlayFingerGuideState();
}

// Unlike the SetPayVersionType message, this neither stores the version nor calls
// PayVersionChangedHandler, which suits a value just read from the record.
void PlatformSetting::SetPayVersion(PayVersionItemType v) {
    payVersionType = v;
    GlobalConst::UnlockWujinLevel = UnlockWujinLevelOf(v);
}

// The name given must be the one the template gave the object, since messages are addressed to it.
// Awake does the setup that messages rely on.
void PlatformSetting::Start() {
    platform::NativePlatform::Get().OnReceiverReady(kObjectName);
}

void PlatformSetting::OnDestroy() {
    // Only the object in force removes the listener; a duplicate being destroyed must not cut off
    // the live one. The test needs Instance, so it stands before the base class's cleanup.
    if (Instance.get() == this) PlayerData::listeners.distributionPayVersion = nullptr;
    SceneSingletonBase::OnDestroy();
}

// The views point at string literals in the table, so they stay valid for the whole run.
std::vector<std::string_view> PlatformSetting::MessageNames() {
    std::vector<std::string_view> names;
    for (const MessageRow& row : kMessages)
        names.push_back(row.name);
    return names;
}

// The result says whether the name is known, not whether the value was accepted.
// "SetPayVersionType" with "9" parses, fails the range check against 7 names, is logged as an
// error and still returns true.
bool PlatformSetting::OnNativeMessage(std::string_view method, std::string_view arg) {
    for (const MessageRow& row : kMessages) {
        if (method != row.name) continue;
        engine::Log::Infof("{} : {}", row.name, platform::NativeMessages::ForLog(arg));
        bool ok = true;
        if (row.onBool) {
            const auto v = ParseBool(arg);
            if (v) row.onBool(*this, *v);
            ok = v.has_value();
        } else if (row.onInt) {
            const auto v = ParseInt(arg);
            // Without a number the row's function is not called at all.
            ok = v && row.onInt(*this, *v);
        } else {
            // Text goes on as it came, with its blanks, and `ok` stays true.
            row.onText(*this, arg);
        }
        if (!ok)
            engine::Log::Errorf("{}: \"{}\" is not a value it takes; nothing changed", row.name,
                                platform::NativeMessages::ForLog(arg));
        return true;
    }
    return false;
}
