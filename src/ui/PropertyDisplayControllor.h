#pragma once
// The currency bar (energy with its recovery timer, coins, jewels) at the top of the menus and of
// some race dialogs. It is opened and closed apart from the chain of boxes: showing it changes
// neither the current module nor the touch tier nor the dimming. It follows the top box to that
// box's layer, so it stays tappable above the level briefing, the character screen and the shop.
//
// Energy recovers one point (addStrengthEachTime) every recoverTime seconds up to
// strengthRecoverLimit. The record keeps the time of the last recovery step ("StrengthRecoverLT",
// UTC ticks), so time spent away from the game is credited when the bar is made, shown again, or
// the game comes back from the background. Energy above the limit (bought or given) is kept;
// recovery only fills up to the limit. The rules of a clock set back and forth are
// StrengthRecovery's.
#include <cstdint>

#include "data/SceneSingletonBase.h"
#include "engine/Object.h"
#include "progress/StrengthRecovery.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

class PropertyDisplayControllor : public SceneSingletonBase<PropertyDisplayControllor, UIBoxBase> {
public:
    /// Seconds per recovery step, energy per step, and the level recovery fills up to.
    int recoverTime = 600;
    int addStrengthEachTime = 1;
    int strengthRecoverLimit = 10;
    /// The recovery rules of these numbers.
    StrengthRecovery Rules() const { return {recoverTime, addStrengthEachTime, strengthRecoverLimit}; }
    /// Seconds left to the next step.
    int countDownTime = 600;

    engine::Ref<engine::UILabel> StrengthCountText, StrengthRecoverCountTimeText, CoinCountText,
        JewelCountText;

    UISceneModuleType moduleType() const override { return UISceneModuleType::PropertyDisplay; }
    /// Pinned to the top right corner; it shrinks itself on narrow windows.
    bool FitsToWindow() const override { return false; }
    void Init() override;
    void Show() override;
    /// Hides the bar; unlike other boxes it does not report to the manager.
    void Hide() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    /// Credits the time since the record's stamp (see above) and starts or stops the countdown.
    void Recover();
    /// One second of the countdown.
    void CountDownTick();
    bool countingDown() const { return countingDown_; }
    /// "9:05", "10:00": minutes unpadded, seconds in two digits.
    static std::string TimerText(int seconds);
    /// How far the bar reaches from the top right corner of the safe area, across and down
    /// (design units), at the window's width: on a phone held upright it spans the top, and the
    /// buttons of the top left corner stand under it.
    static engine::Vector2 Reach();

    void AddStrengthOnClick();
    void AddCoinOnClick();
    void AddJewelOnClick();

    /// The module `changed` just opened or closed: when it is one of the boxes the bar serves,
    /// the bar moves to the layer of the module now current.
    static void FollowTopBox(UISceneModuleType changed);
    /// The layer for a current module; -1 leaves the bar where it is.
    static int LayerFor(UISceneModuleType current);

private:
    void OnStrengthChanged(int energy);
    void StartCountDown();
    void StopCountDown();
    /// The recovery timer under the energy count (the count moves up over it).
    void ShowTimer(bool on);
    void ShowEnergy(int energy);
    void RollTo(engine::UILabel* label, int& shown, int to, const char* tweenId);
    engine::Routine CountDown();

    bool countingDown_ = false;
    int coinEvent_ = 0, jewelEvent_ = 0, strengthEvent_ = 0;
    int shownCoins_ = 0, shownJewels_ = 0;
    float fitWidth_ = 0.0f;
};

/// The bar's layout.
void BuildPropertyDisplay(engine::GameObject* root);
