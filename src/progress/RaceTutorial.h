#pragma once
// The tutorial's steps inside a race: the markers across the road of the first levels, and the
// reminder to use an item held too long on the first levels. When a step applies (by the open
// level and the player's counts in the record) the race stands and the step is published; the
// tutorial's overlay shows it (or, headless, the player's stand-in answers it), and the step's
// closing lets the race go on. It lives beside the race flow in the race scene.
#include "data/SceneSingletonBase.h"
#include "engine/ChangeEvent.h"
#include "engine/Component.h"
#include "items/GuideItem.h"
#include "progress/UIGuideType.h"

class PlayerData;

class RaceTutorial : public SceneSingletonBase<RaceTutorial> {
public:
    /// Seconds an item may wait in hand on the first levels before the reminder, the levels that
    /// get it, and the reminder's bubble.
    static constexpr float kItemHintSeconds = 10.0f;
    static constexpr int kItemHintUpToLevel = 5;
    static constexpr int kItemHintBubble = 15;
    /// Seconds the steering steps hold their steering before letting go.
    static constexpr float kLeftHold = 0.5f;
    static constexpr float kRightHold = 0.6f;

    /// A step to show: the tutorial's step and its bubble (a row of the guide texts).
    struct Step {
        UIGuideType step = UIGuideType::GamePlayerUIShowTextGuide;
        int bubble = 0;
    };
    /// Raised when a step opens; the race stands from then until the step closes.
    engine::ChangeEvent<Step> StepEvent;

    /// The reminder to use the held item is counting.
    bool isPreShowUsePropGuide = false;

    /// The level that decides which buttons a new player sees and which hints come: the open
    /// level (a level raced straight from the command line counts as open).
    static int TeachingLevel(const PlayerData& record);
    /// The tutorial's step of a marker across the road.
    static UIGuideType StepOf(GameGuideStep marker);

    void Start() override;
    /// The player drove through a marker: its step, when it applies.
    void OnMarker(GameGuideStep marker);
    /// The player's held item changed (0: none).
    void OnHeldItem(int propId);

private:
    void Open(UIGuideType step, int bubble);
    engine::Routine ItemHint();
    engine::Subscription markers_, heldItems_, phases_;
    /// The item marker's step waits for a pick-up (nothing was in hand), with this bubble.
    bool itemStepWaiting_ = false;
    int itemStepBubble_ = 0;
};
