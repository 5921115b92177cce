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

    // Timed power-ups: running flag and seconds left.
    bool isSpeedUp = false;
    float speedUpTime = 0.0f;
    bool isSpeedAdd = false;
    float speedAddTime = 0.0f;
    bool isMagnet = false;
    float magnetTime = 0.0f;
    bool isShield = false;
    float shieldTime = 0.0f;
    /// A fire ball circles the car / gloves are out (set and cleared by those weapons).
    bool isFireBall = false;
    bool isGlove = false;
    bool isMushroom = false;
    float mushroomTime = 0.0f;
    /// Seconds left of the ink on the player's screen.
    float cuttleFishTime = 0.0f;
    /// Invincible after a hit, and its seconds left.
    bool isInvincible = false;
    float invincibleTime = kInvincibleTime;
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
    bool isShapeShift = false;
    float shapeShftTime = 0.0f;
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
    void MissileHit();
    void FlyBombHit();
    void FireBallHit();
    void MushroomHit();
    void GlovesHit();
    void SlipHit();
    void LightingHit();
    void TurtleShellHit();
    void MineHit();
    void CuttleFishHit();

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
    /// The checks every hit runs first: false when the hit is ignored or the shield took it.
    bool HitPasses(bool invincibilityProtects);
    /// What the player hears (`sound` < 0: nothing), counts and sees (None: no banner) of a hit.
    void PlayerHitTaken(int sound, PropType banner);
    /// Starts the car's scale animation towards `scale` over `seconds` (0: at once).
    void SetScaleTarget(float scale, float seconds);
    void CollectBlinkMaterials();
    /// One frame of a power-up's countdown: false while paused (nothing counted) or while time
    /// is left (the frame's time is taken off); true once `timeLeft` is no longer positive.
    static bool CountDownDone(float& timeLeft);
    static bool RacePaused();

    engine::Routine SpeedUpRoutine();
    engine::Routine SpeedAddRoutine();
    engine::Routine MagnetRoutine();
    engine::Routine ShieldRoutine();
    engine::Routine MushroomRoutine();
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
