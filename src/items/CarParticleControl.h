#pragma once
// The effects shown on one racing car: at most one of each CarParticleType at a time, spawned from
// "CarParticlePool" (an effect the pool has no template for is tracked but shows nothing), and the
// four skid traces and four wheel sparks that drifting switches on and off.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "items/CarParticleType.h"

class CarMove;

class CarParticleControl : public engine::Component {
public:
    CarMove* carMove = nullptr;
    int carId = 0;
    /// Skid traces and wheel sparks, placed by the content under the car model (four each).
    std::vector<engine::Ref<engine::GameObject>> traceList;
    std::vector<engine::Ref<engine::GameObject>> sparkList;
    /// The skid traces are shown.
    bool isShowRunEffect = false;
    bool isShowSpark = false;

    void Init();
    /// Starts the effect unless it already plays; with `autoStop` it ends after `waitTime` s.
    void PlayParticle(CarParticleType type, bool autoStop, float waitTime);
    void StopParticle(CarParticleType type);
    bool IsPlaying(CarParticleType type) const { return playing_[static_cast<size_t>(type)]; }

    void ShowSpark();
    void HideSpark();
    void ShowTrace();
    void HideTrace();

private:
    engine::Routine AutoStop(CarParticleType type, float seconds);
    std::array<bool, kCarParticleTypeCount> playing_{};
    std::array<engine::Ref<engine::GameObject>, kCarParticleTypeCount> objects_{};
};
