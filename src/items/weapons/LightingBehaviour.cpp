/*
 * Raises the bolt evenly from its local height at Show to kRiseHeight, then recycles it; rising_
 * keeps Update idle outside a run.
 */
#include "items/weapons/LightingBehaviour.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

void LightingBehaviour::Show() {
    gameObject()->SetActive(true);
    startHeight_ = transform()->localPosition().y;
    elapsed_ = 0.0f;
    rising_ = true;
}

void LightingBehaviour::Update() {
    if (!rising_) return;
    elapsed_ += engine::Time::deltaTime();
    // Capped at 1 so a long frame cannot overshoot. From a start of 5, 0.25 s gives 0.5 and a
    // height of 10.
    const float t = std::min(elapsed_ / kRiseSeconds, 1.0f);
    engine::Vector3 p = transform()->localPosition();
    p.y = startHeight_ + (kRiseHeight - startHeight_) * t;
    transform()->SetLocalPosition(p);
    if (t >= 1.0f) {
        rising_ = false;
        Recycle();
    }
}
