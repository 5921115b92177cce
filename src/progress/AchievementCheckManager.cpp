/*
 * Tracks progress toward achievement goals by matching incoming reports to table rows and writing
 * the results into the player's record. A report enters through Check, which finds the slot
 * standing at a row of the reported type, and UpdateState stores the new value unless the target
 * was already reached. GetSlot turns record and table into a displayable state, and Claim uses
 * that state to move a slot on and pay its reward. Init has to run before reports can be matched,
 * since it loads the level-one targets and the copies of the record's lists that Check filters by.
 * Those copies are brought up to date again through the callbacks that Install registers.
 */
#include "progress/AchievementCheckManager.h"

#include <algorithm>
#include <exception>

#include "data/AchievementData.h"
#include "data/IDTool.h"
#include "data/RewardData.h"
#include "engine/Log.h"
#include "progress/PlayerData.h"

// The callbacks look up Instance() when they run, not here. The constructor calls Install, so
// asking for the instance at this point would re-enter its own construction.
void AchievementCheckManager::Install() {
    PlayerData::listeners.achievementCheck = [](AchievementType type, int num) {
        Instance().Check(type, num);
    };
    PlayerData::listeners.achievementIdsRefresh = [](const std::vector<int>& ids) {
        Instance().RefreshIds(ids);
    };
    PlayerData::listeners.achievementAlreadyDoneRefresh = [](const std::vector<int>& done) {
        Instance().RefreshAlreadyDone(done);
    };
}

void AchievementCheckManager::Init() {
    // Set before any work, so a progress report raised while the record is written below does not
    // start Init again from Check.
    isInit_ = true;
    // -1 marks a goal level without a usable row; Check ignores a type whose level 1 still holds
    // it.
    for (auto& levels : AchiecementArray)
        levels.fill(-1);
    DataCount = 0;
    try {
        const AchievementData& table = AchievementData::Instance();
        DataCount = table.DataRow;
        for (int id = 1; id <= DataCount; ++id) {
            // Caught per row, so one unreadable row leaves its own entry at -1 and the remaining
            // rows still load.
            try {
                const int type = table.GetCheckType(id);
                const int level = table.GetLevel(id);
                if (type < 1 || type > AchievementCount || level < 1 || level > AchiecementLevelMax) {
                    engine::Log::Errorf("achievement {}: check type {} level {} is outside the goals", id,
                                        type, level);
                    continue;
                }
                AchiecementArray[type - 1][level - 1] = table.GetTargetNum(id);
            } catch (const std::exception& e) {
                engine::Log::Errorf("achievement {}: {}", id, e.what());
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Errorf("the achievements cannot be read: {}", e.what());
    }
    PlayerData& record = PlayerData::Instance();
    AchievementIds = record.GetAchievementIds();
    // Without a table there is nothing to track, and the record's slots are left as they are.
    if (DataCount == 0) return;
    // The ids decide whether the record is usable: with another number of slots everything is made
    // anew, and the copy is then read again because CreateAchievement wrote new ids.
    if (AchievementIds.size() != static_cast<size_t>(AchievementCount)) {
        CreateAchievement();
        AchievementIds = record.GetAchievementIds();
    }
    // A record whose other lists lost entries keeps its levels; the missing entries read 0.
    auto pad = [](auto list) {
        // Entries added by resize are value-initialised, so a list of 10 gains two zeros; a longer
        // list is cut to the same length.
        list.resize(AchievementCount);
        return list;
    };
    if (record.GetAchievementCurrentNum().size() != AchievementIds.size())
        record.SetAchievementCurrentNum(pad(record.GetAchievementCurrentNum()));
    if (record.GetAchievementState().size() != AchievementIds.size())
        record.SetAchievementState(pad(record.GetAchievementState()));
    if (record.GetAchievementAreadyIsGet().size() != AchievementIds.size())
        record.SetAchievementAreadyIsGet(pad(record.GetAchievementAreadyIsGet()));
    // Fills the finished set from what the record already holds, so that goals completed earlier
    // are skipped by Check.
    RefreshAlreadyDone(record.GetAchievementAreadyIsGet());
}

void AchievementCheckManager::CreateAchievement() {
    int rows = 0;
    try {
        rows = AchievementData::Instance().DataRow;
    } catch (const std::exception& e) {
        engine::Log::Errorf("the achievements cannot be read: {}", e.what());
    }
    // Integer division leaves out an incomplete last group: 36 rows give 12 slots, and so do 37.
    // With an unreadable table rows stays 0 and the lists are stored empty.
    const int slots = rows / AchiecementLevelMax;
    std::vector<int> ids(slots), zeros(slots, 0);
    // Slots start at the level 1 row of their group: k = 0, 1, 2 gives rows 1, 4, 7.
    for (int k = 0; k < slots; ++k)
        ids[k] = AchiecementLevelMax * k + 1;
    PlayerData& record = PlayerData::Instance();
    record.SetAchievementIds(ids);
    record.SetAchievementCurrentNum(std::vector<float>(slots, 0.0f));
    record.SetAchievementState(zeros);
    record.SetAchievementAreadyIsGet(zeros);
    RefreshAlreadyDone(zeros);
}

void AchievementCheckManager::RefreshIds(const std::vector<int>& newIds) {
    // Check compares rows with this copy and not with the record, so it has to follow whenever a
    // slot moves to another row.
    AchievementIds = newIds;
}

void AchievementCheckManager::RefreshAlreadyDone(const std::vector<int>& alreadyDone) {
    // Rebuilt from scratch, so ids missing from the new list count as unfinished again. A 0 entry
    // means the slot's goal is still open and is not a row.
    AchievementAlreadyDone.clear();
    for (int id : alreadyDone)
        if (id != 0) AchievementAlreadyDone.insert(id);
}

// Walks the table for rows of this type, but a row counts only if some slot stands at it. If a
// goal covers rows 4 to 6 and its slot is at 5, rows 4 and 6 match no slot and stay untouched.
void AchievementCheckManager::Check(AchievementType type, int num) {
    if (!isInit_) Init();
    const int t = static_cast<int>(type);
    if (t < 1 || t > AchievementCount || AchiecementArray[t - 1][0] == -1) return;
    const AchievementData& table = AchievementData::Instance();
    for (int id = 1; id <= DataCount; ++id) {
        try {
            if (table.GetCheckType(id) != t || AchievementAlreadyDone.count(id)) continue;
            const bool cumulative = table.GetIsCumulative(id);
            for (size_t s = 0; s < AchievementIds.size(); ++s) {
                if (AchievementIds[s] != id) continue;
                const int index = static_cast<int>(s);
                // With 40 stored, a report of 5 gives 45 on a cumulative row and 5 on any other,
                // so a non-cumulative value can also go down while its target is unreached.
                const float value = cumulative ? PlayerData::Instance().GetAchievementCurrentNum(index) +
                                                     static_cast<float>(num)
                                               : static_cast<float>(num);
                UpdateState(id, index, value);
            }
        } catch (const std::exception& e) {
            engine::Log::Errorf("achievement {}: {}", id, e.what());
        }
    }
}

int AchievementCheckManager::TargetOf(int id) const {
    try {
        return AchievementData::Instance().GetTargetNum(id);
    } catch (const std::exception& e) {
        engine::Log::Errorf("achievement {}: {}", id, e.what());
        // A target of 0 makes UpdateState refuse the value for any progress of 0 or more, so an
        // unreadable row collects nothing.
        return 0;
    }
}

void AchievementCheckManager::UpdateState(int id, int index, float num) {
    PlayerData& record = PlayerData::Instance();
    // The stored value is tested, not the new one, so the report that reaches the target may
    // overshoot it: 90 plus 20 against a target of 100 stores 110, and later reports are then
    // dropped.
    if (record.GetAchievementCurrentNum(index) >= static_cast<float>(TargetOf(id))) return;
    record.SetAchievementCurrentNum(index, num);
    SlotChangeEvent(index);
}

// Handles the two types whose value can be recomputed from the owned models. Other types wait for
// their next ordinary report.
void AchievementCheckManager::CheckAgainAfterGetReward(int id) {
    int type = 0;
    try {
        type = AchievementData::Instance().GetCheckType(id);
    } catch (const std::exception& e) {
        engine::Log::Errorf("achievement {}: {}", id, e.what());
        return;
    }
    const std::vector<int> owned = PlayerData::Instance().GetModelState();
    if (type == static_cast<int>(AchievementType::AnyRole_Level)) {
        // Starting from 0 means an empty list of models reports level 0.
        int highest = 0;
        for (int model : owned)
            highest = std::max(highest, IDTool::GetModelLevel(model));
        Check(AchievementType::AnyRole_Level, highest);
    } else if (type == static_cast<int>(AchievementType::Role_Count_Total)) {
        Check(AchievementType::Role_Count_Total, static_cast<int>(owned.size()));
    }
}

int AchievementCheckManager::SlotCount() const {
    // Counts the record's list instead of AchievementIds, so the answer does not depend on Init
    // having run.
    return static_cast<int>(PlayerData::Instance().GetAchievementIds().size());
}

AchievementCheckManager::Slot AchievementCheckManager::GetSlot(int index) const {
    const PlayerData& record = PlayerData::Instance();
    Slot s;
    s.achievementIndex = index;
    s.achievementId = record.GetAchievementIds(index);
    // Truncation does not change the outcome against a whole target: 9.7 of 10 shows as 9 and is
    // still unreached.
    s.curNum = static_cast<int>(record.GetAchievementCurrentNum(index));
    try {
        const AchievementData& table = AchievementData::Instance();
        const int id = s.achievementId;
        s.achievementLevel = table.GetLevel(id);
        s.targetNum = table.GetTargetNum(id);
        s.isCumulative = table.GetIsCumulative(id);
        s.rewardIdArr = table.GetRewardIdArr(id).value_or(std::vector<int>{});
        s.rewardCountArr = table.GetRewardCountArr(id).value_or(std::vector<int>{});
    } catch (const std::exception& e) {
        engine::Log::Errorf("achievement slot {}: {}", index, e.what());
        // getState is still BeforeGet here, which makes Claim refuse the slot.
        return s;
    }
    // Tested before the progress, because a finished goal keeps a value at or above its target and
    // would otherwise look claimable again.
    if (record.GetAchievementAreadyIsGet(index) != 0) {
        s.getState = GetState::AfterGet;
    } else {
        s.getState = s.curNum < s.targetNum ? GetState::BeforeGet : GetState::NowGet;
    }
    return s;
}

bool AchievementCheckManager::Claim(int index) {
    // This copy keeps the old level's row and rewards, which are still needed after the record has
    // moved on.
    const Slot s = GetSlot(index);
    if (s.getState != GetState::NowGet) return false;
    PlayerData& record = PlayerData::Instance();
    if (s.achievementLevel < AchiecementLevelMax) {
        // Cumulative progress carries over, so 120 collected for a target of 100 counts toward the
        // next one. Other goals restart at 0, since an old value at or above the new target would
        // block UpdateState.
        record.SetAchievementCurrentNum(index, s.isCumulative ? static_cast<float>(s.curNum) : 0.0f);
        record.SetAchievementIds(index, s.achievementId + 1);
        // Has to follow the reset and the move: run earlier, its fresh value would be overwritten
        // by the 0 or matched against the old row.
        CheckAgainAfterGetReward(s.achievementId + 1);
    } else {
        record.SetAchievementAreadyIsGet(index, s.achievementId);
    }
    SlotChangeEvent(index);
    // Kinds and amounts are paired by position, and a surplus in either list is ignored: three
    // kinds with two amounts pay two rewards.
    const size_t n = std::min(s.rewardIdArr.size(), s.rewardCountArr.size());
    for (size_t i = 0; i < n; ++i) {
        try {
            // Paid after the slot has moved, so progress reported by adding coins or jewels meets
            // the new level instead of the reached target. A reward that throws is logged and the
            // others are still paid.
            record.AddItemNum(RewardData::Instance().GetItemType(s.rewardIdArr[i]), s.rewardCountArr[i]);
        } catch (const std::exception& e) {
            engine::Log::Errorf("achievement {} reward {}: {}", s.achievementId, s.rewardIdArr[i], e.what());
        }
    }
    return true;
}

int AchievementCheckManager::NowGetCount() const {
    int n = 0;
    for (int i = 0; i < SlotCount(); ++i)
        n += GetSlot(i).getState == GetState::NowGet;
    return n;
}
