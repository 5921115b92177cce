#pragma once
// The lightning bolt over its owner: it rises 15 in half a second and goes; the strike on the
// other racers is the owner's.
#include "items/weapons/BehaviourBase.h"

class LightingBehaviour : public BehaviourBase {
public:
    static constexpr float kRiseHeight = 15.0f;
    static constexpr float kRiseSeconds = 0.5f;

    void Show();
    void Update() override;

private:
    float startHeight_ = 0.0f;
    float elapsed_ = 0.0f;
    bool rising_ = false;
};
