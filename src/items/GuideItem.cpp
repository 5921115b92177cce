#include "items/GuideItem.h"

#include "items/PropControl.h"
#include "race/PlayerCarControl.h"
#include "race/RaceSetup.h"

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

void GuideItem::GetItem(PropControl* propCon) {
    if (!propCon || !propCon->isPlayer) return;
    if (RaceSetup::Current().endless) return;
    // The tutorial decides whether the marker's step applies to this player.
    if (PlayerCarControl* player = PlayerCarControl::Instance.get()) player->GuideMarkerEvent.Invoke(curStep);
    gameObject()->SetActive(false);
}
