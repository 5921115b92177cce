#pragma once
// An opponent's driver (also drives the extra AI cars): random lane changes every few seconds
// and evasion of cars ahead, seen by two short rays every 4th physics step.
#include "engine/Component.h"
#include "engine/Math.h"

class CarMove;
class PropControl;
class CarParticleControl;

class OpponenetCarControl : public engine::Component {
public:
    engine::Transform* selfTrans = nullptr;
    CarMove* carMove = nullptr;
    PropControl* propCon = nullptr;
    CarParticleControl* carParticleCon = nullptr;
    /// Height above the car's origin from which it looks for obstacles.
    engine::Vector3 rayCheckUpOffset{0.0f, 0.8f, 0.0f};
    /// Physics-step counter; the look-ahead runs every 4th step.
    int checkForwarCount = 0;
    /// Log the evasion decisions.
    bool isDebug = false;

    /// Seconds before the first random lane change, and the range of the waits after it.
    static constexpr float kFirstChangeDelay = 6.0f;
    static constexpr float kMinChangeWait = 3.0f;
    static constexpr float kMaxChangeWait = 6.0f;
    /// Ray lengths: ahead, and to each side.
    static constexpr float kForwardRay = 10.0f;
    static constexpr float kSideRay = 5.0f;

    /// Readies the car and puts it on the track; starts the random lane changes.
    void Init();
    /// One random or evasive lane change (the argument is not used).
    void ChangeOffsetRand(float changeSpeed);
    void FixedUpdate() override;

private:
    engine::Routine RandomChange();
};
