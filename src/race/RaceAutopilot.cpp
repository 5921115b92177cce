#include "race/RaceAutopilot.h"

#include <cmath>

#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "ui/GamePlayerUIControllor.h"

float RaceAutopilot::FreeAhead(float lane) const {
    const CarMove* me = PlayerCarControl::Instance ? PlayerCarControl::Instance->carMove : nullptr;
    if (!me) return lookAhead;
    float free = lookAhead;
    for (const CarMove* c : CarMove::ActiveCars()) {
        if (c == me || !c->isRunning) continue;
        const float d = c->moveLen - me->moveLen;
        if (d < -2.0f || d > lookAhead) continue;
        if (std::fabs(c->xOffset - lane) < laneHalfWidth) free = std::min(free, std::max(d, 0.0f));
    }
    return free;
}

void RaceAutopilot::Update() {
    GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance;
    PlayerCarControl* player = PlayerCarControl::Instance;
    if (!hud || !player || !player->carMove || !hud->gameObject()->activeInHierarchy()) return;
    if (GameData::Instance && GameData::Instance->IsPause()) {
        if (hud->isLeft) hud->LeftUp();
        if (hud->isRight) hud->RightUp();
        return;
    }
    const CarMove* me = player->carMove;
    if (player->propCon && player->propCon->curHavePropId != 0) hud->UsePropOnClick();

    // Stay in the target lane while its road is free enough; else take the freest lane, the
    // nearest one on ties.
    const float current = FreeAhead(targetLane);
    if (current < lookAhead) {
        float best = targetLane;
        float bestScore = current;
        for (float lane : kLanes) {
            const float score = FreeAhead(lane) - 0.5f * std::fabs(lane - me->xOffset);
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

    const float error = targetLane - me->xOffset;
    const bool wantLeft = error > 0.8f;
    const bool wantRight = error < -0.8f;
    if (wantLeft && !hud->isLeft) hud->LeftDown();
    if (!wantLeft && hud->isLeft) hud->LeftUp();
    if (wantRight && !hud->isRight) hud->RightDown();
    if (!wantRight && hud->isRight) hud->RightUp();
}
