#pragma once
// The held item and timed power-ups of one racing car (the player's and each opponent's). It
// holds at most one item, uses it (launching a weapon or starting a power-up on its own car),
// runs the power-ups' timers on unpaused race time, and takes the hits of other cars' weapons:
// a hit is ignored while the car is immune, absorbed by a shield, or applied to the car.
//
// Combination rules: speed-up clears a running speed-add; speed-add does not start while
// speed-up, speed-add or the robot form runs (only its time is overwritten); the mushroom does
// not start while a mushroom or the robot form runs; the robot form ends a mushroom and puts the
// gloves and the fire ball away. Speed-up and robot form make the car immune to every hit,
// invincibility (after a hit) to all but fire ball and cuttle fish.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "items/HitKind.h"
#include "items/PropType.h"

class CarMove;
class CarParticleControl;
class ItemBase;
class BehaviourBase;

namespace engine {
class SpawnPool;
class Renderer;
class Material;
}  // namespace engine

class PropControl : public engine::Component {
public:
    /// Seconds of invincibility after a hit (after a first 0.8 s), and the blink's legs.
    static constexpr float kInvincibleTime = 2.6f;
    static constexpr float kInvincibleDelay = 0.8f;
    static constexpr float kBlinkLeg = 0.3f;
    static constexpr int kBlinkLegs = 6;
    /// The mushroom's size and the seconds the car takes to grow or shrink.
    static constexpr float kMushroomScale = 1.8f;
    static constexpr float kScaleTime = 0.3f;
    /// Seconds between missiles and between fly-bomb waves; fly-bomb waves.
    static constexpr float kLaunchGap = 0.5f;
    static constexpr int kFlyBombWaves = 10;
    /// Opponents use a held item after a random 0.5 to 2.5 s.
    static constexpr float kAutoUseMin = 0.5f;
    static constexpr float kAutoUseMax = 2.5f;

    /// This is the player's car (set on the car object).
    bool isPlayer = false;
    CarMove* carMove = nullptr;
    CarParticleControl* carParticleControl = nullptr;
    /// The magnet trigger volume, the child "MagnetCheck" (player only).
    engine::Ref<engine::GameObject> magnetCheckGO;
    /// The item pool "ItemPool", source of every weapon.
    engine::SpawnPool* itemPool = nullptr;
    /// The last pick-up touched.
    ItemBase* item = nullptr;

    /// A timed power-up of the car: whether it runs, and its seconds of unpaused race time left.
    struct TimedPowerUp {
        bool running = false;
        float timeLeft = 0.0f;
    };
    /// 2.5 x top speed; immune to every hit.
    TimedPowerUp speedUp;
    /// 1.5 x top speed (the prop and the speed pads).
    TimedPowerUp speedAdd;
    /// The magnet volume pulls pick-ups in.
    TimedPowerUp magnet;
    /// Takes the next hit.
    TimedPowerUp shield;
    /// Grown to 1.8 x size, 1.5 x top speed.
    TimedPowerUp mushroom;
    /// After a hit: immune to all but fire ball and cuttle fish; its time starts full each hit.
    TimedPowerUp invincible{false, kInvincibleTime};
    /// The robot form: 1.5 x top speed, immune to every hit.
    TimedPowerUp shapeShift;
    /// A fire ball circles the car / gloves are out (set and cleared by those weapons).
    bool isFireBall = false;
    bool isGlove = false;
    /// Seconds left of the ink on the player's screen.
    float cuttleFishTime = 0.0f;
    /// Opacity of the invincibility blink, and the materials it fades.
    float colorA = 1.0f;
    std::vector<std::shared_ptr<engine::Material>> skinMaterial;
    std::vector<std::shared_ptr<engine::Material>> carMaterials;
    engine::Ref<engine::Transform> cheTran;
    engine::Renderer* carMeshRenderer = nullptr;
    std::vector<std::shared_ptr<engine::Material>> lunMaterialList;
    /// Car form and robot form roots (set by the race manager when it spawns the models).
    engine::Ref<engine::Transform> carTrans;
    engine::Ref<engine::Transform> shapeShiftTrans;
    /// The held item's PropType value; 0 = none.
    int curHavePropId = 0;
    /// Items this car used in the race (the player's also count in the race data).
    int usePropCount = 0;

    void Init();
    /// Holds item `propId` (replacing the one held); an opponent uses it by itself soon after.
    void GetProp(int propId);
    /// Uses the held item, if any.
    void UseCurProp();
    void UsePropByType(PropType type);
    void UsePropByType(int type) { UsePropByType(static_cast<PropType>(type)); }

    // ---- power-ups (seconds of unpaused time; a second start only refreshes the time) ----
    /// Speed-up; every other racer is stunned by its lightning.
    void StartSpeedUp(float seconds);
    /// Speed-add (the prop and the speed pads).
    void StartSpeedAdd(float seconds);
    void StartMagnet(float seconds);
    void StartShield(float seconds);
    /// Ends the shield at once (a hit broke it).
    void StopShield();
    void StartMushroom(float seconds);
    void StartShapeShift(float seconds);
    /// The robot changes back into the car.
    void ChangeToCar();
    /// 0.8 s, then 2.6 s of unpaused invincibility with a blink; only on an active car.
    void StartInvincible();
    /// Writes the blink's opacity into the collected materials.
    void ChangeColorAnim();

    // ---- weapon launches ----
    void StartMissile(int count);
    void StartFlyBomb(int count);
    void StartGreenTurtleShell();
    void StartRedTurtleShell();
    void StartBananaPeel();
    void StartMine();
    void StartFireBall(float seconds);
    void StartGloves();
    void StartLighting();
    void StartCuttleFish();

    // ---- hits taken ----
    /// Takes a hit by its row of the hit table: ignored while immune, absorbed by a shield, or
    /// applied (the reaction; for the player the sound, the count and the banner; invincibility).
    void TakeHit(HitKind kind);
    void MissileHit() { TakeHit(HitKind::Missile); }
    void FlyBombHit() { TakeHit(HitKind::FlyBomb); }
    void FireBallHit() { TakeHit(HitKind::FireBall); }
    void MushroomHit() { TakeHit(HitKind::Mushroom); }
    void GlovesHit() { TakeHit(HitKind::Gloves); }
    void SlipHit() { TakeHit(HitKind::Slip); }
    void LightingHit() { TakeHit(HitKind::Lighting); }
    void TurtleShellHit() { TakeHit(HitKind::TurtleShell); }
    void MineHit() { TakeHit(HitKind::Mine); }
    void CuttleFishHit() { TakeHit(HitKind::CuttleFish); }

    /// A missile homing on this car, or a shell in its lane behind it, within kThreatReach: what
    /// a driver with a shield to hand raises it for.
    bool ThreatComing() const;
    static constexpr float kThreatReach = 90.0f;
    /// Lateral distance within which a shell is in a car's lane.
    static constexpr float kShellWidth = 3.0f;

    /// Lateral offsets of the three red shells for a car at `xOffset`.
    static void RedShellOffsets(float xOffset, float out[3]);

    void OnTriggerEnter(engine::Collider* other) override;
    void Update() override;

private:
    /// Takes a weapon from the item pool and gives it this owner; null when the pool has none.
    template <typename T>
    T* TakeWeapon(std::string_view name);
    /// Makes a weapon a child of the car at the carried weapons' place.
    void Attach(BehaviourBase* weapon, std::string_view name);
    /// Starts the car's scale animation towards `scale` over `seconds` (0: at once).
    void SetScaleTarget(float scale, float seconds);
    void CollectBlinkMaterials();
    /// One frame of a power-up's countdown: false while paused (nothing counted) or while time
    /// is left (the frame's time is taken off); true once `timeLeft` is no longer positive.
    static bool CountDownDone(float& timeLeft);
    static bool RacePaused();

    /// The timer every timed power-up runs: marks `p` running and does `begin`, counts its time
    /// down on unpaused race time, then clears it and does `end`.
    engine::Routine PowerUpRoutine(TimedPowerUp& p, void (PropControl::*begin)(), void (PropControl::*end)());
    // Start and end actions of the timed power-ups.
    void BeginSpeedUp() { BeginBoost(true); }
    void EndSpeedUp() { EndBoost(true); }
    void BeginSpeedAdd() { BeginBoost(false); }
    void EndSpeedAdd() { EndBoost(false); }
    /// Speed-up and speed-add alike; only the speed-up locks the player's item button.
    void BeginBoost(bool locksItem);
    void EndBoost(bool locksItem);
    void BeginMagnet();
    void EndMagnet();
    void BeginShield();
    void EndShield();
    void BeginMushroom();
    void EndMushroom();

    engine::Routine ShapeEffectRoutine();
    engine::Routine ShapeCountdownRoutine();
    engine::Routine ChangeBackRoutine(float wait);
    engine::Routine InvincibleRoutine();
    engine::Routine InkRoutine();
    engine::Routine AutoUseRoutine();
    engine::Routine MissileRoutine(int count);
    engine::Routine FlyBombRoutine(int count);
    engine::Routine LightingRoutine();

    // The car's scale animation (mushroom growth): from, to, seconds done and total.
    float scaleFrom_ = 1.0f, scaleTo_ = 1.0f, scaleElapsed_ = 0.0f, scaleDuration_ = 0.0f;
    bool scaling_ = false;
    // The invincibility blink: seconds into its six legs.
    float blinkElapsed_ = 0.0f;
    bool blinking_ = false;
    bool blinkCollected_ = false;
};
