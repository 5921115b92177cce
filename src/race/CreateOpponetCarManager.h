#pragma once
// Optional extra AI cars of a race scene: the entries of one item group, spawned from the item
// pool and driven like opponents, but not racers (never ranked).
#include "data/SceneSingletonBase.h"
#include "engine/Component.h"

class CreateOpponetCarManager : public SceneSingletonBase<CreateOpponetCarManager> {
public:
    /// The item group whose entries are the extra cars; 0: none.
    int carGroupID = 0;
    /// Cars made so far.
    int createdCount = 0;
    void Start() override;
    void CreateByID(int id);
};
