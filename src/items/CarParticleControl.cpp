/*
 * Spawns a car's effects from a shared pool, attaches them to the car and hands them back when
 * they stop. A flag per effect type decides whether it counts as playing; the table beside it
 * holds the spawned object, if there is one. Start waits briefly, then places one trace and one
 * spark at each wheel, all hidden. The show and hide methods afterwards only switch those objects
 * on and off, without going back to the pool.
 */
#include "items/CarParticleControl.h"

#include "engine/Pool.h"
#include "engine/anim/ParticleSystem.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/PlayerWheelsRotation.h"

using engine::Vector3;

// Fetches the pool on first use, so effects can be played before Init or Start has run.
engine::SpawnPool& CarParticleControl::Pool() {
    if (!carParticlePool) carParticlePool = &engine::PoolManager::Pools("CarParticlePool");
    return *carParticlePool;
}

void CarParticleControl::Init() {
    carParticlePool = &engine::PoolManager::Pools("CarParticlePool");
    // Effects left from earlier use are stopped first, which returns their objects to the pool and
    // clears their flags.
    for (size_t i = 0; i < particleTable.size(); ++i) {
        if (playing_[i]) StopParticle(static_cast<CarParticleType>(i));
    }
    if (!carMove) carMove = GetComponent<CarMove>();
    if (carMove) carId = carMove->carId;
}

bool CarParticleControl::IsPlaying(CarParticleType type) const {
    const auto i = static_cast<size_t>(type);
    // The range check comes first; a negative type turns into a huge index and fails it too.
    return i < particleTable.size() && playing_[i];
}

void CarParticleControl::PlayParticle(CarParticleType type, bool autoStop, float waitTime) {
    const auto i = static_cast<size_t>(type);
    if (i >= particleTable.size() || playing_[i]) return;
    // Set before the template is looked up, so a type without a template still counts as playing
    // and can still be stopped by the timer.
    playing_[i] = true;
    const char* name = CarParticleObjectName(type);
    if (engine::Templates::Has(name)) {
        engine::Transform* car = transform();
        engine::GameObject* fx = Pool().Spawn(name, car->position(), car->rotation(), car->parent());
        if (fx) {
            engine::Transform* t = fx->transform();
            // The car's x scale is used for all three axes.
            t->SetLocalScale(Vector3(car->localScale().x));
            t->SetParent(car, true);
            Vector3 local =
                CarManager::Instance ? CarManager::Instance->carBackOffset : Vector3(0.0f, 0.0f, -1.8f);
            if (carMove) carId = carMove->carId;
            // The hundreds of the car id give the model type: 203 / 100 = 2, which gets the lift
            // for ShapeSpeedUp.
            const int modelType = carId / 100;
            if (type == CarParticleType::ShapeSpeedUp && (modelType == 2 || modelType == 5))
                local.y += kTallShapeLift;
            // Placed after parenting, because the offset is in the car's local space; the rotation
            // is the identity.
            t->SetLocalPositionAndRotation(local, engine::Quaternion(1, 0, 0, 0));
            fx->SetActive(true);
            particleTran = t;
            particlePS = fx->GetComponent<engine::ParticleSystem>();
            if (particlePS) particlePS->Play();
            particleTable[i] = fx;
        }
    }
    // An inactive car starts no timer, and the effect then plays until StopParticle or Init ends
    // it.
    if (autoStop && gameObject()->activeInHierarchy()) StartCoroutine(AutoStop(type, waitTime));
}

void CarParticleControl::StopParticle(CarParticleType type) {
    const auto i = static_cast<size_t>(type);
    // Stopping a type that is not playing does nothing, so a late timer is harmless once the
    // effect has ended.
    if (i >= particleTable.size() || !playing_[i]) return;
    playing_[i] = false;
    // The object may be absent, because nothing was spawned or it has been destroyed since; the
    // flag and the slot are cleared all the same.
    if (engine::GameObject* fx = particleTable[i].get()) {
        particleTran = fx->transform();
        particlePS = fx->GetComponent<engine::ParticleSystem>();
        if (particlePS) particlePS->Stop();
        fx->SetActive(false);
        Pool().Despawn(fx);
    }
    particleTable[i].reset();
}

engine::Routine CarParticleControl::AutoStop(CarParticleType type, float seconds) {
    co_await engine::Wait(seconds);
    StopParticle(type);
}

void CarParticleControl::Start() {
    carParticlePool = &engine::PoolManager::Pools("CarParticlePool");
    if (!carMove) carMove = GetComponent<CarMove>();
    // One offset per model type, in order from 1 to 5; set before the delayed placement reads
    // them.
    effectOfsetVec = {Vector3(0.0f, -0.56f, -0.28f), Vector3(0.0f, -0.45f, -0.2f),
                      Vector3(0.0f, -0.8f, -0.4f), Vector3(0.0f, -0.7f, -0.35f), Vector3(0.0f, 0.0f, 0.0f)};
    StartCoroutine(DelayedWheelEffects(), "WheelEffects");
}

engine::Routine CarParticleControl::DelayedWheelEffects() {
    co_await engine::Wait(kWheelEffectDelay);
    CreateWheelEffects();
}

void CarParticleControl::CreateWheelEffects() {
    if (!carMove) carMove = GetComponent<CarMove>();
    if (!carMove) return;
    carId = carMove->carId;
    engine::Transform* model = carMove->carTransform.get();
    if (!model) return;
    std::vector<PlayerWheelsRotation*> wheels;
    gameObject()->GetComponentsInChildren(wheels, true);
    // Inactive wheels count too. With any number other than four, no effects are placed.
    if (wheels.size() != 4) return;
    const int modelType = carId / 100;
    // Keeps the table index below within 0 to 4.
    if (modelType < 1 || modelType > 5) return;
    // Car id 312 has model type 3 and takes entry 2, (0, -0.8, -0.4).
    const Vector3 offset = effectOfsetVec[static_cast<size_t>(modelType - 1)];
    // Fills one list with an effect per wheel. The list is emptied first and stays empty if the
    // template does not exist.
    auto place = [&](const char* name, std::vector<engine::Ref<engine::GameObject>>& list) {
        list.clear();
        if (!engine::Templates::Has(name)) return;
        for (PlayerWheelsRotation* wheel : wheels) {
            engine::GameObject* fx = Pool().Spawn(name);
            if (!fx) continue;
            fx->transform()->SetParent(model, false);
            fx->SetActive(false);
            list.emplace_back(fx);
            // Set in world space after parenting, so the model's rotation and scale do not alter
            // the offset from the wheel.
            fx->transform()->SetPosition(wheel->transform()->position() + offset);
        }
    };
    place("FX_taihen01", traceList);
    place("FX_huohua02", sparkList);
}

namespace {

/// Shows or hides every wheel effect of a list that still exists.
void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& list, bool active) {
    // References to destroyed objects yield null and are skipped.
    for (const auto& fx : list)
        if (auto* go = fx.get()) go->SetActive(active);
}

}  // namespace

void CarParticleControl::ShowSpark() {
    isShowSpark = true;
    SetAllActive(sparkList, true);
}

void CarParticleControl::HideSpark() {
    // Repeated calls while hidden return here without walking the list.
    if (!isShowSpark) return;
    isShowSpark = false;
    SetAllActive(sparkList, false);
}

void CarParticleControl::ShowTrace() {
    isShowRunEffect = true;
    SetAllActive(traceList, true);
}

void CarParticleControl::HideTrace() {
    if (!isShowRunEffect) return;
    isShowRunEffect = false;
    SetAllActive(traceList, false);
}
