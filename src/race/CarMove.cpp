/*
 * Drives one car along the road path and handles contacts and stuns. The position comes from two
 * numbers, moveLen along the track and xOffset across it, which RoadPathManager turns into a
 * point; physics forces take over only in ExplodeCar. Each unpaused physics step turns steering
 * into a lane target, moves speed towards maxSpeed, places the car, and then shifts xOffset for
 * the following step. Contacts and stuns act on the same fields: they request a locked lane change
 * or clear isRunning, which halts the driving until a coroutine sets it again. StartRun has to
 * come before driving, with startPosLen and xOffset already set.
 */
#include "race/CarMove.h"

#include <cmath>

#include "data/ModelData.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "items/CarParticleControl.h"
#include "items/PropControl.h"
#include "items/SceneParticleController.h"
#include "race/CarCameraFollow.h"
#include "race/CarManager.h"
#include "race/GameData.h"
#include "race/NormalCarItem.h"
#include "race/RaceEvent.h"
#include "race/RaceLayers.h"
#include "race/RoadPathManager.h"

using engine::Vector3;

// isPlayer has to be set before this call, since it decides whether the player's or the opponents'
// figures are read. maxSpeed goes back to the plain top speed, so a boost factor applied earlier
// is dropped until SetMaxSpeed runs again.
void CarMove::SetDataById(int id) {
    carId = id;
    const ModelData& models = ModelData::Instance();
    // A model that does not read keeps the speeds it had.
    origMaxSpeed = models.Read(isPlayer ? &ModelData::GetRunSpeed : &ModelData::GetOppRunSpeed, id)
                       .value_or(origMaxSpeed);
    acceleration = models.Read(isPlayer ? &ModelData::GetAcceleration : &ModelData::GetOppAcceleration, id)
                       .value_or(acceleration);
    maxSpeed = origMaxSpeed;
}

// Resets the car to lap 1 at its start distance. The collider becomes a trigger so that contacts
// reach OnTriggerEnter, and the body becomes kinematic because the position is written directly on
// each step; a dynamic body would add gravity and leftover velocity to that.
void CarMove::StartRun() {
    propCon = GetComponent<PropControl>();
    carParticleCon = GetComponent<CarParticleControl>();
    body_ = GetComponent<engine::Rigidbody>();
    if (auto* collider = GetComponent<engine::Collider>()) collider->isTrigger = true;
    path_ = RoadPathManager::Instance.get();
    moveLen = startPosLen;
    isRunning = true;
    circleCount = 1;
    if (body_) {
        body_->isKinematic = true;
        body_->useGravity = false;
        body_->velocity = Vector3(0.0f);
        body_->angularVelocity = Vector3(0.0f);
    }
    PlaceAtStart();
}

// The heading comes from a second point 2 units further along the same lane. prePos is set here
// because the first MoveToNextPoint measures its direction from it; a stale value would turn the
// car the wrong way on that step.
void CarMove::PlaceAtStart() {
    if (!path_) path_ = RoadPathManager::Instance.get();
    if (!path_) return;
    const Vector3 p = path_->GetPointByLen(startPosLen, xOffset);
    const Vector3 q = path_->GetPointByLen(startPosLen + 2.0f, xOffset);
    transform()->SetPositionAndRotation(p, engine::LookRotation(q - p));
    prePos = p;
    curCenterPos = q;
    curCenterMoveDir = q - p;
}

void CarMove::OnEnable() {
    activeCars_.push_back(this);
}

// Removal moves the last entry into the freed place, which avoids shifting the rest but changes
// the order, so nothing may rely on the order of activeCars_ or keep an index into it.
void CarMove::OnDisable() {
    for (size_t i = 0; i < activeCars_.size(); ++i) {
        if (activeCars_[i] == this) {
            activeCars_[i] = activeCars_.back();
            activeCars_.pop_back();
            return;
        }
    }
}

// applyStartPos is a one-shot request to put the car back on its start point. Only the transform
// changes; moveLen and speed stay as they are, so a running car is placed by moveLen again on its
// next physics step.
void CarMove::Update() {
    if (!applyStartPos) return;
    applyStartPos = false;
    if (!path_) path_ = RoadPathManager::Instance.get();
    if (!path_) return;
    const Vector3 p = path_->GetPointByLen(startPosLen, xOffset);
    const Vector3 q = path_->GetPointByLen(startPosLen + 2.0f, xOffset);
    transform()->SetPositionAndRotation(p, engine::LookRotation(q - p));
}

void CarMove::FixedUpdate() {
    const GameData* data = GameData::Instance.get();
    if (data && data->IsPause()) return;
    const float dt = engine::Time::fixedDeltaTime();
    const float total = CarManager::Instance ? CarManager::Instance->totalPathLen : 0.0f;
    // Reaching the race distance freezes runningTime but does not stop the car, which drives on
    // while isRunning holds. Without a CarManager the distance is 0, so a car at moveLen 0 counts
    // as finished at once.
    if (moveLen >= total) {
        isFinish = true;
    } else if (!isFinish) {
        runningTime += dt;
    }
    // This comes after the clock, so time spent stunned or exploded still counts in runningTime.
    if (!isRunning) return;
    if (!path_ && !(path_ = RoadPathManager::Instance.get())) return;

    // Steering: a held control keeps asking for a step further out.
    if (isTurnRight && xOffset > minXOffset + 0.5f) {
        // Right is the direction of smaller xOffset, left of larger. The target is taken from the
        // present offset on each step, so it keeps ahead of the car while the control is held; the
        // 0.5 margin stops new requests just before the edge.
        ChangeOffsetTo(xOffset - leftRightChange, false);
        if (yMaxRotate < 45.0f) yMaxRotate += 5.0f;
    } else if (isTurnLeft && xOffset < maxXOffset - 0.5f) {
        ChangeOffsetTo(xOffset + leftRightChange, false);
        if (yMaxRotate > -45.0f) yMaxRotate -= 5.0f;
    } else if (!isTurnLeft && !isTurnRight) {
        yMaxRotate = engine::mathf::MoveTowards(yMaxRotate, 0.0f, 3.0f);
    }

    // A cap below 0 would drive the car backwards: it stops instead.
    const float cap = std::max(maxSpeed, 0.0f);
    // Acceleration is added per physics step, not per second, so changing the fixed step length
    // changes how quickly cars gain speed. Above the cap the car slows three times as fast: with
    // acceleration 0.5 and cap 30, a speed of 40 falls to 38.5 on the next step, and the last step
    // lands exactly on 30.
    if (speed <= cap) {
        speed = std::min(speed + acceleration, cap);
    } else {
        speed = std::max(speed - 3.0f * acceleration, cap);
    }

    // The car is placed with the xOffset left by the previous step; the sideways shift computed
    // afterwards shows on the next one.
    MoveToNextPoint();
    UpdateOffsetChange();
}

// Starts or retargets a sideways move. While a locked move runs, further requests are dropped, so
// steering cannot cancel the push from a collision. The end point lies 0.04 beyond the target in
// the direction of travel: from offset 5 with target 3 it is 2.96. Both are clamped to the road,
// so at an edge they coincide.
void CarMove::ChangeOffsetTo(float target, bool isLock) {
    if (isLockChange) return;
    isChangeXOffset = true;
    targetOffset = engine::mathf::Clamp(target, minXOffset, maxXOffset);
    targetOffsetEnd =
        engine::mathf::Clamp(target + (xOffset < target ? 0.04f : -0.04f), minXOffset, maxXOffset);
    isLockChange = isLock;
    isChangeSpeedUp = true;
}

// Moves xOffset in two phases: gaining sideways speed up to targetOffset, then losing it down to
// minChangeSpeed until targetOffsetEnd. A locked move uses the constant explodeChangeSpeed in both
// phases.
void CarMove::UpdateOffsetChange() {
    if (!isChangeXOffset) return;
    const float dt = engine::Time::fixedDeltaTime();
    maxChangeSpeed = speed >= 45.0f ? maxChangeSpeedUp : maxChangeSpeedDown;
    const float reach = changeSpeed * dt;
    // A point counts as reached when it is within one step's travel. At sideways speed 10 and a
    // step of 0.02 s, that is 0.2 units; an exact comparison could be stepped over. Reaching the
    // second point also releases the lock.
    if (isChangeSpeedUp && std::fabs(targetOffset - xOffset) <= reach) {
        isChangeSpeedUp = false;
    } else if (!isChangeSpeedUp && std::fabs(targetOffsetEnd - xOffset) <= reach) {
        isChangeXOffset = false;
        isLockChange = false;
        isLefting = isRighting = false;
        changeSpeed = 0.0f;
        return;
    }
    if (isLockChange) {
        changeSpeed = explodeChangeSpeed;
    } else if (isChangeSpeedUp) {
        changeSpeed = std::min(changeSpeed + changeSpeedAcc, maxChangeSpeed);
    } else {
        changeSpeed = std::max(changeSpeed - changeSpeedAcc, minChangeSpeed);
    }
    // The direction is chosen afresh on each step, so a car that has passed the end point is
    // brought back towards it.
    if (targetOffsetEnd <= xOffset) {
        xOffset -= changeSpeed * dt;
        isRighting = true;
        isLefting = false;
    } else {
        xOffset += changeSpeed * dt;
        isLefting = true;
        isRighting = false;
    }
    // A step of up to 0.7 can overshoot an end point at the edge: the road ends there all the same.
    xOffset = engine::mathf::Clamp(xOffset, minXOffset, maxXOffset);
}

// A direction of almost no length has no heading, so the old rotation is kept. The drift angle is
// applied as a turn about the world's up axis on top of the road direction.
void CarMove::ApplyHeading(const Vector3& dir) {
    if (glm::dot(dir, dir) < 1e-10f) return;
    transform()->SetRotation(engine::AngleAxis(changeAngle, engine::kVecUp) * engine::LookRotation(dir));
}

// Advances the car and sets its heading from the road direction plus the drift angle changeAngle,
// which is negative to the left and positive to the right.
void CarMove::MoveToNextPoint() {
    const float dt = engine::Time::fixedDeltaTime();
    moveLen += speed * dt;
    // The centre line and the car's lane, here and 25 ahead: two lookups for four points.
    const auto [centre, pos] = path_->GetPointsByLen(moveLen, xOffset);
    const auto [centreAhead, ahead] = path_->GetPointsByLen(moveLen + 25.0f, xOffset);
    engine::Transform* t = transform();
    t->SetPosition(pos);
    forwarCenterPos = centreAhead;
    curCenterPos = centre;
    curCenterMoveDir = forwarCenterPos - curCenterPos;
    // Measured from the previous step's position to the point 25 ahead, so it has to be computed
    // before prePos is overwritten.
    carMoveDir = engine::Normalized(ahead - prePos);
    prePos = pos;

    const float turn = turnSpeed * dt;
    // The nose swings out only while the sideways move is speeding up. In the slowing phase, or
    // with no move, the angle unwinds to 0 while the car may still be sliding across. Once less
    // than one step's turn remains, it snaps to 0, turnSpeed starts over from its minimum, and the
    // heading is blended smoothly towards the road.
    if (isChangeXOffset && isChangeSpeedUp) {
        changeAngle += isLefting ? -turn : turn;
        changeAngle = engine::mathf::Clamp(changeAngle, -maxChangeAngle, maxChangeAngle);
        turnSpeed = std::min(turnSpeed + turnSpeedAcc, turnSpeedMax);
        ApplyHeading(carMoveDir);
        ShowDriftEffect();
    } else if (std::fabs(changeAngle) > turn) {
        changeAngle = engine::mathf::MoveTowards(changeAngle, 0.0f, turn);
        changeAngle = engine::mathf::Clamp(changeAngle, -maxChangeAngle, maxChangeAngle);
        ApplyHeading(carMoveDir);
        HideDriftEffect();
    } else {
        changeAngle = 0.0f;
        turnSpeed = turnSpeedMin;
        const Vector3 forward = engine::Lerp(t->forward(), carMoveDir, dt * kRotateTimeScale);
        if (glm::dot(forward, forward) > 1e-10f) t->SetForward(forward);
    }

    // circleCount is the lap being driven, starting at 1: on a path of length 1000 it becomes 2
    // once moveLen passes 1000. It rises by at most one per step.
    if (moveLen > path_->pathLen * static_cast<float>(circleCount)) ++circleCount;
}

// Works in two stages by drift angle: sparks above 15 degrees, then tyre traces, the Drifting
// event and the camera effect within 10 degrees of the maximum. With maxChangeAngle at 40, the
// second stage starts above 30. Drifting is raised on each step spent there, except during a shape
// shift.
void CarMove::ShowDriftEffect() {
    if (!isPlayer) return;
    const float a = std::fabs(changeAngle);
    if (a > 15.0f && !isSliping && !isCarExplode && carParticleCon) {
        carParticleCon->ShowSpark();
        for (auto& s : carParticleCon->sparkList)
            if (auto* go = s.get()) go->transform()->SetForward(curCenterMoveDir);
    }
    if (a > maxChangeAngle - 10.0f) {
        if (carParticleCon) {
            carParticleCon->ShowTrace();
            for (auto& tr : carParticleCon->traceList)
                if (auto* go = tr.get()) go->transform()->SetForward(-curCenterMoveDir);
        }
        if (!(propCon && propCon->shapeShift.running)) {
            RaceEvents({.type = RaceEventType::Drifting, .car = this, .position = transform()->position()});
            if (CarCameraFollow::Instance) CarCameraFollow::Instance->SetSpeedUpEffect(true);
        }
    }
}

// Runs on each step in which the angle unwinds, so DriftEnded can arrive repeatedly, and also
// after a turn too slight to have raised Drifting.
void CarMove::HideDriftEffect() {
    if (!isPlayer) return;
    if (carParticleCon) {
        carParticleCon->HideSpark();
        carParticleCon->HideTrace();
    }
    RaceEvents({.type = RaceEventType::DriftEnded, .car = this, .position = transform()->position()});
    // The camera effect is shared with the speed props, so the end of a drift must not switch it
    // off while one of them is running.
    const bool speeding = propCon && (propCon->speedUp.running || propCon->speedAdd.running);
    if (!speeding && CarCameraFollow::Instance) CarCameraFollow::Instance->SetSpeedUpEffect(false);
}

// Recomputes maxSpeed from the props running at the moment of the call, so it has to be called
// again when one starts or ends. Factors do not multiply: with a base of 40, speedUp gives 100
// even if mushroom runs too, and mushroom alone gives 60. Any other adjustment made to maxSpeed is
// overwritten.
float CarMove::SetMaxSpeed() {
    float factor = 1.0f;
    if (propCon) {
        if (propCon->speedUp.running) {
            factor = 2.5f;
        } else if (propCon->shapeShift.running || propCon->speedAdd.running || propCon->mushroom.running) {
            factor = 1.5f;
        }
    }
    maxSpeed = origMaxSpeed * factor;
    if (isPlayer && CarCameraFollow::Instance)
        CarCameraFollow::Instance->SetSpeedUpEffect(maxSpeed > origMaxSpeed);
    return maxSpeed;
}

// speedAdd is absent here although it raises the top speed: a car with only that prop still takes
// the effects of a collision.
bool CarMove::IsInvincible() const {
    return propCon && (propCon->shapeShift.running || propCon->mushroom.running || propCon->speedUp.running ||
                       propCon->shield.running);
}

void CarMove::PlayContactParticle(const Vector3& pos) {
    if (SceneParticleController::Instance) {
        SceneParticleController::Instance->PlayParticle("explosion", pos, transform(), 0.0f);
    }
}

// Sorts a contact by the difference in distance raced: more than 1 unit behind the other car is a
// rear-end hit, anything else a sideways push. A car that is not running ignores contacts.
void CarMove::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(RaceLayers::kCarTag)) return;
    CarMove* o = other->gameObject()->GetComponentInParent<CarMove>();
    if (!o || o == this || !isRunning) return;
    otherCar = o;
    engine::Transform* t = transform();
    const float d = o->moveLen - moveLen;
    if (d > 1.0f) {
        // Running into the other car from behind.
        bool bonus = false;
        // An invincible car destroys traffic at no cost. Otherwise it has to be within 0.1 of its
        // own maxSpeed and loses a fifth of its speed, for example 50 to 40. Slower hits are
        // ordinary bumps.
        if (o->carType == CarType::NormalCar && IsInvincible()) {
            o->ExplodeCar();
            bonus = true;
        } else if (o->carType == CarType::NormalCar && std::fabs(speed - maxSpeed) < 0.1f) {
            o->ExplodeCar();
            speed *= 0.8f;
            bonus = true;
        } else {
            // The order matters: the car ahead is pushed on first and this car's speed follows
            // from the raised value. If the other ran at 30, it goes to 50 and this car to 30. An
            // invincible car keeps its speed.
            o->speed += 20.0f;
            if (!IsInvincible()) speed = o->speed * 0.6f;
            ChangeOffsetTo(xOffset < o->xOffset ? xOffset - 2.0f : xOffset + 2.0f, true);
            if (isPlayer) {
                if (GameData* data = GameData::Instance.get()) data->SetCrashCount(data->GetCrashCount() + 1);
            }
            RaceEvents({.type = RaceEventType::Bumped, .car = this, .other = o, .position = t->position()});
        }
        PlayContactParticle(t->position() + 3.0f * t->forward() + engine::kVecUp);
        if (bonus && isPlayer) {
            RaceEvents({.type = RaceEventType::TrafficSmashed,
                        .car = this,
                        .position = t->position(),
                        .byPlayer = true});
            if (GameData* data = GameData::Instance.get())
                data->SetCrashCarCount(data->GetCrashCarCount() + 1);
            if (auto* traffic = o->GetComponent<NormalCarItem>()) traffic->AddCoinByID();
        }
        return;
    }
    // Side by side, or this car ahead: pushed sideways away from the other.
    const float shift = o->IsInvincible() ? 3.3f : 2.0f;
    // With equal offsets there is no side to move to, so neither push nor particle follows. An
    // invincible neighbour pushes further, 3.3 instead of 2.
    if (xOffset < o->xOffset) {
        ChangeOffsetTo(xOffset - shift, true);
        PlayContactParticle(t->position() - 1.8f * t->right() + engine::kVecUp);
    } else if (xOffset > o->xOffset) {
        ChangeOffsetTo(xOffset + shift, true);
        PlayContactParticle(t->position() + 1.8f * t->right() + engine::kVecUp);
    }
}

// Throws the car off the road for good. isRunning is cleared so that driving no longer overwrites
// the position, and the body has to stop being kinematic before the forces are applied, or they
// would have no effect.
void CarMove::ExplodeCar() {
    isRunning = false;
    if (!body_) body_ = GetComponent<engine::Rigidbody>();
    if (body_) {
        engine::Transform* t = transform();
        body_->useGravity = true;
        body_->mass = 100.0f;
        body_->isKinematic = false;
        body_->AddExplosionForce(30.0f, t->position() + t->forward(), 2.0f, 3.0f,
                                 engine::ForceMode::VelocityChange);
        body_->AddForce(70.0f * t->forward(), engine::ForceMode::VelocityChange);
    }
    StopCoroutine("ExplodeWatch");
    if (gameObject()->activeInHierarchy()) StartCoroutine(ExplodeWatch(), "ExplodeWatch");
}

// Switches the wreck off when it falls below its starting height or rises more than 40 above it,
// and after 2 seconds at the latest. From height 3, it disappears below 3 or above 43.
engine::Routine CarMove::ExplodeWatch() {
    const float startY = transform()->position().y;
    float elapsed = 0.0f;
    while (elapsed < 2.0f) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        const float y = transform()->position().y;
        if (y < startY || y > startY + 40.0f) {
            gameObject()->SetActive(false);
            co_return;
        }
    }
    gameObject()->SetActive(false);
    if (body_) {
        body_->isKinematic = true;
        body_->useGravity = false;
    }
}

// A temporary blow-up, unlike ExplodeCar: the car is lifted, tumbles for 0.4 seconds and resumes
// from rest. Position and heading are saved before the routine starts, because its first action
// moves the car. moveLen stands still meanwhile, so the restored place still matches the track.
void CarMove::CarExplode() {
    if (!gameObject()->activeInHierarchy()) return;
    speed = 0.0f;
    origPos = transform()->position();
    origVec = transform()->forward();
    isRunning = false;
    isCarExplode = true;
    StopCoroutine("CarExplode");
    StartCoroutine(ExplodeRoutine(), "CarExplode");
    if (carParticleCon) {
        carParticleCon->HideSpark();
        carParticleCon->HideTrace();
    }
    if (isPlayer && CarCameraFollow::Instance) CarCameraFollow::Instance->ActiveShake(0.5f, 1.0f);
}

engine::Routine CarMove::ExplodeRoutine() {
    transform()->Translate(Vector3(0.0f, isPlayer ? 5.0f : 8.0f, 0.0f), engine::Space::World);
    float left = 0.4f;
    while (left > 0.0f) {
        // The turn is 15 degrees per frame, so the total depends on the frame rate; the saved pose
        // is therefore written back instead of undoing the rotation.
        transform()->Rotate(engine::kVecRight, 15.0f, engine::Space::Self);
        co_await engine::NextFrame();
        left -= engine::Time::deltaTime();
    }
    transform()->SetPositionAndRotation(origPos, engine::LookRotation(origVec));
    isRunning = true;
    isCarExplode = false;
}

void CarMove::CarSlip() {
    if (!gameObject()->activeInHierarchy()) return;
    speed = 0.0f;
    isRunning = false;
    isSliping = true;
    StopCoroutine("CarSlip");
    StartCoroutine(SlipRoutine(), "CarSlip");
    if (carParticleCon) {
        carParticleCon->HideSpark();
        carParticleCon->HideTrace();
    }
}

// Spins only the model inside the car, leaving the heading of the car object alone. The local
// rotation is reset at the end because the number of 30 degree turns varies with the frame rate.
engine::Routine CarMove::SlipRoutine() {
    float left = 0.2f;
    while (left > 0.0f) {
        if (auto* model = carTransform.get()) model->Rotate(engine::kVecUp, 30.0f, engine::Space::Self);
        co_await engine::NextFrame();
        left -= engine::Time::deltaTime();
    }
    if (auto* model = carTransform.get()) model->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    isRunning = true;
    isSliping = false;
}

// A new stun replaces the remaining time instead of adding to it: with 1 second left, a call with
// 2 leaves 2. The old countdown is stopped first, since two routines lowering the same vertigoTime
// would end the stun early.
void CarMove::CarVertigo(float seconds) {
    RaceEvents({.type = RaceEventType::Stunned, .car = this, .position = transform()->position()});
    vertigoTime = seconds;
    speed = 0.0f;
    isRunning = false;
    isLighting = true;
    if (carParticleCon) carParticleCon->PlayParticle(CarParticleType::Vertigo, true, 1.5f);
    StopCoroutine("CarVertigo");
    if (gameObject()->activeInHierarchy()) StartCoroutine(VertigoRoutine(), "CarVertigo");
}

engine::Routine CarMove::VertigoRoutine() {
    while (true) {
        co_await engine::NextFrame();
        vertigoTime -= engine::Time::deltaTime();
        if (vertigoTime <= 0.0f) break;
    }
    isRunning = true;
    isLighting = false;
}

// The stun itself, with its event and its own particle, comes from CarVertigo; this adds the
// lightning effect and does nothing for an inactive car.
void CarMove::CarLighting(float seconds) {
    if (!gameObject()->activeInHierarchy()) return;
    if (carParticleCon) carParticleCon->PlayParticle(CarParticleType::Lighting, true, 2.0f);
    CarVertigo(seconds);
}
