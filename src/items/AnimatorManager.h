#pragma once
// Drives the character model that sits in a car by firing named triggers of its animation state
// machine. The model's state machine comes with the content; until it is wired, the manager
// remembers the triggers it fired (the last one and how many).
#include <string_view>

#include "engine/Component.h"

class AnimatorManager : public engine::Component {
public:
    /// Which show pose comes next.
    int showCount = 0;
    /// The last trigger fired, and how many were fired.
    std::string_view lastTrigger;
    int triggerCount = 0;

    void Init() {}
    void Setting() { Fire("SittingTrigger"); }
    void LeftMove() { Fire("LeftMoveTrigger"); }
    void LeftMoveBack() { Fire("LeftMoveBackTrigger"); }
    void RightMove() { Fire("RightMoveTrigger"); }
    void RightMoveBack() { Fire("RightMoveBackTrigger"); }
    void SpeedUp() { Fire("SpeedUpTrigger"); }
    void SpeedUpBack() { Fire("SpeedUpBackTrigger"); }
    void Win() { Fire("WinTrigger"); }
    void Fail() { Fire("FailTrigger"); }

private:
    void Fire(std::string_view trigger) {
        lastTrigger = trigger;
        ++triggerCount;
    }
};

/// The robot form's animation manager; same bookkeeping as the character's.
class MechaAnimatorManager : public engine::Component {
public:
    std::string_view lastTrigger;
    int triggerCount = 0;

    void Init() {}
    void Open() { Fire("OpenTrigger"); }
    void Attack() { Fire("AttackTrigger"); }

private:
    void Fire(std::string_view trigger) {
        lastTrigger = trigger;
        ++triggerCount;
    }
};
