#pragma once
// A speed-up pad: one second of speed-add for the car that drives over it. The pad stays.
#include "items/ItemBase.h"

class SpeedUpProp : public PropsBase {
public:
    /// Seconds of speed-add a pad gives.
    static constexpr float kPadSeconds = 1.0f;

    void GetItem(PropControl* propCon) override;
};
