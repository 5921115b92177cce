/*
 * Turns a list of group ids into objects on the track and takes them away again behind the player.
 * One check lays at most one group, spawns entries that have come into range, returns objects left
 * behind and prunes the oldest emptied container. The stages share itemContentList, where
 * itemContentListIndex is the cursor between handled and waiting entries, and
 * usingItemContentList, which holds entries with an object out. An entry's slot is reused only
 * after both lists have let go of it.
 */
#include "items/CreatePropManager.h"

#include <algorithm>
#include <exception>

#include "data/ConvertTool.h"
#include "data/DataError.h"
#include "data/GameLevelData.h"
#include "data/ItemGroupData.h"
#include "data/WuJingConfigData.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "items/ItemBase.h"
#include "items/ItemOtherInfo.h"
#include "race/CarMove.h"
#include "race/NormalCarItem.h"
#include "race/PlayerCarControl.h"
#include "race/RaceSetup.h"
#include "race/RoadPathManager.h"

using engine::Vector3;

namespace {

std::vector<std::string> ListOrEmpty(const std::optional<std::vector<std::string>>& list) {
    return list ? *list : std::vector<std::string>{};
}

}  // namespace

void CreatePropManager::Start() {
    ready_ = StartUp();
}

void CreatePropManager::Update() {
    UpdateCheckItem();
}

bool CreatePropManager::StartUp() {
    itemPool = &engine::PoolManager::Pools("ItemPool");
    PlayerCarControl* player = PlayerCarControl::Instance.get();
    if (!player) {
        engine::Log::Error("item spawner: no player car in the scene");
        return false;
    }
    playerTrans = player->transform();
    playerCarMove = player->carMove ? player->carMove : player->GetComponent<CarMove>();
    if (!playerCarMove) {
        engine::Log::Error("item spawner: the player car has no motion");
        return false;
    }
    // The group lists are texts: they always read (an empty one stops the laying, said once).
    switch (runState) {
        case State::Run: {
            const RaceSetup& setup = RaceSetup::Current();
            if (setup.endless) {
                itemGroupIDList = ListOrEmpty(WuJingConfigData::Instance().GetIDList());
                isWuJingModel = true;
            } else {
                curLevel = setup.level;
                itemGroupIDList = ListOrEmpty(GameLevelData::Instance().GetGroupIDList(curLevel));
                isWuJingModel = false;
            }
            break;
        }
        case State::TestList:
            break;
        case State::TestLevel:
            itemGroupIDList = ListOrEmpty(GameLevelData::Instance().GetGroupIDList(curLevel));
            break;
        case State::TestWujing:
            itemGroupIDList = ListOrEmpty(WuJingConfigData::Instance().GetIDList());
            break;
    }
    return true;
}

// Only the first reason is logged. The flag is not cleared again, so CreateGroup lays nothing
// more, while entries already laid still spawn and recycle.
void CreatePropManager::StopLaying(const std::string& why) {
    if (!layingStopped_) engine::Log::Errorf("item spawner stops laying: {}", why);
    layingStopped_ = true;
}

void CreatePropManager::UpdateCheckItem() {
    if (!ready_) return;
    if (updateCheckCount == 0) {
        CreateGroup();
        CreateItem();
        RecycleItem();
        RecycleGroup();
    }
    updateCheckCount = (updateCheckCount + 1) % kCheckFrames;
}

void CreatePropManager::CreateGroup() {
    if (layingStopped_ || !playerCarMove) return;
    // The first group is laid whatever the distance. After that, with the player at 300, a new
    // group is laid while the laid track ends short of 1300.
    if (groupsLaid > 0 && propGroupTotalLen >= playerCarMove->moveLen + kLayAhead) return;
    const int count = static_cast<int>(itemGroupIDList.size());
    if (count == 0) {
        StopLaying("the group list is empty");
        return;
    }
    // A list of one group repeats that group (index 1 does not exist then).
    const int firstRepeated = count > 1 ? 1 : 0;
    int index = 0;
    // Group 0 opens the race and is then left out of the cycle: three ids give 0, 1, 2, 1, 2. In
    // this branch idListIndex ends up naming the next group; in the endless one it names the group
    // being laid.
    if (!isWuJingModel) {
        if (idListIndex >= count) idListIndex = firstRepeated;
        index = idListIndex++;
    } else {
        if (groupsLaid == 0) {
            idListIndex = 0;
        } else {
            idListIndex = (idListIndex + 1) % count;
            if (idListIndex == 0 || idListIndex == 1) idListIndex = firstRepeated;
        }
        index = idListIndex;
    }
    const std::string& idText = itemGroupIDList[static_cast<size_t>(index)];
    if (isWuJingModel) engine::Log::Infof("wujin index {} id {}", idListIndex, idText);
    try {
        AddToItemContentListByID(ConvertTool::ParseInt(idText));
    } catch (const std::exception& e) {
        StopLaying("group \"" + idText + "\": " + e.what());
    }
}

// An unreadable group is cached as an empty list, so the table is asked once per id. The reference
// stays valid while other groups are added, since unordered_map does not move its elements.
const std::vector<ItemContentStru>& CreatePropManager::GroupContent(int id) {
    auto it = groupCache_.find(id);
    if (it == groupCache_.end())
        it = groupCache_
                 .emplace(id, ItemGroupData::Instance()
                                  .Read(&ItemGroupData::GetContentList, id)
                                  .value_or(std::vector<ItemContentStru>{}))
                 .first;
    return it->second;
}

engine::Transform* CreatePropManager::NewContainer(int id) {
    engine::GameObject* go = engine::GameObject::Create(std::to_string(id), transform());
    go->transform()->SetLocalPositionAndRotation(Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
    groupList.emplace_back(go->transform());
    return go->transform();
}

// Takes a released slot first and grows the store only when none is free. Slots are held by
// unique_ptr, so the raw pointers in the lists survive growth of store_.
ItemContentStru* CreatePropManager::NewEntry(const ItemContentStru& from) {
    Slot* slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        store_.push_back(std::make_unique<Slot>());
        slot = store_.back().get();
    }
    static_cast<ItemContentStru&>(*slot) = from;  // reuses the slot's string capacity
    slot->pathZ = 0.0f;
    slot->parent.reset();
    slot->selfTrans.reset();
    slot->isCar = false;
    slot->listed = false;
    slot->inUse = false;
    return slot;
}

// Callers clear their own flag first. An entry pruned from the laid list while its object is still
// out keeps its slot until the object is recycled; freeing it earlier would let NewEntry overwrite
// an entry in use.
void CreatePropManager::ReleaseIfUnused(ItemContentStru* e) {
    Slot& s = SlotOf(e);
    if (s.listed || s.inUse) return;
    s.parent.reset();
    s.selfTrans.reset();
    freeSlots_.push_back(&s);
}

void CreatePropManager::AddToItemContentListByID(int id) {
    const std::vector<ItemContentStru>& content = GroupContent(id);
    if (content.empty()) throw FormatError("group " + std::to_string(id) + " has no content");
    engine::Transform* container = NewContainer(id);
    for (const ItemContentStru& c : content) {
        ItemContentStru* e = NewEntry(c);
        e->parent = container;
        e->pathZ = propGroupTotalLen + c.pos.z;
        SlotOf(e).listed = true;
        itemContentList.push_back(e);
    }
    // The last entry's z serves as the group's length. With 500 laid and entries at z 0, 40 and
    // 120, they stand at 500, 540 and 620, and the next group starts from 620.
    propGroupTotalLen += content.back().pos.z;
    ++groupsLaid;
}

void CreatePropManager::CreateItem() {
    RoadPathManager* path = RoadPathManager::Instance.get();
    if (!playerCarMove || !path) return;
    const float horizon = playerCarMove->moveLen + kSpawnAhead;
    engine::Transform* self = transform();
    int spawned = 0;
    size_t i = static_cast<size_t>(itemContentListIndex);
    while (i < itemContentList.size()) {
        ItemContentStru* e = itemContentList[i];
        engine::Transform* container = e->parent.get();
        if (!container) {
            ++i;  // its group was pruned: handled
            continue;
        }
        // Entries are taken in list order, so the first one beyond the horizon ends the pass and
        // those behind it wait, whatever their own distance.
        if (e->pathZ > horizon) break;
        // The cursor moves on before the spawn, so an entry whose template is missing is passed
        // over and not tried again in the next check.
        ++i;
        const Vector3 p = path->GetPointByLen(e->pathZ, e->pos.x);
        const Vector3 q = path->GetPointByLen(e->pathZ + 1.0f, e->pos.x);
        engine::GameObject* go = nullptr;
        if (engine::Templates::Has(e->templateName)) {
            go = itemPool->Spawn(e->templateName, self->TransformPoint(p),
                                 self->rotation() * engine::LookRotation(q - p), container);
        }
        if (!go) {
            if (std::find(missingTemplates_.begin(), missingTemplates_.end(), e->templateName) ==
                missingTemplates_.end()) {
                engine::Log::Errorf("item spawner: no template \"{}\"; its entries are left out",
                                    e->templateName);
                missingTemplates_.push_back(e->templateName);
            }
            continue;
        }
        // A bad info text is only logged; the object is still initialised and tracked, so it gets
        // recycled like the others.
        try {
            ItemOtherInfo::Instance().SetOtherInfoOfTrans(go->transform(), e->otherInfo);
        } catch (const std::exception& ex) {
            engine::Log::Errorf("item spawner: \"{}\" of \"{}\": {}", e->otherInfo, e->templateName,
                                ex.what());
        }
        if (auto* item = go->GetComponent<ItemBase>()) {
            item->Init();
        } else {
            engine::Log::Errorf("item spawner: \"{}\" carries no item", e->templateName);
        }
        // Traffic moves away from its laid spot, so isCar tells RecycleItem to measure by the
        // car's own moveLen instead of pathZ.
        if (auto* traffic = go->GetComponent<NormalCarItem>()) {
            traffic->InitNormalCarPos(e->pathZ, e->pos.x);
            e->isCar = true;
        } else {
            e->isCar = false;
        }
        e->selfTrans = go->transform();
        SlotOf(e).inUse = true;
        usingItemContentList.push_back(e);
        ++itemsSpawned;
        // Only real spawns count towards the limit; the next check goes on from the saved cursor.
        if (++spawned >= kMaxSpawnsPerCheck) break;
    }
    itemContentListIndex = static_cast<int>(i);
}

// Compacts the list in place, keeping its order: kept entries slide down to `keep` and resize cuts
// the rest. With the player at 1000 the line is 800, so a box at 790 goes back and one at 800
// stays.
void CreatePropManager::RecycleItem() {
    if (!playerCarMove) return;
    const float line = playerCarMove->moveLen - kRecycleBehind;
    size_t keep = 0;
    for (size_t r = 0; r < usingItemContentList.size(); ++r) {
        ItemContentStru* e = usingItemContentList[r];
        engine::Transform* t = e ? e->selfTrans.get() : nullptr;
        bool drop = false;
        if (!t || t->gameObject()->isDestroyed()) {
            engine::Log::Error(" some where destroy object");
            drop = true;
        } else if (!e->isCar) {
            if (e->pathZ < line) {
                itemPool->Despawn(t->gameObject());
                drop = true;
            }
        } else {
            engine::GameObject* go = t->gameObject();
            auto* car = go->GetComponent<CarMove>();
            if (car && car->moveLen < line) {
                car->isRunning = false;
                go->SetActive(false);
                itemPool->Despawn(go);
                drop = true;
            }
        }
        if (!drop) {
            usingItemContentList[keep++] = e;
            continue;
        }
        if (e) {
            ++itemsRecycled;
            e->selfTrans.reset();
            SlotOf(e).inUse = false;
            ReleaseIfUnused(e);
        }
    }
    usingItemContentList.resize(keep);
}

// Prunes at most one container per check, and only the oldest, so a group with objects still out
// holds back the later ones.
void CreatePropManager::RecycleGroup() {
    if (static_cast<int>(groupList.size()) < kMinGroupsForPrune) return;
    engine::Transform* oldest = groupList.front().get();
    if (oldest && oldest->childCount() > 0) return;
    if (oldest) engine::GameObject::Destroy(oldest->gameObject());
    groupList.erase(groupList.begin());
    // Entries before the cursor are done with spawning, whichever group they came from. With the
    // cursor at 5 of 12, five leave the list, seven remain and the cursor restarts at 0 on the
    // same waiting entry.
    const size_t handled = std::min(static_cast<size_t>(itemContentListIndex), itemContentList.size());
    for (size_t i = 0; i < handled; ++i) {
        ItemContentStru* e = itemContentList[i];
        SlotOf(e).listed = false;
        ReleaseIfUnused(e);
    }
    itemContentList.erase(itemContentList.begin(), itemContentList.begin() + static_cast<long>(handled));
    itemContentListIndex = 0;
    ++groupsPruned;
}

void CreatePropManager::InsertGruop() {
    if (!playerCarMove) {
        PlayerCarControl* player = PlayerCarControl::Instance.get();
        playerCarMove = player ? player->GetComponent<CarMove>() : nullptr;
        if (!playerCarMove) return;
    }
    const float d = playerCarMove->moveLen;
    // A stored 0 counts as no insertion yet and skips the spacing test. With the last one at 1000,
    // calls below 1200 do nothing.
    if (preInsertGroupLen > 0.0f && d - preInsertGroupLen < kInsertSpacing) return;
    preInsertGroupLen = d;
    const std::vector<ItemContentStru>& content = GroupContent(insertId);
    if (content.empty()) return;
    engine::Transform* container = NewContainer(insertId);
    for (const ItemContentStru& c : content) {
        ItemContentStru* e = NewEntry(c);
        e->parent = container;
        // Placed from the player's distance, leaving propGroupTotalLen alone, so the regular
        // groups keep their places. At distance 1000 an entry with z 30 stands at 1130.
        e->pathZ = d + kInsertAhead + c.pos.z;
        SlotOf(e).listed = true;
        // Each goes in front of the one before: the group stands reversed at the spawn cursor.
        itemContentList.insert(itemContentList.begin() + itemContentListIndex, e);
    }
    ++insertCount;
}
