/*
 * Shows the day's missions in a fixed set of places, and a second box for the reward just claimed.
 * The panel copies the tracker's mission ids, and SetData hands one id to each place, which reads
 * its row and state from the tracker. A claim goes from a place's button to the tracker, then back
 * to the panel for a redraw, either at once or in the middle of the turn-over animation. Each
 * redraw ends by raising TaskCountEvent. The reward box must be given its values before it is
 * shown, because its Show reads them.
 */
#include "ui/DailyMissionControllor.h"

#include <algorithm>
#include <string>

#include "audio/AudioManger.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UISprite.h"
#include "progress/PlayerData.h"
#include "services/CollectInfoEvent.h"
#include "ui/UIKit.h"
#include "ui/UIModuleManager.h"

using engine::Transform;

namespace {

/// The turn-over of a place: out, a pause, in from the other side (seconds, design units).
constexpr float kOutSeconds = 0.25f;
// Slightly longer than kOutSeconds (0.26 against 0.25), so the slide out has ended before
// ChangeAnim jumps the place to the other side.
constexpr float kPauseSeconds = 0.26f;
constexpr float kInSeconds = 0.2f;
constexpr float kTurnX = 500.0f;

void Show(Transform* root, const char* path, bool on) {
    if (Transform* t = uikit::Find(root, path)) t->gameObject()->SetActive(on);
}

void SetSprite(Transform* root, const char* path, const std::string& name) {
    if (Transform* t = uikit::Find(root, path))
        if (auto* s = t->gameObject()->GetComponent<engine::UISprite>()) s->SetSpriteName(name);
}

}  // namespace

// ---- one place ----

void DailyMissionItem::SetData(int id) {
    DailyMissionCheckManager& tracker = DailyMissionCheckManager::Instance();
    const DailyMissionDataStruct* m = tracker.Row(id);
    // An id without a row, 0 included, empties the place: missionId becomes 0 and the object is
    // switched off, which the panel's SetData and SetTipsCount both test for.
    missionId = m ? id : 0;
    Transform* root = transform();
    gameObject()->SetActive(m != nullptr);
    if (!m) return;
    state = tracker.StateOf(id);
    uikit::SetText(root, "Desc", m->missionDes);
    const bool coins = m->missionRewardType == 1;
    SetSprite(root, "RewardIcon", coins ? "coin_icon" : "jewel_icon");
    uikit::SetText(root, "RewardText", "+" + std::to_string(m->missionRewardCount));
    // Once finished, the count is pinned to the target: with 7 done of 5 the text reads "5/5",
    // while an unfinished 3 of 5 reads "3/5".
    const int shown = state == State::Unfinished ? m->missionCurCount : m->missionTarget;
    uikit::SetText(root, "Count", std::to_string(shown) + "/" + std::to_string(m->missionTarget));
    if (Transform* bar = uikit::Find(root, "Bar")) {
        // The ratio is clamped, so 7 of 5 gives a full bar of 1.0, and a target of zero gives an
        // empty bar instead of a division by zero.
        if (auto* p = bar->gameObject()->GetComponent<engine::UIProgressBar>())
            p->SetValue(
                m->missionTarget > 0
                    ? std::clamp(static_cast<float>(m->missionCurCount) / m->missionTarget, 0.0f, 1.0f)
                    : 0.0f);
    }
    Show(root, "GetBtn", state == State::CanGet);
    Show(root, "Doing", state == State::Unfinished);
    Show(root, "Done", state == State::HasGot);
}

void DailyMissionItem::GetOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    if (state != State::CanGet) return;
    AudioManger::Instance()->PlaySound(SoundName::CashMachine);
    DailyMissionCheckManager& tracker = DailyMissionCheckManager::Instance();
    // A copy taken before the claim, so the event and the reward box still name the claimed
    // mission and its amount whatever Claim does to the tracker's rows.
    const DailyMissionDataStruct claimed = *tracker.Row(missionId);
    bool changed = false;
    if (!tracker.Claim(missionId, &changed)) return;
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::DailyMission,
                                {"Id", std::to_string(claimed.id)});
    DailyMissionControllor* panel = DailyMissionControllor::Instance.get();
    if (panel) panel->curMissionIds = tracker.CurMissionId;
    // With a follow-up the redraw is left to ChangeAnim, so the old mission stays visible while
    // the place slides out. Without one the panel is redrawn at once.
    if (changed) {
        StartCoroutine(ChangeAnim(), "ChangeAnim");
    } else if (panel) {
        panel->SetData();
    }
    if (DailyMissionRewardControllor* reward = DailyMissionRewardControllor::Instance.get()) {
        reward->SetReward(claimed.missionRewardType, claimed.missionRewardCount);
        if (UIModuleManager* boxes = UIModuleManager::Current())
            boxes->ShowModule(UISceneModuleType::DailyMissionReward);
    }
}

engine::Routine DailyMissionItem::ChangeAnim() {
    // While this is set, the panel's SetData leaves the place's position alone; otherwise the
    // redraw halfway through would interfere with the slide.
    turning_ = true;
    Transform* t = transform();
    const float y = t->localPosition().y;
    engine::Tweens::LocalMove(t, {kTurnX, y, 0}, kOutSeconds).SetEase(engine::Ease::InQuad);
    co_await engine::Wait(kPauseSeconds);
    // The jump from x = 500 to x = -500 comes before the redraw, so the new mission first appears
    // on the left and then slides in to 0.
    t->SetLocalPosition({-kTurnX, y, 0});
    if (DailyMissionControllor* panel = DailyMissionControllor::Instance.get()) panel->SetData();
    engine::Tweens::LocalMove(t, {0, y, 0}, kInSeconds).SetEase(engine::Ease::OutQuad);
    turning_ = false;
}

// ---- the panel ----

void DailyMissionControllor::Init() {
    for (int i = 1; i <= DailyMissionCheckManager::dailyMissionCount; ++i) {
        Transform* place = uikit::Find(transform(), "Panel/Places/Item" + std::to_string(i));
        auto* item = place ? place->gameObject()->GetComponent<DailyMissionItem>() : nullptr;
        // A missing place is still stored, as an empty entry with height 0, so that items, placeY_
        // and curMissionIds keep matching indices.
        items.emplace_back(item);
        placeY_.push_back(place ? place->localPosition().y : 0.0f);
        if (!item) continue;
        if (engine::UIButton* get = uikit::FindButton(place, "GetBtn"))
            get->AddOnClick([ref = engine::Ref<DailyMissionItem>(item)] {
                if (ref) ref->GetOnClick();
            });
    }
    if (engine::UIButton* close = uikit::FindButton(transform(), "Panel/CloseBtn")) {
        close->AddOnClick([this] {
            AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
            Hide();
        });
    }
    InitData();
    UIBoxBase::Init();
}

void DailyMissionControllor::InitData() {
    DailyMissionCheckManager& tracker = DailyMissionCheckManager::Instance();
    // The order matters: the tracker is set up, then the day check may replace the missions, and
    // only then are the ids copied and drawn.
    tracker.Init();
    tracker.CheckDay();
    curMissionIds = tracker.CurMissionId;
    SetData();
}

void DailyMissionControllor::SetData() {
    // The missions offered take the places from the top, in the day's order.
    const DailyMissionCheckManager& tracker = DailyMissionCheckManager::Instance();
    // Counts the places filled so far, which is also the index of the next free height. If the
    // first mission is not offered, the second place moves up to placeY_[0] and no gap is left.
    size_t shown = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        // With fewer ids than places, the remaining places get id 0 and hide themselves.
        const int id = i < curMissionIds.size() ? curMissionIds[i] : 0;
        items[i]->SetData(tracker.Offered(id) ? id : 0);
        if (items[i]->missionId == 0 || !items[i]->gameObject()->activeSelf()) continue;
        Transform* t = items[i]->transform();
        if (shown < placeY_.size() && !items[i]->IsTurning())
            t->SetLocalPosition({t->localPosition().x, placeY_[shown], 0});
        ++shown;
    }
    SetTipsCount();
}

void DailyMissionControllor::SetTipsCount() {
    // Each ready place adds 1 and empty places add nothing, so two claimable missions raise the
    // event with 2. It is raised even when the number is unchanged.
    int ready = 0;
    for (const auto& item : items)
        ready += item && item->missionId > 0 && item->state == DailyMissionItem::State::CanGet;
    TaskCountEvent(ready);
}

void DailyMissionControllor::Show() {
    UIBoxBase::Show();
    // The ids are copied again because the panel holds its own list, which does not follow later
    // changes in the tracker.
    curMissionIds = DailyMissionCheckManager::Instance().CurMissionId;
    SetData();
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::DailyMission,
                                {"Level", std::to_string(PlayerData::Instance().GetSelectedLevel())});
}

void DailyMissionControllor::Hide() {
    HideNow();
}

void DailyMissionControllor::Back() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    Hide();
}

// ---- the reward ----

void DailyMissionRewardControllor::Init() {
    if (engine::UIButton* ok = uikit::FindButton(transform(), "Panel/OkBtn")) {
        ok->AddOnClick([this] {
            AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
            Hide();
        });
    }
    UIBoxBase::Init();
}

// Only stores the values; nothing on screen changes until Show reads them, so this has to come
// before ShowModule.
void DailyMissionRewardControllor::SetReward(int type, int count) {
    rewardType = type;
    rewardCount = count;
}

void DailyMissionRewardControllor::Show() {
    UIBoxBase::Show();
    Transform* root = transform();
    SetSprite(root, "Panel/Reward/Icon", rewardType == 1 ? "coin_icon" : "jewel_icon");
    uikit::SetText(root, "Panel/Reward/Count", "+" + std::to_string(rewardCount));
    uikit::SetText(root, "Panel/Text",
                   rewardType == 1 ? "Coins for your mission!" : "Jewels for your mission!");
}

void DailyMissionRewardControllor::Hide() {
    HideNow();
}

void DailyMissionRewardControllor::Back() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    Hide();
}
