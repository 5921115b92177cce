#include "race/PlayerCarControl.h"

#include "items/CarParticleControl.h"
#include "items/DropItemManage.h"
#include "items/PropControl.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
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
    if (!carMove || carMove->circleCount <= preCircleCount) return;
    preCircleCount = carMove->circleCount;
    const CarManager* manager = CarManager::Instance.get();
    if (!manager || manager->gameLevelModel == GameLevelModel::WuJing) return;
    DropItemManage* banners = DropItemManage::Instance.get();
    if (manager->gameLevelModel == GameLevelModel::Weedout) {
        if (banners) banners->ShowCircleCount(preCircleCount);
        return;
    }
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
        const float pathLen = RoadPathManager::Instance ? RoadPathManager::Instance->pathLen : 0.0f;
        const float lapStart = pathLen * static_cast<float>(carMove->circleCount - 1);
        const float span = manager->totalPathLen - lapStart;
        return span > 0.0f ? (carMove->moveLen - lapStart) / span : 0.0f;
    }
    return manager->totalPathLen > 0.0f ? carMove->moveLen / manager->totalPathLen : 0.0f;
}
