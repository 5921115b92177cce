#include "items/CarParticleControl.h"

#include "engine/Pool.h"
#include "race/CarManager.h"
#include "race/CarMove.h"

void CarParticleControl::Init() {
    if (!carMove) carMove = GetComponent<CarMove>();
    if (carMove) carId = carMove->carId;
}

void CarParticleControl::PlayParticle(CarParticleType type, bool autoStop, float waitTime) {
    const auto i = static_cast<size_t>(type);
    if (i >= playing_.size() || playing_[i]) return;
    playing_[i] = true;
    const char* name = CarParticleObjectName(type);
    if (engine::Templates::Has(name)) {
        engine::Vector3 local =
            CarManager::Instance ? CarManager::Instance->carBackOffset : engine::Vector3(0, 0, -1.8f);
        const int modelType = carId / 100;
        if (type == CarParticleType::ShapeSpeedUp && (modelType == 2 || modelType == 5)) local.y += 4.5f;
        engine::GameObject* fx = engine::PoolManager::Pools("CarParticlePool").Spawn(name);
        if (fx) {
            fx->transform()->SetParent(transform(), false);
            fx->transform()->SetLocalPositionAndRotation(local, engine::Quaternion(1, 0, 0, 0));
            objects_[i] = fx;
        }
    }
    if (autoStop) StartCoroutine(AutoStop(type, waitTime));
}

void CarParticleControl::StopParticle(CarParticleType type) {
    const auto i = static_cast<size_t>(type);
    if (i >= playing_.size() || !playing_[i]) return;
    playing_[i] = false;
    if (engine::GameObject* fx = objects_[i].get()) engine::PoolManager::Pools("CarParticlePool").Despawn(fx);
    objects_[i].reset();
}

engine::Routine CarParticleControl::AutoStop(CarParticleType type, float seconds) {
    co_await engine::Wait(seconds);
    StopParticle(type);
}

void CarParticleControl::ShowSpark() {
    isShowSpark = true;
    for (auto& s : sparkList)
        if (auto* go = s.get()) go->SetActive(true);
}

void CarParticleControl::HideSpark() {
    if (!isShowSpark) return;
    isShowSpark = false;
    for (auto& s : sparkList)
        if (auto* go = s.get()) go->SetActive(false);
}

void CarParticleControl::ShowTrace() {
    isShowRunEffect = true;
    for (auto& t : traceList)
        if (auto* go = t.get()) go->SetActive(true);
}

void CarParticleControl::HideTrace() {
    if (!isShowRunEffect) return;
    isShowRunEffect = false;
    for (auto& t : traceList)
        if (auto* go = t.get()) go->SetActive(false);
}
