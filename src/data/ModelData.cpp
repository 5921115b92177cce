/*
 * Maps level-0 ids to level 1 on lookups and steps ids within a type's levels.
 */
#include "data/ModelData.h"

const std::string& ModelData::GetProperty(std::string_view name, int id) const {
    return IData::GetProperty(name, GetValidId(id));
}

int ModelData::NextId(int id) const {
    // With five levels, 300 gives 302 (level 0 counts as 1), 304 gives 305, and 305 stays 305.
    if (id % 100 < GetMaxLevel(id)) return GetValidId(id) + 1;
    return MaxId(id);
}

int ModelData::GetUseModelDataCount() const {
    int count = 0;
    for (int type = 1; type <= DataRow / 5; ++type) {
        if (GetIsUse(type * 100 + 1)) ++count;
    }
    return count;
}
