/*
 * Hands an item to the racer that collects the box, hides the box's children and refills it from a
 * timed coroutine. The children's active state is the only record of whether the box is full, so
 * Init, GetItem and ResetRoutine all go through SetChildrenActive.
 */
#include "items/RandomProp.h"

#include "engine/Time.h"
#include "items/CarParticleControl.h"
#include "items/DropItemManage.h"
#include "items/PropControl.h"
#include "race/GameData.h"
#include "race/RaceEvent.h"

void RandomProp::SetChildrenActive(bool active) {
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        t->GetChild(i)->gameObject()->SetActive(active);
}

// One active child is enough, and a box without children never counts as filled.
bool RandomProp::IsFilled() const {
    const engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->activeSelf()) return true;
    return false;
}

void RandomProp::Init() {
    PropsBase::Init();
    SetChildrenActive(true);
    StopCoroutine("ResetRoutine");
}

void RandomProp::GetItem(PropControl* propCon) {
    if (!propCon) return;
    SetChildrenActive(false);
    const int item = propId != 0 ? propId : DropItemManage::GetRandomPropId(propCon->isPlayer);
    id = item;
    propCon->GetProp(item);
    carParticleCon = propCon->carParticleControl;
    if (carParticleCon) carParticleCon->PlayParticle(CarParticleType::RandomProp, true, kEffectSeconds);
    RaceEvents(
        {.type = RaceEventType::ItemBoxPicked, .car = propCon->carMove, .position = transform()->position()});
    // A reset still running from an earlier pickup would refill the box too soon, so each pickup
    // starts a full countdown.
    StopCoroutine("ResetRoutine");
    StartCoroutine(ResetRoutine(), "ResetRoutine");
}

engine::Routine RandomProp::ResetRoutine() {
    float timer = 0.0f;
    while (timer < kResetSeconds) {
        co_await engine::NextFrame();
        const GameData* data = GameData::Instance.get();
        // Going straight back to the wait leaves a paused frame out of the timer.
        if (data && data->IsPause()) continue;
        timer += engine::Time::deltaTime();
    }
    SetChildrenActive(true);
}
