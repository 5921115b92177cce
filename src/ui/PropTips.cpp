#include "ui/PropTips.h"

#include "engine/Time.h"

void PropTips::ShowHit(PropType type) {
    lastHit = type;
    ++hitCount;
    isShowing = true;
    showLeft_ = kShowSeconds;
}

void PropTips::ShowBeHit(PropType type) {
    lastBeHit = type;
    ++beHitCount;
    isShowing = true;
    showLeft_ = kShowSeconds;
}

void PropTips::Update() {
    if (!isShowing) return;
    showLeft_ -= engine::Time::deltaTime();
    if (showLeft_ <= 0.0f) Recycle();
}
