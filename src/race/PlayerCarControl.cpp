/*
 * Turns the held controls into steering flags on the player's CarMove, and reads that car's lap
 * count and distance for banners and progress. Init comes first, since it looks up the components
 * the rest works on. Each frame the registered drivers press the controls, then Update copies the
 * outcome to the car. Item use and the lock are passed on as events.
 */
#include "race/PlayerCarControl.h"

#include <algorithm>

#include "items/AnimatorManager.h"
#include "items/CarParticleControl.h"
#include "items/DropItemManage.h"
#include "items/PropControl.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/RaceEvent.h"
#include "race/RoadPathManager.h"

void PlayerCarControl::Init() {
    carMove = GetComponent<CarMove>();
    propCon = GetComponent<PropControl>();
    carParticleCon = GetComponent<CarParticleControl>();
    if (propCon) propCon->Init();
    if (carParticleCon) carParticleCon->Init();
    if (carMove) carMove->StartRun();
    preCircleCount = 1;
}

void PlayerCarControl::FixedUpdate() {
    // Both counts are 1-based, so the first lap goes unannounced and each later value is handled
    // once.
    if (!carMove || carMove->circleCount <= preCircleCount) return;
    preCircleCount = carMove->circleCount;
    const CarManager* manager = CarManager::Instance.get();
    if (!manager || manager->gameLevelModel == GameLevelModel::WuJing) return;
    DropItemManage* banners = DropItemManage::Instance.get();
    if (manager->gameLevelModel == GameLevelModel::Weedout) {
        if (banners) banners->ShowCircleCount(preCircleCount);
        return;
    }
    // With 3 laps, count 2 shows its number, 3 the last-lap banner and event, and 4 nothing.
    const int laps = manager->circleCount;
    if (preCircleCount > laps) return;
    if (preCircleCount == laps) {
        if (banners) banners->ShowCircleCount("Last lap!");
        RaceEvents(
            {.type = RaceEventType::LastLap, .car = carMove, .position = carMove->transform()->position()});
    } else if (banners) {
        banners->ShowCircleCount(preCircleCount);
    }
}

float PlayerCarControl::GetPathPercent() const {
    const CarManager* manager = CarManager::Instance.get();
    if (!carMove || !manager) return 0.0f;
    if (manager->gameLevelModel == GameLevelModel::Weedout) return -1.0f;
    if (manager->gameLevelModel == GameLevelModel::WuJing) {
        // Progress is measured from the start of the current lap: with pathLen 1000, circleCount 3
        // and totalPathLen 5000, moveLen 2750 gives (2750 - 2000) / 3000 = 0.25.
        const float pathLen = RoadPathManager::Instance ? RoadPathManager::Instance->pathLen : 0.0f;
        const float lapStart = pathLen * static_cast<float>(carMove->circleCount - 1);
        const float span = manager->totalPathLen - lapStart;
        return span > 0.0f ? (carMove->moveLen - lapStart) / span : 0.0f;
    }
    return manager->totalPathLen > 0.0f ? carMove->moveLen / manager->totalPathLen : 0.0f;
}

void PlayerCarControl::Update() {
    // The controls reach the car while the player races (not before the hand-over, nor under the
    // board of places).
    if (GameController::Instance && !GameController::Instance->PlayerControlsLive()) return;
    // (A driver may leave while it drives: the list is walked by index.)
    for (size_t i = 0; i < drivers_.size(); ++i)
        drivers_[i]->Drive(*this);
    if (!carMove) return;
    carMove->isTurnLeft = isLeft;
    carMove->isTurnRight = !isLeft && isRight;
}

// Ignores null and repeats, so a driver added twice is asked once a frame. The list does not own
// its drivers: one must be removed before it is destroyed.
void PlayerCarControl::AddDriver(PlayerDriver* driver) {
    if (driver && std::find(drivers_.begin(), drivers_.end(), driver) == drivers_.end())
        drivers_.push_back(driver);
}

void PlayerCarControl::RemoveDriver(PlayerDriver* driver) {
    std::erase(drivers_, driver);
}

void PlayerCarControl::LeftDown() {
    isLeft = true;
    isRight = false;
    // Left raises xOffset. Within 0.5 of that edge the animation is skipped, though the steering
    // flag stays set.
    if (carMove && carMove->xOffset < carMove->maxXOffset - 0.5f && carMove->animManager)
        carMove->animManager->LeftMove();
}

void PlayerCarControl::LeftUp() {
    isLeft = false;
    if (carMove && carMove->animManager) carMove->animManager->LeftMoveBack();
}

void PlayerCarControl::RightDown() {
    isRight = true;
    isLeft = false;
    if (carMove && carMove->xOffset > carMove->minXOffset + 0.5f && carMove->animManager)
        carMove->animManager->RightMove();
}

void PlayerCarControl::RightUp() {
    isRight = false;
    if (carMove && carMove->animManager) carMove->animManager->RightMoveBack();
}

// True means the press was accepted, not that an item was held.
bool PlayerCarControl::UseHeldItem() {
    if (isPropLock) return false;
    if (propCon) propCon->UseCurProp();
    HeldItemChangeEvent.Invoke(0);
    return true;
}

void PlayerCarControl::SetPropLock(bool locked) {
    // Set before the event, so a subscriber reading the field sees the new state.
    isPropLock = locked;
    ItemLockChangeEvent.Invoke(locked);
}
