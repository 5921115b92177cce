#pragma once
// Moves one car along the track: its distance along the path (moveLen) grows with its speed and
// its lateral offset (xOffset, positive to the left of travel) slides towards targets set by the
// driver or by collisions. Every physics step the car stands at the path point of the two, turned
// along the path with an extra yaw while it changes lanes (a drift). Also the car's reactions to
// contacts with other cars and to weapon hits.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "race/CarType.h"

class PropControl;
class CarParticleControl;
class AnimatorManager;
class MechaAnimatorManager;
class RoadPathManager;

namespace engine {
class Rigidbody;
class Collider;
}  // namespace engine

class CarMove : public engine::Component {
public:
    // ---- identity and links ----
    /// Model id (racers).
    int carId = 0;
    /// Only the player's car.
    bool isPlayer = false;
    CarType carType = CarType::NormalCar;
    /// The visual model spawned into this car.
    engine::Ref<engine::Transform> carTransform;
    PropControl* propCon = nullptr;
    CarParticleControl* carParticleCon = nullptr;
    AnimatorManager* animManager = nullptr;
    MechaAnimatorManager* mechaAnimManager = nullptr;
    /// The car of the last contact.
    engine::Ref<CarMove> otherCar;

    // ---- placement and progress (track units) ----
    float startPosLen = 0.0f;
    /// Lateral offset; positive = left of travel.
    float xOffset = 0.0f;
    /// Place the car at its start on the next frame (a placement aid); clears itself.
    bool applyStartPos = false;
    /// Distance driven since the start (not wrapped).
    float moveLen = 0.0f;
    /// Lap number, 1-based.
    int circleCount = 1;
    /// Unpaused seconds until the car reached the race distance.
    float runningTime = 0.0f;
    bool isFinish = false;
    /// The car advances only while true.
    bool isRunning = false;
    float minXOffset = -18.0f;
    float maxXOffset = 18.0f;
    /// Steering held (written every frame by the input layer or the driver).
    bool isTurnLeft = false;
    bool isTurnRight = false;
    /// Steering angle of the wheels, degrees, positive while steering right.
    float yMaxRotate = 0.0f;

    // ---- speed (units per second; acceleration per physics step) ----
    float speed = 1.0f;
    float acceleration = 0.1f;
    float maxSpeed = 30.0f;
    float origMaxSpeed = 30.0f;

    // ---- lateral change ----
    bool isChangeXOffset = false;
    float targetOffset = 0.0f;
    /// The requested offset plus 0.04 further in the direction of motion (clamped).
    float targetOffsetEnd = 0.0f;
    /// Lateral speed, units per second.
    float changeSpeed = 0.0f;
    /// Lateral speed change per physics step.
    float changeSpeedAcc = 1.0f;
    /// Lateral speed cap at speed 45 or more, and below.
    float maxChangeSpeedUp = 25.0f;
    float maxChangeSpeedDown = 10.0f;
    float maxChangeSpeed = 25.0f;
    /// Floor of the lateral speed while easing off.
    float minChangeSpeed = 5.0f;
    /// Fixed lateral speed of a collision push.
    float explodeChangeSpeed = 35.0f;
    /// Accelerating towards targetOffset (true) or easing off towards targetOffsetEnd.
    bool isChangeSpeedUp = false;
    /// A collision push runs; steering requests are ignored until it ends.
    bool isLockChange = false;
    /// Direction of the lateral motion in the last step (left = increasing offset).
    bool isLefting = false;
    bool isRighting = false;
    /// Offset step requested per physics step while a steering control is held.
    float leftRightChange = 0.6f;

    // ---- heading and drift (degrees, degrees per second) ----
    /// Extra yaw added to the path heading; negative turns left.
    float changeAngle = 0.0f;
    float maxChangeAngle = 40.0f;
    float turnSpeed = 20.0f;
    /// Yaw-rate growth per physics step while drifting.
    float turnSpeedAcc = 3.0f;
    float turnSpeedMin = 30.0f;
    float turnSpeedMax = 100.0f;
    /// Rate factor for re-aligning the heading.
    static constexpr float kRotateTimeScale = 8.0f;
    /// Unit direction from the previous position to the path point 25 ahead at this offset.
    engine::Vector3 carMoveDir{0.0f, 0.0f, 1.0f};
    /// Centre-line points at moveLen and moveLen + 25, and their difference (not normalised).
    engine::Vector3 curCenterPos{0.0f};
    engine::Vector3 forwarCenterPos{0.0f};
    engine::Vector3 curCenterMoveDir{0.0f};
    /// World position at the end of the previous step.
    engine::Vector3 prePos{0.0f};

    // ---- hit reactions ----
    bool isCarExplode = false;
    bool isSliping = false;
    bool isLighting = false;
    /// Remaining stun seconds.
    float vertigoTime = 0.0f;
    engine::Vector3 origPos{0.0f};
    engine::Vector3 origVec{0.0f, 0.0f, 1.0f};

    // ---- operations ----
    /// carId = id; speeds from the model table (player or opponent columns). Set isPlayer first.
    void SetDataById(int id);
    /// Prepares and places the car at startPosLen; isRunning = true.
    void StartRun();
    /// Starts or retargets a lateral change; ignored while a locked change runs.
    void ChangeOffsetTo(float target, bool isLock);
    /// Recomputes maxSpeed from origMaxSpeed and the power-up flags; returns it.
    float SetMaxSpeed();
    /// Robot form, mushroom, speed-up or shield running.
    bool IsInvincible() const;
    /// Knocks a (traffic) car off the road.
    void ExplodeCar();
    /// Blows the racer up and flips it.
    void CarExplode();
    /// Spins the car on the spot (banana).
    void CarSlip();
    /// Stuns for `seconds`.
    void CarVertigo(float seconds);
    /// Lightning effect, then a stun.
    void CarLighting(float seconds);
    void ShowDriftEffect();
    void HideDriftEffect();

    // Motion steps, public for the drivers and for tests.
    void MoveToNextPoint();
    void UpdateOffsetChange();

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    /// The cars whose objects are active, in no particular order (drivers scan it for traffic).
    static const std::vector<CarMove*>& ActiveCars() { return activeCars_; }

private:
    void PlaceAtStart();
    void ApplyHeading(const engine::Vector3& dir);
    void PlayContactParticle(const engine::Vector3& pos);
    engine::Routine ExplodeWatch();
    engine::Routine ExplodeRoutine();
    engine::Routine SlipRoutine();
    engine::Routine VertigoRoutine();

    static inline std::vector<CarMove*> activeCars_;
    RoadPathManager* path_ = nullptr;
    engine::Rigidbody* body_ = nullptr;
};
