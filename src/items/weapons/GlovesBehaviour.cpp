/*
 * Runs the gloves as a timed state of their owner and strikes the cars they touch. Show starts a
 * countdown that sets isGlove on the owner, and the flag is cleared either when the time runs out
 * or by Hide. Between the two, OnTriggerEnter passes hits to racers and traffic, with events,
 * effect and banner only for the player's gloves. Init must come before Show, since the countdown
 * marks the owner stored there.
 */
#include "items/weapons/GlovesBehaviour.h"

#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/NormalCarItem.h"
#include "race/RaceEvent.h"

void GlovesBehaviour::OnEnable() {
    for (engine::Animator* a : {leftGloveAnim, rightGloveAnim}) {
        if (!a) continue;
        a->SetEnabled(true);
        a->Play("Punch");
    }
}

void GlovesBehaviour::OnDisable() {
    for (engine::Animator* a : {leftGloveAnim, rightGloveAnim})
        if (a) a->SetEnabled(false);
}

void GlovesBehaviour::Show(float seconds) {
    // Two countdowns would both subtract from waitTime and use it up at double speed, so the old
    // one is stopped before a new one starts.
    StopAllCoroutines();
    gameObject()->SetActive(true);
    waitTime = seconds;
    StartCoroutine(Countdown(), "Countdown");
}

engine::Routine GlovesBehaviour::Countdown() {
    if (selfPropControl) selfPropControl->isGlove = true;
    while (waitTime > 0.0f) {
        co_await engine::NextFrame();
        // The loop keeps running during a pause but takes nothing off the time.
        if (!RacePaused()) waitTime -= engine::Time::deltaTime();
    }
    if (selfPropControl) selfPropControl->isGlove = false;
    Recycle();
}

void GlovesBehaviour::Hide() {
    waitTime = 0.0f;
    gameObject()->SetActive(false);
    // Stopping the countdown skips its own clearing of the flag, so it is cleared here.
    if (selfPropControl) selfPropControl->isGlove = false;
    StopAllCoroutines();
    Recycle();
}

void GlovesBehaviour::StrikeEffect(float victimOffset) {
    const engine::Transform* t = transform();
    const float ownerOffset =
        selfPropControl && selfPropControl->carMove ? selfPropControl->carMove->xOffset : 0.0f;
    // Picks the side by comparing lane offsets: an owner at 2 and a victim at -1 give 3 along the
    // gloves' right axis, while equal offsets give -3.
    const float side = ownerOffset > victimOffset ? 3.0f : -3.0f;
    PlayEffect("explosion", t->position() + side * t->right() + t->up());
}

void GlovesBehaviour::OnTriggerEnter(engine::Collider* other) {
    const bool byPlayer = OwnerIsPlayer();
    if (PropControl* racer = RacerOf(other)) {
        if (racer == selfPropControl) return;
        propControl = racer;
        racer->GlovesHit();
        if (byPlayer) {
            RaceEvents({.type = RaceEventType::Punched,
                        .position = racer->transform()->position(),
                        .byPlayer = true});
            StrikeEffect(racer->carMove ? racer->carMove->xOffset : 0.0f);
            PlayerHit(PropType::Gloves);
        }
        return;
    }
    if (NormalCarControl* traffic = TrafficOf(other)) {
        normalCar = traffic;
        // Read before HitTraffic sets the car flying, so the burst uses the lane in which it was
        // struck.
        const float offset = traffic->carMove ? traffic->carMove->xOffset : 0.0f;
        // Credit is off because the coins are paid further down for the player; passing true as
        // well would pay them twice.
        HitTraffic(traffic, false);
        if (byPlayer) {
            RaceEvents({.type = RaceEventType::TrafficSmashed,
                        .position = traffic->transform()->position(),
                        .byPlayer = true});
            StrikeEffect(offset);
            PlayerHit(PropType::Gloves);
            if (auto* item = traffic->GetComponent<NormalCarItem>()) item->AddCoinByID();
        }
    }
}
