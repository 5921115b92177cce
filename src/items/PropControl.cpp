#include "items/PropControl.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <string_view>

#include "data/PropConfigData.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/AnimatorManager.h"
#include "items/CarParticleControl.h"
#include "items/CreatePropManager.h"
#include "items/ItemBase.h"
#include "items/weapons/BananaBehaviour.h"
#include "items/weapons/FireBallBehaviour.h"
#include "items/weapons/FlyBmobBehaviour.h"
#include "items/weapons/GlovesBehaviour.h"
#include "items/weapons/LightingBehaviour.h"
#include "items/weapons/MineBehaviour.h"
#include "items/weapons/MissileBehaviour.h"
#include "items/weapons/MushroomBehaviour.h"
#include "items/weapons/TurtleShellBehaviour.h"
#include "race/CarCameraFollow.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/OpponenetCarControl.h"
#include "race/PlayerCarControl.h"
#include "race/RaceEvent.h"
#include "race/RaceLayers.h"
#include "race/RoadPathManager.h"

using engine::Vector3;

namespace {

/// The player's controls, which tell the screens what happens to the player's car.
PlayerCarControl* Player() {
    return PlayerCarControl::Instance.get();
}

CarCameraFollow* Camera() {
    return CarCameraFollow::Instance.get();
}

/// A race duration from the race data (0 outside a race).
template <typename Field>
float RaceValue(Field field) {
    // The pointer to member picks the field, so one null check serves every duration. A timed
    // power-up started with the fallback 0 ends at its first countdown check.
    return GameData::Instance ? GameData::Instance.get()->*field : 0.0f;
}

// Local offset for weapons attached to the car; without a CarManager it falls back to 1.8 units
// behind the car's origin.
Vector3 CarBackOffset() {
    return CarManager::Instance ? CarManager::Instance->carBackOffset : Vector3(0.0f, 0.0f, -1.8f);
}

void SetPropLock(bool locked) {
    if (PlayerCarControl* player = Player()) player->SetPropLock(locked);
}

}  // namespace

bool PropControl::RacePaused() {
    return GameData::Instance && GameData::Instance->IsPause();
}

// Meant to be called once per frame. It tests before it subtracts, so the end is reported on the
// call after the time runs out: with 0.03 s left and frames of 0.02 s, two calls return false
// (0.01, then -0.01) and the third returns true. While the race is paused it returns false and
// leaves the time alone.
bool PropControl::CountDownDone(float& timeLeft) {
    if (RacePaused()) return false;
    if (timeLeft <= 0.0f) return true;
    timeLeft -= engine::Time::deltaTime();
    return false;
}

void PropControl::Init() {
    itemPool = &engine::PoolManager::Pools("ItemPool");
    carMove = GetComponent<CarMove>();
    carParticleControl = GetComponent<CarParticleControl>();
    // Only the player's magnet volume is looked up; for a rival magnetCheckGO is not filled here,
    // so the code using it has to accept null.
    if (isPlayer) {
        if (engine::Transform* magnet = transform()->Find("MagnetCheck"))
            magnetCheckGO = magnet->gameObject();
    }
}

void PropControl::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(RaceLayers::kItemTag)) return;
    // The collider carries the tag, but the ItemBase is on its parent object. From there the
    // item's own GetItem decides what the pick-up does to this car.
    engine::Transform* parent = other->transform()->parent();
    if (!parent) return;
    auto* found = parent->gameObject()->GetComponent<ItemBase>();
    if (!found) return;
    item = found;
    found->GetItem(this);
}

// ---- holding and using ----

void PropControl::GetProp(int propId) {
    curHavePropId = propId;
    if (isPlayer) {
        if (PlayerCarControl* player = Player()) player->HeldItemChangeEvent.Invoke(propId);
        return;
    }
    StopCoroutine("AutoUse");
    if (gameObject()->activeInHierarchy()) StartCoroutine(AutoUseRoutine(), "AutoUse");
}

// Spends a rival's item in stages: wait out a pause and the robot form, wait a random time, then
// hold on for a good moment if the driver has patience.
engine::Routine PropControl::AutoUseRoutine() {
    while (RacePaused())
        co_await engine::NextFrame();
    while (shapeShift.running)
        co_await engine::NextFrame();
    co_await engine::Wait(engine::Random::Range(kAutoUseMin, kAutoUseMax));
    // A rival then waits, as long as its patience lasts, for the moment the item does harm.
    if (const auto* driver = GetComponent<OpponenetCarControl>(); driver && driver->Patience() > 0.0f) {
        float waited = 0.0f;
        // Ends when the item is gone, the driver wants to use it, or patience runs out. Paused
        // frames do not add to the waited time, so a pause does not use up patience.
        while (curHavePropId != 0 && waited < driver->Patience() &&
               !driver->WantsToUse(static_cast<PropType>(curHavePropId))) {
            co_await engine::NextFrame();
            if (!RacePaused()) waited += engine::Time::deltaTime();
        }
    }
    // Checked again because the item may have been spent during the waits above.
    if (curHavePropId != 0) {
        UsePropByType(curHavePropId);
        curHavePropId = 0;
    }
}

void PropControl::UseCurProp() {
    if (curHavePropId == 0) return;
    // The slot is emptied before the effect starts, so nothing called from the effect can find the
    // same item still held and use it twice.
    const int held = curHavePropId;
    curHavePropId = 0;
    UsePropByType(held);
}

void PropControl::UsePropByType(PropType type) {
    switch (type) {
        case PropType::SpeedUp:
            StartSpeedUp(RaceValue(&GameData::SpeedUpTime));
            break;
        case PropType::FlyBmob:
            StartFlyBomb(3);
            break;
        case PropType::Shield:
            StartShield(RaceValue(&GameData::ShieldTime));
            break;
        case PropType::ShapeShift:
            StartShapeShift(RaceValue(&GameData::ShapeTime));
            break;
        case PropType::Missile:
            if (gameObject()->activeInHierarchy()) StartCoroutine(MissileRoutine(1));
            break;
        case PropType::BananaPeel:
            StartBananaPeel();
            break;
        case PropType::Mushroom:
            StartMushroom(RaceValue(&GameData::MushroomTime));
            break;
        case PropType::FireBall:
            StartFireBall(RaceValue(&GameData::FireBallTime));
            break;
        case PropType::Mine:
            StartMine();
            break;
        case PropType::Gloves:
            StartGloves();
            break;
        case PropType::CuttleFish:
            StartCuttleFish();
            break;
        case PropType::GreenTurtleShell:
            StartGreenTurtleShell();
            break;
        case PropType::RedTurtleShell:
            StartRedTurtleShell();
            break;
        case PropType::Lighting:
            StartLighting();
            break;
        case PropType::SpeedAdd:
            StartSpeedAdd(RaceValue(&GameData::SpeedAddTime));
            break;
        default:
            break;
    }
    ++usePropCount;
    if (isPlayer) {
        if (GameData* data = GameData::Instance.get()) data->SetItemUseCount(data->GetItemUseCount() + 1);
    }
}

// ---- timed power-ups ----

engine::Routine PropControl::PowerUpRoutine(TimedPowerUp& p, void (PropControl::*begin)(),
                                            void (PropControl::*end)()) {
    // The flag changes before begin and before end, so whatever those two call already sees the
    // new state. The time is read by reference each frame, which is how a later Start call extends
    // a running effect. Stopping this coroutine by name skips both the flag reset and end; whoever
    // stops it must do that work, as StopShield does.
    p.running = true;
    (this->*begin)();
    while (!CountDownDone(p.timeLeft))
        co_await engine::NextFrame();
    p.running = false;
    (this->*end)();
}

void PropControl::StartSpeedUp(float seconds) {
    speedUp.timeLeft = seconds;
    // A repeat during a speed-up only renews the time: the other cars are not struck again and the
    // speed-up count does not rise.
    if (speedUp.running) return;
    // The speed-up takes over from a running speed-add. Its routine is stopped without
    // EndSpeedAdd, so the flag has to be cleared by hand, and the boost is not switched off in
    // between.
    if (speedAdd.running) {
        speedAdd.running = false;
        StopCoroutine("SpeedAdd");
    }
    StartCoroutine(PowerUpRoutine(speedUp, &PropControl::BeginSpeedUp, &PropControl::EndSpeedUp), "SpeedUp");
    // The speed-up's lightning strikes every other racer, whatever protects it.
    const float stun = RaceValue(&GameData::SpeedUpLightingVertigoTime);
    // The stun goes straight to CarMove and skips TakeHit, so no shield is used up and the hit is
    // not added to the be-hit count there.
    if (CarManager* manager = CarManager::Instance.get()) {
        for (CarMove* car : manager->carMoveList)
            if (car && car != carMove) car->CarLighting(stun);
    }
    if (isPlayer) {
        if (GameData* data = GameData::Instance.get()) data->SetSpeeedUpCount(data->GetSpeeedUpCount() + 1);
    }
}

void PropControl::StartSpeedAdd(float seconds) {
    speedAdd.timeLeft = seconds;
    // Speed-up and robot form take precedence: during either, a speed-add does not start and is
    // not counted.
    if (speedAdd.running || speedUp.running || shapeShift.running) return;
    StartCoroutine(PowerUpRoutine(speedAdd, &PropControl::BeginSpeedAdd, &PropControl::EndSpeedAdd),
                   "SpeedAdd");
    if (isPlayer) {
        if (GameData* data = GameData::Instance.get()) data->SetSpeeedUpCount(data->GetSpeeedUpCount() + 1);
    }
}

void PropControl::BeginBoost(bool locksItem) {
    if (isPlayer) {
        if (locksItem) SetPropLock(true);
        RaceEvents({.type = RaceEventType::PowerStarted,
                    .car = carMove,
                    .position = transform()->position(),
                    .item = PropType::SpeedUp});
        if (CarCameraFollow* camera = Camera()) {
            camera->SetSpeedUp(true);
            camera->SetSpeedUpEffect(true);
        }
    }
    // A speed-up that replaces a speed-add finds the effect playing already; it plays on.
    if (carParticleControl) carParticleControl->PlayParticle(CarParticleType::SpeedUp, false, 0.0f);
    if (carMove) {
        if (carMove->animManager) carMove->animManager->SpeedUp();
        carMove->speed = carMove->SetMaxSpeed();
    }
}

void PropControl::EndBoost(bool locksItem) {
    if (carMove) carMove->SetMaxSpeed();
    if (isPlayer) {
        if (locksItem) SetPropLock(false);
        if (CarCameraFollow* camera = Camera()) {
            camera->SetSpeedUp(false);
            camera->SetSpeedUpEffect(false);
        }
    }
    if (carParticleControl) carParticleControl->StopParticle(CarParticleType::SpeedUp);
    if (carMove && carMove->animManager) carMove->animManager->SpeedUpBack();
}

// ---- magnet and shield ----

void PropControl::StartMagnet(float seconds) {
    magnet.timeLeft = seconds;
    if (magnet.running) return;
    StartCoroutine(PowerUpRoutine(magnet, &PropControl::BeginMagnet, &PropControl::EndMagnet), "Magnet");
}

void PropControl::BeginMagnet() {
    // Null for a car whose Init did not look the volume up; such a car shows the particle but
    // attracts nothing.
    if (engine::GameObject* volume = magnetCheckGO.get()) volume->SetActive(true);
    if (carParticleControl) carParticleControl->PlayParticle(CarParticleType::Magnet, false, 0.0f);
}

void PropControl::EndMagnet() {
    if (engine::GameObject* volume = magnetCheckGO.get()) volume->SetActive(false);
    if (carParticleControl) carParticleControl->StopParticle(CarParticleType::Magnet);
}

void PropControl::StartShield(float seconds) {
    shield.timeLeft = seconds;
    if (shield.running) return;
    StartCoroutine(PowerUpRoutine(shield, &PropControl::BeginShield, &PropControl::EndShield), "Shield");
}

void PropControl::BeginShield() {
    if (carParticleControl) carParticleControl->PlayParticle(CarParticleType::Shield, false, 0.0f);
    if (isPlayer)
        RaceEvents({.type = RaceEventType::PowerStarted,
                    .car = carMove,
                    .position = transform()->position(),
                    .item = PropType::Shield});
}

void PropControl::EndShield() {
    if (carParticleControl) carParticleControl->StopParticle(CarParticleType::Shield);
    if (isPlayer)
        RaceEvents({.type = RaceEventType::ShieldEnded, .car = carMove, .position = transform()->position()});
}

void PropControl::StopShield() {
    StopCoroutine("Shield");
    shield.running = false;
    EndShield();
    if (isPlayer) {
        if (PlayerCarControl* player = Player()) player->ShieldBrokenEvent.Invoke({});
    }
}

// ---- mushroom ----

void PropControl::SetScaleTarget(float scale, float seconds) {
    engine::Transform* t = transform();
    // A zero duration sets the scale at once and cancels any running change. It also keeps Update
    // from dividing by a zero scaleDuration_.
    if (seconds <= 0.0f) {
        scaling_ = false;
        t->SetLocalScale(Vector3(scale));
        return;
    }
    // Starts from the scale the car has now, so a new target given halfway continues without a
    // jump. Only x is read, because the scale is kept equal on all axes.
    scaleFrom_ = t->localScale().x;
    scaleTo_ = scale;
    scaleElapsed_ = 0.0f;
    scaleDuration_ = seconds;
    scaling_ = true;
}

void PropControl::StartMushroom(float seconds) {
    mushroom.timeLeft = seconds;
    if (mushroom.running || shapeShift.running) return;
    StartCoroutine(PowerUpRoutine(mushroom, &PropControl::BeginMushroom, &PropControl::EndMushroom),
                   "Mushroom");
    if (auto* weapon = TakeWeapon<MushroomBehaviour>("MushroomBehaviour")) {
        weapon->transform()->SetParent(transform(), false);
        weapon->transform()->SetLocalPositionAndRotation(Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
        weapon->transform()->SetLocalScale(Vector3(1.0f));
        weapon->Launch(seconds);
    }
    if (isPlayer) {
        RaceEvents({.type = RaceEventType::PowerStarted,
                    .car = carMove,
                    .position = transform()->position(),
                    .item = PropType::Mushroom});
        if (CarCameraFollow* camera = Camera()) camera->SetChangeBig(true);
    }
}

void PropControl::BeginMushroom() {
    // From the normal size at once, whatever a shrink left.
    SetScaleTarget(1.0f, 0.0f);
    // The instant call above made scaleFrom_ start at 1, so the growth always runs from 1 to
    // kMushroomScale.
    SetScaleTarget(kMushroomScale, kScaleTime);
    if (carParticleControl) carParticleControl->PlayParticle(CarParticleType::Mushroom, true, 2.0f);
    if (carMove) {
        carMove->speed = carMove->origMaxSpeed;
        carMove->SetMaxSpeed();
    }
}

void PropControl::EndMushroom() {
    if (isPlayer) {
        if (CarCameraFollow* camera = Camera()) camera->SetChangeBig(false);
    }
    // The running flag is already false here, so the maximum is recomputed without the mushroom;
    // only then does the car shrink back over kScaleTime.
    if (carMove) carMove->SetMaxSpeed();
    SetScaleTarget(1.0f, kScaleTime);
}

// ---- robot form ----

void PropControl::StartShapeShift(float seconds) {
    shapeShift.timeLeft = seconds;
    if (shapeShift.running) return;
    if (mushroom.running) {
        StopCoroutine("Mushroom");
        SetScaleTarget(1.0f, 0.0f);
        mushroom.running = false;
    }
    if (isGlove) {
        if (engine::Transform* t = transform()->Find("GlovesBehaviour"))
            if (auto* gloves = t->gameObject()->GetComponent<GlovesBehaviour>()) gloves->Hide();
    }
    if (isFireBall) {
        if (engine::Transform* t = transform()->Find("FireBallBehaviour"))
            if (auto* fire = t->gameObject()->GetComponent<FireBallBehaviour>()) fire->Hide();
    }
    if (engine::Transform* robot = shapeShiftTrans.get()) robot->gameObject()->SetActive(true);
    if (engine::Transform* car = carTrans.get()) car->gameObject()->SetActive(false);
    if (carMove && carMove->mechaAnimManager) {
        carMove->mechaAnimManager->Init();
        carMove->mechaAnimManager->Open();
    }
    shapeShift.running = true;
    if (carMove) {
        carMove->speed = carMove->origMaxSpeed;
        carMove->SetMaxSpeed();
    }
    StartCoroutine(ShapeEffectRoutine(), "ShapeEffect");
    StartCoroutine(ShapeCountdownRoutine(), "ShapeShift");
    if (isPlayer) {
        RaceEvents(
            {.type = RaceEventType::ShapeShifted, .car = carMove, .position = transform()->position()});
        SetPropLock(true);
        if (CreatePropManager* spawner = CreatePropManager::Instance.get()) spawner->InsertGruop();
    }
}

engine::Routine PropControl::ShapeEffectRoutine() {
    co_await engine::Wait(0.8f);
    if (carParticleControl) {
        carParticleControl->PlayParticle(CarParticleType::ShapeSpeedUp, false, 0.0f);
        carParticleControl->PlayParticle(CarParticleType::AttackExplode, true, 2.0f);
    }
    if (isPlayer) {
        RaceEvents({.type = RaceEventType::ShapeFlash, .car = carMove, .position = transform()->position()});
        if (CarCameraFollow* camera = Camera()) {
            camera->SetChangeBig(true);
            camera->ActiveShake(0.5f, 1.0f);
        }
    }
}

// Counts only the form's time. The change back is a separate routine, and shapeShift.running stays
// true until that one has finished.
engine::Routine PropControl::ShapeCountdownRoutine() {
    while (!CountDownDone(shapeShift.timeLeft))
        co_await engine::NextFrame();
    ChangeToCar();
}

void PropControl::ChangeToCar() {
    // Integer division keeps the hundreds: carId 312 gives 3. Without a carMove the family is 0,
    // which plays no particle and takes the shorter wait.
    const int family = carMove ? carMove->carId / 100 : 0;
    if (carParticleControl) {
        if (family == 1 || family == 4 || family == 5) {
            carParticleControl->PlayParticle(CarParticleType::Attack, true, 3.0f);
        } else if (family == 3) {
            carParticleControl->PlayParticle(CarParticleType::AttackBoBi, true, 3.0f);
        }
    }
    if (carMove && carMove->mechaAnimManager) carMove->mechaAnimManager->Attack();
    // Families 1, 3 and 4 wait 1.8 s and all others, 5 included, 1.0 s. The car stays a robot
    // meanwhile, so a form of 8 s lasts about 9.8 s for family 1, and TakeHit goes on refusing
    // hits.
    const float wait = family == 1 || family == 3 || family == 4 ? 1.8f : 1.0f;
    StartCoroutine(ChangeBackRoutine(wait), "ChangeBack");
}

engine::Routine PropControl::ChangeBackRoutine(float wait) {
    co_await engine::Wait(wait);
    if (carParticleControl) {
        carParticleControl->StopParticle(CarParticleType::ShapeSpeedUp);
        carParticleControl->PlayParticle(CarParticleType::AttackExplode, true, 2.0f);
    }
    if (isPlayer) {
        RaceEvents({.type = RaceEventType::ShapeFlash, .car = carMove, .position = transform()->position()});
        SetPropLock(false);
        if (CarCameraFollow* camera = Camera()) {
            camera->SetChangeBig(false);
            camera->ActiveShake(0.5f, 1.0f);
        }
    }
    shapeShift.running = false;
    if (engine::Transform* robot = shapeShiftTrans.get()) robot->gameObject()->SetActive(false);
    if (engine::Transform* car = carTrans.get()) car->gameObject()->SetActive(true);
    if (carMove) {
        if (carMove->animManager) carMove->animManager->Setting();
        carMove->SetMaxSpeed();
    }
}

// ---- invincibility after a hit ----

void PropControl::StartInvincible() {
    if (!gameObject()->activeInHierarchy()) return;
    invincible.timeLeft = kInvincibleTime;
    // A hit during invincibility restarts it. Were the old routine left running, its countdown
    // would share timeLeft and it would clear the flag as well.
    StopCoroutine("Invincible");
    StartCoroutine(InvincibleRoutine(), "Invincible");
}

engine::Routine PropControl::InvincibleRoutine() {
    // Protection already covers the delay before the blinking. timeLeft is counted only after it,
    // so the whole protection lasts about kInvincibleDelay plus kInvincibleTime.
    invincible.running = true;
    co_await engine::Wait(kInvincibleDelay);
    // The materials are gathered on the first blink and reused for later ones.
    if (!blinkCollected_) CollectBlinkMaterials();
    colorA = 1.0f;
    // A new blink replaces the one that may still run.
    blinkElapsed_ = 0.0f;
    // Update carries the blink on from here; this routine only waits for the protection to end.
    blinking_ = true;
    ChangeColorAnim();
    while (!CountDownDone(invincible.timeLeft))
        co_await engine::NextFrame();
    invincible.running = false;
}

void PropControl::Update() {
    const float dt = engine::Time::deltaTime();
    if (scaling_) {
        scaleElapsed_ += dt;
        // Capped at 1 so that a long last frame lands exactly on the target scale instead of
        // passing it, as the interpolation itself is unclamped.
        const float t = std::min(scaleElapsed_ / scaleDuration_, 1.0f);
        transform()->SetLocalScale(Vector3(
            engine::mathf::LerpUnclamped(scaleFrom_, scaleTo_, engine::EaseValue(engine::Ease::OutQuad, t))));
        if (t >= 1.0f) scaling_ = false;
    }
    if (blinking_) {
        blinkElapsed_ += dt;
        const float total = kBlinkLeg * static_cast<float>(kBlinkLegs);
        // The last frame rarely falls exactly on the end of a leg, so full opacity is set
        // explicitly. ChangeColorAnim below still runs in this frame and applies it.
        if (blinkElapsed_ >= total) {
            blinking_ = false;
            colorA = 1.0f;
        } else {
            // Legs alternate 1 -> 0 and 0 -> 1; an even number of legs ends at full opacity.
            const int leg = static_cast<int>(blinkElapsed_ / kBlinkLeg);
            // Progress within the current leg, from 0 to 1. If a leg took 0.25 s, then 0.6 s would
            // be leg 2, 0.4 of the way through; leg 2 is even and fades out, so colorA is 0.6.
            const float within = (blinkElapsed_ - static_cast<float>(leg) * kBlinkLeg) / kBlinkLeg;
            colorA = leg % 2 == 0 ? 1.0f - within : within;
        }
        ChangeColorAnim();
    }
}

// ---- weapons ----

template <typename T>
T* PropControl::TakeWeapon(std::string_view name) {
    // Fetches the pool if Init has not done so yet. The result of TakeWeapon can be null for a
    // missing template, a failed spawn or a missing component, so each caller has to test it.
    if (!itemPool) itemPool = &engine::PoolManager::Pools("ItemPool");
    if (!engine::Templates::Has(name)) return nullptr;
    engine::GameObject* go = itemPool->Spawn(name);
    if (!go) return nullptr;
    T* weapon = go->GetComponent<T>();
    if (!weapon) {
        engine::Log::Errorf("\"{}\" has no weapon component", name);
        // The object was already taken from the pool and must go back, since the caller gets null
        // and could not return it.
        itemPool->Despawn(go);
        return nullptr;
    }
    // The weapon learns its owner here, so callers may launch or show it straight away.
    weapon->Init(this);
    return weapon;
}

void PropControl::Attach(BehaviourBase* weapon, std::string_view name) {
    engine::Transform* t = weapon->transform();
    t->SetParent(transform(), false);
    // A spawned object may carry another name, and later calls look the weapon up with Find under
    // exactly this one.
    if (t->gameObject()->name() != name) t->gameObject()->SetName(std::string(name));
    t->SetLocalPositionAndRotation(CarBackOffset(), engine::Quaternion(1, 0, 0, 0));
    t->SetLocalScale(Vector3(1.0f));
}

engine::Routine PropControl::MissileRoutine(int count) {
    // The race manager's list is scratch for its next caller: keep the targets in this routine.
    constexpr int kMaxTargets = 8;
    CarMove* targets[kMaxTargets] = {};
    int targetCount = 0;
    if (CarManager* manager = CarManager::Instance.get(); manager && carMove) {
        for (CarMove* car : manager->GetPreCarList(carMove, count))
            if (targetCount < kMaxTargets) targets[targetCount++] = car;
    }
    for (int i = 0; i < count; ++i) {
        if (auto* missile = TakeWeapon<MissileBehaviour>("MissileBehaviour"); missile && carMove) {
            CarMove* target = i < targetCount ? targets[i] : nullptr;
            missile->Launch(carMove->moveLen + 5.0f, carMove->xOffset, target, carMove->xOffset);
        }
        if (isPlayer)
            RaceEvents({.type = RaceEventType::Fired,
                        .car = carMove,
                        .position = transform()->position(),
                        .item = PropType::Missile});
        while (RacePaused())
            co_await engine::NextFrame();
        co_await engine::Wait(kLaunchGap);
    }
}

void PropControl::StartMissile(int count) {
    if (gameObject()->activeInHierarchy()) StartCoroutine(MissileRoutine(count));
}

void PropControl::StartFlyBomb(int count) {
    if (gameObject()->activeInHierarchy()) StartCoroutine(FlyBombRoutine(count), "FlyBomb");
    if (CreatePropManager* spawner = CreatePropManager::Instance.get()) spawner->InsertGruop();
}

engine::Routine PropControl::FlyBombRoutine(int count) {
    for (int wave = 0; wave < kFlyBombWaves; ++wave) {
        for (int j = 1; j < count; ++j) {
            RoadPathManager* path = RoadPathManager::Instance.get();
            auto* bomb = TakeWeapon<FlyBmobBehaviour>("FlyBombBehaviour");
            if (bomb && path && carMove) {
                engine::Transform* t = transform();
                const Vector3 start = t->position() - 6.0f * t->forward() + 6.0f * t->up();
                const Vector3 end =
                    path->GetPointByLen(carMove->moveLen + 100.0f + 30.0f * static_cast<float>(j),
                                        engine::Random::Range(-10.0f, 10.0f));
                bomb->Launch(start, end);
            }
            RaceEvents({.type = RaceEventType::Fired,
                        .car = carMove,
                        .position = transform()->position(),
                        .item = PropType::FlyBmob});
        }
        while (RacePaused())
            co_await engine::NextFrame();
        co_await engine::Wait(kLaunchGap);
    }
}

void PropControl::StartGreenTurtleShell() {
    if (!carMove) return;
    if (auto* shell = TakeWeapon<TurtleShellBehaviour>("GreenTurtleShellBehaviour"))
        shell->Launch(carMove->moveLen + 5.0f, carMove->xOffset, carMove->maxSpeed * 2.6f);
    if (isPlayer)
        RaceEvents({.type = RaceEventType::Fired,
                    .car = carMove,
                    .position = transform()->position(),
                    .item = PropType::GreenTurtleShell});
}

// Gives three lateral offsets 6 apart. Normally the car's own offset is the middle one: 0 gives
// -6, 0, 6. Beyond 12 on either side the car's offset becomes the outermost, so the fan opens
// towards the middle of the road.
void PropControl::RedShellOffsets(float xOffset, float out[3]) {
    float b = xOffset - 6.0f;
    if (xOffset < -12.0f) {
        // On the far negative side the car's offset is the first: -15 gives -15, -9, -3.
        b = xOffset;
    } else if (xOffset > 12.0f) {
        // On the far positive side it is the last: 15 starts at 3 and gives 3, 9, 15.
        b = xOffset - 12.0f;
    }
    for (int i = 0; i < 3; ++i)
        out[i] = b + 6.0f * static_cast<float>(i);
}

void PropControl::StartRedTurtleShell() {
    if (!carMove) return;
    float offsets[3];
    RedShellOffsets(carMove->xOffset, offsets);
    for (float offset : offsets) {
        if (auto* shell = TakeWeapon<TurtleShellBehaviour>("RedTurtleShellBehaviour"))
            shell->Launch(carMove->moveLen + 5.0f, offset, carMove->maxSpeed * 2.6f);
    }
    if (isPlayer)
        RaceEvents({.type = RaceEventType::Fired,
                    .car = carMove,
                    .position = transform()->position(),
                    .item = PropType::RedTurtleShell});
}

void PropControl::StartBananaPeel() {
    if (auto* peel = TakeWeapon<BananaBehaviour>("BananaPeelBehaviour")) {
        // The peel has no launch call. Its world position and its road coordinates are written
        // separately and must describe the same spot.
        peel->transform()->SetPosition(transform()->position());
        if (carMove) {
            peel->moveLen = carMove->moveLen;
            peel->xOffset = carMove->xOffset;
        }
    }
}

// Tells whether a missile or a shell is about to reach this car. A missile counts only if it is
// flying at this car and is near in world space.
bool PropControl::ThreatComing() const {
    if (!carMove) return false;
    const Vector3 here = transform()->position();
    for (const MissileBehaviour* m : WeaponRoster<MissileBehaviour>::All())
        if (m->isFlying && m->targetCarMove == carMove &&
            engine::Distance(m->transform()->position(), here) < kThreatReach)
            return true;
    for (const TurtleShellBehaviour* s : WeaponRoster<TurtleShellBehaviour>::All()) {
        // Shells are judged by road distance. With the car at 500, a shell at 480 is 20 behind and
        // may count; one at 520 gives -20 and has already passed.
        const float behind = carMove->moveLen - s->moveLen;
        // The car's own shells are ignored, and a shell must be close enough sideways to hit it.
        if (s->isFlying && s->selfPropControl != this && behind > 0.0f && behind < kThreatReach &&
            std::fabs(s->xOffset - carMove->xOffset) < kShellWidth)
            return true;
    }
    return false;
}

void PropControl::StartMine() {
    if (!carMove) return;
    if (auto* mine = TakeWeapon<MineBehaviour>("MineBehaviour")) {
        mine->transform()->SetPosition(transform()->position());
        mine->Launch(carMove->moveLen, carMove->xOffset, carMove);
    }
}

void PropControl::StartFireBall(float seconds) {
    FireBallBehaviour* fire = nullptr;
    if (isFireBall) {
        if (engine::Transform* t = transform()->Find("FireBallBehaviour"))
            fire = t->gameObject()->GetComponent<FireBallBehaviour>();
    }
    if (!fire) {
        fire = TakeWeapon<FireBallBehaviour>("FireBallBehaviour");
        if (fire) Attach(fire, "FireBallBehaviour");
    }
    if (fire) fire->Show(seconds);
    if (isPlayer)
        RaceEvents({.type = RaceEventType::Fired,
                    .car = carMove,
                    .position = transform()->position(),
                    .item = PropType::FireBall});
}

void PropControl::StartGloves() {
    const float seconds = RaceValue(&GameData::GloveTime);
    GlovesBehaviour* gloves = nullptr;
    // Same reuse as for the fire ball: gloves already on the car only get a new time.
    if (isGlove) {
        if (engine::Transform* t = transform()->Find("GlovesBehaviour"))
            gloves = t->gameObject()->GetComponent<GlovesBehaviour>();
    }
    if (!gloves) {
        gloves = TakeWeapon<GlovesBehaviour>("GlovesBehaviour");
        if (gloves) Attach(gloves, "GlovesBehaviour");
    }
    if (gloves) gloves->Show(seconds);
}

void PropControl::StartLighting() {
    // The bolt is only the visible part. If none can be taken, the routine below still strikes the
    // other cars.
    if (auto* bolt = TakeWeapon<LightingBehaviour>("LightingBehaviour")) {
        Attach(bolt, "LightingBehaviour");
        bolt->Show();
    }
    if (gameObject()->activeInHierarchy()) StartCoroutine(LightingRoutine(), "Lighting");
}

engine::Routine PropControl::LightingRoutine() {
    co_await engine::Wait(0.5f);
    if (CarCameraFollow* camera = Camera()) camera->SetLightingEffect(true);
    co_await engine::Wait(0.5f);
    if (CarCameraFollow* camera = Camera()) camera->SetLightingEffect(false);
    if (CarManager* manager = CarManager::Instance.get()) {
        for (PropControl* other : manager->propConList)
            if (other && other != this) other->LightingHit();
    }
    if (PlayerCarControl* player = isPlayer ? Player() : nullptr) player->HitEvent.Invoke(PropType::Lighting);
}

void PropControl::StartCuttleFish() {
    CarManager* manager = CarManager::Instance.get();
    if (!manager || !carMove) return;
    CarMove* nearest = manager->GetNearestCar(carMove);
    if (!nearest) return;
    if (PropControl* victim = nearest->propCon ? nearest->propCon : nearest->GetComponent<PropControl>())
        victim->CuttleFishHit();
    if (PlayerCarControl* player = isPlayer ? Player() : nullptr)
        player->HitEvent.Invoke(PropType::CuttleFish);
}

// ---- hits ----

namespace {

/// What a hit does to the car it passes.
enum class HitReaction { Explode, Stun, Slip, Lightning, HalveSpeed, InkOrHalveSpeed };
using enum HitReaction;

/// One row of the hit table.
struct HitRule {
    HitKind kind;
    /// Invincibility after an earlier hit protects from it (speed-up and robot form always do).
    bool invincibilityProtects;
    HitReaction reaction;
    /// Seconds of a Stun or Lightning reaction, from the race data.
    float GameData::*stunTime;
    /// The banner the player sees when hit (None: no banner).
    PropType banner;
    /// The hit is followed by invincibility (for every car).
    bool givesInvincibility;
    /// A line for the log before the checks, or empty.
    std::string_view logLine;
};

// clang-format off
constexpr HitRule kHitRules[] = {
    // kind                inv.   reaction         stun time                       banner                invinc. log line
    {HitKind::Missile,     true,  Explode,         nullptr,                        PropType::Missile,    true,  {}},
    {HitKind::FlyBomb,     true,  Explode,         nullptr,                        PropType::FlyBmob,    true,  {}},
    {HitKind::TurtleShell, true,  Explode,         nullptr,                        PropType::None,       true,  {}},
    {HitKind::Mine,        true,  Explode,         nullptr,                        PropType::Mine,       true,  "MineHit"},
    {HitKind::Mushroom,    true,  Stun,            &GameData::MushroomVertigoTime, PropType::Mushroom,   true,  {}},
    {HitKind::Gloves,      true,  Stun,            &GameData::GlovesVertigoTime,   PropType::Gloves,     true,  {}},
    {HitKind::Slip,        true,  Slip,            nullptr,                        PropType::BananaPeel, true,  {}},
    {HitKind::Lighting,    true,  Lightning,       &GameData::LightingVertigoTime, PropType::Lighting,   true,  {}},
    {HitKind::FireBall,    false, HalveSpeed,      nullptr,                        PropType::FireBall,   false, {}},
    {HitKind::CuttleFish,  false, InkOrHalveSpeed, nullptr,                        PropType::CuttleFish, false, "CuttleFishHit"},
};
// clang-format on

constexpr const HitRule& RuleOf(HitKind kind) {
    // A plain index without a range check, so a new HitKind needs a row of its own at the matching
    // position.
    return kHitRules[static_cast<int>(kind)];
}

static_assert(
    [] {
        // Evaluated at compile time: putting the Mine row (3) before the TurtleShell row (2) would
        // stop the build instead of swapping the two hits' effects.
        for (int i = 0; i < static_cast<int>(std::size(kHitRules)); ++i)
            if (static_cast<int>(kHitRules[i].kind) != i) return false;
        return true;
    }(),
    "the hit table is in HitKind order");

}  // namespace

void PropControl::TakeHit(HitKind kind) {
    const HitRule& rule = RuleOf(kind);
    if (!rule.logLine.empty()) engine::Log::Info(rule.logLine);
    if (speedUp.running || shapeShift.running || (rule.invincibilityProtects && invincible.running)) return;
    if (shield.running) {
        StopShield();
        return;
    }
    switch (rule.reaction) {
        case HitReaction::Explode:
            if (carMove) carMove->CarExplode();
            break;
        case HitReaction::Stun:
            if (carMove) carMove->CarVertigo(RaceValue(rule.stunTime));
            break;
        case HitReaction::Slip:
            if (carMove) carMove->CarSlip();
            break;
        case HitReaction::Lightning:
            if (carMove) carMove->CarLighting(RaceValue(rule.stunTime));
            break;
        case HitReaction::HalveSpeed:
            if (carMove) carMove->speed *= 0.5f;
            break;
        case HitReaction::InkOrHalveSpeed:
            // The player's screen is inked; an opponent, which sees no screen, slows down.
            if (isPlayer) {
                StopCoroutine("Ink");
                if (gameObject()->activeInHierarchy()) StartCoroutine(InkRoutine(), "Ink");
            } else if (carMove) {
                carMove->speed *= 0.5f;
            }
            break;
    }
    RaceEvents(
        {.type = RaceEventType::HitTaken, .car = carMove, .position = transform()->position(), .hit = kind});
    if (isPlayer) {
        if (GameData* data = GameData::Instance.get()) data->SetBeHitCount(data->GetBeHitCount() + 1);
        if (PlayerCarControl* player = Player(); player && rule.banner != PropType::None)
            player->BeHitEvent.Invoke(rule.banner);
    }
    if (rule.givesInvincibility) StartInvincible();
}

engine::Routine PropControl::InkRoutine() {
    if (PlayerCarControl* player = Player()) player->InkChangeEvent.Invoke(true);
    cuttleFishTime = RaceValue(&GameData::CuttleFishTime);
    while (!CountDownDone(cuttleFishTime))
        co_await engine::NextFrame();
    if (PlayerCarControl* player = Player()) player->InkChangeEvent.Invoke(false);
}
