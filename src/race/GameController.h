#pragma once
// The flow of one race: start from loading, the start signal, pause and resume, the time-out
// with its revival offer, the revival, the finish with its presentation, the hand-over to the
// result screen and the restart.
#include "data/SceneSingletonBase.h"
#include "engine/Component.h"

class GameController : public SceneSingletonBase<GameController> {
public:
    /// Seconds between a time-out and the revival offer, and between the result screen and
    /// switching the race objects off.
    static constexpr float kRebornDelay = 0.7f;
    static constexpr float kHideDelay = 0.8f;
    void Start() override;

    /// The loading page finished: the camera's start orbit begins.
    void StartFromLoading();
    /// The countdown reached zero: the race begins.
    void StartGo();
    void PauseGame();
    void ResumeGame();
    /// Time-out: pauses and offers a revival (ignored while already paused).
    void Dead();
    /// The revival was taken: the same race goes on with 20 s more and a speed-up.
    void Reborn();
    /// A goal's rule concluded the race.
    void FinishGame(bool isWin);
    /// The finish presentation ended.
    void AfterWinEffect();
    /// Pauses and opens the result screen; the race objects go off shortly after.
    void ShowEndGame();
    void Hide3DObject();
    /// Loads the next scene: the race again, or the level map when an offer is due there.
    void RestartGame();

private:
    engine::Routine DelayShowGameReborn();
};
