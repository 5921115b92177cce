/*
 * Counts the day's progress per mission row and pays out finished missions. The rows in
 * missionList are the working state that Check adds to and StateOf judges by; CurNum and GetState
 * mirror them for the record. Init builds the rows, then CheckDay either loads the stored day
 * through LoadNum or starts a new one through RreshNum. Claim marks the row, saves, pays and
 * finally lets a follow-up row take the place on show.
 */
#include "progress/DailyMissionCheckManager.h"

#include <tuple>

#include "data/ConvertTool.h"
#include "data/DailyMissionData.h"
#include "data/EnumText.h"
#include "data/GlobalConst.h"
#include "engine/Log.h"
#include "platform/LocalClock.h"
#include "progress/PlayerData.h"

namespace {

/// `list` cut or padded with zeros to `n` entries.
std::vector<int> Sized(std::vector<int> list, size_t n) {
    list.resize(n, 0);
    return list;
}

}  // namespace

void DailyMissionCheckManager::Init() {
    if (!firstInit) return;
    firstInit = false;
    missionList.clear();
    const DailyMissionData& table = DailyMissionData::Instance();
    for (int id = 1; id <= table.DataRow; ++id) {
        DailyMissionDataStruct m;
        m.id = id;
        m.missionName = table.GetMissionName(id);
        const auto kind = table.Read(&DailyMissionData::GetKind, id);
        const auto target = table.Read(&DailyMissionData::GetMissionTarget, id);
        const auto reward = table.Read(&DailyMissionData::GetReward, id);
        // Row k sits at index k - 1, so an unreadable row 4 stays at index 3 with id -4. Row then
        // returns null for it and Check passes over it.
        if (kind && target && reward) {
            m.missionDes = table.GetMissionDes(id);
            m.missionType = *kind;
            m.missionTarget = *target;
            std::tie(m.missionRewardType, m.missionRewardCount) = *reward;
            m.icon = table.GetMissionIcon(id);
        } else {
            // The row keeps its place (ids are positions) but can never be finished.
            m.id = -id;
        }
        missionList.push_back(std::move(m));
    }
    CurNum.assign(missionList.size(), 0);
    GetState.assign(missionList.size(), 0);
    // Zeros match no row, so nothing is on show until CheckDay fills the places.
    CurMissionId.assign(dailyMissionCount, 0);
}

void DailyMissionCheckManager::CheckDay() {
    Init();
    dayChecked_ = true;
    PlayerData& record = PlayerData::Instance();
    // One clock reading serves both the comparison and the new stamp, so they agree even if
    // midnight passes meanwhile.
    const int64_t now = platform::UtcNowSeconds();
    const int today = platform::LocalAt(now).DayNumber();
    const std::string stored = record.GetDailyMissionDateTime();
    bool newDay = stored.empty();
    if (!newDay) {
        if (auto made = platform::ReadStamp(stored)) {
            // The day is the player's local calendar day of the stamp (a UTC instant). A later
            // day than today (the clock was put back) counts as today: the missions on show stay
            // and nothing is granted twice. Up to two days ahead the stamp waits as it is, so
            // going back and forth by a day brings no new set; further ahead it was made while the
            // clock was wrong and becomes today's, so the missions do not freeze until that day.
            newDay = today > platform::LocalAt(*made).DayNumber();
            if (*made - now > platform::kClockSlackSeconds) {
                engine::Log::Warningf(
                    "the daily missions' date \"{}\" lies days ahead of the clock: they count as "
                    "today's",
                    stored);
                // Only the stamp moves, and LoadNum still follows: with the clock on the 10th and
                // a stamp of the 20th, the state stays and the next set comes on the 11th.
                record.SetDailyMissionDateTime(platform::StampText(now));
            }
        } else {
            engine::Log::Errorf("the daily missions' date \"{}\" cannot be read: today's missions go on",
                                stored);
            // Without a fresh stamp the stored text would stay unreadable and no new day would
            // begin.
            record.SetDailyMissionDateTime(platform::StampText(now));
        }
    }
    if (!newDay) {
        LoadNum();
        return;
    }
    CurMissionId = GetRandomId();
    record.SetDailyMissionCurMissionId(CurMissionId);
    record.SetDailyMissionDateTime(platform::StampText(now));
    RreshNum();
}

void DailyMissionCheckManager::RreshNum() {
    CurNum.assign(missionList.size(), 0);
    GetState.assign(missionList.size(), 0);
    // The rows are cleared too, because StateOf reads them and the next Check would otherwise add
    // to the old day's counts.
    for (auto& m : missionList) {
        m.missionCurCount = 0;
        m.isGetReward = false;
    }
    PlayerData& record = PlayerData::Instance();
    record.SetDailyMissionCurNum(CurNum);
    record.SetDailyMissionState(GetState);
}

void DailyMissionCheckManager::LoadNum() {
    const PlayerData& record = PlayerData::Instance();
    CurNum = Sized(record.GetDailyMissionCurNum(), missionList.size());
    GetState = Sized(record.GetDailyMissionState(), missionList.size());
    CurMissionId = Sized(record.GetDailMissionCurMissionId(), dailyMissionCount);
    // A stored id that is no usable row gets the first mission of its place: 2, 0, 5 becomes 2, 3,
    // 5. GetRandomId must return at least dailyMissionCount ids for this indexing.
    const std::vector<int> fresh = GetRandomId();
    for (size_t k = 0; k < CurMissionId.size(); ++k)
        if (!Row(CurMissionId[k])) CurMissionId[k] = fresh[k];
    for (size_t i = 0; i < missionList.size(); ++i) {
        missionList[i].missionCurCount = CurNum[i];
        missionList[i].isGetReward = GetState[i] != 0;
    }
}

void DailyMissionCheckManager::SaveState() {
    CurNum.resize(missionList.size());
    GetState.resize(missionList.size());
    for (size_t i = 0; i < missionList.size(); ++i) {
        CurNum[i] = missionList[i].missionCurCount;
        GetState[i] = missionList[i].isGetReward ? 1 : 0;
    }
    PlayerData& record = PlayerData::Instance();
    record.SetDailyMissionCurNum(CurNum);
    record.SetDailyMissionState(GetState);
}

// Rows of one chain must be neighbours in the table. Claiming row 1 while 1, 3, 5 are on show
// gives 2, 3, 5 if row 2 is readable and of the same kind; otherwise row 1 keeps its place as
// claimed.
bool DailyMissionCheckManager::ChangeToNextLevelMission(int missionId) {
    bool changed = false;
    const int i = missionId - 1;
    if (i >= 0 && i + 1 < static_cast<int>(missionList.size()) && missionList[i].id == missionId &&
        missionList[i + 1].id > 0 && missionList[i + 1].missionType == missionList[i].missionType) {
        for (int& id : CurMissionId)
            if (id == missionId) id = missionList[i + 1].id;
        changed = true;
    }
    PlayerData::Instance().SetDailyMissionCurMissionId(CurMissionId);
    return changed;
}

void DailyMissionCheckManager::Check(DailyMissionType type, int num) {
    if (firstInit) Init();
    // Needed before counting: the stored counts are not loaded yet, and the store at the end would
    // overwrite them with this run's alone.
    if (!dayChecked_) CheckDay();
    for (size_t i = 0; i < missionList.size(); ++i) {
        DailyMissionDataStruct& m = missionList[i];
        if (m.id <= 0 || m.missionType != type) continue;
        // Counts go on past the target. With targets of 5 and 10 in one kind, five uses finish the
        // first row and leave the second at 5.
        m.missionCurCount += num;
        if (i < CurNum.size()) CurNum[i] = m.missionCurCount;
    }
    PlayerData::Instance().SetDailyMissionCurNum(CurNum);
}

const DailyMissionDataStruct* DailyMissionCheckManager::Row(int missionId) const {
    if (missionId < 1 || missionId > static_cast<int>(missionList.size())) return nullptr;
    const DailyMissionDataStruct& m = missionList[missionId - 1];
    return m.id == missionId ? &m : nullptr;
}

// The count is tested before the claim, so HasGot also needs a reached target.
DailyMissionCheckManager::State DailyMissionCheckManager::StateOf(int missionId) const {
    const DailyMissionDataStruct* m = Row(missionId);
    if (!m) return State::Lock;
    if (m->missionCurCount < m->missionTarget) return State::Unfinished;
    return m->isGetReward ? State::HasGot : State::CanGet;
}

bool DailyMissionCheckManager::Claim(int missionId, bool* changedToNext) {
    if (StateOf(missionId) != State::CanGet) return false;
    DailyMissionDataStruct& m = missionList[missionId - 1];
    // Marked and saved before paying, so a second claim of the row finds HasGot and is refused.
    m.isGetReward = true;
    SaveState();
    PlayerData::Instance().AddItemNum(m.missionRewardType == 1 ? ItemType::Coin : ItemType::Jewel,
                                      m.missionRewardCount);
    const bool changed = ChangeToNextLevelMission(missionId);
    if (changedToNext) *changedToNext = changed;
    return true;
}

int DailyMissionCheckManager::CanGetCount() const {
    int n = 0;
    // A follow-up row that has reached its target is not counted until it takes its predecessor's
    // place here.
    for (int id : CurMissionId)
        n += Offered(id) && StateOf(id) == State::CanGet;
    return n;
}

bool DailyMissionCheckManager::Offered(int missionId) const {
    const DailyMissionDataStruct* m = Row(missionId);
    if (!m) return false;
    // Endless runs count only once the endless mode is open.
    if (m->missionType == DailyMissionType::ClassModel)
        return PlayerData::Instance().GetCurrentChallengeLevel() >= GlobalConst::UnlockWujinLevel;
    return true;
}
