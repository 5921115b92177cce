#pragma once
// The flow of one race: start from loading, the camera's orbit, the start countdown, pause and
// resume, the time-out with its revival offer, the revival, the finish with its presentation and
// the board of places, and the hand-over to the result.
//
// The flow knows no screen. It publishes each phase as it enters it, and the count of the start
// countdown; the screens (the race's boxes, the HUD) and the services subscribe and show what
// each phase shows. A headless race runs the same phases and the same clocks with no screen.
//
//   engine::Subscription s = GameController::Instance->PhaseChangeEvent.Subscribe([](RacePhase p) {
//       if (p == RacePhase::RevivalOffer) ...;  // the revival offer shows
//   });
#include "data/SceneSingletonBase.h"
#include "engine/ChangeEvent.h"
#include "engine/Component.h"

enum class RacePhase {
    Loading,         // the scene's objects have started; the loading page is still up
    StartAnimation,  // the loading page handed over: the camera orbits the player's car
    Countdown,       // the start countdown counts (CountdownEvent)
    Running,         // the cars race (the race may be paused within it)
    TimedOut,        // the time ran out: the race stands, the revival offer comes shortly
    RevivalOffer,    // the race waits for the player's answer to the revival offer
    Finishing,       // a goal's rule concluded the race: the win or loss presentation, cars drive on
    Ranking,         // a level race: the board of places
    Result,          // the result; the race objects go off shortly after
};

class GameController : public SceneSingletonBase<GameController> {
public:
    /// Seconds between a time-out and the revival offer, and between the result and switching
    /// the race objects off.
    static constexpr float kRebornDelay = 0.7f;
    static constexpr float kHideDelay = 0.8f;
    /// Seconds of one step of the start countdown.
    static constexpr float kCountdownStep = 0.85f;
    /// Seconds the win and the loss presentations last, and the board of places after them.
    static constexpr float kWinSeconds = 3.0f;
    static constexpr float kLossSeconds = 2.0f;
    static constexpr float kRankingSeconds = 5.0f;

    /// Steps of the start countdown ("3", "2", "1", "go" for 4).
    float countdownFrom = 4.0f;

    /// Raised on entering each phase, with the phase (Loading once the scene's objects started).
    engine::ChangeEvent<RacePhase> PhaseChangeEvent;
    /// Each step of the start countdown, with the count left after it: 3, 2, 1 for the numbers,
    /// 0 for "go".
    engine::ChangeEvent<int> CountdownEvent;
    /// The player drove into the race's gift box: the race stands while the gift is offered
    /// (true: a free one), until the offer closes.
    engine::ChangeEvent<bool> GiftBoxEvent;

    RacePhase phase() const { return phase_; }
    /// The player's controls reach the car: from the hand-over until the board of places.
    bool PlayerControlsLive() const { return phase_ != RacePhase::Loading && !ranked_; }

    void Start() override;

    /// The loading page finished: the camera's start orbit begins.
    void StartFromLoading();
    /// The camera's orbit ended: the start countdown counts, then the race begins.
    void StartCountdown();
    /// The countdown reached zero: the race begins.
    void StartGo();
    void PauseGame();
    void ResumeGame();
    /// Time-out: pauses and offers a revival (ignored while already paused).
    void Dead();
    /// The revival was taken: the same race goes on with 20 s more and a speed-up.
    void Reborn();
    /// The revival was declined: the race is over, its result follows.
    void DeclineRevival();
    /// A goal's rule concluded the race.
    void FinishGame(bool isWin);
    /// The finish presentation ended.
    void AfterWinEffect();
    /// Pauses and hands over to the result; the race objects go off shortly after.
    void ShowEndGame();
    void Hide3DObject();

private:
    void EnterPhase(RacePhase p);
    engine::Routine DelayShowGameReborn();
    engine::Routine CountdownRoutine();
    engine::Routine FinishPresentation(float seconds);
    engine::Routine RankingThenResult();

    RacePhase phase_ = RacePhase::Loading;
    bool ranked_ = false;
};
