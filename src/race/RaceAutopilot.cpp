#include "race/RaceAutopilot.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/CreatePropManager.h"
#include "items/PropControl.h"
#include "items/RandomProp.h"
#include "items/weapons/BananaBehaviour.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"

namespace {

/// Weapons that fire ahead wait for a racer within this distance in front; dropped ones for a
/// racer this close behind.
constexpr float kTargetAhead = 220.0f;
constexpr float kTargetBehind = 120.0f;
/// An item box this close ahead in its lane makes a good player use what it holds.
constexpr float kBoxSoon = 35.0f;

bool FiresAhead(PropType t) {
    switch (t) {
        case PropType::Missile:
        case PropType::GreenTurtleShell:
        case PropType::RedTurtleShell:
        case PropType::Gloves:
        case PropType::FireBall:
        case PropType::Mushroom:
            return true;
        default:
            return false;
    }
}

bool DroppedBehind(PropType t) {
    return t == PropType::BananaPeel || t == PropType::Mine;
}

}  // namespace

void RaceAutopilot::SetSkill(float skill) {
    skill_ = std::clamp(skill, 0.0f, 1.0f);
    // Each setting runs from a new player's value (skill 0) through the fair one (0.5, the
    // defaults) to an expert's (1), in a straight line on each side of the fair one.
    const RaceAutopilot fair;
    auto at = [this](float fairValue, float novice, float expert) {
        if (skill_ <= kFairSkill) return fairValue + (novice - fairValue) * (1.0f - skill_ / kFairSkill);
        return fairValue + (expert - fairValue) * ((skill_ - kFairSkill) / (1.0f - kFairSkill));
    };
    struct Range {
        float RaceAutopilot::*setting;
        float novice, expert;
    };
    static constexpr Range kRanges[] = {
        {&RaceAutopilot::lookAhead, 20.0f, 48.0f},
        {&RaceAutopilot::pickupAhead, 50.0f, 140.0f},
        {&RaceAutopilot::pickupReach, 3.5f, 11.0f},
        {&RaceAutopilot::reactionTime, 0.6f, 0.14f},
        {&RaceAutopilot::lapseChance, 0.2f, 0.015f},
        {&RaceAutopilot::lapseMin, 1.0f, 0.4f},
        {&RaceAutopilot::lapseMax, 2.4f, 0.9f},
        {&RaceAutopilot::fatiguePerMinute, 0.05f, 0.004f},
        {&RaceAutopilot::maxLapseChance, 0.5f, 0.12f},
        {&RaceAutopilot::useDelayMin, 0.8f, 0.15f},
        {&RaceAutopilot::useDelayMax, 2.2f, 0.5f},
        // A new player fires what it gets almost at once; an expert waits for a target.
        {&RaceAutopilot::maxHoldTime, 1.0f, 10.0f},
    };
    for (const Range& r : kRanges)
        this->*r.setting = at(fair.*r.setting, r.novice, r.expert);
}

float RaceAutopilot::FreeAhead(const CarMove* me, float lane) const {
    float free = lookAhead;
    for (const CarMove* c : CarMove::ActiveCars()) {
        if (c == me || !c->isRunning) continue;
        const float d = c->moveLen - me->moveLen;
        if (d < -2.0f || d > lookAhead) continue;
        if (std::fabs(c->xOffset - lane) < laneHalfWidth) free = std::min(free, std::max(d, 0.0f));
    }
    // A player better than fair also reads the peels on the road.
    if (skill_ > kFairSkill) {
        for (const BananaBehaviour* peel : WeaponRoster<BananaBehaviour>::All()) {
            const float d = peel->moveLen - me->moveLen;
            if (d < 0.0f || d > lookAhead) continue;
            if (std::fabs(peel->xOffset - lane) < laneHalfWidth) free = std::min(free, d);
        }
    }
    return free;
}

float RaceAutopilot::PickupValue(const CarMove* me, float lane, bool holding) const {
    const CreatePropManager* spawner = CreatePropManager::Instance.get();
    if (!spawner) return 0.0f;
    float value = 0.0f;
    for (const ItemContentStru* e : spawner->usingItemContentList) {
        if (e->isCar) continue;
        const float d = e->pathZ - me->moveLen;
        if (d < 8.0f || d > pickupAhead || std::fabs(e->pos.x - lane) > 2.5f) continue;
        const engine::Transform* t = e->selfTrans.get();
        if (!t || !t->gameObject()->activeSelf()) continue;
        const std::string_view name = e->templateName;
        if (name == "CoinProp") {
            value += 1.5f;
        } else if (name == "BigCoinProp") {
            value += 5.0f;
        } else if (name == "SpeedUpProp") {
            value += 6.0f;
        } else if (name == "RandomProp" || name.starts_with("CommonProp")) {
            const auto* box = t->gameObject()->GetComponent<RandomProp>();
            if (!holding && (!box || box->IsFilled())) value += 14.0f;
        } else if (name == "ColorEggProp") {
            value += 4.0f;
        }
    }
    return value;
}

bool RaceAutopilot::BoxAhead(const CarMove* me, float lane) const {
    const CreatePropManager* spawner = CreatePropManager::Instance.get();
    if (!spawner) return false;
    for (const ItemContentStru* e : spawner->usingItemContentList) {
        const float d = e->pathZ - me->moveLen;
        if (d < 0.0f || d > kBoxSoon || std::fabs(e->pos.x - lane) > 2.5f) continue;
        const std::string_view name = e->templateName;
        if (name != "RandomProp" && !name.starts_with("CommonProp")) continue;
        const engine::Transform* t = e->selfTrans.get();
        const auto* box = t ? t->gameObject()->GetComponent<RandomProp>() : nullptr;
        if (t && t->gameObject()->activeSelf() && (!box || box->IsFilled())) return true;
    }
    return false;
}

void RaceAutopilot::Decide(const CarMove* me, bool holding) {
    // Now and then the player looks away for a moment and keeps going as before.
    const float minutes = CarManager::Instance ? CarManager::Instance->playerUseTime / 60.0f : 0.0f;
    float chance = std::min(maxLapseChance, lapseChance + fatiguePerMinute * minutes);
    // Ink over the screen hides most of the road.
    const PlayerCarControl* player = PlayerCarControl::Instance.get();
    if (player && player->propCon && player->propCon->cuttleFishTime > 0.0f)
        chance = std::max(chance, inkLapseChance);
    if (engine::Random::value() < chance) {
        ++lapses;
        decisionTimer_ += engine::Random::Range(lapseMin, lapseMax);
        return;
    }
    const float current = FreeAhead(me, targetLane);
    float best = targetLane;
    float bestScore = current + PickupValue(me, targetLane, holding);
    for (float lane : kLanes) {
        if (lane == targetLane) continue;
        const float free = FreeAhead(me, lane);
        // A lane is worth moving to only when the way over is not blocked right beside the car.
        if (free < 6.0f) continue;
        // Pick-ups draw the player only into a neighbouring lane: farther ones are noticed too late.
        const float pickups =
            std::fabs(lane - me->xOffset) <= pickupReach ? PickupValue(me, lane, holding) : 0.0f;
        const float score = free + pickups - 0.45f * std::fabs(lane - me->xOffset);
        if (score > bestScore + 4.0f) {
            best = lane;
            bestScore = score;
        }
    }
    if (best != targetLane) {
        targetLane = best;
        ++laneChanges;
    }
}

bool RaceAutopilot::WantsToUse(const CarMove* me, int item) const {
    if (heldFor_ >= maxHoldTime) return true;
    // A player better than fair fires what it holds before it drives into the next item box:
    // the box would only replace it.
    if (skill_ > kFairSkill && BoxAhead(me, targetLane)) return true;
    const auto type = static_cast<PropType>(item);
    // A player better than fair keeps a shield for a missile or shell coming at it.
    if (type == PropType::Shield && skill_ > kFairSkill) {
        const PlayerCarControl* player = PlayerCarControl::Instance.get();
        return player && player->propCon && player->propCon->ThreatComing();
    }
    const bool ahead = FiresAhead(type);
    const bool behind = DroppedBehind(type);
    if (!ahead && !behind) return true;
    const CarManager* manager = CarManager::Instance.get();
    if (!manager) return true;
    for (const CarMove* c : manager->carMoveList) {
        if (!c || c == me) continue;
        const float d = c->moveLen - me->moveLen;
        if (ahead && d > 0.0f && d < kTargetAhead) return true;
        if (behind && d < 0.0f && d > -kTargetBehind) return true;
    }
    return false;
}

void RaceAutopilot::OnEnable() {
    if (auto* controls = GetComponent<PlayerCarControl>()) controls->AddDriver(this);
}

void RaceAutopilot::OnDisable() {
    if (auto* controls = GetComponent<PlayerCarControl>()) controls->RemoveDriver(this);
}

void RaceAutopilot::Drive(PlayerCarControl& player) {
    if (!player.carMove) return;
    if (GameData::Instance && GameData::Instance->IsPause()) {
        if (player.isLeft) player.LeftUp();
        if (player.isRight) player.RightUp();
        return;
    }
    const CarMove* me = player.carMove;
    const float dt = engine::Time::deltaTime();
    const int held = player.propCon ? player.propCon->curHavePropId : 0;

    // The item button: a moment to notice the new item, then use it when it is worth it.
    if (held != heldItem_) {
        heldItem_ = held;
        heldFor_ = 0.0f;
        useDelay_ = held != 0 ? engine::Random::Range(useDelayMin, useDelayMax) : -1.0f;
    }
    if (held != 0) {
        heldFor_ += dt;
        if (heldFor_ >= useDelay_ && !player.isPropLock && WantsToUse(me, held)) {
            player.UseHeldItem();
            ++itemsUsed;
        }
    }

    decisionTimer_ -= dt;
    if (decisionTimer_ <= 0.0f) {
        decisionTimer_ += reactionTime;
        if (decisionTimer_ <= 0.0f) decisionTimer_ = reactionTime;
        Decide(me, held != 0);
    }

    const float error = targetLane - me->xOffset;
    const bool wantLeft = error > 0.8f;
    const bool wantRight = error < -0.8f;
    if (wantLeft && !player.isLeft) player.LeftDown();
    if (!wantLeft && player.isLeft) player.LeftUp();
    if (wantRight && !player.isRight) player.RightDown();
    if (!wantRight && player.isRight) player.RightUp();
}
