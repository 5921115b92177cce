/*
 * Turns calls for character and robot moves into triggers on an animator, and records the last
 * trigger and a running count whether or not an animator exists. Init must run first: it finds the
 * animator and points its state behaviours back at the manager, which then receives the hash of
 * each state entered or left. Float and bool parameters can also be set after a delay, through
 * coroutines that count down frame time.
 */
#include "items/AnimatorManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"

void AnimatorStateCallBack::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& info, int) {
    // The pointer is null until the manager's Init has set it.
    if (animatorController) animatorController->MotionEnterHandler(info.shortNameHash);
}
void AnimatorStateCallBack::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& info, int) {
    if (animatorController) animatorController->MotionExitHandler(info.shortNameHash);
}
void MechaAnimStateCallBack::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& info, int) {
    if (animControllor) animControllor->MotionEnterHandler(info.shortNameHash);
}
void MechaAnimStateCallBack::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& info, int) {
    if (animControllor) animControllor->MotionExitHandler(info.shortNameHash);
}

// Without an animator nothing is hooked up, and later calls only do the bookkeeping.
void AnimatorManager::Init() {
    animator = GetComponent<engine::Animator>();
    if (!animator) return;
    for (AnimatorStateCallBack* cb : animator->GetBehaviours<AnimatorStateCallBack>())
        cb->animatorController = this;
}

void AnimatorManager::Fire(std::string_view trigger) {
    // Only a view is kept, so the trigger text must outlive the manager's use of it; the string
    // literals passed here do.
    lastTrigger = trigger;
    ++triggerCount;
    if (animator) animator->SetTrigger(trigger);
}

// A move clears the opposite trigger before firing its own, so a request still waiting there
// cannot undo it. Clearing does not touch the count.
void AnimatorManager::Clear(std::string_view trigger) {
    if (animator) animator->ResetTrigger(trigger);
}

// Flips showCount between 0 and 1, so calls fire ShowTrigger2, ShowTrigger1, ShowTrigger2 and so
// on.
void AnimatorManager::Show() {
    if (showCount == 0) {
        Fire("ShowTrigger2");
        showCount = 1;
    } else {
        Fire("ShowTrigger1");
        showCount = 0;
    }
}

void AnimatorManager::Attack() {
    CancelInvoke("ResetAttackState");
    switch (attackState) {
        case AttackState::NoneAttack:
            Fire("Attack1Trigger");
            break;
        case AttackState::Attack1:
            Fire("Attack2Trigger");
            break;
        case AttackState::Attack2:
            Fire("Attack3Trigger");
            break;
        // The combo ends here: no trigger is fired.
        case AttackState::Attack3:
            break;
    }
}

void AnimatorManager::SetSpeed(float speed) {
    if (animator) animator->speed = speed;
}

void AnimatorManager::ResetFloatValue(std::string_view key, float value, float time) {
    // The key is copied into a string because the routine outlives this call, and the caller's
    // view may not.
    StartCoroutine(ResetFloatRoutine(std::string(key), value, time));
}

void AnimatorManager::ResetBoolValue(std::string_view key, bool value, float time) {
    StartCoroutine(ResetBoolRoutine(std::string(key), value, time));
}

engine::Routine AnimatorManager::ResetFloatRoutine(std::string key, float value, float time) {
    // Counts whole frames, so the value is set on the first frame at or past the delay: 0.05 s at
    // 0.02 s a frame takes three frames. A delay of zero or less skips the loop.
    while (time > 0.0f) {
        co_await engine::NextFrame();
        time -= engine::Time::deltaTime();
    }
    if (animator) animator->SetFloat(key, value);
}

engine::Routine AnimatorManager::ResetBoolRoutine(std::string key, bool value, float time) {
    while (time > 0.0f) {
        co_await engine::NextFrame();
        time -= engine::Time::deltaTime();
    }
    // The animator is looked up only after the wait and may be missing.
    if (animator) animator->SetBool(key, value);
}

// Works as in AnimatorManager, but hooks up only the robot's own behaviour type.
void MechaAnimatorManager::Init() {
    animator = GetComponent<engine::Animator>();
    if (!animator) return;
    for (MechaAnimStateCallBack* cb : animator->GetBehaviours<MechaAnimStateCallBack>())
        cb->animControllor = this;
}

void MechaAnimatorManager::Fire(std::string_view trigger) {
    lastTrigger = trigger;
    ++triggerCount;
    if (animator) animator->SetTrigger(trigger);
}

void MechaAnimatorManager::Clear(std::string_view trigger) {
    if (animator) animator->ResetTrigger(trigger);
}
