#pragma once
// For the pay configuration's fuzz targets: a small shipped configuration of a distribution of
// their own (the real ones take long to parse in an instrumented build), and a reader of every
// value of every entry of the configuration in force, as the offer boxes and the pushed offers
// read them. Nothing here may crash.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSetUp.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "progress/PlayerData.h"

#include "rewards/AutoGiftChecker.h"
#include "services/PayJsonData.h"
#include "ui/PayUIConfigurator.h"

/// Makes "Data/PayVersionData/FuzzBuild" from a few entries of the shipped "LiBaoBai" (in the
/// data directory, which must be set), and makes it the record's distribution.
inline void UseSmallPayConfiguration() {
    auto text = engine::Resources::LoadText(PayJsonData::ResourcePath("LiBaoBai"));
    if (!text) std::abort();
    const nlohmann::json full = nlohmann::json::parse(*text);
    nlohmann::json small = nlohmann::json::object();
    for (const char* key : {"CoinGift", "ChangWanGift", "JsonCtrlBt", "FreeRebornTimes", "Version"})
        small[key] = full.at(key);
    const std::filesystem::path root =
        std::filesystem::path(engine::Application::persistentDataPath) / "resources";
    std::filesystem::create_directories(root / "Data" / "PayVersionData");
    std::ofstream(root / "Data" / "PayVersionData" / "FuzzBuild.json") << small.dump();
    std::vector<std::filesystem::path> roots{root};
    for (const auto& r : engine::Resources::Roots())
        roots.push_back(r);
    engine::Resources::SetRoots(roots);
    PlayerData::Instance().SetPayVersionType("FuzzBuild");
}

/// The set-up of a pay configuration's fuzz target: the shipped data, the scratch folder as the
/// data directory, a device password, the small configuration in force.
inline void StartPayFuzzing(int* argc, char*** argv) {
    engine::Log::SetEnabled(false);
    fuzz::UseScratchDataDirectory(*argc > 0 ? (*argv)[0] : nullptr, "f022e1d3");
    UseSmallPayConfiguration();
    if (PayJsonData::Instance().originalJsonData.empty()) std::abort();
}

inline void ReadEveryOffer(const PayJsonData& pay) {
    // The entries of the small configuration, and one it lacks.
    for (PayType t : {PayType::CoinGift, PayType::ChangWanGift, PayType::Reborn, PayType::RemoveAds}) {
        pay.GetIsActivedState(t), pay.GetGiftTitle(t), pay.GetButtonText(t);
        const auto items = pay.GetGiftItems(t);
        if (pay.GetGiftItemsTypeArr(t).size() != items.size() ||
            pay.GetGiftItemsCountsArr(t).size() != items.size())
            std::abort();
        for (const auto& item : items)
            if (item.count < 1 || !kItemTypeNames.IsDefined(item.type)) std::abort();
        pay.GetGiftItemsIconArr(t), pay.GetGiftItemsNameArr(t);
        pay.GetHintText1(t), pay.GetHintText2(t), pay.GetHintText1ActiveState(t),
            pay.GetHintText2ActiveState(t);
        pay.GetHintText1Color(t), pay.GetHintText2Color(t), pay.GetHintText1ShadowColor(t);
        pay.GetHintText2ShadowColor(t), pay.GetHintText1OutlineColor(t), pay.GetHintText2OutlineColor(t);
        pay.GetHint1FontSize(t), pay.GetHint2FontSize(t), pay.GetDescText1(t), pay.GetDescText2(t);
        pay.GetDescText1ActiveState(t), pay.GetDescText2ActiveState(t), pay.GetCloseBtSprite(t);
        pay.GetCloseBtScale(t), pay.GetNowBuyOnClickArea(t), pay.GetNeedShowCancelBt(t),
            pay.GetUsePropsState(t);
        pay.GetPropsCostType(t), pay.GetPropsCostCount(t), pay.GetPropsCostIcon(t);
        pay.GetGiftShowTimes(t), pay.GetGiftID(t), pay.GetLevelsArrayToShow(t), pay.GetAsReplenishGift(t);
        pay.GetParameterA(t), pay.GetLevelLimitActive(t), pay.GetMinLevelToShow(t),
            pay.GetMaxRoleLevelToShow(t);
        pay.GetDateLimitActive(t), pay.GetSignInDaysToShow(t);
        PayUIConfigurator::WithPrice(PayUIConfigurator::ButtonText(t), 6.0f);
    }
    pay.GetJsonCtrlBt(), pay.GetBtNeedShowCost(), pay.GetHintTextDependOnBt(), pay.GetVersion();
    if (pay.GetFreeRebornTimes() < 0) std::abort();
    // The pushed offers read their rules from it.
    AutoGiftChecker::Reset();
    for (auto gift : {AutomaticGiftName::DoubleCoin, AutomaticGiftName::HuiKuiBigGift,
                      AutomaticGiftName::NewPlayerGift}) {
        AutoGiftChecker::AutoGiftCheck(gift, 1);
        AutoGiftChecker::ForeseeAutoGiftCheck(gift);
    }
    AutoGiftChecker::bIsRandomModel();
}
