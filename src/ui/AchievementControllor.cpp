/*
 * Shows the tracker's achievement slots as pooled entries and passes a claim on one of them back
 * to the tracker. An entry copies its slot into its own fields in InitData, and the sorting reads
 * those copies, so a refresh has to come before any reordering. The vector of entries stays in
 * slot order throughout; the sorted order is used just for positions on screen. A change in the
 * tracker comes back through SlotChangeEvent, which refreshes the open list or, while the list is
 * closed, sends out the new count of ready rewards.
 */
#include "ui/AchievementControllor.h"

#include <algorithm>
#include <exception>
#include <string>

#include "audio/AudioManger.h"
#include "data/AchievementData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UISprite.h"
#include "progress/PlayerData.h"
#include "services/CollectInfoEvent.h"
#include "ui/UIKit.h"

using engine::Transform;
using engine::Vector3;

namespace {

/// Seconds of the list's moves after a claim.
constexpr float kMoveSeconds = 0.2f;
// Extra wait per place in the list, so the entries settle one after another: place 0 starts after
// 0.2 s, place 4 after 0.2 + 4 x 0.05 = 0.4 s.
constexpr float kMoveStagger = 0.05f;
/// Where a claimed entry slides off to.
constexpr float kOutX = 3000.0f;

// A path the template lacks is skipped without an error.
void Show(Transform* root, const char* path, bool on) {
    if (Transform* t = uikit::Find(root, path)) t->gameObject()->SetActive(on);
}

}  // namespace

// ---- one entry ----

void AchievementItem::InitData() {
    // achievementIndex must be set before this call, because it picks the slot to copy.
    const AchievementCheckManager::Slot slot = AchievementCheckManager::Instance().GetSlot(achievementIndex);
    achievementId = slot.achievementId;
    achievementLevel = slot.achievementLevel;
    curNum = slot.curNum;
    targetNum = slot.targetNum;
    getState = slot.getState;
    isCumulative = slot.isCumulative;
    rewardIdArr = slot.rewardIdArr;
    rewardCountArr = slot.rewardCountArr;

    Transform* root = transform();
    std::string title, icon, desc;
    // The table's lookups may throw. The error is logged and the entry still shows its numbers and
    // state, with the texts not yet read left empty.
    try {
        const AchievementData& table = AchievementData::Instance();
        title = table.GetTitleName(achievementId);
        icon = table.GetIconName(achievementId);
        desc = table.GetDesc(achievementId);
    } catch (const std::exception& e) {
        engine::Log::Errorf("achievement {}: {}", achievementId, e.what());
    }
    uikit::SetText(root, "Title", title);
    uikit::SetText(root, "Desc", desc);
    if (Transform* t = uikit::Find(root, "Icon"))
        if (auto* s = t->gameObject()->GetComponent<engine::UISprite>(); s && !icon.empty())
            s->SetSpriteName(icon);
    // The progress as it stands, not capped: 140 of 100 shows both numbers.
    uikit::SetText(root, "Content/Progress", std::to_string(curNum) + "/" + std::to_string(targetNum));
    // The bar, unlike the text, is held to 0..1: 140 of 100 fills it completely. A target of 0
    // gives an empty bar instead of a division by zero.
    if (Transform* bar = uikit::Find(root, "Content/Bar")) {
        if (auto* p = bar->gameObject()->GetComponent<engine::UIProgressBar>())
            p->SetValue(targetNum > 0 ? std::clamp(static_cast<float>(curNum) / targetNum, 0.0f, 1.0f)
                                      : 0.0f);
    }
    // Rewards are shown by position: count 0 is the coins, count 1 the jewels. A shorter array
    // shows "x0" for what it lacks.
    uikit::SetText(root, "Content/CoinText",
                   "x" + std::to_string(rewardCountArr.size() > 0 ? rewardCountArr[0] : 0));
    uikit::SetText(root, "Content/JewelText",
                   "x" + std::to_string(rewardCountArr.size() > 1 ? rewardCountArr[1] : 0));
    // A finished entry hides its progress and rewards and shows "Done"; before that, the claim
    // button and "Doing" take turns depending on whether the reward is ready.
    Show(root, "Content", getState != GetState::AfterGet);
    Show(root, "GetBtn", getState == GetState::NowGet);
    Show(root, "Doing", getState == GetState::BeforeGet);
    Show(root, "Done", getState == GetState::AfterGet);
}

void AchievementItem::GetOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    AudioManger::Instance()->PlaySound(SoundName::CashMachine);
    if (getState != GetState::NowGet) return;
    // The tracker has the last word: when it refuses the claim, no event is sent and the list
    // stays as it is.
    if (!AchievementCheckManager::Instance().Claim(achievementIndex)) return;
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Achievement,
                                {"Id", std::to_string(achievementId)});
    if (AchievementControllor* list = AchievementControllor::Instance.get()) {
        // The refresh comes first because the move sorts by the entries' copied state; with the
        // old copies the claimed entry would keep its place among the ready ones.
        list->RefreshData();
        list->MoveItemPosAfterGet(this);
    }
}

// ---- the list ----

void AchievementControllor::Init() {
    // Found before InitData, which uses it as the parent of the spawned entries and spawns none
    // without it.
    list_ = uikit::Find(transform(), "Panel/Scroll/List");
    if (Transform* s = uikit::Find(transform(), "Panel/Scroll"))
        scroll_ = s->gameObject()->GetComponent<engine::UIScrollArea>();
    if (engine::UIButton* close = uikit::FindButton(transform(), "Panel/CloseBtn")) {
        close->AddOnClick([this] {
            AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
            Hide();
        });
    }
    InitData();
    UIBoxBase::Init();
    engine::Ref<AchievementControllor> self(this);
    // The handler holds a checked reference, so a call after the list is gone does nothing. Its
    // refresh changes the entries' contents but not their places, which are set by Show or after a
    // claim.
    slotHandler_ = AchievementCheckManager::Instance().SlotChangeEvent.Add([self](int) {
        // Progress made while the list exists (a reward's coins) shows at once; while it is
        // closed its badge on the main menu follows.
        if (!self) return;
        if (self->gameObject()->activeInHierarchy()) {
            self->RefreshData();
        } else {
            self->SetAchievementCount(AchievementCheckManager::Instance().NowGetCount());
        }
    });
}

void AchievementControllor::OnDestroy() {
    // Asks whether the tracker still exists before touching it, since at shutdown it may be gone
    // before this list.
    if (AchievementCheckManager::HasInstance())
        AchievementCheckManager::Instance().SlotChangeEvent.Remove(slotHandler_);
    SceneSingletonBase<AchievementControllor, UIBoxBase>::OnDestroy();
}

void AchievementControllor::InitData() {
    AchievementCheckManager& tracker = AchievementCheckManager::Instance();
    tracker.Init();
    const int count = tracker.SlotCount();
    engine::SpawnPool& pool = engine::PoolManager::Pools("UIItemsPool");
    // Starts at the number of entries already made, so calling this again adds just the missing
    // ones. A failed spawn ends the loop rather than skipping a slot, which keeps entry k on slot
    // k.
    for (int k = static_cast<int>(items.size()); k < count && list_; ++k) {
        engine::GameObject* go =
            pool.Spawn("AchievementItem", Vector3(0.0f), engine::Quaternion(1, 0, 0, 0), list_.get());
        if (!go) break;
        go->SetName("AchievementItem" + std::to_string(k));
        go->SetLayerRecursively(gameObject()->layer());
        auto* item = go->GetComponent<AchievementItem>();
        if (!item) break;
        if (engine::UIButton* get = uikit::FindButton(go->transform(), "GetBtn"))
            get->AddOnClick([ref = engine::Ref<AchievementItem>(item)] {
                if (ref) ref->GetOnClick();
            });
        items.emplace_back(item);
    }
    // Places the entries in slot order for now: entry 2 stands at 110 - 2 x 118 = -126. Show puts
    // them in sorted order.
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
        AchievementItem* item = items[k].get();
        if (!item) continue;
        item->transform()->SetLocalPosition({0, kTopY - ItemLength * k, 0});
        item->transform()->SetLocalScale(Vector3(1.0f));
        item->achievementIndex = k;
        item->InitData();
    }
    // The extra 0.9 of an entry leaves room below the last one: 10 entries give 10.9 x 118 =
    // 1286.2 units.
    if (scroll_) scroll_->contentLength = (static_cast<float>(items.size()) + 0.9f) * ItemLength;
    SetAchievementCount(tracker.NowGetCount());
}

void AchievementControllor::RefreshData() {
    for (const auto& item : items)
        if (item) item->InitData();
    SetAchievementCount(AchievementCheckManager::Instance().NowGetCount());
}

void AchievementControllor::SetAchievementCount(int count) {
    AchievementCountEvent(count);
}

bool AchievementControllor::CompareAchievementItem(const AchievementItem& a, const AchievementItem& b) {
    // Compares the numeric values of GetState, so the order of the list depends on the order of
    // that enum's values.
    if (a.getState != b.getState) return static_cast<int>(a.getState) < static_cast<int>(b.getState);
    if (a.achievementLevel != b.achievementLevel) return a.achievementLevel < b.achievementLevel;
    return a.achievementId < b.achievementId;
}

// Returns plain pointers into a separate vector; items itself must not be reordered, as its index
// is the slot number.
std::vector<AchievementItem*> AchievementControllor::SortAchievementItem() const {
    std::vector<AchievementItem*> order;
    for (const auto& item : items)
        if (item) order.push_back(item.get());
    std::stable_sort(order.begin(), order.end(), [](const AchievementItem* a, const AchievementItem* b) {
        return CompareAchievementItem(*a, *b);
    });
    return order;
}

void AchievementControllor::Show() {
    UIBoxBase::Show();
    // Entries are not refreshed while the list is closed, so their copies must be renewed before
    // sorting.
    RefreshData();
    const std::vector<AchievementItem*> order = SortAchievementItem();
    for (size_t n = 0; n < order.size(); ++n)
        order[n]->transform()->SetLocalPosition({0, kTopY - ItemLength * static_cast<float>(n), 0});
    if (scroll_) scroll_->ResetPosition();
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Achievement,
                                {"Level", std::to_string(PlayerData::Instance().GetSelectedLevel())});
}

void AchievementControllor::MoveItemPosAfterGet(AchievementItem* claimed) {
    const std::vector<AchievementItem*> order = SortAchievementItem();
    // The claimed entry gets two moves: out to the right at its present height, then, with the
    // others below, back in at its new place.
    if (claimed) {
        Transform* t = claimed->transform();
        engine::Tweens::LocalMove(t, {kOutX, t->localPosition().y, 0}, kMoveSeconds).SetIgnorePauseAll(true);
    }
    for (size_t n = 0; n < order.size(); ++n) {
        // The wait is at least as long as the slide out, so the claimed entry's second move does
        // not start before its first has run its time. The entry for place 3 starts at 0.35 s and
        // arrives at 0.55 s.
        const float delay = kMoveSeconds + kMoveStagger * static_cast<float>(n);
        engine::Tweens::LocalMove(order[n]->transform(), {0, kTopY - ItemLength * static_cast<float>(n), 0},
                                  kMoveSeconds)
            .SetDelay(delay)
            .SetEase(engine::Ease::OutQuad)
            .SetIgnorePauseAll(true);
    }
}

void AchievementControllor::Hide() {
    HideNow();
}

void AchievementControllor::Back() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    Hide();
}
