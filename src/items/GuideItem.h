#pragma once
// A tutorial marker across the road of the first levels: when the player drives through it at the
// challenge level of its step, the race pauses and the tutorial shows the matching hint.
#include "items/ItemBase.h"

enum class GameGuideStep { Left = 0, Right = 1, UseCurProp = 2, UseFlyBmob = 3, UseSpeedup = 4 };

const char* GameGuideStepName(GameGuideStep step);

class GuideItem : public ItemBase {
public:
    GameGuideStep curStep = GameGuideStep::Left;

    void GetItem(PropControl* propCon) override;
};
