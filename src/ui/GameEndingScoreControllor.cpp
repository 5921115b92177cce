/*
 * Presents the result of a finished race and leads the player out of it. The first Show evaluates
 * the race once and fills either the endless panel or the level panel. A won level then runs a
 * chain of coroutines: the halves slide in, the stars appear one by one, a gift box may follow,
 * and only then do the buttons work. The button handlers share two gates, isButtonEnable and
 * leaving_, so nothing can be pressed before the reveal ends or after leaving has begun. Most
 * exits from a level pass through a possible offer before LeaveTo picks the scene to load.
 */
#include "ui/GameEndingScoreControllor.h"

#include <exception>
#include <string>

#include "audio/AudioManger.h"
#include "data/GlobalConst.h"
#include "data/ModelData.h"
#include "data/PayType.h"
#include "data/RewardData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UISprite.h"
#include "progress/MissionBoard.h"
#include "progress/PlayerData.h"
#include "progress/UIGuideType.h"
#include "race/GameController.h"
#include "rewards/AutoGiftChecker.h"
#include "services/AdManager.h"
#include "services/GAManager.h"
#include "services/PayJsonData.h"
#include "services/RaceAnalytics.h"
#include "ui/GamePassedGfitControllor.h"
#include "ui/GameUIManager.h"
#include "ui/GiftPackageControllor.h"
#include "ui/LoadingPage.h"
#include "ui/MenuCommon.h"
#include "ui/OneKeyToFullLevelControllor.h"
#include "ui/PlatformSetting.h"
#include "ui/ProgressBoxes.h"
#include "ui/PublicSceneObject.h"
#include "ui/QualitySetting.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIKit.h"
#include "ui/UIModuleManager.h"
#include "ui/UIModuleTable.h"

using engine::Transform;
using engine::Vector3;

namespace {

/// How far the halves of a level result park outside the screen before they slide in.
constexpr float kParkOffset = 1000.0f;

// Gives null both for a missing path and for an object without a sprite, so callers test the
// result once.
engine::UISprite* SpriteAt(Transform* root, const std::string& path) {
    Transform* t = uikit::Find(root, path);
    return t ? t->gameObject()->GetComponent<engine::UISprite>() : nullptr;
}

void SetActive(Transform* root, const std::string& path, bool on) {
    if (Transform* t = uikit::Find(root, path)) t->gameObject()->SetActive(on);
}

std::string IconOf(ItemType kind) {
    try {
        // The lookup may throw for a kind without an entry; the name is then built from the kind's
        // own name with "_icon" added, so the slot still asks for some sprite.
        return RewardData::Instance().GetIconName(static_cast<int>(kind));
    } catch (const std::exception&) {
        return std::string(ItemTypeName(kind)) + "_icon";
    }
}

/// A tween of the result screen: it runs on while the race's tweens are paused (a declined
/// revival leaves them so).
engine::Tween& OnResult(engine::Tween& t) {
    // The shared tag is what lets Hide stop every tween made here with one call.
    return t.SetIgnorePauseAll(true).SetTag("GameEndingScore");
}

}  // namespace

void GameEndingScoreControllor::Init() {
    Transform* root = transform();
    levelPanel_ = uikit::Find(root, "LevelPanel");
    classicPanel_ = uikit::Find(root, "ClassicPanel");
    leftHalf_ = uikit::Find(root, "LevelPanel/Left");
    rightHalf_ = uikit::Find(root, "LevelPanel/Right");
    // A button absent from the layout is skipped, so the screen still opens without it. Both
    // panels bind their video button to the same handler, which later tells the modes apart by
    // race.endless.
    auto bind = [root](const std::string& path, std::function<void()> fn) {
        if (engine::UIButton* b = uikit::FindButton(root, path)) b->AddOnClick(std::move(fn));
    };
    bind("LevelPanel/Right/Buttons/NextBtn", [this] { NextLevelOnClick(); });
    bind("LevelPanel/Right/Buttons/RetryBtn", [this] { LevelModeRestartOnClick(); });
    bind("LevelPanel/Right/Buttons/VideoBtn", [this] { VideoLevelOnClick(); });
    bind("LevelPanel/Right/CloseBtn", [this] { CloseOnClick(); });
    bind("ClassicPanel/MenuBtn", [this] { CloseOnClick(); });
    bind("ClassicPanel/AgainBtn", [this] { ClassicModeRestartOnClick(); });
    bind("ClassicPanel/VideoBtn", [this] { VideoLevelOnClick(); });
    UIBoxBase::Init();
}

void GameEndingScoreControllor::Show() {
    UIBoxBase::Show();
    transform()->SetLocalPosition(GlobalConst::ShowPos);
    isShown = true;
    if (evaluated_) return;  // the result of a race is evaluated once, however often it shows
    // Set before the work starts. A later Show, such as on returning from an offer, only brings
    // the screen back and leaves the texts, the video count and the reveal as they were.
    evaluated_ = true;
    // The order is fixed: the outcome is read from the race, the result is worked out from it, and
    // the report needs both.
    race = RaceOutcome::FromRace();
    result = LevelResult::Evaluate(race);
    RaceAnalytics::ReportResult(race, result);
    iCurLevel = result.iCurLevel;
    iOldChallengeLevel = result.iOldChallengeLevel;
    iStarCount = result.iStarCount;
    iOldStarCount = result.iOldStarCount;
    showLockTip = result.showLockTip;
    if (race.endless) {
        // Endless races have no staged reveal: the panel is filled and the buttons work at once.
        InitClassicMode();
    } else {
        InitLevelMode();
        ShowDriver();
        const std::string level = std::to_string(iCurLevel);
        GAManager::CallEvent(GA_EventType::goLevel, level);
        GAManager::CallEventList(GA_EventType::goLevel, level, GAManager::GetSkill());
    }
}

void GameEndingScoreControllor::InitClassicMode() {
    if (levelPanel_) levelPanel_->gameObject()->SetActive(false);
    if (classicPanel_) classicPanel_->gameObject()->SetActive(true);
    Transform* p = classicPanel_.get();
    uikit::SetText(p, "Distance", std::to_string(result.distance) + " m");
    uikit::SetText(p, "CoinRow/Count", "+" + std::to_string(result.coins));
    uikit::SetText(p, "JewelRow/Count", "+" + std::to_string(result.jewels));
    uikit::SetText(p, "EggRow/Count", "x" + std::to_string(result.eggs));
    // The egg row is hidden at zero rather than showing "x0".
    SetActive(p, "EggRow", result.eggs >= 1);
    revealDone = true;
    SetButtonsEnabled(true);
}

void GameEndingScoreControllor::InitLevelMode() {
    if (classicPanel_) classicPanel_->gameObject()->SetActive(false);
    if (levelPanel_) levelPanel_->gameObject()->SetActive(true);
    Transform* right = rightHalf_.get();
    const bool won = race.isWin;
    // The object is shared by wins and losses, so each part is set explicitly for both cases
    // instead of relying on how the layout was saved.
    SetActive(right, "Eggs", false);
    uikit::SetText(right, "Title/Text",
                   won ? "Level " + std::to_string(iCurLevel) + " complete!" : "Try again");
    uikit::SetText(right, "Buttons/NextBtn/Label", won ? "Next level" : "Level info");
    SetActive(right, "Buttons/VideoBtn", won);  // a loss grants nothing to double
    SetActive(right, "Stars/WinGlow", won);
    for (int i = 0; i < progress_layout::kStarSlots; ++i) {
        const std::string slot = "Stars/Slot" + std::to_string(i);
        // After a loss the empty slots are dimmed to a half-transparent grey, as no star will
        // cover them.
        if (auto* empty = SpriteAt(right, slot + "/Empty"))
            empty->color = won ? engine::Color::White() : engine::Color(0.55f, 0.55f, 0.6f, 0.7f);
        // All stars start hidden; ShowStar turns on the earned ones in turn.
        SetActive(right, slot + "/Star", false);
    }
    // The missions of the race, done or not.
    const MissionBoard* board = MissionBoard::Instance.get();
    for (int i = 0; i < 3; ++i) {
        const std::string row = "Missions/Row" + std::to_string(i);
        // Rows beyond the race's mission list are hidden, and all three are hidden when there is
        // no board.
        const bool has = board && i < static_cast<int>(board->missionList.size());
        SetActive(right, row, has);
        if (!has) continue;
        const MissionBoard::MissionStruct& m = board->missionList[i];
        // A mission met during a lost race is still shown as open, since it counts here only
        // together with the win.
        const bool done = won && m.isComplete;
        uikit::SetText(right, row + "/Text", m.desText);
        if (auto* mark = SpriteAt(right, row + "/Mark"))
            mark->SetSpriteName(done ? "mark_done" : "mark_open");
    }
    uikit::SetText(right, "Coins/Count", won ? "+" + std::to_string(result.coins) : "0");
    uikit::SetText(leftHalf_.get(), "Score", result.scoreText);
    FillItems();

    // A win hands control to PanelIn, which locks the buttons until the reveal is over. A loss has
    // nothing to reveal, so its buttons work straight away.
    if (won) {
        AudioManger::Instance()->PlaySound(SoundName::Win);
        StartCoroutine(PanelIn(), "PanelIn");
    } else {
        AudioManger::Instance()->PlaySound(SoundName::Lose);
        revealDone = true;
        SetButtonsEnabled(true);
    }
}

void GameEndingScoreControllor::FillItems() {
    Transform* items = uikit::Find(rightHalf_.get(), "Items");
    if (!items) return;
    const auto& granted = result.items;
    // A loss shows no items, and a win shows at most kItemSlots of them. The remaining slots are
    // switched off in the loop, which also makes the method fit to be called again after a video.
    const int shown =
        race.isWin ? std::min<int>(progress_layout::kItemSlots, static_cast<int>(granted.size())) : 0;
    const float step = 84.0f;
    for (int i = 0; i < progress_layout::kItemSlots; ++i) {
        Transform* slot = items->Find("Item" + std::to_string(i));
        if (!slot) continue;
        slot->gameObject()->SetActive(i < shown);
        if (i >= shown) continue;
        // Centres the row on x = 0: two items stand at -42 and 42, three at -84, 0 and 84.
        slot->SetLocalPosition({(i - (shown - 1) * 0.5f) * step, 0, 0});
        if (auto* icon = SpriteAt(slot, "Icon")) icon->SetSpriteName(IconOf(granted[i].first));
        // Each watched video counts as one more full grant, so an item granted twice reads "x2" at
        // first and "x4" after one video.
        uikit::SetText(slot, "Count", "x" + std::to_string(granted[i].second * (1 + videoRewards)));
    }
}

void GameEndingScoreControllor::ShowDriver() {
    Transform* left = leftHalf_.get();
    // The name and portrait are looked up under one try: if a lookup fails, the error is logged,
    // and an empty icon name leaves the portrait's sprite as it is instead of clearing it.
    const int model = PlayerData::Instance().GetSelectedModel();
    std::string name, icon;
    try {
        name = ModelData::Instance().GetName(model);
        icon = ModelData::Instance().GetPlayerIcon(model);
    } catch (const std::exception& e) {
        engine::Log::Errorf("the driver {} cannot be shown: {}", model, e.what());
    }
    uikit::SetText(left, "Name", name);
    if (auto* portrait = SpriteAt(left, "Portrait"); portrait && !icon.empty()) portrait->SetSpriteName(icon);
}

engine::Routine GameEndingScoreControllor::PanelIn() {
    // Locks the buttons for the whole reveal; ShowStar or the gift box's callback unlocks them.
    SetButtonsEnabled(false);
    revealDone = false;
    Transform* halves[2] = {leftHalf_.get(), rightHalf_.get()};
    const float park[2] = {-kParkOffset, kParkOffset};
    for (int i = 0; i < 2; ++i) {
        if (!halves[i]) continue;
        // The layout's own position is the target of the slide, so it must be read before the half
        // is parked. The left half starts 1000 units to the left of it, the right half 1000 to the
        // right.
        const Vector3 at = halves[i]->localPosition();
        halves[i]->SetLocalPosition({at.x + park[i], at.y, at.z});
        engine::Tween t = engine::Tweens::LocalMove(halves[i], at, GlobalConst::PlayTime);
        OnResult(t.SetEase(engine::Ease::OutBack));
    }
    // Waits as long as the slide lasts, so the first star does not appear on a moving panel.
    co_await engine::Wait(GlobalConst::PlayTime);
    co_await ShowStar();
}

engine::Routine GameEndingScoreControllor::ShowStar() {
    Transform* stars = uikit::Find(rightHalf_.get(), "Stars");
    bool anyShown = false;
    for (int i = 0; i < progress_layout::kStarSlots; ++i) {
        Transform* slot = stars ? stars->Find("Slot" + std::to_string(i)) : nullptr;
        Transform* star = slot ? slot->Find("Star") : nullptr;
        if (!star) continue;
        // Stars that were not earned are passed over without any wait, so a two-star win takes two
        // star steps and then goes on.
        if (!(i < iStarCount && race.isWin)) {
            star->gameObject()->SetActive(false);
            continue;
        }
        anyShown = true;
        star->gameObject()->SetActive(true);
        // The star stands at its starting scale for kStarHold before it settles to 1.0, and the
        // sound and the glow begin together with the settling.
        star->SetLocalScale(Vector3(kStarStartScale));
        co_await engine::Wait(kStarHold);
        engine::Tween settle = engine::Tweens::Scale(star, Vector3(1.0f), kStarSettle);
        OnResult(settle.SetEase(engine::Ease::InOutBack));
        AudioManger::Instance()->PlaySound(SoundName::Star);
        if (auto* burst = SpriteAt(slot, "Burst")) {
            // The star's sparkle: a glow that flares up and fades.
            engine::Ref<engine::UISprite> ref(burst);
            // Only the alpha is animated, from 0.9 down to 0. The callback holds a Ref, so a
            // sprite destroyed during the fade is left alone.
            engine::Tween flash = engine::Tweens::Float(0.9f, 0.0f, kStarPause, [ref](float a) {
                if (ref) ref->color.a = a;
            });
            OnResult(flash.SetEase(engine::Ease::OutQuad));
        }
        ++starsRevealed;
        co_await engine::Wait(kStarPause);
    }
    // A last pause for the final star's effect, given only at high quality and only if a star was
    // shown.
    if (anyShown && QualitySetting::IsHighQuality()) co_await engine::Wait(kStarPause);
    revealDone = true;
    GamePassedGfitControllor* gift = GamePassedGfitControllor::Instance.get();
    // The gift box opens only when this race beat the level's earlier star count, for example 3
    // stars after 2. Repeating the same count goes directly to the buttons.
    if (iStarCount > iOldStarCount && !result.gifts.empty() && gift) {
        std::vector<std::pair<ItemType, int>> granted;
        for (const LevelResult::Gift& g : result.gifts)
            granted.emplace_back(g.kind, g.count);
        engine::Ref<GameEndingScoreControllor> self(this);
        // The buttons stay locked while the gift box is open, and its callback unlocks them and
        // starts the guide. The guide comes second because it disables some of the buttons again.
        gift->SetGifts(granted, [self] {
            if (!self) return;
            self->SetButtonsEnabled(true);
            self->GuideCue();
        });
        ShowModule(UISceneModuleType::GamePassedGfit);
    } else {
        SetButtonsEnabled(true);
        GuideCue();
    }
}

void GameEndingScoreControllor::GuideCue() {
    UIGuideControllor* guide = UIGuideControllor::Instance.get();
    // Guide steps belong to won levels only: level 1 points to the next button, levels 2 and 3 to
    // the close button, each only while the record still asks for that step.
    if (!guide || race.endless || !race.isWin) return;
    const PlayerData& record = PlayerData::Instance();
    if (iCurLevel == 1 && record.GetUIGuideState(UIGuideType::GameEndingScoreNextGuide)) {
        guide->Show(UIGuideType::GameEndingScoreNextGuide);
    } else if ((iCurLevel == 2 || iCurLevel == 3) &&
               record.GetUIGuideState(UIGuideType::GameEndingScoreCloseGuide)) {
        guide->Show(UIGuideType::GameEndingScoreCloseGuide);
    }
    // When no step is open, all buttons are left enabled; without this return, three of them would
    // be disabled with no guide on screen.
    if (!guide->isOpen) return;
    // Under the step only its button works: the others show as disabled, not as live buttons
    // that do nothing.
    const std::string copied =
        guide->curStep == UIGuideType::GameEndingScoreNextGuide ? "Buttons/NextBtn" : "CloseBtn";
    for (const char* path : {"Buttons/NextBtn", "Buttons/RetryBtn", "Buttons/VideoBtn", "CloseBtn"}) {
        engine::UIButton* b = uikit::FindButton(rightHalf_.get(), path);
        // Compares the text of the paths, since copied is a std::string. The one button that
        // matches the step stays live.
        if (b && path != copied) b->SetEnabled(false);
    }
}

void GameEndingScoreControllor::SetButtonsEnabled(bool on) {
    // This is only a flag that the click handlers check; the buttons' own enabled state and look
    // do not change.
    isButtonEnable = on;
    // The finish took the back key away; it comes back with the buttons.
    if (on) PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(true);
}

// ---- buttons ----

void GameEndingScoreControllor::NextLevelOnClick() {
    // The same gate opens each handler: it drops taps made during the reveal and second taps once
    // a way out has been chosen, so that two exits cannot run together.
    if (!isButtonEnable || leaving_) return;
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    StartCoroutine(NextLevelIE(), "Leave");
}

void GameEndingScoreControllor::LevelModeRestartOnClick() {
    if (!isButtonEnable || leaving_) return;
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    StartCoroutine(LevelModeRestartIE(), "Leave");
}

void GameEndingScoreControllor::CloseOnClick() {
    if (!isButtonEnable || leaving_) return;
    AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
    StartCoroutine(CloseIE(), "Leave");
}

void GameEndingScoreControllor::ClassicModeRestartOnClick() {
    if (!isButtonEnable || leaving_) return;
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    // No coroutine is needed here, because the one-step offer never applies to endless races and
    // RestartCall's energy charge is made for levels only.
    leaving_ = true;
    GameUIManager::RestartGame();
}

void GameEndingScoreControllor::Back() {
    if (!isButtonEnable || leaving_) return;
    AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
    // The back key goes directly to the main menu, without the offer or the lock tip that the
    // close button may bring first.
    LeaveTo(UISceneModuleType::MainInterface, PlayerData::Instance().GetCurrentChallengeLevel());
}

void GameEndingScoreControllor::VideoLevelOnClick() {
    if (!isButtonEnable || leaving_) return;
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    // The video may end after this screen is gone, so the callback holds a Ref and then does
    // nothing.
    engine::Ref<GameEndingScoreControllor> self(this);
    AdManager::Ins()->ShowRewardedAd([self] {
        if (self) self->VideoCallBack();
    });
}

void GameEndingScoreControllor::VideoCallBack() {
    GAManager::CallEvent(GA_EventType::gamevideo, std::to_string(iCurLevel));
    LevelResult::GrantAgain(race, result);
    ++videoRewards;
    // The shown amount is the base times one plus the videos watched, so 100 coins read "+200"
    // after the first video and "+300" after a second. The counter must therefore be raised before
    // the texts and FillItems use it.
    const std::string coins = "+" + std::to_string(result.coins * (1 + videoRewards));
    if (race.endless) {
        uikit::SetText(classicPanel_.get(), "CoinRow/Count", coins);
    } else {
        uikit::SetText(rightHalf_.get(), "Coins/Count", coins);
        FillItems();
    }
}

// ---- leaving ----

engine::Routine GameEndingScoreControllor::CheckAutoGift() {
    // After a lost level, the one-step maximum for the racer that lost it, while its pay entry
    // is on sale, the racer is one it can raise and the distribution pushes offers; the screen
    // waits for the offer to close.
    // Offered once per result: passed on, the next button goes its way.
    if (race.endless || race.isWin || oneKeyOffered_) co_return;
    // In these three versions the offer is never made, and the caller goes on at once.
    const PayVersionItemType version = menu::PayVersion();
    if (version == PayVersionItemType::ShenHe || version == PayVersionItemType::ChangWan ||
        version == PayVersionItemType::GuangDian)
        co_return;
    if (!PayJsonData::Instance().GetIsActivedState(PayType::OneKey2FullLV)) co_return;
    const PlayerData& record = PlayerData::Instance();
    const int model = record.GetSelectedModel();
    // A racer on a test drive is left out, as is one that the one-step maximum does not fit.
    if (record.GetSelectModelIsTestDrive() || !AutoGiftChecker::OneKeyToFullLevelFits(model)) co_return;
    OneKeyToFullLevelControllor* offer = OneKeyToFullLevelControllor::Instance.get();
    if (!offer) co_return;
    // Marked before the box opens, so if the player returns to this screen, for instance from the
    // energy offer, the next button does not bring the offer up again.
    oneKeyOffered_ = true;
    offer->InitData(model);
    ShowModule(UISceneModuleType::OneKeyToFullLevel);
    // Checks once a frame until the box reports itself hidden. The caller awaits this coroutine,
    // so leaving is held up until then.
    while (offer && !offer->bOneKeyToFullLevelBoxIsHidden)
        co_await engine::NextFrame();
}

engine::Routine GameEndingScoreControllor::NextLevelIE() {
    // Set before the first wait, so that the other buttons are dead while an offer is open.
    leaving_ = true;
    co_await CheckAutoGift();
    UISceneModuleType box = UISceneModuleType::LevelInfo;
    // The first match wins. The lock tip comes before everything; otherwise a gift that is due
    // picks the box to open, the main menu for one kind and the level select for two others. With
    // none due, the level briefing opens.
    if (showLockTip) {
        box = UISceneModuleType::LockTip;
    } else if (AutoGiftChecker::ForeseeAutoGiftCheck(AutomaticGiftName::HuiKuiBigGift)) {
        box = UISceneModuleType::MainInterface;
    } else if (AutoGiftChecker::ForeseeAutoGiftCheck(AutomaticGiftName::DoubleCoin) ||
               AutoGiftChecker::ForeseeAutoGiftCheck(AutomaticGiftName::NewPlayerGift)) {
        box = UISceneModuleType::LevelSelect;
    }
    // The briefing shows the open level: after a win the next one, after a loss the same.
    LeaveTo(box, PlayerData::Instance().GetCurrentChallengeLevel());
}

engine::Routine GameEndingScoreControllor::LevelModeRestartIE() {
    leaving_ = true;
    co_await CheckAutoGift();
    // These exits pass the level just played, not the highest open one, so if LeaveTo has to start
    // a race directly, it is the same level again.
    if (showLockTip) {
        LeaveTo(UISceneModuleType::LockTip, iCurLevel);
    } else if (AutoGiftChecker::ForeseeAutoGiftCheck(AutomaticGiftName::HuiKuiBigGift)) {
        LeaveTo(UISceneModuleType::MainInterface, iCurLevel);
    } else {
        RestartCall();
    }
}

void GameEndingScoreControllor::RestartCall() {
    PlayerData& record = PlayerData::Instance();
    // A restart costs one energy, taken before the race is reloaded: with 1 left the count drops
    // to 0 and the race starts, with 0 the offer opens instead.
    if (record.GetItemNum(ItemType::Strength) >= 1) {
        record.ReduceItemNum(ItemType::Strength, 1);
        GameUIManager::RestartGame();
        return;
    }
    // No energy: the energy offer; a purchase comes back here. The offer closes back to this
    // screen's tier.
    leaving_ = false;
    if (GiftPackageControllor* offer = GiftPackageControllor::Instance.get()) {
        offer->preBoxType = moduleType();
        engine::Ref<GameEndingScoreControllor> self(this);
        // After a purchase RestartCall runs again from the top, so the energy is checked and
        // charged in the same way as on a normal restart.
        offer->Show(
            PayType::PowerGift,
            [self] {
                if (self) self->RestartCall();
            },
            false);
    }
}

engine::Routine GameEndingScoreControllor::CloseIE() {
    leaving_ = true;
    co_await CheckAutoGift();
    if (levelPanel_) levelPanel_->gameObject()->SetActive(false);
    LeaveTo(showLockTip ? UISceneModuleType::LockTip : UISceneModuleType::MainInterface,
            PlayerData::Instance().GetCurrentChallengeLevel());
}

void GameEndingScoreControllor::LeaveTo(UISceneModuleType box, int level) {
    leaving_ = true;
    // A load already under way keeps its target, since the settings below are not touched.
    if (LoadingPage::Instance()->isLoading) return;
    // The menu scene serves only once it has the box to open (its boxes come from their templates).
    if (engine::SceneManager::IsRegistered(SceneTypeName(SceneType::UIScene)) &&
        engine::Templates::Has(ModuleName(box))) {
        // LoadScene takes no arguments, so the scene and the box to open must be in GlobalConst
        // before it is called.
        GlobalConst::ShowModuleType = box;
        GlobalConst::SceneName = SceneType::UIScene;
    } else {
        // No menu to go to: the race the menu would lead to starts straight away.
        PlayerData& record = PlayerData::Instance();
        // A level above 0 starts that level in level mode, while 0 or less starts the WuJin mode
        // and leaves the selected level alone.
        if (level > 0) {
            record.SetGameMode(PlayerData::GameMode::Level);
            record.SetSelectedLevel(level);
        } else {
            record.SetGameMode(PlayerData::GameMode::WuJin);
        }
        GlobalConst::SceneName = SceneType::GameScene;
    }
    LoadingPage::Instance()->LoadScene();
}

void GameEndingScoreControllor::Hide() {
    // Stops the slides, star scaling and glows that may still be running, so that none of them
    // goes on behind a hidden screen.
    engine::Tweens::KillByTag("GameEndingScore");
    transform()->SetLocalPosition(GlobalConst::LeftHidePos);
    HideNow();
}
