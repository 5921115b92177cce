#include "items/ItemBase.h"

#include "data/PropConfigData.h"
#include "engine/Pool.h"
#include "engine/Time.h"
#include "race/GameData.h"

void ItemBase::Init() {
    gameObject()->SetActive(true);
    if (!pool) pool = &engine::PoolManager::Pools("ItemPool");
}

void PropsBase::Init() {
    gameObject()->SetActive(true);
    pool = &engine::PoolManager::Pools("ItemPool");
}

void PropsBase::GetItem(PropControl*) {
    if (!pool) pool = &engine::PoolManager::Pools("ItemPool");
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void PropsBase::AddValueByID() {
    if (id == 0) return;
    GameData* data = GameData::Instance.get();
    if (!data) return;
    if (const std::optional<int> coins = PropConfigData::Instance().Read(&PropConfigData::GetAddCoin, id))
        data->SetCurCoin(data->GetCurCoin() + *coins * data->curMulti);
}

void PropsBase::UseAbsorbAnim(engine::Transform* target, float delay, float offsetZ) {
    if (!target || !isCanBeAbsorb || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(UseAbsorb(target, delay, offsetZ));
}

engine::Routine PropsBase::UseAbsorb(engine::Ref<engine::Transform> target, float delay, float) {
    if (delay > 0.0f) co_await engine::Wait(delay);
    // Checked after the delay because the magnet may have been destroyed during the wait.
    engine::Transform* magnet = target.get();
    if (!magnet) co_return;
    isUseAbsorbing = true;
    // The aim is fixed where the magnet stood when the flight began: a pick-up that gets there
    // before the car hovers until the car drives into it.
    const engine::Vector3 aim = magnet->position() + kAbsorbAimOffset;
    float timer = 0.0f;
    engine::Transform* self = transform();
    while (true) {
        const float dt = engine::Time::deltaTime();
        timer += dt;
        // Covers a share of the remaining distance per frame, about a sixth at 60 frames a second,
        // so the approach slows near the aim and the time limit guarantees an end.
        self->SetPosition(engine::Lerp(self->position(), aim, kAbsorbFollow * dt));
        if (engine::Distance(self->position(), aim) < kAbsorbReach || timer > kAbsorbMaxTime) {
            isUseAbsorbing = false;
            GetItem(nullptr);
            co_return;
        }
        co_await engine::NextFrame();
    }
}
