#include "scenes/AutopilotRace.h"

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"
#include "ui/GameRebornControllor.h"
#include "ui/LoadingPage.h"
#include "ui/UIGuideControllor.h"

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

void SelectRace(PlayerData::GameMode mode, int level, int model) {
    PlayerData& record = PlayerData::Instance();
    record.SetGameMode(mode);
    if (mode == PlayerData::GameMode::Level) record.SetSelectedLevel(level);
    if (model > 0) record.SetSelectedModel(model);
    GlobalConst::SceneName = SceneType::GameScene;
}

PlayerCarControl* StartAutopilotRace(PlayerData::GameMode mode, int level, int model, float frameSeconds,
                                     bool untilStart) {
    SelectRace(mode, level, model);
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

bool TutorialFinger::Feed() {
    // A finger of its own, apart from the mouse and any real finger.
    constexpr int kFinger = 9001;
    if (down_) {
        engine::Input::TouchUp(kFinger, at_);
        down_ = false;
        return true;
    }
    UIGuideControllor* guide = UIGuideControllor::Instance.get();
    if (!guide || !guide->isOpen || !guide->CopyButton(guide->curStep)) return false;
    at_ = engine::Screen::DesignToScreen(guide->CopyCentre());
    engine::Input::TouchDown(kFinger, at_);
    down_ = true;
    return true;
}

bool TapTutorialStep(float frameSeconds) {
    TutorialFinger finger;
    engine::Input::BeginFrame();
    if (!finger.Feed()) return false;
    engine::Engine::Frame(frameSeconds);
    engine::Input::BeginFrame();
    finger.Feed();
    engine::Engine::Frame(frameSeconds);
    engine::Input::BeginFrame();
    return true;
}
