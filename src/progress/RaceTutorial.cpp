/*
 * Decides when a tutorial step interrupts a race. Start subscribes to the player's marker and
 * held-item events, and a step that applies pauses the race and goes out through StepEvent. A
 * marker's item step can wait for a pick-up, while a separate coroutine counts how long an item
 * stays unused; two flags carry that state from one event to the next.
 */
#include "progress/RaceTutorial.h"

#include <algorithm>

#include "engine/Time.h"
#include "items/PropControl.h"
#include "progress/PlayerData.h"
#include "race/CarManager.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "race/RaceSetup.h"

// An endless race ignores the selected level. Otherwise the higher one counts: level 2 open and
// level 7 selected gives 7, too high for the item reminder.
int RaceTutorial::TeachingLevel(const PlayerData& record) {
    const int open = record.GetCurrentChallengeLevel();
    return record.IsWuJinGameMode() ? open : std::max(open, record.GetSelectedLevel());
}

UIGuideType RaceTutorial::StepOf(GameGuideStep marker) {
    switch (marker) {
        case GameGuideStep::Left:
            return UIGuideType::GamePlayerUILeftGuide;
        case GameGuideStep::Right:
            return UIGuideType::GamePlayerUIRightGuide;
        case GameGuideStep::UseCurProp:
            return UIGuideType::GamePlayerUIUseCurPropGuide;
        case GameGuideStep::UseFlyBmob:
            return UIGuideType::GamePlayerUIUseFlyBmobGuide;
        case GameGuideStep::UseSpeedup:
            return UIGuideType::GamePlayerUIUseSpeedupGuide;
    }
    return UIGuideType::GamePlayerUIShowTextGuide;
}

void RaceTutorial::Start() {
    // A singleton that does not exist yet is skipped here and not looked for again.
    if (PlayerCarControl* player = PlayerCarControl::Instance.get()) {
        markers_ = player->GuideMarkerEvent.Subscribe([this](GameGuideStep m) { OnMarker(m); });
        heldItems_ = player->HeldItemChangeEvent.Subscribe([this](int id) { OnHeldItem(id); });
    }
    // The reminder counts no more once the board of places hides the player's view.
    if (GameController* flow = GameController::Instance.get()) {
        phases_ = flow->PhaseChangeEvent.Subscribe([this](RacePhase p) {
            if (p == RacePhase::Ranking) StopCoroutine("ItemHint");
        });
    }
}

void RaceTutorial::OnMarker(GameGuideStep marker) {
    const PlayerData& record = PlayerData::Instance();
    // Markers go by the open level alone, so racing level 1 again with level 2 open shows no
    // steering steps.
    const int level = record.GetCurrentChallengeLevel();
    bool applies = false;
    switch (marker) {
        case GameGuideStep::Left:
        case GameGuideStep::Right:
        case GameGuideStep::UseCurProp:
            applies = level == 1;
            break;
        case GameGuideStep::UseFlyBmob:
            applies = level == 2 && record.GetItemNum(ItemType::FlyBomb) >= 1;
            break;
        case GameGuideStep::UseSpeedup:
            applies = level == 2 && record.GetItemNum(ItemType::SpeedUp) >= 1;
            break;
    }
    if (!applies) return;
    const UIGuideType step = StepOf(marker);
    const PlayerCarControl* player = PlayerCarControl::Instance.get();
    if (marker == GameGuideStep::UseCurProp && player &&
        (!player->propCon || player->propCon->curHavePropId == 0)) {
        // Nothing in hand to use yet: the step waits for the next item the player picks up, with
        // the marker's bubble, and the race goes on meanwhile.
        itemStepWaiting_ = true;
        itemStepBubble_ = static_cast<int>(step);
        return;
    }
    // The step's enum value doubles as its bubble number.
    Open(step, static_cast<int>(step));
}

void RaceTutorial::Open(UIGuideType step, int bubble) {
    // The pause comes first, so a subscriber that answers at once is not followed by a pause that
    // nobody lifts.
    if (GameController::Instance) GameController::Instance->PauseGame();
    StepEvent.Invoke({step, bubble});
}

void RaceTutorial::OnHeldItem(int propId) {
    if (propId == 0) {
        // A stopped coroutine never reaches the line that clears the flag, so it is cleared here.
        StopCoroutine("ItemHint");
        isPreShowUsePropGuide = false;
        return;
    }
    const GameData* race = GameData::Instance.get();
    if (itemStepWaiting_ && race && !race->IsPause() && !race->IsWin) {
        // The marker's item step waited for this pick-up: it shows how to use it now.
        itemStepWaiting_ = false;
        Open(UIGuideType::GamePlayerUIUseCurPropGuide, itemStepBubble_);
        return;
    }
    const GameController* flow = GameController::Instance.get();
    // The flag keeps a swap of one item for another from restarting the count.
    if (TeachingLevel(PlayerData::Instance()) <= kItemHintUpToLevel && !isPreShowUsePropGuide && flow &&
        flow->PlayerControlsLive())
        StartCoroutine(ItemHint(), "ItemHint");
}

engine::Routine RaceTutorial::ItemHint() {
    isPreShowUsePropGuide = true;
    float held = 0.0f;
    while (held < kItemHintSeconds) {
        co_await engine::NextFrame();
        // Paused time is left out: 6 seconds held, a pause and 4 more make the ten.
        if (!GameData::Instance || !GameData::Instance->IsPause()) held += engine::Time::deltaTime();
    }
    // The state is read after the wait, since the race may have ended or the items been locked
    // meanwhile.
    const CarManager* manager = CarManager::Instance.get();
    const bool finished = manager && manager->isFinish;
    const bool won = GameData::Instance && GameData::Instance->IsWin;
    const bool locked = PlayerCarControl::Instance && PlayerCarControl::Instance->isPropLock;
    isPreShowUsePropGuide = false;
    if (!finished && !locked && !won) Open(UIGuideType::GamePlayerUIUseCurPropGuide, kItemHintBubble);
}
