#pragma once
// The pay configuration of this distribution: how every offer looks and whether it is offered
// (texts, prices in texts, colours, the goods, the display rules of the pushed offers). One JSON
// object per distribution, named after its pay version ("LiBaoBai"):
//   - the shipped copy, resource "Data/PayVersionData/" + name, also kept as the reference copy;
//   - the working copy, a file of the same name in the data directory, encrypted with the
//     record cipher (DesCode), made from the shipped copy on first use and changed only by
//     configuration updates that pass their checks.
// Top-level keys: one object per pay entry, keyed by its PayType name, whose values are texts
// ("true"/"false" for switches); the switches "JsonCtrlBt", "BtNeedShowCost",
// "HintTextDependOnBt", "FreeRebornTimes", each an object holding one key of its own name; and
// "Version".
//
// A configuration that is missing, not JSON, wrongly encrypted or holds values of the wrong form
// reads as absent: an entry that is not there is not active, has no title and no goods.
//
//   const PayJsonData& pay = PayJsonData::Instance();
//   if (pay.GetIsActivedState(PayType::CharactersGift)) ...;
//   for (const auto& item : pay.GetGiftItems(PayType::CoinGift)) record.AddItemNum(item.type, item.count);
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemType.h"
#include "data/SingletonBase.h"
#include "engine/Math.h"
#include "services/PayType.h"

class PayJsonData : public SingletonBase<PayJsonData> {
    friend class SingletonBase<PayJsonData>;

public:
    /// One item of an entry's goods.
    struct GiftItem {
        ItemType type;
        int count;
    };

    /// The distribution whose configuration is loaded.
    std::string payVersionName;
    /// The configuration in force; an empty object when there is none.
    nlohmann::json jsonData = nlohmann::json::object();
    /// The shipped configuration of the same distribution (empty when it is missing).
    nlohmann::json originalJsonData = nlohmann::json::object();

    /// Resource of a distribution's shipped configuration.
    static std::string ResourcePath(std::string_view payVersion);

    /// Loads the configuration of the record's pay version: the working copy, or on first use the
    /// shipped copy, which then becomes the working copy. Keys that the shipped copy has and the
    /// working copy lacks (added by a later game version) are taken from the shipped copy.
    void RefreshJsonData();
    /// A configuration update from the platform. Accepted only when it is a non-empty JSON object
    /// whose entries are well formed (pay entries and switches are objects of texts, numbers or
    /// switches; "Version" is a text) and that holds "Version"; then every value that differs, at
    /// the top level and one level down, replaces the stored one, and the working copy is saved.
    /// False (logged, nothing changed) otherwise.
    bool UpdateJsonData(std::string_view json);
    /// Writes the working copy; false (the old copy kept) when it cannot be encrypted or written.
    bool SaveData() const;

    /// The configuration a working copy's text holds: the text itself when it is a JSON object,
    /// else its decryption under `password`. None when it is neither.
    static std::optional<nlohmann::json> ReadWorkingCopy(std::string_view text, std::string_view password);
    /// Why an update is refused, or "" when it is acceptable.
    static std::string CheckUpdate(const nlohmann::json& update);
    /// What is wrong with a configuration to ship: every entry present, every value of its form.
    /// One line per fault; none when it is sound.
    static std::vector<std::string> CheckConfiguration(const nlohmann::json& config);

    // ---- an entry's offer ----
    bool GetIsActivedState(PayType t) const { return Bool(t, "Active"); }
    std::string GetGiftTitle(PayType t) const { return Text(t, "Title"); }
    /// The goods ("Content": item kind number "*" count, joined by "|"). Empty when the text is
    /// not of that form, names a kind that does not exist or a count below 1.
    std::vector<GiftItem> GetGiftItems(PayType t) const;
    std::vector<int> GetGiftItemsTypeArr(PayType t) const;
    std::vector<int> GetGiftItemsCountsArr(PayType t) const;
    /// Pictures and names of the goods' kinds (the reward table's rows of the same numbers).
    std::vector<std::string> GetGiftItemsIconArr(PayType t) const;
    std::vector<std::string> GetGiftItemsNameArr(PayType t) const;
    /// Texts with "￥" where the price goes.
    std::string GetButtonText(PayType t) const { return Text(t, "ButtonText"); }
    std::string GetHintText1(PayType t) const { return Text(t, "HintText1"); }
    std::string GetHintText2(PayType t) const { return Text(t, "HintText2"); }
    bool GetHintText1ActiveState(PayType t) const { return Bool(t, "HintText1Active"); }
    bool GetHintText2ActiveState(PayType t) const { return Bool(t, "HintText2Active"); }
    /// Colours ("r|g|b|a", 0..255 each); none when absent or not of that form.
    std::optional<engine::Color> GetHintText1Color(PayType t) const { return ColorOf(t, "Hint1Color"); }
    std::optional<engine::Color> GetHintText2Color(PayType t) const { return ColorOf(t, "Hint2Color"); }
    std::optional<engine::Color> GetHintText1ShadowColor(PayType t) const {
        return ColorOf(t, "Hint1ShadowColor");
    }
    std::optional<engine::Color> GetHintText2ShadowColor(PayType t) const {
        return ColorOf(t, "Hint2ShadowColor");
    }
    std::optional<engine::Color> GetHintText1OutlineColor(PayType t) const {
        return ColorOf(t, "Hint1OutlineColor");
    }
    std::optional<engine::Color> GetHintText2OutlineColor(PayType t) const {
        return ColorOf(t, "Hint2OutlineColor");
    }
    /// Font sizes, design units; 0 when absent.
    // The sizes a box takes from the configuration. One past its bound (a font size of 1e9 makes
    // a label no screen holds) is a mistake of the configuration and reads as 0: not configured.
    static constexpr float kMaxFontSize = 200.0f;    // design units; the screen is 720 high
    static constexpr float kMaxCloseBtScale = 5.0f;  // times the button's own size
    static constexpr float kMaxBuyAreaWidth = 1280.0f, kMaxBuyAreaHeight = 720.0f;  // design units
    float GetHint1FontSize(PayType t) const { return Size(t, "Hint1FontSize", kMaxFontSize); }
    float GetHint2FontSize(PayType t) const { return Size(t, "Hint2FontSize", kMaxFontSize); }
    std::string GetDescText1(PayType t) const { return Text(t, "DescText1"); }
    std::string GetDescText2(PayType t) const { return Text(t, "DescText2"); }
    bool GetDescText1ActiveState(PayType t) const { return Bool(t, "DescText1Active"); }
    bool GetDescText2ActiveState(PayType t) const { return Bool(t, "DescText2Active"); }
    std::string GetCloseBtSprite(PayType t) const { return Text(t, "CloseBtSprite"); }
    /// Uniform scale of the close button; 0 when absent.
    float GetCloseBtScale(PayType t) const { return Size(t, "CloseBtScale", kMaxCloseBtScale); }
    /// Tap area of the buy button ("width*height"; the depth is 1); none when absent.
    std::optional<engine::Vector3> GetNowBuyOnClickArea(PayType t) const;
    bool GetNeedShowCancelBt(PayType t) const { return Bool(t, "ShowCancelBt"); }
    /// The offer can be paid with items instead ("PropsCost": kind "*" count).
    bool GetUsePropsState(PayType t) const { return Bool(t, "UseProps"); }
    std::optional<GiftItem> GetPropsCost(PayType t) const;
    int GetPropsCostType(PayType t) const;
    int GetPropsCostCount(PayType t) const;
    std::string GetPropsCostIcon(PayType t) const;

    // ---- display rules of the pushed offers ----
    int GetGiftShowTimes(PayType t) const { return Int(t, "ShowTimes"); }
    int GetGiftID(PayType t) const { return Int(t, "GiftID"); }
    std::vector<int> GetLevelsArrayToShow(PayType t) const { return IntList(t, "LevelToShow"); }
    bool GetAsReplenishGift(PayType t) const { return Bool(t, "AsReplenishGift"); }
    int GetParameterA(PayType t) const { return Int(t, "ParameterA"); }
    bool GetLevelLimitActive(PayType t) const { return Bool(t, "LevelLimitActive"); }
    int GetMinLevelToShow(PayType t) const { return Int(t, "MinLevelToShow"); }
    int GetMaxRoleLevelToShow(PayType t) const { return Int(t, "MaxRoleLevelToShow"); }
    bool GetDateLimitActive(PayType t) const { return Bool(t, "DateLimitActive"); }
    std::vector<int> GetSignInDaysToShow(PayType t) const { return IntList(t, "SignInDaysToShow"); }

    // ---- switches ----
    /// The configuration drives the buy buttons' texts.
    bool GetJsonCtrlBt() const { return SwitchBool("JsonCtrlBt"); }
    bool GetBtNeedShowCost() const { return SwitchBool("BtNeedShowCost"); }
    /// The first hint starts with the button's text in double quotes.
    bool GetHintTextDependOnBt() const { return SwitchBool("HintTextDependOnBt"); }
    /// Free revives per player.
    int GetFreeRebornTimes() const;
    std::string GetVersion() const;

private:
    PayJsonData() { RefreshJsonData(); }
    explicit PayJsonData(nlohmann::json config) : jsonData(std::move(config)) {}

    const nlohmann::json* Find(PayType t, std::string_view key) const;
    std::string Text(PayType t, std::string_view key) const;
    bool Bool(PayType t, std::string_view key) const;
    int Int(PayType t, std::string_view key) const;
    float Float(PayType t, std::string_view key) const;
    /// Float() when it lies in (0, max]; 0 (logged when present) otherwise.
    float Size(PayType t, std::string_view key, float max) const;
    std::vector<int> IntList(PayType t, std::string_view key) const;
    std::optional<engine::Color> ColorOf(PayType t, std::string_view key) const;
    bool SwitchBool(std::string_view name) const;
    /// The stored configuration of this distribution: the working copy, else the shipped one. A
    /// damaged working copy is set aside; one this user may not read is left alone.
    std::optional<nlohmann::json> ReadStored(bool& fromWorkingCopy) const;
    /// Whether a working copy stands there that this user may not read (it is never written over).
    bool WorkingCopyLocked() const;
};
