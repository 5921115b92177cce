#pragma once
// A tutorial marker across the road of the first levels: the player's car driving through it
// tells the tutorial (PlayerCarControl::GuideMarkerEvent), which pauses the race and shows the
// matching hint when the step applies at the player's open level; the marker goes.
#include "items/ItemBase.h"

enum class GameGuideStep { Left = 0, Right = 1, UseCurProp = 2, UseFlyBmob = 3, UseSpeedup = 4 };

const char* GameGuideStepName(GameGuideStep step);

class GuideItem : public ItemBase {
public:
    GameGuideStep curStep = GameGuideStep::Left;

    void GetItem(PropControl* propCon) override;
};
