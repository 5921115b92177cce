/*
 * Moves the bomb along a straight line by the game clock and explodes it at the end point. Launch
 * sets both ends and the start time, FixedUpdate derives the position from the elapsed share of
 * flyTime, and Explode sweeps for victims and recycles the bomb. isFlying is the switch between
 * them: FixedUpdate does nothing while it is false.
 */
#include "items/weapons/FlyBmobBehaviour.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/NormalCarItem.h"
#include "race/RaceEvent.h"

using engine::Vector3;

void FlyBmobBehaviour::Launch(const Vector3& from, const Vector3& to) {
    startPos = from;
    endPos = to;
    flyTime = 1.0f;
    startTime = engine::Time::time();
    normalCar = nullptr;
    transform()->SetPosition(from);
    isFlying = true;
}

void FlyBmobBehaviour::FixedUpdate() {
    if (!isFlying) return;
    // The share of the fall that has passed: 0.25 s after launch, with flyTime 1, t is 0.25 and
    // the bomb is a quarter of the way along.
    const float t = static_cast<float>((engine::Time::time() - startTime) / flyTime);
    engine::Transform* self = transform();
    self->SetPosition(engine::Lerp(startPos, endPos, t));
    const Vector3 toEnd = endPos - self->position();
    // At the end point the remaining vector shrinks to zero and has no direction, so the last
    // heading is kept.
    if (glm::dot(toEnd, toEnd) > 1e-6f) self->SetForward(toEnd);
    if (t >= 1.0f) Explode();
}

void FlyBmobBehaviour::Explode() {
    isFlying = false;
    const Vector3 pos = transform()->position();
    PlayEffect("FX_baozha02_hg", pos + Vector3(0.0f, 0.3f, 0.0f));
    const bool byPlayer = OwnerIsPlayer();
    RaceEvents(
        {.type = RaceEventType::Exploded, .position = pos, .item = PropType::FlyBmob, .byPlayer = byPlayer});
    // Blast is not used here because this bomb hits only running cars and calls FlyBombHit instead
    // of TakeHit.
    const auto& found = Sweep(pos, effectRadius);
    for (size_t i = 0; i < found.size(); ++i) {
        engine::Collider* c = found[i];
        if (!c->gameObject()->CompareTag("ItemCar")) continue;
        PropControl* racer = c->gameObject()->GetComponentInParent<PropControl>();
        if (racer) {
            if (racer != selfPropControl && racer->carMove && racer->carMove->isRunning) {
                propControl = racer;
                racer->FlyBombHit();
            }
            // A racer that is spared or not running must not fall through to the traffic branch.
            continue;
        }
        NormalCarControl* traffic = c->gameObject()->GetComponentInParent<NormalCarControl>();
        if (traffic && traffic->carMove && traffic->carMove->isRunning) {
            normalCar = traffic;
            HitTraffic(traffic, byPlayer);
        }
    }
    Recycle();
}
