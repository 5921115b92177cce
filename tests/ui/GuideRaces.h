#pragma once
// For the tutorial's tests: a level raced and won at once, up to the result screen.
#include "data/GlobalConst.h"
#include "engine/Random.h"
#include "progress/PlayerData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "support/UIDriver.h"
#include "ui/GameEndingScoreControllor.h"
#include "ui/LoadingPage.h"
#include "ui/UIGuideControllor.h"

namespace kr_test {

/// Races `level`, puts the player over the line at the start, and runs until the tutorial opens a
/// step or the result's buttons work (tapping the star gift away). False when neither comes.
inline bool WinLevelAtOnce(UIDriver& ui, int level) {
    using M = UISceneModuleType;
    engine::Random::InitState(3);
    PlayerData& record = PlayerData::Instance();
    record.SetGameMode(PlayerData::GameMode::Level);
    record.SetSelectedLevel(level);
    GlobalConst::SceneName = SceneType::GameScene;
    LoadingPage::Instance()->LoadScene();
    if (!ui.RunUntil([] { return GameData::Instance && !GameData::Instance->IsPause(); }, 30)) return false;
    CarManager* race = CarManager::Instance.get();
    race->playerCarMove->moveLen = race->totalPathLen + 1;
    return ui.RunUntil(
        [&ui] {
            if (ui.CurrentModule() == M::GamePassedGfit) ui.Tap(M::GamePassedGfit, "Panel/OkBtn");
            auto* screen = GameEndingScoreControllor::Instance.get();
            return (UIGuideControllor::Instance && UIGuideControllor::Instance->isOpen) ||
                   (screen && screen->isShown && screen->isButtonEnable &&
                    ui.CurrentModule() == M::GameEndingScore);
        },
        40);
}

}  // namespace kr_test
