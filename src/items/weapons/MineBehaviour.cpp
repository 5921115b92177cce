/*
 * Flies the mine in two phases, both tied to the owner's current track position: up above the
 * owner, then down ahead of it. Launch sets the turning height and starts the climb, FixedUpdate
 * moves the mine and flips isFlyingUp at the top, and Explode ends the flight at road level. The
 * object itself stays active throughout, since only its children are hidden near the top. It must
 * be placed before Launch, because the climb starts from its present height.
 */
#include "items/weapons/MineBehaviour.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "items/PropControl.h"
#include "race/CarCameraFollow.h"
#include "race/CarMove.h"
#include "race/NormalCarItem.h"
#include "race/PlayerCarControl.h"
#include "race/RaceEvent.h"
#include "race/RoadPathManager.h"

using engine::Vector3;

void MineBehaviour::Launch(float pathLen, float offset, CarMove* owner) {
    xOffset = offset;
    moveLen = pathLen;
    targetCarMove = owner;
    normalCar = nullptr;
    isFlying = true;
    isFlyingUp = true;
    // With the owner at height 2 the mine turns at 52, and its children are hidden from 37
    // upwards.
    maxHeight = (owner ? owner->transform()->position().y : transform()->position().y) + kRiseHeight;
    roadHeight = transform()->position().y;
    SetChildrenActive(true);
}

void MineBehaviour::SetChildrenActive(bool active) {
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        // FixedUpdate asks for the same state step after step, so children already in it are left
        // alone.
        if (child->activeSelf() != active) child->SetActive(active);
    }
}

void MineBehaviour::FixedUpdate() {
    if (RacePaused() || !isFlying) return;
    RoadPathManager* path = RoadPathManager::Instance.get();
    if (!path || !targetCarMove) return;
    const float dt = engine::Time::fixedDeltaTime();
    engine::Transform* t = transform();
    float y = t->position().y;
    if (isFlyingUp) {
        moveLen = targetCarMove->moveLen;
        targetPos = path->GetPointByLen(moveLen, xOffset);
        y += upSpeed * dt;
        t->SetPosition(Vector3(targetPos.x, y, targetPos.z));
        if (y >= maxHeight - kHiddenBand) SetChildrenActive(false);
    } else {
        // Recomputed each step, so the landing point moves along with the owner until impact.
        moveLen = targetCarMove->moveLen + kFallAhead;
        targetPos = path->GetPointByLen(moveLen, xOffset);
        // The road height is taken at the present landing point, so the impact test follows
        // slopes.
        roadHeight = targetPos.y;
        y -= upSpeed * dt;
        t->SetPosition(Vector3(targetPos.x, y, targetPos.z));
        if (y <= maxHeight - kHiddenBand) SetChildrenActive(true);
    }
    if (!isFlyingUp && y <= roadHeight) {
        Explode();
        return;
    }
    if (y >= maxHeight) isFlyingUp = false;
}

void MineBehaviour::Explode() {
    isFlying = false;
    const Vector3 pos = transform()->position();
    // Placed from roadHeight because a step of upSpeed * dt can carry the mine below the road: 2
    // units at 100 per second and a 0.02 s step.
    PlayEffect("FX_baozha02_hg", Vector3(pos.x, roadHeight + 1.5f, pos.z));
    const CarMove* player = PlayerCarControl::Instance ? PlayerCarControl::Instance->carMove : nullptr;
    if (player && targetCarMove) {
        const float gap = player->moveLen - targetCarMove->moveLen;
        const float toOwner = engine::Distance(pos, targetCarMove->transform()->position());
        // The player must be level with the owner or less than 45 ahead along the track, and the
        // blast less than 50 from the owner. A player who is the owner has a gap of 0.
        if (gap >= 0.0f && gap < 45.0f && toOwner < 50.0f && CarCameraFollow::Instance)
            CarCameraFollow::Instance->ActiveShake(0.5f, 1.0f);
    }
    // The mine spares no one, its owner included.
    if (NormalCarControl* traffic = Blast(pos, effectRadius, HitKind::Mine, PropType::Mine, nullptr))
        normalCar = traffic;
    RaceEvents({.type = RaceEventType::Exploded,
                .position = pos,
                .item = PropType::Mine,
                .byPlayer = OwnerIsPlayer()});
    Recycle();
}
