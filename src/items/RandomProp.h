#pragma once
// A random item box. The collector holds the box's fixed item (propId) or one drawn from the
// prop table's rates; the box empties (its children hide, the object stays) and fills again
// after 3 seconds of unpaused race time, so it can be collected again.
#include "items/ItemBase.h"

class CarParticleControl;

class RandomProp : public PropsBase {
public:
    /// Unpaused seconds until an emptied box shows again.
    static constexpr float kResetSeconds = 3.0f;
    /// Seconds the collector's box effect plays.
    static constexpr float kEffectSeconds = 2.0f;

    /// The effect component of the car that collected the box last.
    CarParticleControl* carParticleCon = nullptr;
    /// The item this box gives; 0 draws one at random.
    int propId = 0;

    void Init() override;
    void GetItem(PropControl* propCon) override;
    /// The box's children are shown (it can be collected).
    bool IsFilled() const;

private:
    void SetChildrenActive(bool active);
    engine::Routine ResetRoutine();
};
