// Fuzzing the reading of the player record file: a line that may be the Base64 of the
// encrypted record (decrypted with the device's password) or, since random bytes almost never
// decrypt, the record's JSON text itself. Every JSON object read is completed from the default
// record and read through the record's accessors, as the game does after loading.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSetUp.h"
#include "engine/Resources.h"
#include "progress/DesCode.h"
#include "progress/MiniJson.h"
#include "progress/PlayerData.h"

namespace {

constexpr const char* kPassword = "f022e1d3";

nlohmann::json& Defaults() {
    static nlohmann::json defaults = [] {
        auto text = engine::Resources::LoadText("Data/PlayerData");
        auto parsed = text ? MiniJson::Deserialize(*text) : std::nullopt;
        if (!parsed || !parsed->is_object()) std::abort();
        return *parsed;
    }();
    return defaults;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

/// Reads (and changes) the record the way the menus and races do; nothing here may crash.
void UseRecord(PlayerData& r) {
    for (const auto& [kind, name] : kItemTypeNames.members)
        r.AddItemNum(kind, r.GetItemNum(kind) % 7);
    r.IsWuJinGameMode();
    r.UpdateModelState(r.GetSelectedModel() % 1000 + 1);
    r.SetLevelStarState(r.GetCurrentChallengeLevel(), 3);
    r.GetLevelStarState(r.GetSelectedLevel());
    r.SetLevelMissionState(r.GetSelectedLevel(), {1, 3});
    r.GetLevelMissionState(2, 3);
    r.SetEachLevelFailCount(1);
    r.GetLevePlayCount();
    r.AddFreeRebornTimes();
    r.GetForeverDoubleCoin();
    r.SetStrengthRecoverLT(r.GetStrengthRecoverLT() / 2);
    r.GetSoundState(), r.GetMusicState(), r.GetSoundVolume(), r.GetMusicVolume();
    for (const auto& [step, name] : kUIGuideTypeNames.members)
        r.GetUIGuideState(step);
    r.SetAchievementCurrentNum(1, r.GetAchievementCurrentNum(0) + 1.5f);
    r.SetAchievementIds(0, r.GetAchievementIds(1));
    r.SetDailyMissionCurNum(1, r.GetDailyMissionCurNum(0) / 2);
    r.SetDailyMissionState(0, r.GetDailyMissionState(2));
    r.GetDailMissionCurMissionId(), r.GetDailyMissionDateTime();
    r.GetPlatformType(), r.GetPayVersionType(), r.GetPayVersionEnable(), r.GetCTypeBagState();
    r.GetHuiKuiBigGiftState(), r.GetSignInTimes(), r.GetLastSignInDate(), r.GetClearanceRedState(0);
}

void ReadRecordText(std::string_view text) {
    auto value = MiniJson::Deserialize(text);
    if (!value) return;

    // What the writer writes, the reader reads back to the same text, also through the cipher.
    std::string once = MiniJson::Serialize(*value);
    auto again = MiniJson::Deserialize(once);
    Check(again.has_value());
    Check(MiniJson::Serialize(*again) == once);
    auto cipher = DesCode::EncryptDES(once, kPassword);
    Check(cipher.has_value());
    Check(DesCode::DecryptDES(*cipher, kPassword) == once);

    if (!value->is_object()) return;
    PlayerData::CompleteFromDefault(*value, Defaults());
    PlayerData& record = PlayerData::Instance();
    record.SetContents(std::move(*value));
    UseRecord(record);
    Check(MiniJson::Deserialize(MiniJson::Serialize(record.Contents())).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::UseScratchDataDirectory(*argc > 0 ? (*argv)[0] : nullptr, kPassword);
    Defaults();
    PlayerData::Instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (auto plain = DesCode::DecryptDES(input, kPassword)) ReadRecordText(*plain);
    ReadRecordText(input);
    return 0;
}
