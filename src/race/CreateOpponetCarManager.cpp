/*
 * Spawns the cars of one item group from the shared item pool and sets them on the track, turned
 * along it. Start runs CreateByID only for a positive group id, and CreateByID needs the
 * RoadPathManager instance to exist by then, or it spawns nothing.
 */
#include "race/CreateOpponetCarManager.h"

#include "data/ItemGroupData.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "race/CarMove.h"
#include "race/OpponenetCarControl.h"
#include "race/RoadPathManager.h"

void CreateOpponetCarManager::Start() {
    if (carGroupID > 0) CreateByID(carGroupID);
}

void CreateOpponetCarManager::CreateByID(int id) {
    const RoadPathManager* path = RoadPathManager::Instance.get();
    if (!path) return;
    std::vector<ItemContentStru> entries = ItemGroupData::Instance()
                                               .Read(&ItemGroupData::GetContentList, id)
                                               .value_or(std::vector<ItemContentStru>{});
    engine::SpawnPool& pool = engine::PoolManager::Pools("ItemPool");
    for (ItemContentStru& entry : entries) {
        entry.parent = transform();
        if (!engine::Templates::Has(entry.templateName)) continue;
        engine::GameObject* go = pool.Spawn(entry.templateName, engine::Vector3(0.0f),
                                            engine::Quaternion(1, 0, 0, 0), transform());
        if (!go) continue;
        entry.selfTrans = go->transform();
        const engine::Vector3 p = path->GetPointByLen(entry.pos.z, entry.pos.x);
        // A second point one unit further at the same lateral offset gives the heading: an entry
        // at z 100, x 5 looks from the point at length 100 towards the one at 101.
        const engine::Vector3 q = path->GetPointByLen(entry.pos.z + 1.0f, entry.pos.x);
        go->transform()->SetLocalPositionAndRotation(p, engine::LookRotation(q - p));
        if (auto* car = go->GetComponent<CarMove>()) {
            car->startPosLen = car->moveLen = entry.pos.z;
            car->xOffset = entry.pos.x;
        }
        if (auto* driver = go->GetComponent<OpponenetCarControl>()) driver->Init();
        // Entries skipped for a missing template or a failed spawn are not counted.
        ++createdCount;
    }
}
