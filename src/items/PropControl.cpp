#include "items/PropControl.h"

#include "audio/AudioManger.h"
#include "engine/Time.h"
#include "items/AnimatorManager.h"
#include "items/CarParticleControl.h"
#include "race/CarCameraFollow.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"

void PropControl::Init() {
    carMove = GetComponent<CarMove>();
    carParticleControl = GetComponent<CarParticleControl>();
    if (isPlayer) {
        if (engine::Transform* magnet = transform()->Find("MagnetCheck"))
            magnetCheckGO = magnet->gameObject();
    }
}

void PropControl::GetProp(int propId) {
    curHavePropId = propId;
}

void PropControl::UseCurProp() {
    if (curHavePropId == 0) return;
    const int held = curHavePropId;
    curHavePropId = 0;
    UsePropByType(held);
}

void PropControl::UsePropByType(PropType type) {
    GameData* data = GameData::Instance;
    switch (type) {
        case PropType::SpeedUp:
            StartSpeedUp(data ? data->SpeedUpTime : 0.0f);
            break;
        default:
            break;
    }
    if (isPlayer && data) data->SetItemUseCount(data->GetItemUseCount() + 1);
}

void PropControl::StartSpeedUp(float seconds) {
    speedUpTime = seconds;
    if (isSpeedUp) return;
    if (isSpeedAdd) {
        isSpeedAdd = false;
        StopCoroutine("SpeedAdd");
    }
    StartCoroutine(SpeedUpRoutine(), "SpeedUp");
    GameData* data = GameData::Instance;
    if (CarManager* manager = CarManager::Instance) {
        const float stun = data ? data->SpeedUpLightingVertigoTime : 0.0f;
        for (CarMove* car : manager->carMoveList) {
            if (car && car != carMove) car->CarLighting(stun);
        }
    }
    if (isPlayer && data) data->SetSpeeedUpCount(data->GetSpeeedUpCount() + 1);
}

engine::Routine PropControl::SpeedUpRoutine() {
    isSpeedUp = true;
    CarCameraFollow* camera = CarCameraFollow::Instance;
    if (isPlayer) {
        AudioManger::Instance()->PlaySound(SoundName::SpeedUp);
        if (camera) {
            camera->SetSpeedUp(true);
            camera->SetSpeedUpEffect(true);
        }
    }
    if (carParticleControl && !isSpeedAdd)
        carParticleControl->PlayParticle(CarParticleType::SpeedUp, false, 0.0f);
    if (carMove) {
        if (carMove->animManager) carMove->animManager->SpeedUp();
        carMove->speed = carMove->SetMaxSpeed();
    }
    while (true) {
        co_await engine::NextFrame();
        if (GameData::Instance && GameData::Instance->IsPause()) continue;
        if (speedUpTime <= 0.0f) break;
        speedUpTime -= engine::Time::deltaTime();
    }
    isSpeedUp = false;
    if (carMove) carMove->SetMaxSpeed();
    if (isPlayer && (camera = CarCameraFollow::Instance)) {
        camera->SetSpeedUp(false);
        camera->SetSpeedUpEffect(false);
    }
    if (carParticleControl) carParticleControl->StopParticle(CarParticleType::SpeedUp);
    if (carMove && carMove->animManager) carMove->animManager->SpeedUpBack();
}
