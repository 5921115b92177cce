#include "items/weapons/MushroomBehaviour.h"

#include "audio/AudioManger.h"
#include "engine/Time.h"
#include "items/PropControl.h"
#include "race/NormalCarItem.h"
#include "ui/PropTips.h"

void MushroomBehaviour::Launch(float seconds) {
    waitTime = seconds;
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
    if (PropControl* racer = RacerOf(other)) {
        if (racer == selfPropControl) return;
        propControl = racer;
        racer->MushroomHit();
        if (OwnerIsPlayer() && PropTips::Instance) PropTips::Instance->ShowHit(PropType::Mushroom);
        return;
    }
    if (NormalCarControl* traffic = TrafficOf(other)) {
        normalCar = traffic;
        if (OwnerIsPlayer()) AudioManger::Instance()->PlaySound(SoundName::CarCrashFly);
        HitTraffic(traffic, OwnerIsPlayer());
    }
}
