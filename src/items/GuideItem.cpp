/*
 * Turns the player's contact with a tutorial marker into a paused race and a hint. GetItem filters
 * by collector, game mode and level, OpenGuide pauses and shows the hint, and the marker is then
 * switched off and reported as an event.
 */
#include "items/GuideItem.h"

#include "items/PropControl.h"
#include "progress/PlayerData.h"
#include "progress/UIGuideType.h"
#include "race/GameController.h"
#include "services/CollectInfoEvent.h"
#include "ui/UIGuideControllor.h"

// A value outside the enum, possible because ItemOtherInfo casts it from text, yields an empty
// name.
const char* GameGuideStepName(GameGuideStep step) {
    switch (step) {
        case GameGuideStep::Left:
            return "Left";
        case GameGuideStep::Right:
            return "Right";
        case GameGuideStep::UseCurProp:
            return "UseCurProp";
        case GameGuideStep::UseFlyBmob:
            return "UseFlyBmob";
        case GameGuideStep::UseSpeedup:
            return "UseSpeedup";
    }
    return "";
}

namespace {
void OpenGuide(UIGuideType step) {
    if (GameController::Instance) GameController::Instance->PauseGame();
    if (UIGuideControllor* guide = UIGuideControllor::Instance.get()) {
        guide->Show(step);
        guide->ShowBubbleTipByID(static_cast<int>(step));
    }
}
}  // namespace

void GuideItem::GetItem(PropControl* propCon) {
    // Opponents leave the marker standing, so it is still there when the player arrives.
    if (!propCon || !propCon->isPlayer) return;
    PlayerData& record = PlayerData::Instance();
    if (record.IsWuJinGameMode()) return;
    const int level = record.GetCurrentChallengeLevel();
    switch (curStep) {
        case GameGuideStep::Left:
            if (level == 1) OpenGuide(UIGuideType::GamePlayerUILeftGuide);
            break;
        case GameGuideStep::Right:
            if (level == 1) OpenGuide(UIGuideType::GamePlayerUIRightGuide);
            break;
        case GameGuideStep::UseCurProp:
            if (level == 1) OpenGuide(UIGuideType::GamePlayerUIUseCurPropGuide);
            break;
        case GameGuideStep::UseFlyBmob:
            // The hint needs at least one bomb in stock; with none the race runs on, yet the
            // marker is still used up.
            if (level == 2 && record.GetItemNum(ItemType::FlyBomb) >= 1)
                OpenGuide(UIGuideType::GamePlayerUIUseFlyBmobGuide);
            break;
        case GameGuideStep::UseSpeedup:
            if (level == 2 && record.GetItemNum(ItemType::SpeedUp) >= 1)
                OpenGuide(UIGuideType::GamePlayerUIUseSpeedupGuide);
            break;
    }
    // Reached whether or not a hint opened, so a marker passed at another level also disappears
    // and sends its event.
    gameObject()->SetActive(false);
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Guide, {"Step", GameGuideStepName(curStep)});
}
