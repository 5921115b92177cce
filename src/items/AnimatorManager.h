#pragma once
// Drives the character model that sits in a car, and the robot form, by firing named triggers of
// the model's animation state machine (engine::Animator on the same object). The states, clips
// and transitions answering these triggers come with the models. A manager without an animator
// still counts what it fired, so the race runs the same headless.
#include <string_view>

#include "engine/Component.h"
#include "engine/anim/Animator.h"

class AnimatorManager;
class MechaAnimatorManager;

enum class AttackState { NoneAttack = 0, Attack1 = 1, Attack2 = 2, Attack3 = 3 };

/// Hashes of the character states the race may ask about.
struct AnimatorNameDefine {
    static inline const int RunState = engine::Animator::StringToHash("Run");
    static inline const int Attack1State = engine::Animator::StringToHash("Attack1");
    static inline const int Attack2State = engine::Animator::StringToHash("Attack2");
    static inline const int Attack3State = engine::Animator::StringToHash("Attack3");
    static inline const int SpeedUpBackState = engine::Animator::StringToHash("jiasuback");
    static inline const int ChuChangkState = engine::Animator::StringToHash("chuchang");
};

/// Placed on states of the character's state machine: reports each state entered or left.
class AnimatorStateCallBack : public engine::StateMachineBehaviour {
public:
    AnimatorManager* animatorController = nullptr;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
};

/// The same for the robot's state machine.
class MechaAnimStateCallBack : public engine::StateMachineBehaviour {
public:
    MechaAnimatorManager* animControllor = nullptr;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
};

class AnimatorManager : public engine::Component {
public:
    engine::Animator* animator = nullptr;
    /// Which show pose comes next (0: "ShowTrigger2").
    int showCount = 0;
    AttackState attackState = AttackState::NoneAttack;
    /// The last trigger fired, and how many were fired.
    std::string_view lastTrigger;
    int triggerCount = 0;

    /// Takes the animator on this object and hooks up its state callbacks.
    void Init();
    /// Seated driving pose.
    void Setting() { Fire("SittingTrigger"); }
    /// "ShowTrigger2" and "ShowTrigger1" alternately, "ShowTrigger2" first.
    void Show();
    void Show1() { Fire("ShowTrigger1"); }
    void Show2() { Fire("ShowTrigger2"); }
    void LeftMove() {
        Clear("LeftMoveBackTrigger");
        Fire("LeftMoveTrigger");
    }
    void LeftMoveBack() { Fire("LeftMoveBackTrigger"); }
    void RightMove() {
        Clear("RightMoveBackTrigger");
        Fire("RightMoveTrigger");
    }
    void RightMoveBack() { Fire("RightMoveBackTrigger"); }
    void SpeedUp() {
        Clear("SpeedUpBackTrigger");
        Fire("SpeedUpTrigger");
    }
    void SpeedUpBack() { Fire("SpeedUpBackTrigger"); }
    void PettyAction() { Fire("PettyActionTrigger"); }
    void Crash() { Fire("CrashTrigger"); }
    void Win() { Fire("WinTrigger"); }
    void Fail() { Fire("FailTrigger"); }
    /// The next attack of the combo (nothing moves the combo on, so it is always "Attack1Trigger").
    void Attack();
    void ResetAttackState() { attackState = AttackState::NoneAttack; }
    /// Playback speed of the state machine.
    void SetSpeed(float speed);
    /// After `time` seconds, sets the float or bool parameter `key` to `value`.
    void ResetFloatValue(std::string_view key, float value, float time);
    void ResetBoolValue(std::string_view key, bool value, float time);

    void MotionEnterHandler(int /*shortNameHash*/) {}
    void MotionExitHandler(int /*shortNameHash*/) {}

private:
    void Fire(std::string_view trigger);
    void Clear(std::string_view trigger);
    engine::Routine ResetFloatRoutine(std::string key, float value, float time);
    engine::Routine ResetBoolRoutine(std::string key, bool value, float time);
};

/// The robot form's animation manager.
class MechaAnimatorManager : public engine::Component {
public:
    engine::Animator* animator = nullptr;
    std::string_view lastTrigger;
    int triggerCount = 0;

    void Init();
    /// Unfolding from the car.
    void Open() { Fire("OpenTrigger"); }
    /// The strike before changing back.
    void Attack() { Fire("AttackTrigger"); }
    void Idle() { Fire("IdleTrigger"); }
    void Show() { Fire("ShowTrigger"); }
    void LeftMove() {
        Clear("LeftMoveBackTrigger");
        Fire("LeftMoveTrigger");
    }
    void RightMove() {
        Clear("RightMoveBackTrigger");
        Fire("RightMoveTrigger");
    }
    void LeftMoveBack() { Fire("LeftMoveBackTrigger"); }
    void RightMoveBack() { Fire("RightMoveBackTrigger"); }
    void BeAttack() { Fire("BeAttackTrigger"); }
    void Fail() { Fire("FailTrigger"); }

    void MotionEnterHandler(int /*shortNameHash*/) {}
    void MotionExitHandler(int /*shortNameHash*/) {}

private:
    void Fire(std::string_view trigger);
    void Clear(std::string_view trigger);
};
