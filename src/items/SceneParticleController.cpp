#include "items/SceneParticleController.h"

#include "engine/GameObject.h"
#include "engine/Pool.h"

void SceneParticleController::PlayParticle(std::string_view particeName, const engine::Vector3& pos,
                                           engine::Transform* parentTran, float delay) {
    ++requestCount;
    if (!engine::Templates::Has(particeName)) return;
    engine::GameObject* fx = engine::PoolManager::Pools("SceneParticlePool").Spawn(particeName);
    if (!fx) return;
    fx->transform()->SetParent(parentTran ? parentTran : transform(), false);
    fx->transform()->SetPosition(pos);
    ++particleCount;
    StartCoroutine(Recycle(fx, delay));
}

engine::Routine SceneParticleController::Recycle(engine::Ref<engine::GameObject> fx, float delay) {
    co_await engine::Wait(delay);
    co_await engine::Wait(delay + 2.0f);
    if (auto* go = fx.get()) engine::PoolManager::Pools("SceneParticlePool").Despawn(go);
    --particleCount;
}
