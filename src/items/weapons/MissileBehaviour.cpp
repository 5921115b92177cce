/*
 * Steers a missile by track distance and lane offset until it is close to its target, then
 * straight through space. Launch sets the start values, FixedUpdate chooses between homing and
 * TrackStep, and OnTriggerEnter decides which touch sets off Explode. Init has to run before
 * Launch, which reads the owner's speed, and Explode later spares that same owner. isFlying ends
 * movement and touches alike once the missile has exploded or run out of travel.
 */
#include "items/weapons/MissileBehaviour.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/NormalCarItem.h"
#include "race/RaceEvent.h"
#include "race/RoadPathManager.h"

using engine::Vector3;

void MissileBehaviour::Launch(float pathLen, float offset, CarMove* target, float launchOffset) {
    startLen = moveLen = pathLen;
    xOffset = offset;
    targetCarMove = target;
    mOffset = launchOffset;
    targetDistance = -1.0f;
    normalCar = nullptr;
    speed = selfPropControl && selfPropControl->carMove ? selfPropControl->carMove->speed : 1.0f;
    if (RoadPathManager* path = RoadPathManager::Instance.get()) {
        const Vector3 p = path->GetPointByLen(pathLen, offset);
        // A second point 1 further along the same lane gives the direction of the road at the
        // start.
        const Vector3 q = path->GetPointByLen(pathLen + 1.0f, offset);
        transform()->SetPositionAndRotation(p, engine::LookRotation(q - p));
    }
    isFlying = true;
}

void MissileBehaviour::FixedUpdate() {
    if (RacePaused() || !isFlying) return;
    const float dt = engine::Time::fixedDeltaTime();
    if (!targetCarMove) {
        targetDistance = -1.0f;
        TrackStep(dt);
        return;
    }
    targetDistance = engine::Distance(transform()->position(), targetCarMove->transform()->position());
    if (targetDistance > 0.0f && targetDistance < kHomingDistance) {
        engine::Transform* t = transform();
        // Closes a fraction of the gap per step: 0.8 of it with a 0.02 s step. moveLen and speed
        // stand still meanwhile, so TrackStep would resume from the old track distance if the
        // target got away.
        t->SetPosition(engine::Lerp(t->position(), targetCarMove->transform()->position(), 40.0f * dt));
    } else {
        TrackStep(dt);
    }
}

void MissileBehaviour::TrackStep(float dt) {
    RoadPathManager* path = RoadPathManager::Instance.get();
    if (!path) return;
    if (targetCarMove) {
        // Eases towards the target's present lane; without a target the missile settles into the
        // launch lane mOffset instead.
        xOffset = engine::mathf::Lerp(xOffset, targetCarMove->xOffset, 10.0f * dt);
    } else {
        xOffset = engine::mathf::Lerp(xOffset, mOffset, 8.0f * dt);
    }
    // The gain is per physics step and not scaled by dt: a speed of 40 becomes 42 after one step,
    // up to maxSpeed.
    speed = std::min(speed + acceleration, maxSpeed);
    moveLen += speed * dt;
    engine::Transform* t = transform();
    const Vector3 pos = path->GetPointByLen(moveLen, xOffset);
    t->SetPosition(pos);
    const Vector3 ahead = path->GetPointByLen(moveLen + 1.0f, xOffset) - pos;
    const Vector3 forward = engine::Lerp(t->forward(), ahead, 10.0f * dt);
    // A blend of nearly opposite directions can come close to zero, which gives no usable heading.
    if (glm::dot(forward, forward) > 1e-8f) t->SetForward(forward);
    // Measured from the launch point: a missile launched at 500 ends once it passes 800.
    if (moveLen - startLen > maxLen) {
        isFlying = false;
        Recycle();
    }
}

void MissileBehaviour::OnTriggerEnter(engine::Collider* other) {
    if (!isFlying) return;
    PropControl* racer = RacerOf(other);
    if (racer) {
        // Other racers, the owner among them, are passed through without setting the missile off.
        if (targetCarMove && racer->carMove == targetCarMove) Explode();
        return;
    }
    // A missile with a target ignores the traffic it touches on the way, though its blast can
    // still hit it.
    if (!targetCarMove) {
        if (NormalCarControl* traffic = TrafficOf(other)) {
            normalCar = traffic;
            Explode();
        }
    }
}

void MissileBehaviour::Explode() {
    isFlying = false;
    const Vector3 pos = transform()->position();
    PlayEffect("FX_daodan02_hg", pos + Vector3(0.0f, 0.3f, 0.0f));
    if (NormalCarControl* traffic =
            Blast(pos, effectRadius, HitKind::Missile, PropType::Missile, selfPropControl))
        normalCar = traffic;
    RaceEvents({.type = RaceEventType::Exploded,
                .position = pos,
                .item = PropType::Missile,
                .byPlayer = OwnerIsPlayer()});
    Recycle();
}
