#pragma once
// "Data/RewardData": what a reward id grants. Ids 1 to 19 are the item kinds themselves
// (reward 5 is one fly bomb), so a kind's number also finds its name and icon here.
#include <string>

#include "data/IData.h"
#include "data/ItemType.h"
#include "data/SingletonBase.h"

class RewardData : public IData, public SingletonBase<RewardData> {
public:
    using SingletonBase<RewardData>::Instance;

    const std::string& GetName(int id) const { return GetProperty("Name", id); }
    ItemType GetItemType(int id) const { return ParseItemType(GetProperty("ItemType", id)); }
    const std::string& GetIconName(int id) const { return GetProperty("IconName", id); }

private:
    friend class SingletonBase<RewardData>;
    RewardData() { InitData("Data/RewardData"); }
};
