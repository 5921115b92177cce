#pragma once
// The race scene's one-shot effect player: a named effect from "SceneParticlePool" at a world
// position, returned to its pool by itself (2 s plus twice the delay later). A name the pool has
// no template for is skipped; on a low-quality device no new effect starts while more than 12
// are alive.
#include <string_view>

#include "data/SceneSingletonBase.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class SpawnPool;
}

class SceneParticleController : public SceneSingletonBase<SceneParticleController> {
public:
    /// Live effects above which a low-quality device starts no more.
    static constexpr int kLowQualityMaxEffects = 12;
    /// Seconds an effect lives after it started playing.
    static constexpr float kEffectLife = 2.0f;

    engine::SpawnPool* particelPool = nullptr;
    /// Effects now alive.
    int particleCount = 0;
    /// Effects asked for (shown or skipped), for tests and the simulator.
    int requestCount = 0;

    void PlayParticle(std::string_view particeName, const engine::Vector3& pos, engine::Transform* parentTran,
                      float delay);

private:
    engine::Routine Recycle(engine::Ref<engine::GameObject> fx, float delay);
};
