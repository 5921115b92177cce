// Fuzzing the pay configuration: any text as an update from the platform, and as the working copy
// kept on the device. An update is taken whole or refused whole, and whatever is in force, every
// accessor of every offer answers (an offer's malformed value reads as absent).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "FuzzSetUp.h"
#include "engine/Log.h"
#include "progress/DesCode.h"
#include "progress/PlayerData.h"
#include "services/PayJsonData.h"

namespace {

constexpr const char* kPassword = "f022e1d3";

void Check(bool ok) {
    if (!ok) std::abort();
}

/// Reads every offer the way the shop and the gift boxes do.
void ReadEveryOffer(const PayJsonData& pay) {
    for (const auto& [type, name] : kPayTypeNames.members) {
        pay.GetIsActivedState(type), pay.GetGiftTitle(type), pay.GetGiftItems(type);
        pay.GetGiftItemsTypeArr(type), pay.GetGiftItemsCountsArr(type), pay.GetGiftItemsIconArr(type);
        pay.GetGiftItemsNameArr(type), pay.GetButtonText(type), pay.GetHintText1Color(type);
        pay.GetHintText2ShadowColor(type), pay.GetHint1FontSize(type), pay.GetCloseBtScale(type);
        pay.GetNowBuyOnClickArea(type), pay.GetPropsCost(type), pay.GetPropsCostType(type);
        pay.GetPropsCostCount(type), pay.GetPropsCostIcon(type), pay.GetGiftShowTimes(type);
        pay.GetLevelsArrayToShow(type), pay.GetMinLevelToShow(type), pay.GetSignInDaysToShow(type);
    }
    pay.GetJsonCtrlBt(), pay.GetBtNeedShowCost();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    engine::Log::SetEnabled(false);
    fuzz::UseScratchDataDirectory(*argc > 0 ? (*argv)[0] : nullptr, kPassword);
    PlayerData::Instance();
    PayJsonData::Instance().RefreshJsonData();
    Check(!PayJsonData::Instance().originalJsonData.empty());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    PayJsonData& pay = PayJsonData::Instance();
    const nlohmann::json before = pay.jsonData;

    // As an update: taken whole, or nothing changes.
    if (!pay.UpdateJsonData(input)) Check(pay.jsonData == before);
    Check(pay.jsonData.is_object());
    ReadEveryOffer(pay);

    // As the working copy on the device, in the clear or encrypted.
    for (const auto& text :
         {std::optional<std::string>(std::string(input)), DesCode::EncryptDES(input, kPassword)}) {
        if (!text) continue;
        if (auto copy = PayJsonData::ReadWorkingCopy(*text, kPassword)) {
            Check(copy->is_object());
            PayJsonData::CheckConfiguration(*copy);
            pay.jsonData = std::move(*copy);
            ReadEveryOffer(pay);
        }
    }
    // The next input starts from the shipped configuration again, with no working copy.
    pay.jsonData = pay.originalJsonData;
    std::error_code ec;
    std::filesystem::remove(fuzz::ScratchDirectory() / pay.payVersionName, ec);
    return 0;
}
