#pragma once
// The result screen. When it opens the race is over: it evaluates the race (LevelResult writes
// and saves the record) and shows it. A level result slides its two halves in, reveals the stars
// one by one and then lets the player go on: next level, retry (1 energy), or double the reward
// with a rewarded video. An endless run shows its distance, coins and jewels, with a restart, a
// way back to the menu and the same video. The buttons and the back key act only once the
// reveal is over.
//
// Leaving goes to the menu scene through the loading page, with the box the menu opens first
// (the level briefing, the main menu or the endless-mode unlock tip); a program without the menu
// scene starts the next race instead.
#include <vector>

#include "data/SceneSingletonBase.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "progress/LevelResult.h"
#include "ui/UIBoxBase.h"

namespace engine {
class Transform;
}

class GameEndingScoreControllor : public SceneSingletonBase<GameEndingScoreControllor, UIBoxBase> {
public:
    /// Seconds of the star reveal steps: shown big, then settling, then the pause before the next.
    static constexpr float kStarHold = 0.2f;
    static constexpr float kStarSettle = 0.3f;
    static constexpr float kStarPause = 0.5f;
    /// Scale a star starts its reveal at.
    static constexpr float kStarStartScale = 1.8f;

    /// Open level before this result, level of the race, highest level that can open.
    int iOldChallengeLevel = 0;
    int iCurLevel = 0;
    int iMaxLevel = LevelResult::iMaxLevel;
    /// Stars of this race and the level's best before it.
    int iStarCount = 0;
    int iOldStarCount = 0;
    /// This win opened the endless mode: the menu shows the unlock tip next.
    bool showLockTip = false;
    /// The buttons and the back key react.
    bool isButtonEnable = true;

    /// The screen opened in this scene (the race is over).
    bool isShown = false;
    /// The race as it ended and what its result granted.
    LevelResult::Outcome race;
    LevelResult result;
    /// Stars shown by the reveal so far, and whether the reveal is over.
    int starsRevealed = 0;
    bool revealDone = false;
    /// Rewarded videos that paid out on this screen.
    int videoRewards = 0;

    UISceneModuleType moduleType() const override { return UISceneModuleType::GameEndingScore; }
    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;

    void NextLevelOnClick();
    void LevelModeRestartOnClick();
    void CloseOnClick();
    void ClassicModeRestartOnClick();
    void VideoLevelOnClick();
    /// The rewarded video paid out: the coins and items once more.
    void VideoCallBack();

private:
    void InitClassicMode();
    void InitLevelMode();
    void FillItems();
    void ShowDriver();
    engine::Routine PanelIn();
    engine::Routine ShowStar();
    /// Leaving: the offer check, then the menu (or, without one, the next race).
    engine::Routine NextLevelIE();
    engine::Routine LevelModeRestartIE();
    engine::Routine CloseIE();
    engine::Routine CheckAutoGift();
    /// Spends 1 energy and races the level again, or offers energy when there is none.
    void RestartCall();
    /// Loads the menu scene with `box` first; without a menu scene, races `level` (0: endless).
    void LeaveTo(UISceneModuleType box, int level);
    void SetButtonsEnabled(bool on);
    /// The tutorial's steps here, once the reveal and its gift box are over: the next button
    /// after the first level won, the close button after the second and the third.
    void GuideCue();

    engine::Ref<engine::Transform> levelPanel_, classicPanel_, leftHalf_, rightHalf_;
    bool evaluated_ = false;
    bool leaving_ = false;
    /// The one-step maximum was offered on this result (it is offered once).
    bool oneKeyOffered_ = false;
};
