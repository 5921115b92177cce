#pragma once
// "Data/ItemGroupData": stretches of track furniture (coins, boxes, pads, obstacles, traffic),
// each laid out in its own coordinates and strung one after another along the track.
#include <string>
#include <vector>

#include "data/IData.h"
#include "data/ItemContentStru.h"
#include "data/SingletonBase.h"

class ItemGroupData : public IData, public SingletonBase<ItemGroupData> {
public:
    using SingletonBase<ItemGroupData>::Instance;

    /// The group laid just ahead of the player when a speed-up, fly bomb or shape-shift starts.
    static constexpr int kInsertGroupId = 5000;

    const std::string& GetContent(int id) const { return GetProperty("Content", id); }
    /// Fresh entries of the group; throws FormatError on a malformed entry.
    std::vector<ItemContentStru> GetContentList(int id) const;
    /// The group's length along the track: the z of its last entry. Throws FormatError for a
    /// group without entries.
    float GetGroupLen(int id) const;

private:
    friend class SingletonBase<ItemGroupData>;
    ItemGroupData() { InitData("Data/ItemGroupData"); }
};
