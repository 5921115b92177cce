#pragma once
// A pay configuration's values: how every offer looks and whether it is offered (texts, prices in
// texts, colours, the goods, the display rules of the pushed offers), read from one JSON object.
// Top-level keys: one object per pay entry, keyed by its PayType name, whose values are texts
// ("true"/"false" for switches); the switches "JsonCtrlBt", "BtNeedShowCost",
// "HintTextDependOnBt", "FreeRebornTimes", each an object holding one key of its own name; and
// "Version". A value of the wrong form reads as absent (and is logged): an entry that is not there
// is not active, has no title and no goods.
//
// The configuration in force, with its working copy on the device, is the services' PayJsonData;
// the data check reads the shipped ones through this.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemType.h"
#include "data/PayType.h"
#include "engine/Math.h"

class PayConfig {
public:
    /// One item of an entry's goods.
    struct GiftItem {
        ItemType type;
        int count;
    };

    /// The distribution whose configuration this is (named in the log).
    std::string payVersionName;
    /// The configuration; an empty object when there is none.
    nlohmann::json jsonData = nlohmann::json::object();

    PayConfig() = default;
    explicit PayConfig(nlohmann::json config) : jsonData(std::move(config)) {}

    /// Resource of a distribution's shipped configuration.
    static std::string ResourcePath(std::string_view payVersion);
    /// What is wrong with a configuration to ship: every entry present, every value of its form.
    /// One line per fault; none when it is sound.
    static std::vector<std::string> CheckConfiguration(const nlohmann::json& config);
    /// A value a configuration's entry may hold: a text, a number or a switch.
    static bool IsScalar(const nlohmann::json& v);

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
};
