#pragma once
// A coin on the track. Any racer that drives into it hides it and shows the sparkle; only the
// player is paid (the prop table's coins of its id, times the race's coin multiplier), with the
// flying coin icon and the pick-up sound.
#include "items/ItemBase.h"

enum class CoinType { Big = 0, Small = 1 };

class CoinProp : public PropsBase {
public:
    CoinType coinType = CoinType::Small;

    void GetItem(PropControl* propCon) override;
};
