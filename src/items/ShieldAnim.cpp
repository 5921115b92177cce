/*
 * Scales each frame's turn by its duration, so the speed does not depend on frame rate.
 */
#include "items/ShieldAnim.h"

#include "engine/Time.h"
#include "engine/Transform.h"

void ShieldAnim::Update() {
    transform()->Rotate(engine::kVecRight, kDegreesPerSecond * engine::Time::deltaTime(),
                        engine::Space::Self);
}
