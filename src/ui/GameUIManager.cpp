/*
 * Drives the race's boxes from the race flow's events. Awake subscribes, the Loading phase starts
 * the creation of the boxes, and each later phase opens its own box after closing those that may
 * still be up. AfterBoxCreated reports the UI ready as soon as the countdown box exists.
 * RestartGame stands apart: it writes the destination into GlobalConst and hands over to the
 * loading page.
 */
#include "ui/GameUIManager.h"

#include "data/GlobalConst.h"
#include "engine/GameObject.h"
#include "items/LiBaoProp.h"
#include "progress/PlayerData.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "rewards/AutoGiftChecker.h"
#include "ui/DialogBox.h"
#include "ui/EventLayerController.h"
#include "ui/GameRankControler.h"
#include "ui/GameRebornControllor.h"
#include "ui/GiftPackageControllor.h"
#include "ui/HintInGameControllor.h"
#include "ui/LoadingPage.h"
#include "ui/PublicSceneObject.h"

void GameUIManager::Awake() {
    SceneSingletonBase::Awake();
    // The flow must exist by now: without it nothing is subscribed and no phase ever reaches this
    // manager.
    if (GameController* flow = GameController::Instance.get()) {
        phases_ = flow->PhaseChangeEvent.Subscribe([this](RacePhase p) { OnRacePhase(p); });
        // The gift box's offer, whose taking brings the wave of fly bombs; it counts down.
        giftBox_ = flow->GiftBoxEvent.Subscribe([](bool free) {
            if (GiftPackageControllor* offer = GiftPackageControllor::Instance.get())
                offer->Show(free ? PayType::FreeInnerGameGift : PayType::InnerGameGift, &LiBaoProp::Complete,
                            true);
        });
    }
}

void GameUIManager::Init() {
    // The race as the run's first scene: the settings object and the loading page come first.
    LoadingPage::FirstStart(SceneType::GameScene);
    curBoxType = UISceneModuleType::GamePlayerUI;
    StartBoxCreation();
}

namespace {
/// The revival offer closes once the race goes on or is over, whoever answered it.
void CloseRevivalOffer() {
    // Runs for both Running and Result, when the offer may never have opened or may have closed
    // itself; the activeSelf test keeps Hide from running on a closed box.
    if (GameRebornControllor* offer = GameRebornControllor::Instance.get();
        offer && offer->gameObject()->activeSelf())
        offer->Hide();
}
void CloseHint() {
    if (HintInGameControllor* hint = HintInGameControllor::Instance.get();
        hint && hint->gameObject()->activeSelf())
        hint->Hide();
}
}  // namespace

void GameUIManager::OnRacePhase(RacePhase phase) {
    using M = UISceneModuleType;
    switch (phase) {
        case RacePhase::Loading:
            Init();
            break;
        case RacePhase::StartAnimation:
        case RacePhase::TimedOut:
            // No box reacts while the camera swings round, or while the revival offer comes.
            EventLayerController::SetEventLayer(EventLayer::Nothing);
            break;
        case RacePhase::Countdown:
            ShowModule(M::GameSkill);
            break;
        case RacePhase::Running:
            // Running also comes after a revive, with the countdown long closed, hence the test
            // for an active box.
            if (UIBoxBase* countdown = GetBox(M::GameSkill);
                countdown && countdown->gameObject()->activeSelf())
                countdown->Hide();
            CloseRevivalOffer();
            break;
        case RacePhase::RevivalOffer:
            ShowModule(M::GameReborn);
            break;
        case RacePhase::Finishing:
            // The player cannot leave during the finish presentation.
            PublicSceneObject::Instance()->isReceiveAndroidBackKeyEvent = false;
            // InitData has to come before ShowModule: the hint's Show animates only the effects
            // InitData has switched on. Without GameData the race counts as lost.
            if (HintInGameControllor* hint = HintInGameControllor::Instance.get()) {
                const bool won = GameData::Instance && GameData::Instance->IsWin;
                hint->InitData(won ? HintType::Win : HintType::Fail);
            }
            ShowModule(M::HintInGame);
            break;
        case RacePhase::Ranking:
            CloseHint();
            ShowModule(M::GameRank);
            break;
        case RacePhase::Result:
            // Result can follow the ranking or come straight from a declined revive, so whatever
            // either path left open is closed first.
            CloseRevivalOffer();
            CloseHint();
            if (GameRankControler* rank = GameRankControler::Instance.get();
                rank && rank->gameObject()->activeSelf())
                rank->Hide();
            ShowModule(M::GameEndingScore);
            break;
    }
}

void GameUIManager::RestartGame() {
    // The level map is chosen only if all three hold; with iEnterLevelSelectTimes at 1, for
    // example, the race scene loads again.
    if (!PlayerData::Instance().IsWuJinGameMode() &&
        AutoGiftChecker::ForeseeAutoGiftCheck(AutomaticGiftName::DoubleCoin) &&
        AutoGiftChecker::iEnterLevelSelectTimes() == 0) {
        GlobalConst::SceneName = SceneType::UIScene;
        GlobalConst::ShowModuleType = UISceneModuleType::LevelSelect;
    } else {
        GlobalConst::SceneName = SceneType::GameScene;
    }
    // LoadScene takes no argument, so the destination must already be in GlobalConst.
    LoadingPage::Instance()->LoadScene();
}

void GameUIManager::AfterBoxCreated(UISceneModuleType t) {
    // The countdown box completes the pair the race waits for, so the HUD has to come before it in
    // the creation order.
    if (t != UISceneModuleType::GameSkill) return;
    GlobalConst::IsUIReady = true;
    engine::GameObject* dialog = DialogBox::Build(ThirdCanvas ? ThirdCanvas.get() : transform());
    tranDialog = dialog->transform();
    dialog->GetComponent<DialogBox>()->Init();
}
