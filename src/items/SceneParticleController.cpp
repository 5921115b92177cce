/*
 * Spawns named effects from a pool and hands each to a coroutine that plays it and gives it back.
 * Both keep the live count that the low-quality limit reads.
 */
#include "items/SceneParticleController.h"

#include "engine/Application.h"
#include "engine/Pool.h"
#include "engine/anim/ParticleSystem.h"

void SceneParticleController::PlayParticle(std::string_view particeName, const engine::Vector3& pos,
                                           engine::Transform* parentTran, float delay) {
    ++requestCount;
    // The comparison is strict: with 12 alive a thirteenth still starts, and with 13 the request
    // is dropped.
    if (engine::QualitySettings::level == 0 && particleCount > kLowQualityMaxEffects) return;
    if (!engine::Templates::Has(particeName)) return;
    if (!particelPool) particelPool = &engine::PoolManager::Pools("SceneParticlePool");
    engine::GameObject* fx = particelPool->Spawn(particeName);
    if (!fx) return;
    fx->transform()->SetParent(parentTran ? parentTran : transform(), false);
    fx->transform()->SetPosition(pos);
    ++particleCount;
    StartCoroutine(Recycle(fx, delay));
}

engine::Routine SceneParticleController::Recycle(engine::Ref<engine::GameObject> fx, float delay) {
    co_await engine::Wait(delay);
    if (engine::GameObject* go = fx.get()) {
        if (auto* ps = go->GetComponent<engine::ParticleSystem>()) ps->Play(true);
    }
    // The delay counts twice: at 0.5 s, play starts at 0.5 and the return comes at 3.0.
    co_await engine::Wait(delay + kEffectLife);
    if (engine::GameObject* go = fx.get()) {
        if (particelPool && particelPool->IsSpawned(go)) particelPool->Despawn(go);
    }
    --particleCount;
}
