/*
 * Keeps the mushroom's reach alive for waitTime seconds, not counting pauses, then recycles it;
 * contacts in between go to Ram.
 */
#include "items/weapons/MushroomBehaviour.h"

#include "engine/Time.h"
#include "items/PropControl.h"
#include "race/NormalCarItem.h"

void MushroomBehaviour::Launch(float seconds) {
    waitTime = seconds;
    // Launching again replaces the time left: with 2 s to go, Launch(8) leaves 8, not 10.
    StopCoroutine("Countdown");
    StartCoroutine(Countdown(), "Countdown");
}

engine::Routine MushroomBehaviour::Countdown() {
    while (waitTime > 0.0f) {
        co_await engine::NextFrame();
        if (!RacePaused()) waitTime -= engine::Time::deltaTime();
    }
    Recycle();
}

void MushroomBehaviour::OnTriggerEnter(engine::Collider* other) {
    if (NormalCarControl* traffic = Ram(other, HitKind::Mushroom, PropType::Mushroom)) normalCar = traffic;
}
