/*
 * Describes what an exchange offer takes and what it gives: material name, icon, count and kind on
 * one side, target name, icon and kind on the other. The private constructor loads the table, and
 * the getters read its cells by row id.
 */
#pragma once
// "Data/ConvertCenterData": fruit exchange offers.
#include <string>

#include "data/IData.h"
#include "data/SingletonBase.h"

class ConvertCenterData : public IData, public SingletonBase<ConvertCenterData> {
public:
    using SingletonBase<ConvertCenterData>::Instance;

    const std::string& GetMaterialName(int id) const { return GetProperty("MaterialName", id); }
    const std::string& GetMaterialIcon(int id) const { return GetProperty("MaterialIcon", id); }
    // The one number among these columns; the others are returned as text.
    int GetMaterialCount(int id) const { return GetInt("MaterialCount", id); }
    const std::string& GetItemType(int id) const { return GetProperty("ItemType", id); }
    const std::string& GetTargetName(int id) const { return GetProperty("TargetName", id); }
    const std::string& GetTargetIcon(int id) const { return GetProperty("TargetIcon", id); }
    const std::string& GetTargetItemType(int id) const { return GetProperty("TargetItemType", id); }
    const std::string& GetDescription(int id) const { return GetProperty("Description", id); }

private:
    friend class SingletonBase<ConvertCenterData>;
    ConvertCenterData() { InitData("Data/ConvertCenterData"); }
};
