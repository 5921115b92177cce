#pragma once
// The race scene's box manager. It follows the race flow's phases: it starts making its boxes
// when the scene's objects have started, and opens the box of each phase (the countdown, the
// revival offer, the finish presentation, the board of places, the result). The race can start
// once the HUD and the countdown exist, while the other boxes keep coming one per frame. It also
// owns the race's small notice, the DialogBox.
#include "data/SceneSingletonBase.h"
#include "engine/ChangeEvent.h"
#include "engine/Object.h"
#include "ui/UIModuleManager.h"

class DialogBox;
enum class RacePhase;

class GameUIManager : public SceneSingletonBase<GameUIManager, UIModuleManager> {
public:
    engine::Ref<engine::Transform> tranDialog;

    void Awake() override;
    /// The race scene starts: its boxes begin to be made.
    void Init();
    /// Loads the next scene after a race: the race again, or the level map when an offer is due
    /// there (the result screen's and the pause box's restart).
    static void RestartGame();

protected:
    std::vector<Entry> CreationOrder() const override { return OrderFromTable(false); }
    void AfterBoxCreated(UISceneModuleType t) override;

private:
    void OnRacePhase(RacePhase phase);
    engine::Subscription phases_, giftBox_;
};
