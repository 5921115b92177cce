#include "scenes/AutopilotRace.h"

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"
#include "ui/LoadingPage.h"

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
    if (!PlayerCarControl::Instance) return nullptr;
    PlayerCarControl::Instance->gameObject()->AddComponent<RaceAutopilot>();
    if (untilStart) {
        for (int i = 0; i < 600 && GameData::Instance->IsPause(); ++i)
            engine::Engine::Frame(frameSeconds);
    }
    return PlayerCarControl::Instance.get();
}
