/*
 * Tracks the missions of the current level during a race, shows them in the HUD slots and marks
 * the completed ones. InitMission builds missionList from the level tables and subscribes to the
 * race counters those missions need; each change runs through Progress, while the time left is
 * polled in Update. Missions with a count to reach complete in Progress, the others in
 * CheckMission once a won race enters its finishing phase. Both ways end in CompleteMission, which
 * adds the star and the mission id to GameData. A mission and its slot share one index, which is
 * also what MissionChangeEvent sends.
 */
#include "progress/MissionBoard.h"

#include <cmath>

#include <fmt/format.h>

#include "data/ConvertTool.h"
#include "data/GlobalConst.h"
#include "data/LevelData.h"
#include "data/MissionData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UILabel.h"
#include "progress/DailyMissionCheckManager.h"
#include "race/CarManager.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/RaceSetup.h"

namespace {

/// Missions whose rule is judged at a won finish rather than as soon as the count is reached.
bool JudgedAtTheLine(MissionType t) {
    // A place or a time left that fits now may be lost before the finish, and crashes and hits are
    // limits to stay under, so reaching the number must not complete these. CheckMission has a
    // case for each type named here; a type added to one needs the other.
    return t == MissionType::LimitTime || t == MissionType::Ranking || t == MissionType::Crash ||
           t == MissionType::BeHitByItem;
}

}  // namespace

// LimitTime shows the time left, held at zero once the budget is overrun: 12 whole and 5
// hundredths read "12:05". Other counts are cut to whole numbers, so 3 of 5 gives "3I5".
std::string MissionBoard::ProgressText(MissionType type, float curNum, float maxNum) {
    if (type == MissionType::LimitTime) {
        int whole = 0, hundredths = 0;
        ConvertTool::SplitHundredths(std::max(curNum, 0.0f), whole, hundredths);
        return fmt::format("{}:{:02d}", whole, hundredths);
    }
    if (type == MissionType::Ranking) {
        // The place the player holds now (the target is in the mission's words).
        const int place = static_cast<int>(curNum);
        // Place 0 means that no rank has been reported yet and gives an empty text, which is how a
        // ranking mission starts.
        return place >= 1 ? std::to_string(place) + ConvertTool::OrdinalSuffix(place) : std::string();
    }
    return fmt::format("{}I{}", static_cast<int>(curNum), static_cast<int>(maxNum));
}

void MissionBoard::Awake() {
    SceneSingletonBase::Awake();
    // The daily missions count the player's item uses in every race, the endless run's too.
    if (GameData* data = GameData::Instance.get()) {
        // This handle and finish_ are kept apart from subscriptions_, so the Unsubscribe in
        // InitMission does not end them.
        itemUses_ = data->ItemUseChangeEvent.Subscribe(
            [](int) { DailyMissionCheckManager::Instance().Check(DailyMissionType::UseProp, 1); });
    }
    // A won race: the missions judged at the line are judged as the finish presentation begins.
    if (GameController* flow = GameController::Instance.get()) {
        engine::Ref<MissionBoard> self(this);
        finish_ = flow->PhaseChangeEvent.Subscribe([self](RacePhase p) {
            // IsWin has to be set before the phase changes to Finishing, or the missions are not
            // judged. A board that Start has switched off for an endless run fails the active
            // test.
            if (p == RacePhase::Finishing && self && self->gameObject()->activeInHierarchy() &&
                GameData::Instance && GameData::Instance->IsWin)
                self->CheckMission();
        });
    }
}

void MissionBoard::Start() {
    if (RaceSetup::Current().endless) {
        // The object is switched off rather than destroyed, so the item use subscription from
        // Awake goes on counting.
        gameObject()->SetActive(false);
        return;
    }
    InitMission();
}

// Starts from a clean state so that it can run again: without Unsubscribe first, old handlers
// would stay beside the new ones and each change would be handled twice.
void MissionBoard::InitMission() {
    Unsubscribe();
    missionList.clear();
    isUpdateLimitTimeCheck = false;
    limitTimeShown_ = false;
    iCurLevel = RaceSetup::Current().level;
    minRank = CarManager::RankTargetOf(iCurLevel);
    const LevelData& levels = LevelData::Instance();
    // Ids and targets are parallel lists paired by index. A list that cannot be read counts as
    // empty, which leaves the board without missions or without targets.
    const std::vector<int> ids =
        levels.Read(&LevelData::GetMissionIdList, iCurLevel).value_or(std::vector<int>{});
    const std::vector<int> nums =
        levels.Read(&LevelData::GetMissionNumList, iCurLevel).value_or(std::vector<int>{});
    for (size_t i = 0; i < ids.size(); ++i) {
        // The limit counts accepted missions, not table rows, so a row that is left out does not
        // use up a slot.
        if (missionList.size() == kSlotCount) {
            engine::Log::Errorf("level {} lists more than {} missions: the rest are left out", iCurLevel,
                                kSlotCount);
            break;
        }
        if (i >= nums.size()) {
            engine::Log::Errorf("level {}: mission {} has no target in MissionNumList and is left out",
                                iCurLevel, ids[i]);
            continue;
        }
        MissionStruct m;
        m.id = ids[i];
        m.maxNum = static_cast<float>(nums[i]);
        const MissionData& table = MissionData::Instance();
        const std::optional<MissionType> type = table.Read(&MissionData::GetMissionType, m.id);
        if (!type) {
            engine::Log::Errorf("level {}: mission {} is left out", iCurLevel, m.id);
            continue;
        }
        m.type = *type;
        m.icon = table.GetIcon(m.id);
        m.desText = MissionData::WithTarget(table.GetGameDes(m.id), nums[i]);
        m.countText = ProgressText(m.type, 0.0f, m.maxNum);
        missionList.push_back(std::move(m));
    }

    GameData* data = GameData::Instance.get();
    // The handler holds a Ref and tests it before the call, as an event may still fire when the
    // board is gone.
    auto follow = [&](engine::ChangeEvent<int>& event, void (MissionBoard::*handler)(int)) {
        engine::Ref<MissionBoard> self(this);
        subscriptions_.push_back(event.Subscribe([self, handler](int v) {
            if (self) (self.get()->*handler)(v);
        }));
    };
    // One subscription per type is enough, because Progress updates every mission of that type; a
    // second would run the handler twice. The type's value is the index, so MissionType values
    // must stay below 8.
    bool followed[8] = {};
    for (const MissionStruct& m : missionList) {
        if (m.type == MissionType::LimitTime) isUpdateLimitTimeCheck = true;
        const int t = static_cast<int>(m.type);
        if (!data || followed[t]) continue;
        followed[t] = true;
        switch (m.type) {
            // No event reports the time; isUpdateLimitTimeCheck makes Update poll it.
            case MissionType::LimitTime:
                break;
            case MissionType::Ranking:
                follow(data->RankChangeEvent, &MissionBoard::RankChange);
                break;
            case MissionType::Coin:
                follow(data->CoinChangeEvnet, &MissionBoard::CoinChange);
                break;
            case MissionType::Crash:
                follow(data->CrashChangeEvent, &MissionBoard::CrashChange);
                break;
            case MissionType::Item:
                follow(data->ItemUseChangeEvent, &MissionBoard::ItemUseChange);
                break;
            case MissionType::BeHitByItem:
                follow(data->BeHitChangeEvent, &MissionBoard::BeHitChange);
                break;
            case MissionType::SpeedUp:
                follow(data->SpeedUpChangeEvent, &MissionBoard::SpeedUpChange);
                break;
            case MissionType::CrashCar:
                follow(data->CrashCarChangeEvent, &MissionBoard::CrashCarChange);
                break;
        }
    }
    for (size_t i = 0; i < tranMissionList.size(); ++i)
        ShowSlot(i);
}

// Goes below zero once the budget is used up: 90 seconds with 92.5 used gives -2.5. CheckMission
// relies on that sign.
float MissionBoard::TimeLeft() {
    const CarManager* race = CarManager::Instance.get();
    return race ? race->totalUseTime - race->playerUseTime : 0.0f;
}

void MissionBoard::Update() {
    if (!isUpdateLimitTimeCheck) return;
    const GameData* data = GameData::Instance.get();
    // The budget is known once the race manager has started; until the start it stands still.
    const bool running = data && !data->IsPause();
    // While the race is paused the time is drawn once and then left alone. limitTimeShown_ is set
    // only after the isStart test below, so that one drawing does not happen before the budget is
    // known.
    if (!running && limitTimeShown_) return;
    if (!CarManager::Instance || !CarManager::Instance->isStart) return;
    limitTimeShown_ = true;
    const float left = TimeLeft();
    for (size_t i = 0; i < missionList.size(); ++i) {
        MissionStruct& m = missionList[i];
        // A completed time mission is skipped, so its text keeps the time it was judged with.
        if (m.type != MissionType::LimitTime || m.isComplete) continue;
        m.curNum = left;
        m.countText = ProgressText(m.type, m.curNum, m.maxNum);
        ShowSlot(i);
        MissionChangeEvent(static_cast<int>(i));
    }
}

// The value is the new total, not a step. A count mission with target 10 stays open at 9 and
// completes at 10; later changes still update its text, and CompleteMission ignores the repeat.
void MissionBoard::Progress(MissionType type, float value) {
    for (size_t i = 0; i < missionList.size(); ++i) {
        MissionStruct& m = missionList[i];
        if (m.type != type) continue;
        m.curNum = value;
        m.countText = ProgressText(m.type, m.curNum, m.maxNum);
        ShowSlot(i);
        MissionChangeEvent(static_cast<int>(i));
        if (!JudgedAtTheLine(type) && m.curNum >= m.maxNum) CompleteMission(i);
    }
}

// The comparison needs the previous place, so it comes before Progress overwrites curNum. A lower
// number is a better place: going from 4 to 3 is logged, while the first report, with curNum still
// 0, is not.
void MissionBoard::RankChange(int rank) {
    for (const MissionStruct& m : missionList) {
        if (m.type == MissionType::Ranking && m.curNum > 0.0f && static_cast<float>(rank) < m.curNum) {
            engine::Log::Infof("overtaken a car: now in place {}", rank);
            break;
        }
    }
    Progress(MissionType::Ranking, static_cast<float>(rank));
}
void MissionBoard::CoinChange(int coins) {
    Progress(MissionType::Coin, static_cast<float>(coins));
}
// Only the shown count moves here; whether the limit held is decided in CheckMission.
void MissionBoard::CrashChange(int crashes) {
    Progress(MissionType::Crash, static_cast<float>(crashes));
}
// Feeds the level's own missions; the daily mission is counted by the separate subscription made
// in Awake.
void MissionBoard::ItemUseChange(int uses) {
    Progress(MissionType::Item, static_cast<float>(uses));
}
void MissionBoard::BeHitChange(int hits) {
    Progress(MissionType::BeHitByItem, static_cast<float>(hits));
}
void MissionBoard::SpeedUpChange(int speedUps) {
    Progress(MissionType::SpeedUp, static_cast<float>(speedUps));
}
void MissionBoard::CrashCarChange(int knocked) {
    Progress(MissionType::CrashCar, static_cast<float>(knocked));
}

void MissionBoard::CheckMission() {
    ++checkCount;
    const GameData* data = GameData::Instance.get();
    for (size_t i = 0; i < missionList.size(); ++i) {
        MissionStruct& m = missionList[i];
        bool holds = false;
        switch (m.type) {
            // The time is read afresh, since Update may have last run before the finish. Exactly 0
            // left still holds.
            case MissionType::LimitTime:
                m.curNum = TimeLeft();
                m.countText = ProgressText(m.type, m.curNum, m.maxNum);
                holds = m.curNum >= 0.0f;
                break;
            // The rank is taken from GameData instead of the last event. With target 3, places 1
            // to 3 hold.
            case MissionType::Ranking:
                if (data) m.curNum = static_cast<float>(data->GetRank());
                m.countText = ProgressText(m.type, m.curNum, m.maxNum);
                holds = m.curNum <= m.maxNum;
                break;
            // The target itself is already too many: with target 3, two crashes hold and three do
            // not.
            case MissionType::Crash:
            case MissionType::BeHitByItem:
                holds = m.curNum < m.maxNum;
                break;
            // The remaining types were completed in Progress when their count was reached.
            default:
                continue;
        }
        if (holds) CompleteMission(i);
    }
}

void MissionBoard::CompleteMission(size_t index) {
    MissionStruct& m = missionList[index];
    // Progress calls this on each change past the target, so without this test one mission would
    // give several stars and list its id more than once.
    if (m.isComplete) return;
    m.isComplete = true;
    if (GameData* data = GameData::Instance.get()) {
        data->completeMissionIds.push_back(m.id);
        ++data->StarCount;
    }
    engine::Log::Info(std::string(MissionTypeName(m.type)));
    // Has to come before the animation, because ShowSlot switches the mark on. The mark then
    // shrinks from double size, and OutBack carries it slightly past normal size before it
    // settles.
    ShowSlot(index);
    if (index < tranMissionList.size() && tranMissionList[index]) {
        if (engine::Transform* mark = tranMissionList[index]->Find("Complete")) {
            mark->SetLocalScale(engine::Vector3(2.0f));
            engine::Tweens::Scale(mark, engine::Vector3(1.0f), GlobalConst::PlayTime)
                .SetEase(engine::Ease::OutBack);
        }
    }
    MissionChangeEvent(static_cast<int>(index));
}

// Empty entries are kept so that later slots stay in line with their missions; ShowSlot passes
// over them. Slots may be set before or after InitMission, as both redraw.
void MissionBoard::SetMissionSlots(const std::vector<engine::Transform*>& slots) {
    tranMissionList.clear();
    for (engine::Transform* t : slots)
        tranMissionList.emplace_back(t);
    for (size_t i = 0; i < tranMissionList.size(); ++i)
        ShowSlot(i);
}

void MissionBoard::ShowSlot(size_t index) {
    if (index >= tranMissionList.size() || !tranMissionList[index]) return;
    engine::Transform* slot = tranMissionList[index].get();
    // A slot without a mission is hidden, for example the third one when the level has two
    // missions.
    if (index >= missionList.size()) {
        slot->gameObject()->SetActive(false);
        return;
    }
    MissionStruct& m = missionList[index];
    m.showTrans = slot;
    slot->gameObject()->SetActive(true);
    auto set = [slot](const char* child, const std::string& text) {
        if (engine::Transform* t = slot->Find(child)) {
            if (auto* label = t->gameObject()->GetComponent<engine::UILabel>()) label->SetText(text);
        }
    };
    // The HUD's font has no glyph for the "I" between progress and target: it reads as a slash.
    std::string count = m.countText;
    // Works on a copy, so countText keeps its "I". The time text is left out because it has no
    // such separator.
    if (m.type != MissionType::LimitTime) {
        for (char& c : count)
            if (c == 'I') c = '/';
    }
    set("Count", count);
    set("Desc", m.desText);
    if (engine::Transform* mark = slot->Find("Complete")) mark->gameObject()->SetActive(m.isComplete);
}

// Dropping the handles ends the subscriptions made by InitMission.
void MissionBoard::Unsubscribe() {
    subscriptions_.clear();
}

// The board's own handlers are dropped before the base class does its part.
void MissionBoard::OnDestroy() {
    Unsubscribe();
    SceneSingletonBase<MissionBoard>::OnDestroy();
}
