#pragma once
// A colour egg of the exchange activity. It shows only while the activity runs (and not in the
// store-review build), with the activity's probability; whoever collects it, even a magnet
// flight without a car, counts one egg for the race.
#include "items/ItemBase.h"

class ColorEggProp : public PropsBase {
public:
    void Init() override;
    void GetItem(PropControl* propCon) override;
};
