/*
 * Adds up the roll step by step but works out the steer angle anew each time, and holds both while
 * the race is paused.
 */
#include "race/PlayerWheelsRotation.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "race/CarMove.h"
#include "race/GameData.h"

void PlayerWheelsRotation::Awake() {
    carMove = GetComponentInParent<CarMove>();
}

// The cached car would be stale once the wheel hangs under another parent, so it is looked up
// again.
void PlayerWheelsRotation::OnTransformParentChanged() {
    carMove = GetComponentInParent<CarMove>();
}

void PlayerWheelsRotation::FixedUpdate() {
    if (!carMove || (GameData::Instance && GameData::Instance->IsPause())) return;
    const float dt = engine::Time::fixedDeltaTime();
    rotateX += carMove->speed * rotateDeltaX * dt;
    if (rotateX >= 360.0f) rotateX -= 360.0f;
    rotateY = carMove->yMaxRotate * rotateYPercent * std::min(1.0f, dt * rotateDeltaY);
    transform()->SetLocalEulerAngles(engine::Vector3(rotateX, rotateY, 0.0f));
}
