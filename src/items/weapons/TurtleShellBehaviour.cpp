/*
 * Moves a launched shell along the road path and ends its flight on a hit or at its range limit.
 * Launch sets the starting distance, lane offset and speeds; each fixed step then advances the
 * distance and turns it into a position. Update only spins the model. isFlying gates both movement
 * and contacts, so Launch has to run first.
 */
#include "items/weapons/TurtleShellBehaviour.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/NormalCarItem.h"
#include "race/PlayerCarControl.h"
#include "race/RoadPathManager.h"

using engine::Vector3;

PropType TurtleShellBehaviour::Kind() const {
    return shellType == ShellType::Red ? PropType::RedTurtleShell : PropType::GreenTurtleShell;
}

void TurtleShellBehaviour::Launch(float pathLen, float offset, float flySpeed) {
    startLen = moveLen = pathLen;
    xOffset = offset;
    maxSpeed = flySpeed;
    // Starts at the owner's current speed, or 1 without an owner's car; the first fixed step caps
    // it at maxSpeed.
    speed = selfPropControl && selfPropControl->carMove ? selfPropControl->carMove->speed : 1.0f;
    normalCar = nullptr;
    spin_ = 0.0f;
    if (RoadPathManager* path = RoadPathManager::Instance.get()) {
        const Vector3 p = path->GetPointByLen(pathLen, offset);
        const Vector3 q = path->GetPointByLen(pathLen + 1.0f, offset);
        transform()->SetPositionAndRotation(p, engine::LookRotation(q - p));
    }
    isFlying = true;
}

void TurtleShellBehaviour::Update() {
    if (!shellTrans) return;
    // Each half-turn runs from 0 to 180 degrees and starts over.
    spin_ = std::fmod(spin_ + engine::Time::deltaTime(), kSpinHalfTurn);
    shellTrans->SetLocalEulerAngles(Vector3(0.0f, 180.0f * spin_ / kSpinHalfTurn, 0.0f));
}

void TurtleShellBehaviour::FixedUpdate() {
    if (RacePaused() || !isFlying) return;
    RoadPathManager* path = RoadPathManager::Instance.get();
    if (!path) return;
    const float dt = engine::Time::fixedDeltaTime();
    // Acceleration is added per fixed step, not scaled by dt: from 10, two steps give 14 unless
    // maxSpeed is lower.
    speed = std::min(speed + acceleration, maxSpeed);
    moveLen += speed * dt;
    engine::Transform* t = transform();
    const Vector3 pos = path->GetPointByLen(moveLen, xOffset);
    t->SetPosition(pos);
    const Vector3 forward =
        engine::Lerp(t->forward(), path->GetPointByLen(moveLen + 1.0f, xOffset) - pos, 10.0f * dt);
    // A near-zero blend has no usable direction, so the old heading stays.
    if (glm::dot(forward, forward) > 1e-8f) t->SetForward(forward);
    // Range counts from the launch point: launched at 50 with maxLen 400, it ends once moveLen
    // exceeds 450.
    if (moveLen - startLen > maxLen) {
        isFlying = false;
        Recycle();
    }
}

void TurtleShellBehaviour::OnTriggerEnter(engine::Collider* other) {
    // Cleared on the first hit, so a spent shell ignores further contacts.
    if (!isFlying) return;
    if (PropControl* racer = RacerOf(other)) {
        // Touching the owner leaves the shell flying.
        if (racer == selfPropControl) return;
        propControl = racer;
        PlayEffect("explosion", racer->transform()->position() + Vector3(0.0f, 3.0f, 0.0f));
        racer->TurtleShellHit();
        isFlying = false;
        Recycle();
        if (racer->isPlayer) {
            if (PlayerCarControl* player = PlayerCarControl::Instance.get())
                player->BeHitEvent.Invoke(Kind());
        }
        if (OwnerIsPlayer()) PlayerHit(Kind());
        return;
    }
    if (NormalCarControl* traffic = TrafficOf(other)) {
        normalCar = traffic;
        PlayEffect("explosion", traffic->transform()->position() + Vector3(0.0f, 3.0f, 0.0f));
        isFlying = false;
        HitTraffic(traffic, OwnerIsPlayer());
        Recycle();
    }
}
