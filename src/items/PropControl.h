#pragma once
// The held item and timed power-ups of one racing car. For now it carries the state the race
// reads (the power-up flags that make a car invincible or faster, the held item), the speed-up
// that a revival gives, and the use of the held item; the other power-ups, the weapon launches
// and the hit reactions come with the items.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "items/PropType.h"

class CarMove;
class CarParticleControl;
class ItemBase;

class PropControl : public engine::Component {
public:
    /// This is the player's car (set on the car object).
    bool isPlayer = false;
    CarMove* carMove = nullptr;
    CarParticleControl* carParticleControl = nullptr;
    /// The magnet trigger volume, the child "MagnetCheck" (player only).
    engine::Ref<engine::GameObject> magnetCheckGO;
    ItemBase* item = nullptr;

    // Timed power-ups: running flag and seconds left.
    bool isSpeedUp = false;
    float speedUpTime = 0.0f;
    bool isSpeedAdd = false;
    float speedAddTime = 0.0f;
    bool isMagnet = false;
    float magnetTime = 0.0f;
    bool isShield = false;
    float shieldTime = 0.0f;
    /// A fire ball circles the car / gloves are out (set by those weapons).
    bool isFireBall = false;
    bool isGlove = false;
    bool isMushroom = false;
    float mushroomTime = 0.0f;
    float cuttleFishTime = 0.0f;
    /// Invincible after a hit, and its seconds left.
    bool isInvincible = false;
    float invincibleTime = 2.6f;
    /// Car form and robot form roots (set by the race manager when it spawns the models).
    engine::Ref<engine::Transform> carTrans;
    engine::Ref<engine::Transform> shapeShiftTrans;
    bool isShapeShift = false;
    float shapeShftTime = 0.0f;
    /// The held item's PropType value; 0 = none.
    int curHavePropId = 0;

    void Init();
    /// Holds item `propId` (replacing the one held).
    void GetProp(int propId);
    /// Uses the held item, if any.
    void UseCurProp();
    void UsePropByType(PropType type);
    void UsePropByType(int type) { UsePropByType(static_cast<PropType>(type)); }

    /// Speed-up for `seconds` of unpaused time (a second start only refreshes the time); every
    /// other racer is stunned by its lightning.
    void StartSpeedUp(float seconds);

private:
    engine::Routine SpeedUpRoutine();
};
