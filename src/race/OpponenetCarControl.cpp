/*
 * Steers a computer-driven car by asking CarMove for new lateral offsets. Three sources ask: a
 * timed coroutine, the short rays in FixedUpdate, and a rival's search for a slower car. All of
 * them hold back while isChangeXOffset is set, so one lane change is not replaced by another
 * halfway. Item use is separate: WantsToUse only answers a question and changes nothing.
 */
#include "race/OpponenetCarControl.h"

#include <cmath>

#include "data/IDTool.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "items/CarParticleControl.h"
#include "items/PropControl.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/RaceLayers.h"

namespace {

/// How far ahead a full rival looks for a car to overtake, beyond the reflex rays; a rival at
/// the bottom of the scale looks no further than the rays.
constexpr float kOvertakeLook = 45.0f;
/// Lateral distance under which a car counts as in the same lane, and the step out to pass.
constexpr float kSameLane = 3.0f;
// Must stay above kSameLane: the passing lane is measured from the slower car, which would
// otherwise block it itself in LaneFree.
constexpr float kPassStep = 5.5f;

}  // namespace

void OpponenetCarControl::Init() {
    selfTrans = transform();
    carMove = GetComponent<CarMove>();
    propCon = GetComponent<PropControl>();
    carParticleCon = GetComponent<CarParticleControl>();
    if (propCon) propCon->Init();
    if (carParticleCon) carParticleCon->Init();
    if (carMove) {
        const int level = IDTool::GetModelLevel(carMove->carId);
        // Level 1 gives 0, level 3 gives 0.5, and level 5 or more gives 1. A level below 1 also
        // counts as no rival.
        rivalry = level >= 1 ? engine::mathf::Clamp01(static_cast<float>(level - 1) / 4.0f) : 0.0f;
        homeLane = carMove->xOffset * kHomeLaneShare;
    }
    // Stopped by name first, so that a repeated Init does not leave two loops running side by
    // side.
    StopCoroutine("RandomChange");
    if (gameObject()->activeInHierarchy()) StartCoroutine(RandomChange(), "RandomChange");
    if (carMove) carMove->StartRun();
}

// The first change comes 9 to 12 s after the start, as the first delay is followed by a normal
// wait. A turn that falls into a running lane change is dropped, and a new wait is drawn.
engine::Routine OpponenetCarControl::RandomChange() {
    co_await engine::Wait(kFirstChangeDelay);
    while (true) {
        co_await engine::Wait(engine::Random::Range(kMinChangeWait, kMaxChangeWait));
        if (carMove && !carMove->isChangeXOffset) ChangeOffsetRand(0.0f);
    }
}

void OpponenetCarControl::FixedUpdate() {
    if (++checkForwarCount < 4) return;
    checkForwarCount = 0;
    if (!carMove || carMove->isChangeXOffset) return;
    const engine::Vector3 origin = selfTrans->position() + rayCheckUpOffset;
    const engine::Vector3 forward = selfTrans->forward();
    const engine::Vector3 side = selfTrans->right() * 0.7f;
    // The two rays start 0.7 to either side of the centre, so a car that is only partly in the way
    // is noticed too. A hit ends the step here: evasion goes before overtaking.
    if (engine::Physics::Raycast(origin - side, forward, nullptr, kForwardRay, RaceLayers::kCarMask) ||
        engine::Physics::Raycast(origin + side, forward, nullptr, kForwardRay, RaceLayers::kCarMask)) {
        ChangeOffsetRand(0.0f);
        return;
    }
    if (rivalry > 0.0f && carMove->isRunning) Overtake();
}

// Larger offsets lie to the left, so a hit on the right moves the car by +d. With both sides
// blocked, move stays 0 and the car keeps its lane.
void OpponenetCarControl::ChangeOffsetRand(float) {
    const engine::Vector3 origin = selfTrans->position() + rayCheckUpOffset;
    const engine::Vector3 right = selfTrans->right();
    const bool rightHit = engine::Physics::Raycast(origin, right, nullptr, kSideRay);
    const bool leftHit = engine::Physics::Raycast(origin, -right, nullptr, kSideRay);
    const float d = static_cast<float>(engine::Random::Range(2, 5));
    float move = 0.0f;
    if (!rightHit && !leftHit) {
        move = engine::Random::value() > 0.5f ? d : -d;
        // A rival drifts about its own lane instead of wandering across the road.
        if (rivalry > 0.0f && carMove->xOffset - homeLane > kHomeLaneReach) move = -d;
        // The distance is judged before the move: with home at 9, a car at 3 is 6 away and must go
        // up, while one at 6 may still drift further off.
        if (rivalry > 0.0f && homeLane - carMove->xOffset > kHomeLaneReach) move = d;
    } else if (rightHit && !leftHit) {
        move = d;
    } else if (leftHit && !rightHit) {
        move = -d;
    }
    if (isDebug) engine::Log::Infof("checkOffsetRand {} {}", rightHit, leftHit);
    if (move != 0.0f) carMove->ChangeOffsetTo(carMove->xOffset + move, false);
}

// A lane needs 1 unit of room to either road edge and no active car closer than kSameLane sideways
// within the stretch from `behind` to `ahead`.
bool OpponenetCarControl::LaneFree(float lane, float behind, float ahead) const {
    if (lane < carMove->minXOffset + 1.0f || lane > carMove->maxXOffset - 1.0f) return false;
    for (const CarMove* c : CarMove::ActiveCars()) {
        if (c == carMove) continue;
        const float d = c->moveLen - carMove->moveLen;
        if (d < -behind || d > ahead) continue;
        if (std::fabs(c->xOffset - lane) < kSameLane) return false;
    }
    return true;
}

bool OpponenetCarControl::Overtake() {
    // Half a rival looks 10 + 35 * 0.5 = 27.5 ahead, a full one 45.
    const float look = kForwardRay + (kOvertakeLook - kForwardRay) * rivalry;
    const CarMove* slower = nullptr;
    float nearest = look;
    for (const CarMove* c : CarMove::ActiveCars()) {
        if (c == carMove) continue;
        const float d = c->moveLen - carMove->moveLen;
        if (d <= 0.0f || d >= nearest || std::fabs(c->xOffset - carMove->xOffset) >= kSameLane) continue;
        // At a speed of 30, a running car at 29.5 or more is left alone. One that is not running
        // counts as an obstacle whatever its speed field says.
        if (c->speed >= carMove->speed - 0.5f && c->isRunning) continue;  // not holding it up
        slower = c;
        // Narrows the search, so the loop ends with the closest slower car.
        nearest = d;
    }
    if (!slower) return false;
    // Out on the side towards home first, then the other.
    const float towardsHome = homeLane >= slower->xOffset ? 1.0f : -1.0f;
    for (float side : {towardsHome, -towardsHome}) {
        const float lane = slower->xOffset + side * kPassStep;
        // The lane must be clear 20 beyond the slower car: with that car 15 ahead, the check
        // reaches 35.
        if (LaneFree(lane, 6.0f, nearest + 20.0f)) {
            carMove->ChangeOffsetTo(lane, false);
            return true;
        }
    }
    return false;
}

// Without a motion component or race manager there are no gaps to measure, so the item is released
// at once.
bool OpponenetCarControl::WantsToUse(PropType item) const {
    if (!carMove) return true;
    const CarManager* manager = CarManager::Instance.get();
    if (!manager) return true;
    const float x = carMove->xOffset, len = carMove->moveLen;
    // Is there a racer other than this one at a gap (ahead positive) in [from, to], within
    // `width` sideways of lateral position `lane` (any lane when width is 0)?
    auto racerAt = [&](float from, float to, float lane, float width) {
        for (const CarMove* c : manager->carMoveList) {
            if (c == carMove) continue;
            const float d = c->moveLen - len;
            if (d < from || d > to) continue;
            if (width > 0.0f && std::fabs(c->xOffset - lane) > width) continue;
            return true;
        }
        return false;
    };
    switch (item) {
        case PropType::Missile:
            return racerAt(8.0f, 240.0f, 0.0f, 0.0f);
        case PropType::GreenTurtleShell:
            return racerAt(6.0f, 160.0f, x, 2.5f);
        case PropType::RedTurtleShell: {
            float lanes[3];
            PropControl::RedShellOffsets(x, lanes);
            return racerAt(6.0f, 160.0f, lanes[0], 2.5f) || racerAt(6.0f, 160.0f, lanes[1], 2.5f) ||
                   racerAt(6.0f, 160.0f, lanes[2], 2.5f);
        }
        case PropType::Mine:
            // It falls 50 ahead of its owner and blows up everything within 20 of that place.
            return racerAt(35.0f, 80.0f, 0.0f, 0.0f);
        case PropType::BananaPeel:
            // Negative gaps lie behind: the peel waits for a racer 6 to 60 back and at most 4
            // sideways.
            return racerAt(-60.0f, -6.0f, x, 4.0f);
        case PropType::Gloves:
        case PropType::FireBall:
            return racerAt(-10.0f, 30.0f, x, 9.0f);
        case PropType::Mushroom:
            return racerAt(0.0f, 120.0f, 0.0f, 0.0f);
        case PropType::CuttleFish:
        case PropType::Lighting:
            return racerAt(-80.0f, 300.0f, 0.0f, 0.0f);
        case PropType::Shield:
            return propCon && propCon->ThreatComing();
        default:
            return true;
    }
}
