/*
 * Shows energy, coins and jewels in a bar at the top right and runs the energy recovery while the
 * bar is up. PlayerData holds the values; Init subscribes to its change events, which roll the
 * coin and jewel counts and start or stop the countdown. Recovery rests on a time stamp in the
 * record: Recover works out what was gained since then, and CountDownTick carries on from there
 * second by second. Show and a resume from pause go through Recover again. BuildPropertyDisplay
 * must have set the labels before Init fills them.
 */
#include "ui/PropertyDisplayControllor.h"

#include <fmt/format.h>

#include <algorithm>

#include "audio/AudioManger.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "platform/LocalClock.h"
#include "progress/PlayerData.h"
#include "ui/PlatformSetting.h"
#include "ui/UIBoxTween.h"
#include "ui/UIKit.h"
#include "ui/UILayers.h"
#include "ui/UIModuleManager.h"

using engine::GameObject;
using engine::Vector2;

namespace {

/// Seconds the coin and jewel counts take to roll to a new value.
constexpr float kRollSeconds = 1.0f;
// The GuangDian distribution's bottomless purse.
constexpr int kGuangDianFloor = 9999, kGuangDianCurrency = 9999999;
constexpr int kGuangDianEnergyFloor = 10, kGuangDianEnergy = 99;

// Layout (design units, from the top right corner).
constexpr Vector2 kPillSize{190, 54};
constexpr float kPillY = -44.0f;
constexpr float kJewelX = -120.0f, kCoinX = -322.0f, kStrengthX = -524.0f;
/// The whole bar's width from the corner, and the window width below which it shrinks.
constexpr float kBarWidth = 640.0f;
/// The bar's scale: narrow windows shrink it into its corner.
float BarScale() {
    // A design width of 500 gives 480 / 640, a scale of 0.75; from 660 upwards the bar keeps its
    // full size.
    return std::min(1.0f, (engine::Screen::designWidth() - 20.0f) / kBarWidth);
}
/// The energy count, alone in its pill or above the recovery timer.
constexpr float kCountY = 1.0f, kCountOverTimerY = 9.0f;
constexpr float kTimerY = -16.0f, kTimerSize = 17.0f;

void Pill(engine::Transform* parent, const char* name, float x, const char* icon,
          void (PropertyDisplayControllor::*onAdd)()) {
    GameObject* pill = uikit::Node(parent, name, {x, kPillY});
    uikit::Sprite(pill->transform(), "Plate", "bar_bg", {0, 0}, kPillSize, true);
    uikit::Sprite(pill->transform(), "Icon", icon, {-kPillSize.x * 0.5f + 20.0f, 0}, {62, 62});
    engine::UILabel* count = uikit::Label(pill->transform(), "CountText", "0", 28, {2, 1});
    count->overflow = engine::UILabel::Overflow::Shrink;
    count->size = {104, 40};
    uikit::IconButton(pill->transform(), "AddBtn", "kit_plus", {kPillSize.x * 0.5f - 20.0f, 0}, 46,
                      [pill, onAdd] {
                          // The controllor is looked up at the click because it does not exist yet
                          // when the pills are built: BuildPropertyDisplay adds it to the root
                          // after them.
                          auto* bar = pill->GetComponentInParent<PropertyDisplayControllor>();
                          if (bar) (bar->*onAdd)();
                      });
}

}  // namespace

void BuildPropertyDisplay(GameObject* root) {
    GameObject* bar = uikit::Node(root->transform(), "Bar");
    auto* anchor = bar->AddComponent<engine::UIAnchor>();
    anchor->side = engine::UIAnchor::Side::TopRight;
    Pill(bar->transform(), "Strength", kStrengthX, "strength_icon",
         &PropertyDisplayControllor::AddStrengthOnClick);
    Pill(bar->transform(), "Coin", kCoinX, "coin_icon", &PropertyDisplayControllor::AddCoinOnClick);
    Pill(bar->transform(), "Jewel", kJewelX, "jewel_icon", &PropertyDisplayControllor::AddJewelOnClick);
    // The recovery timer stands in the energy pill under its count, clear of the boxes' titles.
    engine::UILabel* timer = uikit::Label(bar->transform()->Find("Strength"), "TimeText", "", kTimerSize,
                                          {2, kTimerY}, uikit::kTextGold);
    timer->gameObject()->SetActive(false);
    // The label fields are set after the component is added, so code that runs inside AddComponent
    // can't use them yet.
    auto* box = root->AddComponent<PropertyDisplayControllor>();
    box->StrengthCountText = uikit::FindLabel(bar->transform(), "Strength/CountText");
    box->StrengthRecoverCountTimeText = timer;
    box->CoinCountText = uikit::FindLabel(bar->transform(), "Coin/CountText");
    box->JewelCountText = uikit::FindLabel(bar->transform(), "Jewel/CountText");
}

void PropertyDisplayControllor::Init() {
    UIBoxBase::Init();
    PlayerData& record = PlayerData::Instance();
    if (PlatformSetting::Instance &&
        PlatformSetting::Instance->payVersionType == PayVersionItemType::GuangDian) {
        // The top-up comes before the counts are read and the events joined, so the bar opens on
        // the new amounts without rolling to them.
        for (ItemType kind : {ItemType::Coin, ItemType::Jewel}) {
            if (record.GetItemNum(kind) <= kGuangDianFloor) record.SetItemNum(kind, kGuangDianCurrency);
        }
        if (record.GetItemNum(ItemType::Strength) <= kGuangDianEnergyFloor)
            record.SetItemNum(ItemType::Strength, kGuangDianEnergy);
    }
    shownCoins_ = record.GetItemNum(ItemType::Coin);
    shownJewels_ = record.GetItemNum(ItemType::Jewel);
    if (CoinCountText) CoinCountText->SetText(uikit::Thousands(shownCoins_));
    if (JewelCountText) JewelCountText->SetText(uikit::Thousands(shownJewels_));
    ShowEnergy(record.GetItemNum(ItemType::Strength));
    // The handlers are kept by the record, not by the bar, so they hold a Ref and test it.
    // OnDestroy removes them by the ids saved here.
    auto ref = engine::Ref<PropertyDisplayControllor>(this);
    coinEvent_ = record.CoinChangeEvent.Add([ref](int coins) {
        if (ref) ref->RollTo(ref->CoinCountText.get(), ref->shownCoins_, coins, "CoinRoll");
    });
    jewelEvent_ = record.JewelChangeEvent.Add([ref](int jewels) {
        if (ref) ref->RollTo(ref->JewelCountText.get(), ref->shownJewels_, jewels, "JewelRoll");
    });
    strengthEvent_ = record.StrengthChangeEvent.Add([ref](int energy) {
        if (ref) ref->OnStrengthChanged(energy);
    });
    Recover();
}

void PropertyDisplayControllor::OnDestroy() {
    PlayerData& record = PlayerData::Instance();
    record.CoinChangeEvent.Remove(coinEvent_);
    record.JewelChangeEvent.Remove(jewelEvent_);
    record.StrengthChangeEvent.Remove(strengthEvent_);
    engine::Tweens::Kill("CoinRoll");
    engine::Tweens::Kill("JewelRoll");
    SceneSingletonBase::OnDestroy();
}

void PropertyDisplayControllor::Show() {
    UIBoxBase::Show();
    // The countdown stood still while the bar was away; the stamp says how long that was.
    StopCoroutine("StrengthCountDown");
    // StartCountDown returns early while this flag is set, so it has to be cleared for Recover to
    // start a new routine. Stopping the old routine by name first matters as well: after a quick
    // Hide and Show it could still be waiting, find the flag set again and tick beside the new
    // one.
    countingDown_ = false;
    Recover();
}

void PropertyDisplayControllor::Hide() {
    UIBoxBase::Hide();
    // With a UIBoxTween the object stays active here, so that the closing animation can still
    // play.
    if (!GetComponent<UIBoxTween>()) gameObject()->SetActive(false);
    countingDown_ = false;
}

void PropertyDisplayControllor::OnApplicationPause(bool paused) {
    if (!paused) Recover();
}

void PropertyDisplayControllor::Recover() {
    PlayerData& record = PlayerData::Instance();
    const StrengthRecovery::State caught = Rules().CatchUp(
        record.GetItemNum(ItemType::Strength), record.GetStrengthRecoverLT(), platform::UtcNowTicks());
    if (caught.energy != record.GetItemNum(ItemType::Strength))
        record.SetItemNum(ItemType::Strength, caught.energy);
    // Stamp and seconds are stored after the energy. A change handler run by SetItemNum may go
    // through OnStrengthChanged, which can restart both, and the caught-up values have to win.
    record.SetStrengthRecoverLT(caught.stamp);
    countDownTime = caught.secondsLeft;
    if (record.GetItemNum(ItemType::Strength) < strengthRecoverLimit) {
        StartCountDown();
    } else {
        StopCountDown();
    }
    ShowEnergy(record.GetItemNum(ItemType::Strength));
}

void PropertyDisplayControllor::CountDownTick() {
    --countDownTime;
    if (countDownTime <= 0) {
        PlayerData& record = PlayerData::Instance();
        // One step is complete: the seconds start over, the stamp moves on, and then the energy
        // rises. If that reaches the limit, OnStrengthChanged stops the countdown; below it the
        // flag is still set, so the handler leaves the new seconds and stamp alone.
        countDownTime = recoverTime;
        record.SetStrengthRecoverLT(
            Rules().AfterStep(record.GetStrengthRecoverLT(), platform::UtcNowTicks()));
        const int energy = record.GetItemNum(ItemType::Strength);
        if (energy < strengthRecoverLimit)
            record.SetItemNum(ItemType::Strength, energy + addStrengthEachTime);
    }
    if (StrengthRecoverCountTimeText) StrengthRecoverCountTimeText->SetText(TimerText(countDownTime));
}

engine::Routine PropertyDisplayControllor::CountDown() {
    while (countingDown_) {
        co_await engine::Wait(1.0f);
        // The flag may have been cleared during the wait; without this second test a stopped
        // countdown would still tick once.
        if (!countingDown_) break;
        CountDownTick();
    }
}

void PropertyDisplayControllor::ShowTimer(bool on) {
    if (!StrengthRecoverCountTimeText) return;
    StrengthRecoverCountTimeText->gameObject()->SetActive(on);
    if (StrengthCountText) {
        engine::Transform* count = StrengthCountText->transform();
        const engine::Vector3& at = count->localPosition();
        count->SetLocalPosition({at.x, on ? kCountOverTimerY : kCountY, at.z});
        count->SetLocalScale(engine::Vector3(on ? 0.8f : 1.0f));
    }
}

void PropertyDisplayControllor::Update() {
    // Narrow windows (a phone held upright) shrink the bar into its corner.
    const float width = engine::Screen::designWidth();
    // The scale depends on nothing but the window width, so other frames end here.
    if (width == fitWidth_) return;
    fitWidth_ = width;
    const float s = BarScale();
    if (engine::Transform* bar = transform()->Find("Bar")) bar->SetLocalScale({s, s, 1.0f});
}

engine::Vector2 PropertyDisplayControllor::Reach() {
    // From the corner to the energy pill's left end, and down to the pills' lower edge.
    return Vector2(kPillSize.x * 0.5f - kStrengthX, kPillSize.y * 0.5f - kPillY) * BarScale();
}

void PropertyDisplayControllor::StartCountDown() {
    if (StrengthRecoverCountTimeText) {
        ShowTimer(true);
        StrengthRecoverCountTimeText->SetText(TimerText(countDownTime));
    }
    // A running countdown just gets its text refreshed; a second routine would take off two
    // seconds each second.
    if (countingDown_) return;
    countingDown_ = true;
    // A routine only runs on an active bar; a hidden bar catches up from the stamp when shown.
    if (gameObject()->activeInHierarchy()) StartCoroutine(CountDown(), "StrengthCountDown");
}

void PropertyDisplayControllor::StopCountDown() {
    countingDown_ = false;
    StopCoroutine("StrengthCountDown");
    ShowTimer(false);
}

void PropertyDisplayControllor::OnStrengthChanged(int energy) {
    ShowEnergy(energy);
    PlayerData& record = PlayerData::Instance();
    // Below the limit, a countdown already running is left alone, so spending more energy doesn't
    // throw away the seconds waited so far. If none runs, a full interval begins, and the stamp is
    // restarted when the energy is exactly one short of the limit. At or above the limit the
    // countdown stops and the stamp is restarted.
    if (energy < strengthRecoverLimit) {
        if (!countingDown_) {
            countDownTime = recoverTime;
            if (energy == strengthRecoverLimit - 1)
                record.SetStrengthRecoverLT(
                    StrengthRecovery::Restart(record.GetStrengthRecoverLT(), platform::UtcNowTicks()));
            StartCountDown();
        }
    } else {
        StopCountDown();
        record.SetStrengthRecoverLT(
            StrengthRecovery::Restart(record.GetStrengthRecoverLT(), platform::UtcNowTicks()));
    }
}

void PropertyDisplayControllor::ShowEnergy(int energy) {
    if (StrengthCountText) StrengthCountText->SetText(fmt::format("{}/{}", energy, strengthRecoverLimit));
}

// Rolls a count to its new value. `shown` is the caller's field and takes the target at once, not
// the number on screen: if a roll from 100 to 300 is cut off at 200 by a change to 350, the next
// one starts at 300. A hidden bar or an unchanged value gets its text straight away.
void PropertyDisplayControllor::RollTo(engine::UILabel* label, int& shown, int to, const char* tweenId) {
    engine::Tweens::Kill(tweenId);
    if (!label) {
        shown = to;
        return;
    }
    const int from = shown;
    shown = to;
    if (!gameObject()->activeInHierarchy() || from == to) {
        label->SetText(uikit::Thousands(to));
        return;
    }
    engine::Ref<engine::UILabel> ref(label);
    engine::Tweens::Float(static_cast<float>(from), static_cast<float>(to), kRollSeconds, [ref](float v) {
        if (ref) ref->SetText(uikit::Thousands(std::lround(v)));
    }).SetId(tweenId);
}

std::string PropertyDisplayControllor::TimerText(int seconds) {
    // Negative input counts as zero. 125 gives "2:05", and minutes are not turned into hours, so
    // 3600 gives "60:00".
    seconds = std::max(0, seconds);
    return fmt::format("{}:{:02d}", seconds / 60, seconds % 60);
}

void PropertyDisplayControllor::AddStrengthOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    ShowModule(UISceneModuleType::Strength);
}

void PropertyDisplayControllor::AddCoinOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    ShowModule(UISceneModuleType::Shop);
}

void PropertyDisplayControllor::AddJewelOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    ShowModule(UISceneModuleType::Shop);
}

// Gives the layer the bar takes for the current module; -1 means that it stays on the layer it
// has.
int PropertyDisplayControllor::LayerFor(UISceneModuleType current) {
    switch (current) {
        case UISceneModuleType::MainInterface:
        case UISceneModuleType::LevelSelect:
            return 5;
        case UISceneModuleType::Activity:
        case UISceneModuleType::LevelInfo:
            return 11;
        case UISceneModuleType::CharacterDetail:
            return 12;
        case UISceneModuleType::Shop:
            return 13;
        default:
            return -1;
    }
}

// The argument just decides whether the bar reacts. The layer comes from the module that is
// current now, so when the shop closes over LevelInfo and that is current again, the bar goes to
// 11, not 13.
void PropertyDisplayControllor::FollowTopBox(UISceneModuleType changed) {
    switch (changed) {
        case UISceneModuleType::MainInterface:
        case UISceneModuleType::LevelSelect:
        case UISceneModuleType::LevelInfo:
        case UISceneModuleType::CharacterDetail:
        case UISceneModuleType::Shop:
            break;
        default:
            return;
    }
    PropertyDisplayControllor* bar = Instance.get();
    if (!bar) return;
    // The current module of the scene on show; outside the two scenes the bar sits on the UI layer.
    const UIModuleManager* manager = UIModuleManager::Current();
    const int layer = manager ? LayerFor(manager->curBoxType) : 5;
    if (layer < 0) return;
    bar->gameObject()->SetLayerRecursively(layer);
    // Above the box of the same layer that it serves.
    if (auto* panel = bar->GetComponent<engine::UIPanel>())
        panel->sortingOrder = UILayers::SortingOrderOf(layer) + 5;
}
