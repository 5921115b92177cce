#pragma once
// The effects shown on one racing car: at most one of each CarParticleType at a time, taken from
// "CarParticlePool" and returned to it (a type the pool has no template for is tracked but shows
// nothing), and the four skid traces and four wheel sparks that drifting switches on and off.
//
// The automatic stop of an effect belongs to its type, not to the effect object: a stop that
// falls due after the effect was ended and played again ends the new one.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "items/CarParticleType.h"

class CarMove;

namespace engine {
class SpawnPool;
class ParticleSystem;
}  // namespace engine

class CarParticleControl : public engine::Component {
public:
    /// Seconds after the car starts at which the traces and sparks are placed at its wheels.
    static constexpr float kWheelEffectDelay = 0.1f;
    /// Extra height of the robot's speed effect on the tall robots (model types 2 and 5).
    static constexpr float kTallShapeLift = 4.5f;

    engine::SpawnPool* carParticlePool = nullptr;
    /// The effect object handled last, and its particle effect.
    engine::Ref<engine::Transform> particleTran;
    engine::ParticleSystem* particlePS = nullptr;
    /// The effects now playing on this car, one per type (empty slots: not playing).
    std::array<engine::Ref<engine::GameObject>, kCarParticleTypeCount> particleTable{};
    CarMove* carMove = nullptr;
    int carId = 0;
    /// Skid traces and wheel sparks under the car model (four each, or none).
    std::vector<engine::Ref<engine::GameObject>> traceList;
    std::vector<engine::Ref<engine::GameObject>> sparkList;
    /// The skid traces are shown.
    bool isShowRunEffect = false;
    bool isShowSpark = false;
    /// Placement of traces and sparks relative to a wheel, by model type 1..5 (world axes).
    std::array<engine::Vector3, 5> effectOfsetVec{};

    /// Takes the pool and starts with no effects.
    void Init();
    /// Starts the effect unless it already plays; with `autoStop` it ends after `waitTime` s.
    void PlayParticle(CarParticleType type, bool autoStop, float waitTime);
    void StopParticle(CarParticleType type);
    bool IsPlaying(CarParticleType type) const;

    void ShowSpark();
    void HideSpark();
    void ShowTrace();
    void HideTrace();

    void Start() override;

    /// Places the traces and sparks at the wheels (run once, shortly after the car starts).
    void CreateWheelEffects();

private:
    engine::Routine AutoStop(CarParticleType type, float seconds);
    engine::Routine DelayedWheelEffects();
    engine::SpawnPool& Pool();
    bool playing_[kCarParticleTypeCount] = {};
};
