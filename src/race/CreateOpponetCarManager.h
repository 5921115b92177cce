#pragma once
// Optional extra AI cars of a race scene: the entries of one item group, spawned from the item
// pool and driven like opponents, but not racers (never ranked).
#include "engine/Component.h"

class CreateOpponetCarManager : public engine::Component {
public:
    static inline CreateOpponetCarManager* Instance = nullptr;

    /// The item group whose entries are the extra cars; 0: none.
    int carGroupID = 0;
    /// Cars made so far.
    int createdCount = 0;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void Start() override;
    void CreateByID(int id);
};
