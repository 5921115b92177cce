/*
 * Opening the box pauses the race, lays out the buttons and names what is being raced; the click
 * handlers then lead out of it. Continuing goes through Hide, which does not unpause by itself but
 * opens the GameResume module to take over. Restarting and leaving skip Hide and hand over to
 * GameUIManager or LoadingPage.
 */
#include "ui/GamePauseControllor.h"

#include <string>

#include "audio/AudioManger.h"
#include "data/GlobalConst.h"
#include "data/PayType.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/UILabel.h"
#include "progress/PlayerData.h"
#include "race/CarManager.h"
#include "race/GameController.h"
#include "services/CollectInfoEvent.h"
#include "ui/GameUIManager.h"
#include "ui/GiftPackageControllor.h"
#include "ui/LoadingPage.h"
#include "ui/UIKit.h"

namespace {

const char* GoalName(GameLevelModel mode) {
    switch (mode) {
        case GameLevelModel::Rank:
            return "Race";
        case GameLevelModel::DualMeet:
            return "Duel";
        case GameLevelModel::Weedout:
            return "Elimination";
        case GameLevelModel::LimitTime:
            return "Time trial";
        case GameLevelModel::WuJing:
            return "Endless run";
    }
    // Reached only by a mode value without a case above; the label then gets an empty goal.
    return "";
}

}  // namespace

void GamePauseControllor::Show() {
    UIBoxBase::Show();
    transform()->SetLocalPosition(GlobalConst::ShowPos);
    const float s = uikit::FitScale({560, 500});
    transform()->SetLocalScale(engine::Vector3(s, s, 1.0f));
    if (GameController::Instance) GameController::Instance->PauseGame();
    // The menu is there only in a game that has its menu scene.
    const bool menu = engine::SceneManager::IsRegistered(SceneTypeName(SceneType::UIScene));
    if (menuBtnGO) menuBtnGO->SetActive(menu);
    // Without the menu the two buttons move down to the middle of the panel.
    const float shift = menu ? 0.0f : kNoMenuShift;
    // Heights are set from the constants on each opening, so the shift never adds up. With the
    // menu they are 58 and -50, without it 18 and -90: the gap stays 108.
    if (continueBtn) continueBtn->SetLocalPosition(engine::Vector3(0.0f, kContinueY + shift, 0.0f));
    if (restartBtn) restartBtn->SetLocalPosition(engine::Vector3(0.0f, kRestartY + shift, 0.0f));
    if (levelText) {
        const PlayerData& record = PlayerData::Instance();
        const CarManager* manager = CarManager::Instance.get();
        const char* goal = GoalName(manager ? manager->gameLevelModel : GameLevelModel::Rank);
        levelText->SetText(record.IsWuJinGameMode()
                               ? std::string(goal)
                               : "Level " + std::to_string(record.GetSelectedLevel()) + "  ·  " + goal);
    }
}

// Parks the box at LeftHidePos, which is why Show sets ShowPos again each time.
void GamePauseControllor::Hide() {
    gameObject()->SetActive(false);
    transform()->SetLocalPosition(GlobalConst::LeftHidePos);
    HideModule();
    ShowModule(UISceneModuleType::GameResume);
}

void GamePauseControllor::ContinueOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    Hide();
}

void GamePauseControllor::RestartOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    PlayerData& record = PlayerData::Instance();
    // Energy is spent before the restart. With none left nothing is taken and the box stays open;
    // the offer gets an empty callback, so the player presses Restart again afterwards.
    if (record.GetItemNum(ItemType::Strength) >= 1) {
        record.ReduceItemNum(ItemType::Strength, 1);
        GameUIManager::RestartGame();
        return;
    }
    if (GiftPackageControllor* offer = GiftPackageControllor::Instance.get()) {
        offer->Show(PayType::PowerGift, {}, false);
    }
}

void GamePauseControllor::MenuOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    const PlayerData& record = PlayerData::Instance();
    const std::string level = "Level_" + std::to_string(record.GetSelectedLevel());
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Level_Quit,
                                {"关卡模式", record.GetGameMode(), "选择关卡", level});
    // LoadScene takes no arguments: the target scene and the box to open there travel in
    // GlobalConst, so both must be set before the call.
    GlobalConst::ShowModuleType = UISceneModuleType::MainInterface;
    GlobalConst::SceneName = SceneType::UIScene;
    LoadingPage::Instance()->LoadScene();
}
