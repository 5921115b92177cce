/*
 * Gives typed access to one table, loaded through InitData when Instance() is first called; each
 * getter reads one column of the row with the given id.
 */
#pragma once
// "Data/TurnplateData": lucky wheel slots.
#include <string>

#include "data/IData.h"
#include "data/SingletonBase.h"

class TurnplateData : public IData, public SingletonBase<TurnplateData> {
public:
    using SingletonBase<TurnplateData>::Instance;

    const std::string& GetAwardName(int id) const { return GetProperty("AwardName", id); }
    // Returned as the table's text, whereas the getter of the same name in StrengthData parses it
    // into an ItemType.
    const std::string& GetItemType(int id) const { return GetProperty("ItemType", id); }
    int GetAwardCount(int id) const { return GetInt("AwardCount", id); }
    float GetProbability(int id) const { return GetFloat("Probability", id); }
    const std::string& GetSpriteName(int id) const { return GetProperty("SpriteName", id); }

private:
    friend class SingletonBase<TurnplateData>;
    TurnplateData() { InitData("Data/TurnplateData"); }
};
