#include "race/RaceAutopilot.h"

#include <cmath>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/CreatePropManager.h"
#include "items/PropControl.h"
#include "items/RandomProp.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "ui/GamePlayerUIControllor.h"

namespace {

/// Weapons that fire ahead wait for a racer within this distance in front; dropped ones for a
/// racer this close behind.
constexpr float kTargetAhead = 220.0f;
constexpr float kTargetBehind = 120.0f;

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

float RaceAutopilot::FreeAhead(const CarMove* me, float lane) const {
    float free = lookAhead;
    for (const CarMove* c : CarMove::ActiveCars()) {
        if (c == me || !c->isRunning) continue;
        const float d = c->moveLen - me->moveLen;
        if (d < -2.0f || d > lookAhead) continue;
        if (std::fabs(c->xOffset - lane) < laneHalfWidth) free = std::min(free, std::max(d, 0.0f));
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
    const auto type = static_cast<PropType>(item);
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

void RaceAutopilot::Update() {
    GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance.get();
    PlayerCarControl* player = PlayerCarControl::Instance.get();
    if (!hud || !player || !player->carMove || !hud->gameObject()->activeInHierarchy()) return;
    if (GameData::Instance && GameData::Instance->IsPause()) {
        if (hud->isLeft) hud->LeftUp();
        if (hud->isRight) hud->RightUp();
        return;
    }
    const CarMove* me = player->carMove;
    const float dt = engine::Time::deltaTime();
    const int held = player->propCon ? player->propCon->curHavePropId : 0;

    // The item button: a moment to notice the new item, then use it when it is worth it.
    if (held != heldItem_) {
        heldItem_ = held;
        heldFor_ = 0.0f;
        useDelay_ = held != 0 ? engine::Random::Range(useDelayMin, useDelayMax) : -1.0f;
    }
    if (held != 0) {
        heldFor_ += dt;
        if (heldFor_ >= useDelay_ && !hud->isPropLock && WantsToUse(me, held)) {
            hud->UsePropOnClick();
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
    if (wantLeft && !hud->isLeft) hud->LeftDown();
    if (!wantLeft && hud->isLeft) hud->LeftUp();
    if (wantRight && !hud->isRight) hud->RightDown();
    if (!wantRight && hud->isRight) hud->RightUp();
}
