#pragma once
// The player's driver: readies the car, announces laps, reports the player's progress along the
// race, and holds the player's controls: the steering held, the item button and its lock. The
// HUD's buttons, the keys and the autopilot press the controls; the car follows them. What the
// screens show of the player's car (the held item, the lock, the hit banners, the ink, a broken
// shield) it publishes for them to subscribe; it calls no screen.
#include <variant>
#include <vector>

#include "data/SceneSingletonBase.h"
#include "engine/ChangeEvent.h"
#include "engine/Component.h"
#include "items/PropType.h"

class CarMove;
class PropControl;
class CarParticleControl;
class PlayerCarControl;
enum class GameGuideStep;

/// Presses the player's controls each frame (the HUD's hold of either half of the road, the
/// autopilot): asked before the controls steer the car, so that a press reaches the car in the
/// frame it is made.
class PlayerDriver {
public:
    virtual ~PlayerDriver() = default;
    virtual void Drive(PlayerCarControl& controls) = 0;
};

class PlayerCarControl : public SceneSingletonBase<PlayerCarControl> {
public:
    CarMove* carMove = nullptr;
    PropControl* propCon = nullptr;
    CarParticleControl* carParticleCon = nullptr;
    /// Last lap number announced.
    int preCircleCount = 1;

    // ---- the controls ----
    /// Steering held (left wins when both are).
    bool isLeft = false;
    bool isRight = false;
    /// The item button is locked while a speed-up or a transformation runs.
    bool isPropLock = false;

    // ---- what the screens show of the player's car ----
    /// The held item changed: its PropType, 0 when nothing is held.
    engine::ChangeEvent<int> HeldItemChangeEvent;
    /// The item button was locked or unlocked.
    engine::ChangeEvent<bool> ItemLockChangeEvent;
    /// A weapon or item of the player's hit a racer (its kind), and the player's car took a hit.
    engine::ChangeEvent<PropType> HitEvent;
    engine::ChangeEvent<PropType> BeHitEvent;
    /// Ink over the player's screen came or went.
    engine::ChangeEvent<bool> InkChangeEvent;
    /// A hit broke the player's shield before its time ran out.
    engine::ChangeEvent<std::monostate> ShieldBrokenEvent;
    /// The player's car drove through a tutorial marker of this step (level races only).
    engine::ChangeEvent<GameGuideStep> GuideMarkerEvent;

    /// Called by the race manager once the player's model is in: puts the car on the track.
    void Init();
    /// Progress of the player in the race, 0..1 (-1 in an elimination race: no progress bar).
    float GetPathPercent() const;
    void FixedUpdate() override;
    /// Asks the driver, then steers the car by the controls held.
    void Update() override;

    void LeftDown();
    void LeftUp();
    void RightDown();
    void RightUp();
    /// The item button: uses the held item unless the button is locked; false when locked.
    bool UseHeldItem();
    void SetPropLock(bool locked);

    /// A driver is asked every frame while the player races, in the order they came.
    void AddDriver(PlayerDriver* driver);
    void RemoveDriver(PlayerDriver* driver);

private:
    std::vector<PlayerDriver*> drivers_;
};
