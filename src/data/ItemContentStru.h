#pragma once
// One entry of an item group: a pooled object laid at a distance and lateral offset of a stretch
// of track. The text form, as the item-group table holds it:
//   entries joined by "|"; fields joined by "^":
//   0 template name ^ 1 position x*y*z ^ 2 rotation x*y*z*w ^ 3 scale x*y*z (optional) ^ 4 other info
//   (optional)
// Position x is the lateral offset (positive to the left), z the distance from the group's start.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

/// Authoring category of an entry; the race does not read it.
enum class EditItemType { PickupProp = 0, RoadProp = 1, Obstacle = 2, Traffic = 3, Other = 4 };

struct ItemContentStru {
    int id = 0;                // authoring id; not read by the race
    std::string editName;      // authoring name; not read by the race
    std::string templateName;  // pooled object to spawn
    EditItemType itemType = EditItemType::PickupProp;
    engine::Vector3 pos{0.0f};                          // x: lateral offset, z: distance in the group
    engine::Quaternion rotate{1.0f, 0.0f, 0.0f, 0.0f};  // authored; not applied by the spawner
    engine::Vector3 scale{1.0f};                        // authored; not applied by the spawner
    std::string otherInfo;                              // "A&B" parameters of the spawned object
    float pathZ = 0.0f;                                 // absolute track distance, set when laid
    engine::Ref<engine::Transform> parent;              // the group container, set when laid
    engine::Ref<engine::Transform> selfTrans;           // the spawned object, set when spawned
    bool isCar = false;                                 // the spawned object is a traffic car

    /// Parses a group's content text. Empty text gives an empty list (after logging "no content");
    /// an entry with fewer than three fields or a short vector throws FormatError.
    static std::vector<ItemContentStru> ParseList(std::string_view content);
    /// Parses one entry's text.
    static ItemContentStru Parse(std::string_view entry);
};
