/*
 * Turns progress reports into stored progress per slot and pays the rewards of reached levels.
 * Install hooks the record's listeners, so changes there come back as Check, RefreshIds or
 * RefreshAlreadyDone. Check finds the slot standing at an unfinished row of the reported type and
 * passes the new value to UpdateState, which stores it and raises SlotChangeEvent. GetSlot builds
 * a snapshot from record and table on demand, and Claim acts on it. The record owns the data;
 * AchievementIds and AchievementAlreadyDone are copies that Check needs current.
 */
#include "progress/AchievementCheckManager.h"

#include <algorithm>

#include "data/AchievementData.h"
#include "data/IDTool.h"
#include "data/RewardData.h"
#include "engine/Log.h"
#include "progress/PlayerData.h"

// The lambdas look up Instance() only when called. The constructor runs this too, while the single
// instance is still being built, so Install itself must not call Instance().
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
    // Set before the work below, so a report arriving while Init stores lists does not start Init
    // again.
    isInit_ = true;
    for (auto& levels : AchiecementArray)
        levels.fill(-1);
    const AchievementData& table = AchievementData::Instance();
    DataCount = table.DataRow;
    for (int id = 1; id <= DataCount; ++id) {
        const auto type = table.Read(&AchievementData::GetCheckType, id);
        const auto level = table.Read(&AchievementData::GetLevel, id);
        const auto target = table.Read(&AchievementData::GetTargetNum, id);
        if (!type || !level || !target) continue;
        // Types and levels count from 1, the array from 0: type 4, level 2 lands in [3][1].
        // Without this test a bad table row would write outside the array.
        if (*type < 1 || *type > AchievementCount || *level < 1 || *level > AchiecementLevelMax) {
            engine::Log::Errorf("achievement {}: check type {} level {} is outside the goals", id, *type,
                                *level);
            continue;
        }
        AchiecementArray[*type - 1][*level - 1] = *target;
    }
    PlayerData& record = PlayerData::Instance();
    AchievementIds = record.GetAchievementIds();
    // Without a table there is nothing to track, and the record's slots are left as they are.
    if (DataCount == 0) return;
    if (AchievementIds.size() != static_cast<size_t>(AchievementCount)) {
        CreateAchievement();
        AchievementIds = record.GetAchievementIds();
    }
    // A record whose other lists lost entries keeps its levels; the missing entries read 0.
    auto pad = [](auto list) {
        list.resize(AchievementCount);
        return list;
    };
    if (record.GetAchievementCurrentNum().size() != AchievementIds.size())
        record.SetAchievementCurrentNum(pad(record.GetAchievementCurrentNum()));
    if (record.GetAchievementState().size() != AchievementIds.size())
        record.SetAchievementState(pad(record.GetAchievementState()));
    if (record.GetAchievementAreadyIsGet().size() != AchievementIds.size())
        record.SetAchievementAreadyIsGet(pad(record.GetAchievementAreadyIsGet()));
    RefreshAlreadyDone(record.GetAchievementAreadyIsGet());
}

// Makes one slot per full group of three rows: 36 rows give 12 slots at rows 1, 4, 7 up to 34. The
// division drops a remainder, so an incomplete last group gets no slot.
void AchievementCheckManager::CreateAchievement() {
    const int rows = AchievementData::Instance().DataRow;
    const int slots = rows / AchiecementLevelMax;
    std::vector<int> ids(slots), zeros(slots, 0);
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
    AchievementIds = newIds;
}

void AchievementCheckManager::RefreshAlreadyDone(const std::vector<int>& alreadyDone) {
    AchievementAlreadyDone.clear();
    for (int id : alreadyDone)
        if (id != 0) AchievementAlreadyDone.insert(id);
}

void AchievementCheckManager::Check(AchievementType type, int num) {
    if (!isInit_) Init();
    const int t = static_cast<int>(type);
    if (t < 1 || t > AchievementCount || AchiecementArray[t - 1][0] == -1) return;
    const AchievementData& table = AchievementData::Instance();
    for (int id = 1; id <= DataCount; ++id) {
        // An unreadable row gives an empty optional, which is unequal to t, so it is skipped as
        // well.
        if (table.Read(&AchievementData::GetCheckType, id) != t || AchievementAlreadyDone.count(id)) continue;
        const std::optional<bool> cumulative = table.Read(&AchievementData::GetIsCumulative, id);
        if (!cumulative) continue;
        // Rows of the goal's other levels find no match here, since a slot holds just its current
        // row.
        for (size_t s = 0; s < AchievementIds.size(); ++s) {
            if (AchievementIds[s] != id) continue;
            const int index = static_cast<int>(s);
            // With 40 stored, a report of 25 gives 65 on a cumulative row and 25 on any other.
            const float value =
                *cumulative ? PlayerData::Instance().GetAchievementCurrentNum(index) + static_cast<float>(num)
                            : static_cast<float>(num);
            UpdateState(id, index, value);
        }
    }
}

int AchievementCheckManager::TargetOf(int id) const {
    return AchievementData::Instance().Read(&AchievementData::GetTargetNum, id).value_or(0);
}

// Tests the stored value, not the new one, so the report that reaches the target may overshoot: 95
// of 100 plus 30 stores 125, and later reports are dropped until the claim. An unreadable target
// counts as 0.
void AchievementCheckManager::UpdateState(int id, int index, float num) {
    PlayerData& record = PlayerData::Instance();
    if (record.GetAchievementCurrentNum(index) >= static_cast<float>(TargetOf(id))) return;
    record.SetAchievementCurrentNum(index, num);
    SlotChangeEvent(index);
}

// Owned characters are a standing fact, so a slot that just moved on gets them reported again
// instead of waiting for the next change. Both reports carry whole values, not increments, which
// fits rows that are not cumulative.
void AchievementCheckManager::CheckAgainAfterGetReward(int id) {
    const std::optional<int> type = AchievementData::Instance().Read(&AchievementData::GetCheckType, id);
    if (!type) return;
    const std::vector<int> owned = PlayerData::Instance().GetModelState();
    if (type == static_cast<int>(AchievementType::AnyRole_Level)) {
        int highest = 0;
        for (int model : owned)
            highest = std::max(highest, IDTool::GetModelLevel(model));
        Check(AchievementType::AnyRole_Level, highest);
    } else if (type == static_cast<int>(AchievementType::Role_Count_Total)) {
        Check(AchievementType::Role_Count_Total, static_cast<int>(owned.size()));
    }
}

int AchievementCheckManager::SlotCount() const {
    return static_cast<int>(PlayerData::Instance().GetAchievementIds().size());
}

AchievementCheckManager::Slot AchievementCheckManager::GetSlot(int index) const {
    const PlayerData& record = PlayerData::Instance();
    Slot s;
    s.achievementIndex = index;
    s.achievementId = record.GetAchievementIds(index);
    s.curNum = static_cast<int>(record.GetAchievementCurrentNum(index));
    const AchievementData& table = AchievementData::Instance();
    const int id = s.achievementId;
    const auto level = table.Read(&AchievementData::GetLevel, id);
    const auto target = table.Read(&AchievementData::GetTargetNum, id);
    const auto cumulative = table.Read(&AchievementData::GetIsCumulative, id);
    const auto rewardIds = table.Read(&AchievementData::GetRewardIdArr, id);
    const auto rewardCounts = table.Read(&AchievementData::GetRewardCountArr, id);
    // A slot whose row does not read stays as it is, never to be claimed.
    if (!level || !target || !cumulative) return s;
    s.achievementLevel = *level;
    s.targetNum = *target;
    s.isCumulative = *cumulative;
    s.rewardIdArr = rewardIds.value_or(std::vector<int>{});
    s.rewardCountArr = rewardCounts.value_or(std::vector<int>{});
    // Tested first, because a finished slot keeps its row and progress and would otherwise show as
    // NowGet again.
    if (record.GetAchievementAreadyIsGet(index) != 0) {
        s.getState = GetState::AfterGet;
    } else {
        s.getState = s.curNum < s.targetNum ? GetState::BeforeGet : GetState::NowGet;
    }
    return s;
}

// The slot is copied before the record changes, so the rewards paid belong to the claimed level
// even after the slot has moved on.
bool AchievementCheckManager::Claim(int index) {
    const Slot s = GetSlot(index);
    if (s.getState != GetState::NowGet) return false;
    PlayerData& record = PlayerData::Instance();
    if (s.achievementLevel < AchiecementLevelMax) {
        // Progress is set before the new row is re-evaluated; the other way round, a reset would
        // wipe the fresh value. A cumulative slot at 125 of 100 starts its next level with 125.
        record.SetAchievementCurrentNum(index, s.isCumulative ? static_cast<float>(s.curNum) : 0.0f);
        record.SetAchievementIds(index, s.achievementId + 1);
        CheckAgainAfterGetReward(s.achievementId + 1);
    } else {
        record.SetAchievementAreadyIsGet(index, s.achievementId);
    }
    SlotChangeEvent(index);
    const size_t n = std::min(s.rewardIdArr.size(), s.rewardCountArr.size());
    // Paid after the slot has moved, since added coins and jewels are reported back to Check:
    // UpdateState would drop them on a slot still at its reached target. An unreadable reward id
    // is skipped and the rest still paid.
    for (size_t i = 0; i < n; ++i) {
        if (const auto kind = RewardData::Instance().Read(&RewardData::GetItemType, s.rewardIdArr[i]))
            record.AddItemNum(*kind, s.rewardCountArr[i]);
    }
    return true;
}

int AchievementCheckManager::NowGetCount() const {
    int n = 0;
    for (int i = 0; i < SlotCount(); ++i)
        n += GetSlot(i).getState == GetState::NowGet;
    return n;
}
