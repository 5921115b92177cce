#include "race/GameController.h"

#include <string>

#include "data/GlobalConst.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "items/AnimatorManager.h"
#include "items/CreatePropManager.h"
#include "items/LiBaoProp.h"
#include "items/PropControl.h"
#include "progress/MissionBoard.h"
#include "progress/PlayerData.h"
#include "race/CarCameraFollow.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "race/RaceEvent.h"
#include "race/RoadPathManager.h"
#include "rewards/AutoGiftChecker.h"
#include "services/CollectInfoEvent.h"
#include "ui/EventLayerController.h"
#include "ui/GamePlayerUIControllor.h"
#include "ui/GameUIManager.h"
#include "ui/HintInGameControllor.h"
#include "ui/LoadingPage.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIItemData.h"

namespace {
void ShowModule(UISceneModuleType t) {
    if (GameUIManager::Instance) GameUIManager::Instance->ShowModule(t);
}
}  // namespace

void GameController::Start() {
    if (GameData::Instance) GameData::Instance->Init();
    if (GameUIManager::Instance) GameUIManager::Instance->Init();
    GlobalConst::IsReady = true;
    LiBaoProp::isShow = false;
}

void GameController::StartFromLoading() {
    PlayerData& record = PlayerData::Instance();
    CollectInfoEvent::StartLevel(record.IsWuJinGameMode() ? 0 : record.GetSelectedLevel());
    if (CarCameraFollow::Instance) CarCameraFollow::Instance->ShowStartAnim();
    EventLayerController::SetEventLayer(EventLayer::Nothing);
}

void GameController::StartGo() {
    if (GameData::Instance) GameData::Instance->SetIsPause(false);
    RaceEvents({.type = RaceEventType::Started});
}

void GameController::PauseGame() {
    if (GameData::Instance) GameData::Instance->SetIsPause(true);
    RaceEvents({.type = RaceEventType::Paused});
}

void GameController::ResumeGame() {
    if (GameData::Instance) GameData::Instance->SetIsPause(false);
    RaceEvents({.type = RaceEventType::Resumed});
}

void GameController::Dead() {
    GameData* data = GameData::Instance.get();
    if (!data || data->IsPause()) return;
    data->SetIsPause(true);
    engine::Tweens::PauseAll();
    EventLayerController::SetEventLayer(EventLayer::Nothing);
    StartCoroutine(DelayShowGameReborn(), "DelayShowGameReborn");
    PlayerData& record = PlayerData::Instance();
    const std::string level = std::to_string(record.GetSelectedLevel());
    CollectInfoEvent::SendEvent(
        CollectInfoEvent::EventType::Dead,
        {"选择模式", record.IsWuJinGameMode() ? "WuJin" : "Level", "选择关卡", level});
    RaceEvents({.type = RaceEventType::TimedOut});
}

engine::Routine GameController::DelayShowGameReborn() {
    co_await engine::Wait(kRebornDelay);
    ShowModule(UISceneModuleType::GameReborn);
}

void GameController::Reborn() {
    engine::Tweens::PlayAll();
    if (GameData::Instance) GameData::Instance->SetIsPause(false);
    RaceEvents({.type = RaceEventType::Revived});
    if (CarManager::Instance) CarManager::Instance->Reborn();
    if (PlayerCarControl* player = PlayerCarControl::Instance.get()) {
        if (player->propCon) player->propCon->UsePropByType(PropType::SpeedUp);
    }
    // The speed-up button shows its cool-down for the revival's speed-up.
    if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance.get(); hud && hud->SpeedUpItemData)
        hud->SpeedUpItemData->ShowClippedEffect();
}

void GameController::FinishGame(bool isWin) {
    PublicSceneObject::Instance()->isReceiveAndroidBackKeyEvent = false;
    if (CarManager::Instance) CarManager::Instance->SetFinalRank();
    if (GameData::Instance) GameData::Instance->IsWin = isWin;
    RaceEvents({.type = RaceEventType::Finished, .won = isWin});
    if (CreatePropManager* spawner = CreatePropManager::Instance.get())
        spawner->gameObject()->SetActive(false);
    AnimatorManager* anim = nullptr;
    if (PlayerCarControl::Instance && PlayerCarControl::Instance->carMove) {
        anim = PlayerCarControl::Instance->carMove->animManager;
    }
    HintInGameControllor* hint = HintInGameControllor::Instance.get();
    if (isWin) {
        if (MissionBoard::Instance) MissionBoard::Instance->CheckMission();
        if (anim) anim->Win();
        if (hint) hint->InitData(HintType::Win, [this] { AfterWinEffect(); });
    } else {
        if (anim) anim->Fail();
        if (hint) hint->InitData(HintType::Fail, [this] { AfterWinEffect(); });
    }
    ShowModule(UISceneModuleType::HintInGame);
}

void GameController::AfterWinEffect() {
    if (PlayerData::Instance().IsWuJinGameMode()) {
        ShowEndGame();
    } else {
        ShowModule(UISceneModuleType::GameRank);
    }
}

void GameController::ShowEndGame() {
    if (GameData::Instance) GameData::Instance->SetIsPause(true);
    ShowModule(UISceneModuleType::GameEndingScore);
    Invoke([this] { Hide3DObject(); }, kHideDelay, "Hide3DObject");
}

void GameController::Hide3DObject() {
    if (RoadPathManager::Instance) RoadPathManager::Instance->DestoryResource();
    if (engine::GameObject* cars = engine::GameObject::Find("Car")) cars->SetActive(false);
    if (engine::GameObject* manager = engine::GameObject::Find("Manager")) manager->SetActive(false);
}

void GameController::RestartGame() {
    PlayerData& record = PlayerData::Instance();
    if (!record.IsWuJinGameMode() && AutoGiftChecker::ForeseeAutoGiftCheck(AutomaticGiftName::DoubleCoin) &&
        AutoGiftChecker::iEnterLevelSelectTimes() == 0) {
        GlobalConst::SceneName = SceneType::UIScene;
        GlobalConst::ShowModuleType = UISceneModuleType::LevelSelect;
    } else {
        GlobalConst::SceneName = SceneType::GameScene;
    }
    LoadingPage::Instance()->LoadScene();
}
