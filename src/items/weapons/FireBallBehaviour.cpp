/*
 * Gives the owner a timed fire-ball state. Show starts the Countdown coroutine, which holds
 * isFireBall on selfPropControl until waitTime runs out. Countdown's end and Hide both lower the
 * flag and recycle the object. Meanwhile Update turns the fire nodes and OnTriggerEnter passes
 * contacts to Ram.
 */
#include "items/weapons/FireBallBehaviour.h"

#include "engine/Time.h"
#include "items/PropControl.h"
#include "race/NormalCarItem.h"

void FireBallBehaviour::Show(float seconds) {
    gameObject()->SetActive(true);
    // The old countdown has to stop before a new one starts, or both would subtract from waitTime
    // and it would run out twice as fast.
    StopCoroutine("Countdown");
    waitTime = seconds;
    StartCoroutine(Countdown(), "Countdown");
}

engine::Routine FireBallBehaviour::Countdown() {
    if (selfPropControl) selfPropControl->isFireBall = true;
    while (waitTime > 0.0f) {
        co_await engine::NextFrame();
        if (!RacePaused()) waitTime -= engine::Time::deltaTime();
    }
    if (selfPropControl) selfPropControl->isFireBall = false;
    Recycle();
}

void FireBallBehaviour::Hide() {
    StopCoroutine("Countdown");
    if (selfPropControl) selfPropControl->isFireBall = false;
    Recycle();
}

void FireBallBehaviour::Update() {
    if (!selfTrans) return;
    const engine::Vector3 centre = selfTrans->position();
    const engine::Vector3 axis = selfTrans->up();
    for (auto& node : fireTransList)
        if (engine::Transform* f = node.get()) f->RotateAround(centre, axis, rotateSpeed);
}

void FireBallBehaviour::OnTriggerEnter(engine::Collider* other) {
    if (NormalCarControl* traffic = Ram(other, HitKind::FireBall, PropType::FireBall)) normalCar = traffic;
}
