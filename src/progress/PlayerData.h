#pragma once
// The player record: everything the game remembers about the player between runs. One JSON
// object in memory (value rules in MiniJson.h), read once on first access from the encrypted
// file "PlayerData" in the data directory, or for a new player from the default record
// "Data/PlayerData". Changes stay in memory until SaveData() writes the whole record at the
// game's save points (going to the background, closing, every scene change, the start of an
// endless run, leaving the game, confirmed purchases, redeemed exchange codes).
//
// Lists are texts joined by "|" (ConvertTool); an empty text is no list, read as an empty vector.
// A key the record lacks, or a value of the wrong kind, is logged as an error and reads as 0,
// false or "" (a stored record is completed from the default after loading, so neither happens
// in play).
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemType.h"
#include "data/SingletonBase.h"
#include "engine/ChangeEvent.h"
#include "progress/AchievementType.h"
#include "progress/PlayerDataFile.h"
#include "progress/UIGuideType.h"

template <typename T>
using PlayerDataChangeHandler = engine::ChangeEvent<T>;

class PlayerData : public SingletonBase<PlayerData> {
    friend class SingletonBase<PlayerData>;

public:
    using ItemType = ::ItemType;
    /// Mode of the race being started; stored by member name.
    enum class GameMode { WuJin = 0, Level = 1 };
    static std::string_view GameModeName(GameMode mode);

    /// What the record tells other parts of the game. Each is set by the part that listens while
    /// it exists; an empty one is skipped (a report before its listener exists changes nothing).
    struct Listeners {
        /// The achievement tracker's progress report.
        std::function<void(AchievementType type, int num)> achievementCheck;
        /// A new "Achievement"/"Ids" list was stored.
        std::function<void(const std::vector<int>& ids)> achievementIdsRefresh;
        /// A new "Achievement"/"AlreadyIsGet" list was stored.
        std::function<void(const std::vector<int>& alreadyIsGet)> achievementAlreadyDoneRefresh;
        /// The pay version (member name) of the per-distribution settings object while it exists.
        std::function<std::string()> distributionPayVersion;
    };
    static inline Listeners listeners;

    // ---- state ----

    /// File name of the record in the data directory.
    std::string DataFileName;
    /// The default record as last read from the resource (completes older records).
    nlohmann::json miniOriginalFileJsonData = nlohmann::json::object();

    PlayerDataChangeHandler<int> CoinChangeEvent;
    PlayerDataChangeHandler<int> JewelChangeEvent;
    PlayerDataChangeHandler<int> MagnetChangeEvent;
    PlayerDataChangeHandler<int> StrengthChangeEvent;
    PlayerDataChangeHandler<int> UpdateModelChangeEvent;  // carries the new model id
    PlayerDataChangeHandler<int> ShieldChangeEvent;
    PlayerDataChangeHandler<int> FlyBombChangeEvent;
    PlayerDataChangeHandler<int> SpeedUpChangeEvent;
    PlayerDataChangeHandler<std::vector<int>> DailyMissionStateChangeEvent;  // carries the stored list
    PlayerDataChangeHandler<int> EggChangeEvent;

    /// Empties the coin, jewel, fly-bomb, speed-up, update-model, shield and energy events (before
    /// every scene change); the others keep their subscribers.
    void ClearPlayerDataChangeEvent();

    // ---- loading and saving ----

    /// Loads the record: the stored file when it decrypts to a JSON object (completed with the
    /// keys of the default it lacks), else the default record, which is then written. A stored
    /// file that cannot be used is kept beside as a dated copy, never overwritten.
    void InitData(const std::string& fileName);
    /// Writes the whole record, encrypted, replacing the file only once the new one is complete.
    /// False (the old file kept) when it could not be encrypted or written, or when the stored
    /// record could not be read and must not be written over (see loadProblem()).
    bool SaveData();
    /// Why the stored record was not used, in words for the player (the main menu shows it once);
    /// empty when it was read, or a new player's record was made.
    const std::string& loadProblem() const { return file_.problem(); }
    /// Saves of this run that failed although the record may be written (a disk that is full, a
    /// file made immutable), and why the last one did, in words for the player. A record left
    /// alone at load (loadProblem()) counts none: the player was told then that nothing is saved.
    int failedSaves() const { return failedSaves_; }
    const std::string& saveProblem() const { return file_.writeProblem(); }

    /// The whole record as it stands in memory (what a save writes).
    const nlohmann::json& Contents() const { return miniJsonData; }
    /// Replaces the whole record in memory, unchecked (a fuzz target's or a test's record); a
    /// later save writes it.
    void SetContents(nlohmann::json record) { miniJsonData = std::move(record); }

    /// The record's value under a key, or under an inner key of an inner object. A missing key
    /// logs an error and gives null. The reference holds until the record next changes.
    const nlohmann::json& GetProperty(std::string_view key) const;
    const nlohmann::json& GetProperty(std::string_view key, std::string_view inner) const;
    /// Sets or adds a top-level key; sets or adds an inner key of an existing inner object.
    void SetProperty(std::string_view key, nlohmann::json value);
    void SetProperty(std::string_view key, std::string_view inner, nlohmann::json value);

    // Typed reads and writes of any key (an empty `inner` means a top-level key). Ints and bools
    // must be stored as such; floats accept ints; texts must be texts; longs are decimal texts
    // (ints accepted); lists are texts joined by `split`.
    int GetInt(std::string_view key, std::string_view inner = {}) const;
    bool GetBool(std::string_view key, std::string_view inner = {}) const;
    float GetFloat(std::string_view key, std::string_view inner = {}) const;
    std::string GetText(std::string_view key, std::string_view inner = {}) const;
    int64_t GetLong(std::string_view key, std::string_view inner = {}) const;
    /// "true"/"false" in any letter case as a text, or a bool.
    bool GetBoolFromText(std::string_view key, std::string_view inner = {}) const;
    std::vector<int> GetIntList(std::string_view key, std::string_view inner = {}, char split = '|') const;
    std::vector<float> GetFloatList(std::string_view key, std::string_view inner = {},
                                    char split = '|') const;
    std::vector<std::string> GetTextList(std::string_view key, std::string_view inner = {},
                                         char split = '|') const;
    void SetInt(std::string_view key, std::string_view inner, int value);
    void SetBool(std::string_view key, std::string_view inner, bool value);
    void SetFloat(std::string_view key, std::string_view inner, float value);
    void SetText(std::string_view key, std::string_view inner, std::string_view value);
    void SetLong(std::string_view key, std::string_view inner, int64_t value);
    void SetIntList(std::string_view key, std::string_view inner, const std::vector<int>& list,
                    char split = '|');
    void SetFloatList(std::string_view key, std::string_view inner, const std::vector<float>& list,
                      char split = '|');
    void SetTextList(std::string_view key, std::string_view inner, const std::vector<std::string>& list,
                     char split = '|');

    // ---- item counts ("Item"/<kind name>) ----

    int GetItemNum(ItemType kind) const;
    /// Stores the count and raises the kind's event (coin, jewel, energy, fly bomb, shield, speed-up,
    /// magnet, egg). Coins and jewels below 10000 become 9999999 in the GuangDian distribution.
    void SetItemNum(ItemType kind, int num);
    /// Current count + num; coins and jewels added count toward their achievements.
    void AddItemNum(ItemType kind, int num);
    /// Current count - num, with no lower bound: callers test the count first.
    void ReduceItemNum(ItemType kind, int num);
    // The same with the kind's member name.
    int GetItemNum(std::string_view kindName) const;
    void SetItemNum(std::string_view kindName, int num);
    void AddItemNum(std::string_view kindName, int num);
    void ReduceItemNum(std::string_view kindName, int num);

    // ---- mode, models, levels ----

    /// "WuJin" or "Level".
    std::string GetGameMode() const;
    void SetGameMode(GameMode mode);
    bool IsWuJinGameMode() const;

    /// Model id (type x 100 + level) driven in the next race.
    int GetSelectedModel() const;
    void SetSelectedModel(int modelId);
    /// Owned models, one id per owned type, in the order acquired.
    std::vector<int> GetModelState() const;
    /// Stores the list; its length counts toward Role_Count_Total.
    void SetModelState(const std::vector<int>& modelIds);
    /// Replaces the owned id of the model's type, or adds it; raises UpdateModelChangeEvent; its
    /// level counts toward AnyRole_Level.
    void UpdateModelState(int modelId);
    /// The model of the race being started is lent for that race only.
    bool GetSelectModelIsTestDrive() const;
    void SetSelectModelIsTestDrive(bool testDrive);

    int GetSelectedLevel() const;
    void SetSelectedLevel(int level);
    /// Highest level open to the player.
    int GetCurrentChallengeLevel() const;
    void SetCurrentChallengeLevel(int level);

    /// Best stars of a level (from 1); 0 when not yet recorded.
    int GetLevelStarState(int level) const;
    /// Replaces the level's entry, or appends the stars when the list is shorter.
    void SetLevelStarState(int level, int stars);
    std::vector<int> GetLevelStarState() const;
    void SetLevelStarState(const std::vector<int>& stars);

    /// Whether the mission was completed in the level (entries "|", ids within an entry "*").
    bool GetLevelMissionState(int level, int missionId) const;
    /// Adds the ids not yet in the level's entry, or appends them as a new entry.
    void SetLevelMissionState(int level, const std::vector<int>& missionIds);
    std::string GetLevelMissionState() const;

    /// Play count of the selected level; 0 when not recorded.
    int GetLevePlayCount() const;
    /// Failed races of the selected level; 0 when not recorded.
    int GetEachLevelFailCount() const;
    /// Adds to the selected level's failures, or appends the count when the list is shorter.
    void SetEachLevelFailCount(int count);

    /// Free revivals used so far.
    int GetFreeRebornTimes() const;
    void AddFreeRebornTimes();
    /// 1 once permanent double coins were bought, else 0.
    int GetForeverDoubleCoin() const;
    void SetForeverDoubleCoin(int value);
    /// Time stamp, in 100-nanosecond ticks, of the last energy recovery step.
    int64_t GetStrengthRecoverLT() const;
    void SetStrengthRecoverLT(int64_t ticks);

    // ---- settings and tutorial ----

    bool GetSoundState() const;
    void SetSoundState(bool on);
    bool GetMusicState() const;
    void SetMusicState(bool on);
    /// Volumes, 0..1.
    float GetSoundVolume() const;
    void SetSoundVolume(float volume);
    float GetMusicVolume() const;
    void SetMusicVolume(float volume);

    /// True until the first level has been won.
    bool GetNewPlayerState() const;
    void SetNewPlayerToFalse();
    /// True while the tutorial step is still to be shown.
    bool GetUIGuideState(UIGuideType step) const;
    void SetUIGuideToFalse(UIGuideType step);
    bool GetIsUIGuideEnd() const;
    void SetIsUIGuideEndToTrue();
    bool GetRemoveAds() const;
    void SetRemoveAds(bool removed);

    // ---- achievements and daily missions (an index outside a list logs "Error Index !") ----

    std::vector<int> GetAchievementIds() const;
    int GetAchievementIds(int index) const;
    void SetAchievementIds(const std::vector<int>& ids);
    void SetAchievementIds(int index, int id);
    std::vector<float> GetAchievementCurrentNum() const;
    float GetAchievementCurrentNum(int index) const;
    void SetAchievementCurrentNum(const std::vector<float>& nums);
    void SetAchievementCurrentNum(int index, float num);
    std::vector<int> GetAchievementState() const;
    int GetAchievementState(int index) const;
    void SetAchievementState(const std::vector<int>& states);
    void SetAchievementState(int index, int state);
    std::vector<int> GetAchievementAreadyIsGet() const;
    int GetAchievementAreadyIsGet(int index) const;
    void SetAchievementAreadyIsGet(const std::vector<int>& alreadyIsGet);
    void SetAchievementAreadyIsGet(int index, int value);

    /// Progress per daily-mission row. A list shorter than two entries is ignored; storing raises
    /// DailyMissionStateChangeEvent.
    std::vector<int> GetDailyMissionCurNum() const;
    int GetDailyMissionCurNum(int index) const;
    void SetDailyMissionCurNum(const std::vector<int>& nums);
    void SetDailyMissionCurNum(int index, int num);
    /// 1 per row whose reward was claimed; storing raises DailyMissionStateChangeEvent.
    std::vector<int> GetDailyMissionState() const;
    int GetDailyMissionState(int index) const;
    void SetDailyMissionState(const std::vector<int>& states);
    void SetDailyMissionState(int index, int state);
    /// The three rows on show.
    std::vector<int> GetDailMissionCurMissionId() const;
    int GetDailMissionCurMissionId(int index) const;
    void SetDailyMissionCurMissionId(const std::vector<int>& ids);
    void SetDailyMissionCurMissionId(int index, int id);
    /// Local date and time at which the current missions were made; "" for none yet.
    std::string GetDailyMissionDateTime() const;
    void SetDailyMissionDateTime(std::string_view dateTime);

    // ---- distribution settings copied in at start-up ----

    std::string GetPlatformType() const;
    void SetPlatformType(std::string_view type);
    std::string GetChannelType() const;
    void SetChannelType(std::string_view type);
    std::string GetPayVersionType() const;
    void SetPayVersionType(std::string_view type);
    bool GetPayVersionEnable() const;
    void SetPayVersionEnable(bool enable);
    bool GetIsATypeBagState() const;
    void SetIsATypeBagState(bool state);
    bool GetIsBTypeBagState() const;
    void SetIsBTypeBagState(bool state);
    bool GetIsCTypeBagState() const;
    void SetIsCTypeBagState(bool state);
    bool GetCTypeBagState() const;
    void SetCTypeBagState(bool state);
    bool GetPlayBreathingEffectState() const;
    void SetPlayBreathingEffectState(bool state);
    bool GetPlayFingerGuideState() const;
    void SetPlayFingerGuideState(bool state);
    bool GetIsShowedMonthCardGift() const;
    void SetIsShowedMonthCardGift(bool state);
    bool GetMonthCardGiftAutoRenewState() const;
    void SetMonthCardGiftAutoRenewState(bool state);

    // ---- gifts and rewards ----

    bool GetValtBrotherState() const;
    void SetValtBrotherState(bool bought);
    bool GetOneKeyToFullLevelGetedState() const;
    void SetOneKeyToFullLevelGetedState(bool bought);
    bool GetHuiKuiMiniGiftState() const;
    void SetHuiKuiMiniGiftState(bool bought);
    /// Ids of the large return gifts already bought.
    std::vector<int> GetHuiKuiBigGiftState() const;
    void SetHuiKuiBigGiftState(const std::vector<int>& giftIds);
    /// Last claimed day of the current sign-in streak (0 for a new player).
    int GetSignInTimes() const;
    void SetSignInTimes(int times);
    /// Date and time of the last sign-in claim; "" for a new player.
    std::string GetLastSignInDate() const;
    void SetLastSignInDate(std::string_view dateTime);

    bool GetClearanceRedIsInit() const;
    void SetClearanceRedIsInit(bool init);
    std::vector<int> GetClearanceRedIds() const;
    void SetClearanceRedIds(const std::vector<int>& ids);
    std::vector<int> GetClearanceRedState() const;
    int GetClearanceRedState(int index) const;
    void SetClearanceRedState(const std::vector<int>& states);
    void SetClearanceRedState(int index, int state);
    std::vector<int> GetClearanceRedAlreadyIsGet() const;
    void SetClearanceRedAlreadyIsGet(const std::vector<int>& values);
    void SetClearanceRedAlreadyIsGet(int index, int value);

    // ---- for loaders and tools ----

    /// Adds to `record` every key of `defaults` it lacks, inner keys of inner objects included;
    /// a value that should be an object and is not is replaced by the default's.
    static void CompleteFromDefault(nlohmann::json& record, const nlohmann::json& defaults);

private:
    /// The record.
    nlohmann::json miniJsonData = nlohmann::json::object();
    PlayerData();

    const nlohmann::json* Find(std::string_view key, std::string_view inner) const;
    nlohmann::json* Slot(std::string_view key, std::string_view inner);
    void Put(std::string_view key, std::string_view inner, nlohmann::json value);
    static void ReportAchievement(AchievementType type, int num);

    PlayerDataFile file_;
    int failedSaves_ = 0;
};
