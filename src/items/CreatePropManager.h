#pragma once
// Lays the race's track furniture (coins, item boxes, gift boxes, speed-up pads, obstacles and
// traffic) along the track while the player drives. Item groups of the level (or of endless mode)
// are strung one behind the other; each entry is spawned from the item pool once the player is
// within 900 of it and returned once the player is 200 past it (a traffic car by its own
// distance, since it moves). Groups are laid until 1000 ahead of the player, one per check; a
// check runs every sixth frame and spawns at most 11 objects. InsertGruop lays the fixed group
// 5000 just ahead of the player, at most once per 200 of travel.
//
// Entries live in this spawner's own store and are reused, so laying, spawning and recycling do
// not allocate once the store has grown (the group containers are the only new objects).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/ItemContentStru.h"
#include "data/SceneSingletonBase.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class CarMove;

namespace engine {
class SpawnPool;
}

class CreatePropManager : public SceneSingletonBase<CreatePropManager> {
public:
    enum class State { Run = 0, TestList = 1, TestLevel = 2, TestWujing = 3 };

    /// Track units: laying reaches this far ahead of the player, spawning this far, and objects
    /// this far behind are returned. Insertions stand this far ahead, at least this far apart.
    static constexpr float kLayAhead = 1000.0f;
    static constexpr float kSpawnAhead = 900.0f;
    static constexpr float kRecycleBehind = 200.0f;
    static constexpr float kInsertAhead = 100.0f;
    static constexpr float kInsertSpacing = 200.0f;
    /// Spawns per check, and frames per check cycle.
    static constexpr int kMaxSpawnsPerCheck = 11;
    static constexpr int kCheckFrames = 6;
    /// Containers laid before the oldest empty one is pruned.
    static constexpr int kMinGroupsForPrune = 3;

    State runState = State::Run;
    int curLevel = 1;
    bool isWuJingModel = false;
    /// Group ids in laying order (decimal texts).
    std::vector<std::string> itemGroupIDList;
    int idListIndex = 0;
    int insertId = 5000;
    /// Laid entries in track order, handled ones first.
    std::vector<ItemContentStru*> itemContentList;
    /// Entries before this index have been handled (spawned, or passed over).
    int itemContentListIndex = 0;
    /// Entries whose object is out on the track.
    std::vector<ItemContentStru*> usingItemContentList;
    /// One container per laid group, oldest first.
    std::vector<engine::Ref<engine::Transform>> groupList;
    engine::SpawnPool* itemPool = nullptr;
    engine::Transform* playerTrans = nullptr;
    /// Frame counter 0..5; the check runs when it is 0.
    int updateCheckCount = 0;
    /// Track distance up to which groups are laid.
    float propGroupTotalLen = 0.0f;
    CarMove* playerCarMove = nullptr;
    /// Player distance at the last insertion.
    float preInsertGroupLen = 0.0f;

    // Counters for tests, benchmarks and the simulator.
    int groupsLaid = 0;
    int itemsSpawned = 0;
    int itemsRecycled = 0;
    int groupsPruned = 0;
    int insertCount = 0;
    void Start() override;
    void Update() override;

    /// Resolves the pool, the player and the group list; false when the race cannot be served.
    bool StartUp();
    /// One frame of the check cycle.
    void UpdateCheckItem();
    void CreateGroup();
    void CreateItem();
    void RecycleItem();
    void RecycleGroup();
    /// Lays the fixed group just ahead of the player (speed-up, fly bomb, shape-shift).
    void InsertGruop();
    /// Lays group `id` at the end of the laid track.
    void AddToItemContentListByID(int id);

private:
    /// A laid entry and which of the two lists hold it.
    struct Slot : ItemContentStru {
        bool listed = false;  // in itemContentList
        bool inUse = false;   // in usingItemContentList
    };
    /// An entry from the store, filled with `from`.
    ItemContentStru* NewEntry(const ItemContentStru& from);
    /// Gives an entry back to the store when neither list holds it any more.
    void ReleaseIfUnused(ItemContentStru* e);
    static Slot& SlotOf(ItemContentStru* e) { return *static_cast<Slot*>(e); }
    /// The parsed entries of a group (read from the table once per race).
    const std::vector<ItemContentStru>& GroupContent(int id);
    engine::Transform* NewContainer(int id);
    void StopLaying(const std::string& why);

    std::vector<std::unique_ptr<Slot>> store_;
    std::vector<Slot*> freeSlots_;
    std::unordered_map<int, std::vector<ItemContentStru>> groupCache_;
    std::vector<std::string> missingTemplates_;
    bool ready_ = false;
    bool layingStopped_ = false;
};
