/*
 * Sums the group lengths of a level's item track; a group listed twice counts twice, and no list
 * gives 0.
 */
#include "data/GameLevelTable.h"

#include "data/ItemGroupData.h"

float GameLevelTable::GetLevelLen(int levelId) const {
    float len = 0.0f;
    auto ids = GetGroupIDList(levelId);
    if (!ids) return len;
    const ItemGroupData& groups = ItemGroupData::Instance();
    for (const std::string& id : *ids)
        len += groups.GetGroupLen(ConvertTool::ParseInt(id));
    return len;
}
