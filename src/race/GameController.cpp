/*
 * Runs a race as a chain of phases, moved on by outside calls and by named coroutines that wait
 * out the timed steps. EnterPhase is the one place that stores the phase and announces it. The
 * pause flag in GameData is separate from the phase: StartGo and Reborn clear it, Dead and
 * ShowEndGame set it, and the methods also raise RaceEvents for other listeners.
 */
#include "race/GameController.h"

#include "data/GlobalConst.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "items/AnimatorManager.h"
#include "items/CreatePropManager.h"
#include "items/LiBaoProp.h"
#include "items/PropControl.h"
#include "race/CarCameraFollow.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "race/RaceEvent.h"
#include "race/RaceSetup.h"
#include "race/RoadPathManager.h"

void GameController::EnterPhase(RacePhase p) {
    phase_ = p;
    // Latched rather than derived from phase_, so that PlayerControlsLive stays false in the
    // Result phase that follows the board of places.
    if (p == RacePhase::Ranking) ranked_ = true;
    PhaseChangeEvent.Invoke(p);
}

void GameController::Start() {
    if (GameData::Instance) GameData::Instance->Init();
    EnterPhase(RacePhase::Loading);
    GlobalConst::IsReady = true;
    LiBaoProp::isShow = false;
}

void GameController::StartFromLoading() {
    if (CarCameraFollow::Instance) CarCameraFollow::Instance->ShowStartAnim();
    // The player's place is asked for on the first frame of the race, then every few frames.
    if (CarManager::Instance) CarManager::Instance->checkRankCount = CarManager::kRankEveryFrames - 1;
    EnterPhase(RacePhase::StartAnimation);
}

void GameController::StartCountdown() {
    EnterPhase(RacePhase::Countdown);
    // A second call restarts the count instead of letting two countdowns run side by side.
    StopCoroutine("Countdown");
    StartCoroutine(CountdownRoutine(), "Countdown");
}

engine::Routine GameController::CountdownRoutine() {
    float count = countdownFrom;
    while (count > 0.0f) {
        const float c = count;
        count -= 1.0f;
        // With countdownFrom 4 the steps publish 3, 2, 1 and 0. The wait follows the 0 as well, so
        // StartGo comes 4 x 0.85 = 3.4 s after the first step. A start value of zero or less goes
        // straight to StartGo.
        CountdownEvent.Invoke(c <= 1.0f ? 0 : static_cast<int>(count));
        co_await engine::Wait(kCountdownStep);
    }
    StartGo();
}

void GameController::StartGo() {
    if (GameData::Instance) GameData::Instance->SetIsPause(false);
    RaceEvents({.type = RaceEventType::Started});
    EnterPhase(RacePhase::Running);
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
    // The flag tested here is set on the next line, so a repeated time-out returns early and
    // cannot start a second revival offer.
    if (!data || data->IsPause()) return;
    data->SetIsPause(true);
    // Tweens are halted apart from the race's pause flag; Reborn has to call PlayAll to set them
    // going again.
    engine::Tweens::PauseAll();
    EnterPhase(RacePhase::TimedOut);
    StartCoroutine(DelayShowGameReborn(), "DelayShowGameReborn");
    RaceEvents({.type = RaceEventType::TimedOut});
}

engine::Routine GameController::DelayShowGameReborn() {
    co_await engine::Wait(kRebornDelay);
    EnterPhase(RacePhase::RevivalOffer);
}

void GameController::Reborn() {
    engine::Tweens::PlayAll();
    if (GameData::Instance) GameData::Instance->SetIsPause(false);
    RaceEvents({.type = RaceEventType::Revived});
    if (CarManager::Instance) CarManager::Instance->Reborn();
    if (PlayerCarControl* player = PlayerCarControl::Instance.get()) {
        if (player->propCon) player->propCon->UsePropByType(PropType::SpeedUp);
    }
    // Entered last, so subscribers to Running find the pause lifted and the cars already revived.
    EnterPhase(RacePhase::Running);
}

void GameController::DeclineRevival() {
    EnterPhase(RacePhase::Result);
}

void GameController::FinishGame(bool isWin) {
    // Must come before IsWin is set: GameData::SetRank ignores every write once IsWin is true, so
    // a final rank stored through it after a win would be lost.
    if (CarManager::Instance) CarManager::Instance->SetFinalRank();
    if (GameData::Instance) GameData::Instance->IsWin = isWin;
    RaceEvents({.type = RaceEventType::Finished, .won = isWin});
    if (CreatePropManager* spawner = CreatePropManager::Instance.get())
        spawner->gameObject()->SetActive(false);
    if (PlayerCarControl::Instance && PlayerCarControl::Instance->carMove) {
        if (AnimatorManager* anim = PlayerCarControl::Instance->carMove->animManager) {
            if (isWin) {
                anim->Win();
            } else {
                anim->Fail();
            }
        }
    }
    StartCoroutine(FinishPresentation(isWin ? kWinSeconds : kLossSeconds), "FinishPresentation");
    EnterPhase(RacePhase::Finishing);
}

engine::Routine GameController::FinishPresentation(float seconds) {
    co_await engine::Wait(seconds);
    AfterWinEffect();
}

void GameController::AfterWinEffect() {
    // An endless race has no board of places and ends at once. A level race shows the board for 5
    // s first, so a win reaches the result 3 + 5 = 8 s after FinishGame and a loss after 2 + 5 = 7
    // s.
    if (RaceSetup::Current().endless) {
        ShowEndGame();
        return;
    }
    StartCoroutine(RankingThenResult(), "RankingThenResult");
    EnterPhase(RacePhase::Ranking);
}

engine::Routine GameController::RankingThenResult() {
    co_await engine::Wait(kRankingSeconds);
    ShowEndGame();
}

void GameController::ShowEndGame() {
    if (GameData::Instance) GameData::Instance->SetIsPause(true);
    EnterPhase(RacePhase::Result);
    Invoke([this] { Hide3DObject(); }, kHideDelay, "Hide3DObject");
}

void GameController::Hide3DObject() {
    if (RoadPathManager::Instance) RoadPathManager::Instance->DestoryResource();
    // The scene objects are looked up by name, so renaming "Car" or "Manager" in the scene would
    // silently leave them active.
    if (engine::GameObject* cars = engine::GameObject::Find("Car")) cars->SetActive(false);
    if (engine::GameObject* manager = engine::GameObject::Find("Manager")) manager->SetActive(false);
}
