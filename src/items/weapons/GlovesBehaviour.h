#pragma once
// Boxing gloves beside their owner for a while: a racer they touch is stunned, a traffic car they
// touch is knocked away.
#include "items/weapons/BehaviourBase.h"

namespace engine {
class Animator;
}

class GlovesBehaviour : public BehaviourBase {
public:
    /// The two glove animations (a punch that loops while the gloves are out).
    engine::Animator* leftGloveAnim = nullptr;
    engine::Animator* rightGloveAnim = nullptr;
    /// Seconds left.
    float waitTime = 0.0f;
    NormalCarControl* normalCar = nullptr;

    void Show(float seconds);
    void Hide();
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine Countdown();
    /// The burst at the side of the gloves that struck.
    void StrikeEffect(float victimOffset);
};
