#include "scenes/AutopilotRace.h"

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"
#include "ui/GameRebornControllor.h"
#include "ui/LoadingPage.h"

void RaceBoxAnswers::Update() {
    GameRebornControllor* reborn = GameRebornControllor::Instance.get();
    if (!reborn || !reborn->gameObject()->activeInHierarchy()) return;
    if (revive) {
        ++revivesTaken;
        reborn->RebornBtnOnClick();
    } else {
        ++revivesDeclined;
        reborn->CloseOnClick();
    }
}

RaceBoxAnswers* SeatAutopilot() {
    PlayerCarControl* player = PlayerCarControl::Instance.get();
    if (!player) return nullptr;
    engine::GameObject* seat = player->gameObject();
    if (!seat->GetComponent<RaceAutopilot>()) seat->AddComponent<RaceAutopilot>();
    auto* answers = seat->GetComponent<RaceBoxAnswers>();
    return answers ? answers : seat->AddComponent<RaceBoxAnswers>();
}

PlayerCarControl* StartAutopilotRace(PlayerData::GameMode mode, int level, int model, float frameSeconds,
                                     bool untilStart) {
    PlayerData& record = PlayerData::Instance();
    record.SetGameMode(mode);
    if (mode == PlayerData::GameMode::Level) record.SetSelectedLevel(level);
    record.SetSelectedModel(model);
    GlobalConst::SceneName = SceneType::GameScene;
    LoadingPage::Instance()->LoadScene();
    for (int i = 0; i < 400 && !PlayerCarControl::Instance.get(); ++i)
        engine::Engine::Frame(frameSeconds);
    if (!SeatAutopilot()) return nullptr;
    if (untilStart) {
        for (int i = 0; i < 600 && GameData::Instance->IsPause(); ++i)
            engine::Engine::Frame(frameSeconds);
    }
    return PlayerCarControl::Instance.get();
}
