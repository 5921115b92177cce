#pragma once
// Lays the race's track furniture (coins, boxes, pads, traffic) ahead of the player from the
// item groups of the level. For now it only answers the race: it exists as the scene's spawner,
// the race end deactivates its object, and group insertions are counted; laying and recycling
// the groups comes with the items.
#include "engine/Component.h"

class CreatePropManager : public engine::Component {
public:
    static inline CreatePropManager* Instance = nullptr;

    /// Insertions asked for (speed-up button, fly bomb, shape-shift).
    int insertCount = 0;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    /// Places the fixed group 5000 just ahead of the player.
    void InsertGruop() { ++insertCount; }
};
